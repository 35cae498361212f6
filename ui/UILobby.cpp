#include "ui/UILobby.h"

#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "platform/scene/Field.h"
#include "platform/ui/UiBindings.h"
#include "presentation/Localization.h"
#include "stage/StageManager.h"

namespace {
const engine::TypeRegistration<UILobby> uiLobbyRegistration("UILobby", [](auto& t) {
    t.Field("playLabel", &UILobby::playLabel);
    t.Field("stageText", &UILobby::stageText);
});
}  // namespace

void UILobby::Awake() {
    engine::BindHandler(gameObject(), "Play_OnClick", [self = engine::Ref<UILobby>(this)] {
        if (self) self->Play_OnClick();
    });
}

int UILobby::NextStageNo() {
    const int next = UserDataManager::instance()->GetModeLastClearStageNo(PLAY_MODE) + 1;
    return next > TableManager::instance()->GetModeStageCount(PLAY_MODE) ? 1 : next;
}

void UILobby::Init() {
    if (playLabel) playLabel->text = localization::Text("PLAY");
    if (stageText)
        stageText->text = localization::Text("STAGE_TITLE") + " " + std::to_string(NextStageNo());
}

void UILobby::Play_OnClick() {
    StageManager* stages = StageManager::instance();
    stages->CurrentModeNo(PLAY_MODE);
    // The load plays the position after the current one (and wraps past the last).
    stages->CurrentStageNo(UserDataManager::instance()->GetModeLastClearStageNo(PLAY_MODE));
    stages->NextStage(true);
}
