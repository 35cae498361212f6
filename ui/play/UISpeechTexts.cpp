#include "ui/play/UISpeechTexts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/CommonFunc.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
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
        t.Field("hud", &UISpeechTexts::hud);
    });

// Canvas pixels a bubble keeps from the screen's sides and the HUD's buttons.
constexpr float BUBBLE_MARGIN = 16.0f;
// Canvas pixels the tail keeps from the bubble's rounded ends.
constexpr float TAIL_END_MARGIN = 24.0f;

// Edges that touch, or miss by a rounding, leave the two apart.
bool UISpeechTextsOverlap(const engine::UiRect& a, const engine::UiRect& b) {
    constexpr float TOUCH = 0.01f;
    return a.min().x + TOUCH < b.max().x && b.min().x + TOUCH < a.max().x &&
           a.min().y + TOUCH < b.max().y && b.min().y + TOUCH < a.max().y;
}

// What a button draws, with the parts shown on it that reach past its edges
// (the item's count badge); a notice it shows only now and then is left out.
void UISpeechTextsAddShown(const engine::GameObject& object, engine::UiRect& bounds) {
    for (const auto& child : object.children()) {
        if (!child->activeSelf()) continue;
        if (child->GetComponent<engine::Graphic>())
            bounds = bounds.Union(engine::SpaceOf(*child).CanvasBounds());
        UISpeechTextsAddShown(*child, bounds);
    }
}

// The HUD's buttons, grown by the margin a bubble keeps; the hidden ones too,
// as the skip and replay buttons come up once the stage is uncovered.
std::vector<engine::UiRect> ButtonAreas(const engine::GameObject* hud) {
    std::vector<engine::UiRect> areas;
    if (!hud) return areas;
    for (const engine::Button* button :
         hud->GetComponentsInChildren<engine::Button>(engine::GameObject::Inactive::Include)) {
        engine::UiRect bounds = engine::SpaceOf(button->gameObject()).CanvasBounds();
        UISpeechTextsAddShown(button->gameObject(), bounds);
        areas.push_back({bounds.position - BUBBLE_MARGIN, bounds.size + 2.0f * BUBBLE_MARGIN});
    }
    return areas;
}

// Steps down a bubble at `bounds` moved by `shift` until it runs under none
// of the `areas`; each step clears every area it still meets, so as many
// steps as areas clear them all.
glm::vec2 BelowAreas(const engine::UiRect& bounds, glm::vec2 shift,
                     const std::vector<engine::UiRect>& areas) {
    for (size_t step = 0; step < areas.size(); ++step) {
        const engine::UiRect moved{bounds.position + shift, bounds.size};
        float below = shift.y;
        for (const engine::UiRect& area : areas) {
            if (UISpeechTextsOverlap(moved, area))
                below = std::max(below, area.max().y - bounds.min().y);
        }
        if (below == shift.y) break;
        shift.y = below;
    }
    return shift;
}

// How far a bubble at `bounds`, centred over its speaker, moves to stay inside
// the screen's sides and clear of the button `areas`: sideways past a button
// or down below the buttons, whichever leaves its tail nearer the speaker
// (sideways the tail follows only `tailReach` back toward the speaker).
glm::vec2 BubbleShift(const engine::UiRect& bounds, float canvasWidth, float tailReach,
                      const std::vector<engine::UiRect>& areas) {
    const float inFromLeft = BUBBLE_MARGIN - bounds.min().x;
    const float inFromRight = canvasWidth - BUBBLE_MARGIN - bounds.max().x;
    const float sideShift = std::max(inFromLeft, std::min(0.0f, inFromRight));
    const auto clearAt = [&](glm::vec2 shift) {
        const engine::UiRect moved{bounds.position + shift, bounds.size};
        return std::none_of(areas.begin(), areas.end(), [&](const engine::UiRect& area) {
            return UISpeechTextsOverlap(moved, area);
        });
    };
    const auto tailMiss = [&](glm::vec2 shift) {
        return std::max(0.0f, std::abs(shift.x) - tailReach) + shift.y;
    };
    std::vector<glm::vec2> candidates{{sideShift, 0.0f}};
    for (const engine::UiRect& area : areas) {
        for (const float shift : {area.min().x - bounds.max().x, area.max().x - bounds.min().x}) {
            if (shift >= inFromLeft && shift <= inFromRight) candidates.emplace_back(shift, 0.0f);
        }
    }
    glm::vec2 best = BelowAreas(bounds, {sideShift, 0.0f}, areas);
    for (const glm::vec2 candidate : candidates) {
        const bool nearer =
            tailMiss(candidate) < tailMiss(best) ||
            (tailMiss(candidate) == tailMiss(best) && std::abs(candidate.x) < std::abs(best.x));
        if (nearer && clearAt(candidate)) best = candidate;
    }
    return best;
}

// A bubble over a speaker near the screen's side or under a button moves
// clear, and its tail stays over the speaker as far as the bubble reaches.
void KeepBubbleClear(engine::GameObject& bubble, float canvasWidth,
                     const std::vector<engine::UiRect>& buttonAreas) {
    auto* rect = bubble.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::UiRect bounds = rect->space().CanvasBounds();
    engine::GameObject* tail = bubble.Find("Tail");
    auto* tailRect = tail ? tail->GetComponent<engine::RectTransform>() : nullptr;
    const float tailWidth = tailRect ? tailRect->sizeDelta.x : 0.0f;
    const float reach = std::max(0.0f, (bounds.size.x - tailWidth) * 0.5f - TAIL_END_MARGIN);
    const glm::vec2 shift = BubbleShift(bounds, canvasWidth, reach, buttonAreas);
    if (shift == glm::vec2(0.0f)) return;
    rect->SetCanvasPosition(rect->canvasPosition() + shift);
    if (!tailRect) return;
    tailRect->SetAnchoredPosition(tailRect->anchoredPosition() +
                                  glm::vec2(std::clamp(-shift.x, -reach, reach), 0.0f));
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
    if (textType == LocalizeUITextType::Text_Bubble)
        KeepBubbleClear(text, canvas->size().x, ButtonAreas(hud.Get()));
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
