/*
 * Shows one stage of the current mode as a button and passes a click on to its list. SetInfo takes
 * the cell state from StageCellStateOf and must run before a click can do anything, since it
 * supplies both the list and the stage number. The state is a snapshot, so a change of mode or
 * progress shows only after another SetInfo.
 */
#include "ui/lobby/Item_Stage.h"

#include <fmt/format.h>

#include "data/user/UserDataManager.h"
#include "platform/scene/Field.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "stage/StageManager.h"
#include "ui/lobby/LobbyRules.h"
#include "ui/lobby/LobbyWidgets.h"
#include "ui/lobby/UIStageGroupPopup.h"

namespace {
const engine::TypeRegistration<Item_Stage> item_StageRegistration("Item_Stage", [](auto& t) {
    t.Field("stageOn", &Item_Stage::stageOn);
    t.Field("stageOff", &Item_Stage::stageOff);
    t.Field("text_StageNo", &Item_Stage::text_StageNo);
    t.Field("text_StageNoOff", &Item_Stage::text_StageNoOff);
    t.Field("image_SelectBg", &Item_Stage::image_SelectBg);
    t.Field("current", &Item_Stage::current);
});
}  // namespace

void Item_Stage::Awake() {
    // The handler holds a Ref and tests it, so a click arriving after the button is gone does
    // nothing.
    engine::BindHandler(gameObject(), "StageItem_OnClick", [self = engine::Ref<Item_Stage>(this)] {
        if (self) self->StageItem_OnClick();
    });
}

void Item_Stage::SetInfo(int stageNo_, UIStageGroupPopup& owner) {
    stageNo = stageNo_;
    list = &owner;
    const StageCellState cell =
        StageCellStateOf(*UserDataManager::instance(), StageManager::instance()->CurrentModeNo(),
                         stageNo, lobbywidgets::DebugMode());
    isStageOn = cell.playable;
    // Both labels get the number, as either may be the one shown.
    for (const auto& text : {text_StageNo, text_StageNoOff}) {
        if (text) text->text = fmt::format("{}", stageNo);
    }
    layoutshow::Show(stageOn, isStageOn);
    layoutshow::Show(stageOff, !isStageOn);
    layoutshow::Show(current, cell.current);
    lobbywidgets::SetPicture(image_SelectBg.Get(), fmt::format("Image/StageSelect_{}", cell.stars));
}

void Item_Stage::StageItem_OnClick() {
    // A locked stage ignores the click, as does a button not yet given a list.
    if (isStageOn && list) list->SelectStage(stageNo);
}
