/*
 * Shows the group just played beside the one that follows, and leads the player on or back to the
 * lobby. Init runs each time the popup is enabled, so the pictures match the StageManager's mode
 * and group at that moment. Both buttons act through the UIManager's screens: one returns to the
 * mode's stage list, the other continues play unless the mode has no further stage.
 */
#include "ui/lobby/UIGroupClearPopup.h"

#include <fmt/format.h>

#include "data/table/TableManager.h"
#include "game/LayoutShow.h"
#include "platform/scene/Field.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBindings.h"
#include "stage/StageManager.h"
#include "ui/UILobby.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"
#include "ui/lobby/LobbyWidgets.h"

namespace {
const engine::TypeRegistration<UIGroupClearPopup> uiGroupClearPopupRegistration(
    "UIGroupClearPopup", [](auto& t) {
        // Registers the fields shared by popups before this popup's own.
        PopupFields(t);
        t.Field("image_Current", &UIGroupClearPopup::image_Current);
        t.Field("image_Next", &UIGroupClearPopup::image_Next);
        t.Field("commingSoon", &UIGroupClearPopup::commingSoon);
    });

std::string GroupPicture(const std::string& name) {
    return fmt::format("Image/GroupUIBG/{}", name);
}
}  // namespace

void UIGroupClearPopup::Awake() {
    const std::pair<const char*, void (UIGroupClearPopup::*)()> handlers[] = {
        {"Mode_OnClick", &UIGroupClearPopup::Mode_OnClick},
        {"Close_OnClick", &UIGroupClearPopup::Close_OnClick},
    };
    for (const auto& [name, handler] : handlers) {
        engine::BindHandler(gameObject(), name,
                            [self = engine::Ref<UIGroupClearPopup>(this), handler = handler] {
                                if (self) (self.Get()->*handler)();
                            });
    }
}

void UIGroupClearPopup::OnEnable() {
    Init();
}

void UIGroupClearPopup::Init() {
    const StageManager& stages = *StageManager::instance();
    const TableManager& tables = *TableManager::instance();
    const int mode = stages.CurrentModeNo();
    const int group = stages.CurrentGroupNo();
    // Groups count from 1, so the group number equals the number of groups exactly at the last
    // one: in a mode of 6 groups, group 6 shows the notice.
    layoutshow::Show(commingSoon, group == static_cast<int>(tables.GetModeGroups(mode).size()));
    const std::string current = tables.GetGroupBg(mode, group);
    std::string next = tables.GetGroupBg(mode, group + 1);
    // Without a background name the image keeps the picture it has.
    if (!current.empty()) lobbywidgets::SetPicture(image_Current.Get(), GroupPicture(current));
    // A group past the end has no background name, so the placeholder picture stands in for it.
    if (next.empty()) next = COMING_SOON;
    lobbywidgets::SetPicture(image_Next.Get(), GroupPicture(next));
}

void UIGroupClearPopup::Mode_OnClick() {
    UIManager* ui = UIManager::instance();
    if (const engine::GameObject* lobby = ui->UiLobby()) {
        // The lobby is pointed at the current mode before play is left, so that it is already on
        // the right view. A missing lobby does not stop the exit.
        if (auto* screen = lobby->GetComponent<UILobby>())
            screen->GotoMode(StageManager::instance()->CurrentModeNo());
    }
    if (UIPlay* play = ui->UiPlay()) play->OnPlayExit();
}

void UIGroupClearPopup::Close_OnClick() {
    const StageManager& stages = *StageManager::instance();
    UIPlay* play = UIManager::instance()->UiPlay();
    if (!play) return;
    // In a mode of 100 stages, stage 100 leaves play, while stage 99 goes on to the clear popup.
    if (stages.CurrentStageNo() >=
        TableManager::instance()->GetModeStageCount(stages.CurrentModeNo())) {
        play->OnPlayExit();
        return;
    }
    // Reached only when stages remain; the next popup is requested before this one hides.
    play->ShowClearGroupPopup();
    Hide();
}
