/*
 * Shows one group of stages: its background, its number and a grid of stage buttons. The first
 * SetInfo spawns the buttons from the table's stage list and keeps them in item_Stages; later
 * calls find that list filled and only refresh the buttons.
 */
#include "ui/lobby/Item_Group.h"

#include <fmt/format.h>

#include "data/table/TableManager.h"
#include "platform/scene/Field.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/Localization.h"
#include "stage/StageManager.h"
#include "ui/lobby/Item_Stage.h"
#include "ui/lobby/LobbyWidgets.h"

namespace {
const engine::TypeRegistration<Item_Group> item_GroupRegistration("Item_Group", [](auto& t) {
    t.Field("image_Bg", &Item_Group::image_Bg);
    t.Field("text_GroupNo", &Item_Group::text_GroupNo);
    t.Field("tr_content", &Item_Group::tr_content);
    t.Field("item_Stage", &Item_Group::item_Stage);
    t.Field("columns", &Item_Group::columns);
    t.Field("firstCell", &Item_Group::firstCell);
    t.Field("cellSpacing", &Item_Group::cellSpacing);
});
}  // namespace

void Item_Group::SetInfo(int groupNo_, UIStageGroupPopup& list) {
    groupNo = groupNo_;
    // The refresh passes each button its own stage number again and leaves the picture and title
    // alone, so it suits a repeated call for the same group in the same mode.
    if (!item_Stages.empty()) {
        for (const auto& stage : item_Stages) {
            if (stage) stage->SetInfo(stage->StageNo(), list);
        }
        return;
    }
    const int mode = StageManager::instance()->CurrentModeNo();
    const TableManager& tables = *TableManager::instance();
    lobbywidgets::SetPicture(image_Bg.Get(),
                             fmt::format("Image/GroupUIBG/{}", tables.GetGroupBg(mode, groupNo)));
    if (text_GroupNo)
        text_GroupNo->text = fmt::format("{} {}", localization::Text("GROUP"), groupNo);
    // The picture and title are already set here; with no content node item_Stages stays empty,
    // and the next call takes this full path again.
    if (!tr_content) return;
    int index = 0;
    for (int stageNo : tables.GetModeGroupStageIndexs(mode, groupNo)) {
        engine::GameObject* button = lobbywidgets::Spawn(scene(), item_Stage, *tr_content);
        auto* stage = button ? button->GetComponent<Item_Stage>() : nullptr;
        // Skipped before the index grows, so the next stage takes the free place.
        if (!stage) continue;
        lobbywidgets::Place(*button,
                            lobbywidgets::GridPosition(index, columns, firstCell, cellSpacing));
        stage->SetInfo(stageNo, list);
        item_Stages.emplace_back(stage);
        ++index;
    }
}
