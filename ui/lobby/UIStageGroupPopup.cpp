/*
 * Fills the stage list of a mode from the tables and the player's progress. Open writes the
 * heading and then either builds the pages or refreshes those it still has. A chosen stage is set
 * in StageManager, and its mode is left with the lobby as a request, which UIStageMode later turns
 * into opening the list again. The title comes from UIStageMode too, so a card's title has to be
 * noted there before Open runs.
 */
#include "ui/lobby/UIStageGroupPopup.h"

#include <fmt/format.h>

#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "platform/scene/Field.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "stage/StageManager.h"
#include "ui/UILobby.h"
#include "ui/lobby/Item_Group.h"
#include "ui/lobby/LobbyWidgets.h"
#include "ui/lobby/UIStageMode.h"

namespace {
const engine::TypeRegistration<UIStageGroupPopup> uiStageGroupPopupRegistration(
    "UIStageGroupPopup", [](auto& t) {
        t.Field("text_Title", &UIStageGroupPopup::text_Title);
        t.Field("text_StageCount", &UIStageGroupPopup::text_StageCount);
        t.Field("text_StarCount", &UIStageGroupPopup::text_StarCount);
        t.Field("tr_content", &UIStageGroupPopup::tr_content);
        t.Field("item_Group", &UIStageGroupPopup::item_Group);
        t.Field("pageSpacing", &UIStageGroupPopup::pageSpacing);
    });

void SetStageListText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}
}  // namespace

void UIStageGroupPopup::Awake() {
    engine::BindHandler(gameObject(), "Close_OnClick",
                        [self = engine::Ref<UIStageGroupPopup>(this)] {
                            if (self) self->Close_OnClick();
                        });
}

void UIStageGroupPopup::OnDisable() {
    if (tr_content) lobbywidgets::ClearChildren(tr_content->gameObject());
    // The empty vector is what makes the next Open build the pages again.
    item_Groups.clear();
}

void UIStageGroupPopup::Open(int mode) {
    // Pages belong to one mode. Dropping the references is enough here, since SetStageList removes
    // the old objects itself.
    if (mode != stageMode) item_Groups.clear();
    stageMode = mode;
    const UserDataManager& user = *UserDataManager::instance();
    const UILobby* lobby = gameObject().GetComponentInParent<UILobby>();
    const UIStageMode* modes = lobby ? lobby->UiStageMode() : nullptr;
    // This is the title of the card last clicked; outside a lobby it is left empty.
    SetStageListText(text_Title, modes ? modes->ModeTitle() : std::string{});
    SetStageListText(text_StageCount,
                     fmt::format("{}/{}", user.GetModeLastClearStageNo(mode),
                                 TableManager::instance()->GetModeStageCount(mode)));
    SetStageListText(text_StarCount, fmt::format("{}", user.GetModeAllRate(mode)));
    // Opening the same mode again while its pages exist keeps them and the scroll position, which
    // only SetStageList resets.
    if (item_Groups.empty()) {
        SetStageList();
    } else {
        RefreshStageList();
    }
}

void UIStageGroupPopup::SetStageList() {
    if (!tr_content) return;
    engine::GameObject& content = tr_content->gameObject();
    lobbywidgets::ClearChildren(content);
    item_Groups.clear();
    const std::vector<int> groups = TableManager::instance()->GetModeGroups(stageMode);
    for (size_t i = 0; i < groups.size(); ++i) {
        engine::GameObject* page = lobbywidgets::Spawn(scene(), item_Group, content);
        auto* group = page ? page->GetComponent<Item_Group>() : nullptr;
        if (!group) continue;
        // With a spacing of 700 the third page (i = 2) gets the offset 1400 and the number 3, and
        // three groups make the content 2100 high.
        lobbywidgets::Place(*page, {0.0f, pageSpacing * static_cast<float>(i)});
        group->SetInfo(static_cast<int>(i) + 1, *this);
        item_Groups.emplace_back(group);
    }
    // The list scrolls over every page, from the first.
    tr_content->SetSize({tr_content->sizeDelta.x, pageSpacing * static_cast<float>(groups.size())});
    tr_content->SetAnchoredPosition({0.0f, 0.0f});
}

void UIStageGroupPopup::RefreshStageList() {
    int groupNo = 1;
    // An empty reference still uses up its number, so the pages after it keep theirs.
    for (const auto& group : item_Groups) {
        if (group) group->SetInfo(groupNo, *this);
        ++groupNo;
    }
}

void UIStageGroupPopup::SelectStage(int stageNo) {
    StageManager* stages = StageManager::instance();
    // The stage is set first, because the mode handed to the lobby is read back from StageManager
    // afterwards.
    stages->SetStageNo(stageNo);
    if (UILobby* lobby = gameObject().GetComponentInParent<UILobby>())
        lobby->GotoMode(stages->CurrentModeNo());
    gameObject().SetActive(false);
}

void UIStageGroupPopup::Close_OnClick() {
    // The popup does not hide itself here; what is shown next is left to the lobby's Init.
    if (UILobby* lobby = gameObject().GetComponentInParent<UILobby>()) lobby->Init();
}
