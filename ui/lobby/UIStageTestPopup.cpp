/*
 * Builds a grid of numbered buttons, one per test stage that StageManager counts, anew at each
 * Open. A button gets its number and its list through SetInfo. A click on it sets the Test mode
 * and the stage number in StageManager, then has the list hide itself.
 */
#include "ui/lobby/UIStageTestPopup.h"

#include <fmt/format.h>

#include "game/GameMode.h"
#include "platform/scene/Field.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "stage/StageManager.h"
#include "ui/lobby/LobbyWidgets.h"

namespace {
const engine::TypeRegistration<Item_TestStage> item_TestStageRegistration(
    "Item_TestStage", [](auto& t) { t.Field("text_StageNo", &Item_TestStage::text_StageNo); });
const engine::TypeRegistration<UIStageTestPopup> uiStageTestPopupRegistration(
    "UIStageTestPopup", [](auto& t) {
        t.Field("tr_content", &UIStageTestPopup::tr_content);
        t.Field("item_TestStage", &UIStageTestPopup::item_TestStage);
        t.Field("columns", &UIStageTestPopup::columns);
        t.Field("firstCell", &UIStageTestPopup::firstCell);
        t.Field("cellSpacing", &UIStageTestPopup::cellSpacing);
    });
}  // namespace

void Item_TestStage::Awake() {
    engine::BindHandler(gameObject(), "StageItem_OnClick",
                        [self = engine::Ref<Item_TestStage>(this)] {
                            if (self) self->StageItem_OnClick();
                        });
}

void Item_TestStage::SetInfo(int stageNo_, UIStageTestPopup& owner) {
    stageNo = stageNo_;
    // Kept as a Ref, so a click can test whether the list is still there.
    list = &owner;
    if (text_StageNo) text_StageNo->text = fmt::format("{}", stageNo);
}

void Item_TestStage::StageItem_OnClick() {
    StageManager* stages = StageManager::instance();
    // The mode is set explicitly here, where the group list sets only a stage number.
    stages->CurrentModeNo(ModeNo(GameMode::Test));
    stages->SetStageNo(stageNo);
    if (list) list->SelectStage();
}

void UIStageTestPopup::Awake() {
    engine::BindHandler(gameObject(), "Close_OnClick",
                        [self = engine::Ref<UIStageTestPopup>(this)] {
                            if (self) self->Close_OnClick();
                        });
}

void UIStageTestPopup::Open() {
    SetStageList();
}

void UIStageTestPopup::SetStageList() {
    if (!tr_content) return;
    // Without this a second Open would lay a new grid over the old one.
    lobbywidgets::ClearChildren(*tr_content);
    item_Stages.clear();
    const int count = StageManager::instance()->testModeStageCount;
    // Stages are numbered from 1; a count of 0 leaves the list empty.
    for (int stageNo = 1; stageNo <= count; ++stageNo) {
        engine::GameObject* button = lobbywidgets::Spawn(scene(), item_TestStage, *tr_content);
        auto* stage = button ? button->GetComponent<Item_TestStage>() : nullptr;
        if (!stage) continue;
        // Grid cells count from 0, so stage 7 takes index 6. The cell follows from the number, so
        // a button that could not be made leaves a gap and does not shift the rest.
        lobbywidgets::Place(
            *button, lobbywidgets::GridPosition(stageNo - 1, columns, firstCell, cellSpacing));
        stage->SetInfo(stageNo, *this);
        item_Stages.emplace_back(stage);
    }
}

void UIStageTestPopup::SelectStage() {
    // Only hides: the buttons stay until the next Open clears them.
    gameObject().SetActive(false);
}

void UIStageTestPopup::Close_OnClick() {
    gameObject().SetActive(false);
}
