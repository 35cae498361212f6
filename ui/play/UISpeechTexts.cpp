#include "ui/play/UISpeechTexts.h"

#include <algorithm>

#include "game/CommonFunc.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"
#include "presentation/VantoroLocalizeText.h"
#include "ui/UIManager.h"

namespace {
const engine::TypeRegistration<UISpeechTexts> uiSpeechTextsRegistration(
    "UISpeechTexts", [](auto& t) {
        t.Field("trInGameText", &UISpeechTexts::trInGameText);
        t.Field("item_InGameText", &UISpeechTexts::item_InGameText);
        t.Field("item_InGameTextBubble", &UISpeechTexts::item_InGameTextBubble);
    });

// Canvas pixels a bubble keeps from the screen's sides.
constexpr float BUBBLE_SIDE_MARGIN = 16.0f;
// Canvas pixels the tail keeps from the bubble's rounded ends.
constexpr float TAIL_END_MARGIN = 24.0f;

// A bubble over a speaker near the screen's side would run off it: the bubble
// moves in, and its tail stays over the speaker as far as the bubble reaches.
void KeepBubbleOnScreen(engine::GameObject& bubble, float canvasWidth) {
    auto* rect = bubble.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::UiRect bounds = rect->space().CanvasBounds();
    const float inFromLeft = BUBBLE_SIDE_MARGIN - bounds.min().x;
    const float inFromRight = canvasWidth - BUBBLE_SIDE_MARGIN - bounds.max().x;
    const float shift = std::max(inFromLeft, std::min(0.0f, inFromRight));
    if (shift == 0.0f) return;
    rect->SetCanvasPosition(rect->canvasPosition() + glm::vec2(shift, 0.0f));
    engine::GameObject* tail = bubble.Find("Tail");
    auto* tailRect = tail ? tail->GetComponent<engine::RectTransform>() : nullptr;
    if (!tailRect) return;
    const float reach =
        std::max(0.0f, (bounds.size.x - tailRect->sizeDelta.x) * 0.5f - TAIL_END_MARGIN);
    tailRect->SetAnchoredPosition(tailRect->anchoredPosition() +
                                  glm::vec2(std::clamp(-shift, -reach, reach), 0.0f));
}
}  // namespace

void UISpeechTexts::SetLocalizeInGameText(LocalizeUITextType textType, engine::GameObject* parent,
                                          const std::string& keyword, glm::vec3 pos) {
    const engine::Canvas* canvas = UIManager::IsInstance() && UIManager::instance()->Canvas()
                                       ? UIManager::instance()->Canvas()
                                       : engine::CanvasOf(gameObject());
    if (!canvas || !trInGameText) {
        engine::log::Error("UIPlay: no canvas or text holder for the speech text " + keyword);
        return;
    }
    const std::optional<glm::vec2> point = CommonFunc::WorldToUIWorldSpace(*canvas, pos, 0.0f);
    if (!point) return;
    const auto& prefab =
        textType == LocalizeUITextType::Text_Bubble ? item_InGameTextBubble : item_InGameText;
    if (!prefab) {
        engine::log::Error("UIPlay: no template for the speech text " + keyword);
        return;
    }
    auto spawned = engine::Instantiate(scene(), *prefab.asset, trInGameText.Get());
    if (!spawned) {
        engine::log::Error("UIPlay: cannot spawn {}: {}", prefab.path, spawned.error().message);
        return;
    }
    engine::GameObject& text = **spawned;
    text.transform().SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = text.GetComponent<engine::RectTransform>()) rect->SetCanvasPosition(*point);
    if (textType == LocalizeUITextType::Text_Bubble) KeepBubbleOnScreen(text, canvas->size().x);
    auto* localized = text.GetComponent<VantoroLocalizeText>();
    if (!localized) {
        engine::log::Error("UIPlay: the speech text {} has no VantoroLocalizeText", prefab.path);
        return;
    }
    localized->parent = parent;
    localized->Localize(keyword);
    inGameTextList.emplace_back(localized);
}

void UISpeechTexts::SetLocalizeInGameTextOff(engine::GameObject* parent) {
    for (const auto& text : inGameTextList) {
        if (text && text->parent.Get() == parent) text->gameObject().SetActive(false);
    }
}

void UISpeechTexts::RemoveInGameTexts() {
    if (trInGameText) {
        for (const auto& child : trInGameText->children()) scene().Destroy(*child);
    }
    inGameTextList.clear();
}
