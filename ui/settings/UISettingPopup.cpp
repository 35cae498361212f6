/*
 * Drives the settings popup from the saved user data. Awake binds the layout's handler names to
 * methods through one table. OnEnable reads the stored switches into sound and vibrate, so an
 * opening starts from what was saved, and each toggle flips its flag, redraws its check mark and
 * saves. Title taps are counted in GameManager, and Close_OnClick calls UIManager's SetDebug after
 * hiding the popup.
 */
#include "ui/settings/UISettingPopup.h"

#include <utility>

#include "data/user/UserDataManager.h"
#include "game/LayoutShow.h"
#include "platform/app/Service.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/services/AdsSdk.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/UiBindings.h"
#include "stage/GameManager.h"
#include "ui/UIManager.h"

namespace {
const engine::TypeRegistration<UISettingPopup> uiSettingPopupRegistration(
    "UISettingPopup", [](auto& t) {
        t.Field("url_Twitter", &UISettingPopup::url_Twitter);
        t.Field("url_Instagram", &UISettingPopup::url_Instagram);
        t.Field("url_Facebook", &UISettingPopup::url_Facebook);
        t.Field("url_Youtube", &UISettingPopup::url_Youtube);
        t.Field("url_Orvane", &UISettingPopup::url_Orvane);
        t.Field("check_Sound", &UISettingPopup::check_Sound);
        t.Field("check_Vibrate", &UISettingPopup::check_Vibrate);
        t.Field("privacy", &UISettingPopup::privacy);
        t.Field("restore", &UISettingPopup::restore);
    });

Setting UISettingPopupSetting(bool on) {
    return on ? Setting::On : Setting::Off;
}
}  // namespace

void UISettingPopup::Awake() {
    const std::pair<const char*, void (UISettingPopup::*)()> handlers[] = {
        {"Sound_OnClick", &UISettingPopup::Sound_OnClick},
        {"Vibrate_OnClick", &UISettingPopup::Vibrate_OnClick},
        {"Privacy_OnClick", &UISettingPopup::Privacy_OnClick},
        {"Twitter_OnClick", &UISettingPopup::Twitter_OnClick},
        {"Instagram_OnClick", &UISettingPopup::Instagram_OnClick},
        {"Facebook_OnClick", &UISettingPopup::Facebook_OnClick},
        {"Youtube_OnClick", &UISettingPopup::Youtube_OnClick},
        {"Orvane_OnClick", &UISettingPopup::Orvane_OnClick},
        {"Title_OnClick", &UISettingPopup::Title_OnClick},
        {"Close_OnClick", &UISettingPopup::Close_OnClick},
    };
    for (const auto& [name, handler] : handlers) {
        // The member pointer is copied into the closure because the table is a local that ends
        // with Awake; the ref is tested so that a late click does not reach a destroyed popup.
        engine::BindHandler(gameObject(), name,
                            [self = engine::Ref<UISettingPopup>(this), handler = handler] {
                                if (self) (self.Get()->*handler)();
                            });
    }
}

void UISettingPopup::OnEnable() {
    GameManager* game = GameManager::instance();
    // Taps from an earlier opening must not add to this one's count.
    game->DebugClickCount(0);
    const UserDataManager* user = UserDataManager::instance();
    // Only a stored 1 reads as on; any other value shows the switch off.
    sound = user->Sound() == 1;
    vibrate = user->Vibration() == 1;
    layoutshow::Show(check_Sound, sound);
    layoutshow::Show(check_Vibrate, vibrate);
    const auto* ads = engine::Service<engine::AdsSdk>::Get();
    // With no ads service the row depends on debug mode alone.
    layoutshow::Show(privacy, (ads && ads->consentFlowApplies()) || game->IsDebugMode());
    layoutshow::Show(restore, false);
}

void UISettingPopup::Sound_OnClick() {
    sound = !sound;
    layoutshow::Show(check_Sound, sound);
    UserDataManager::instance()->SaveSound(UISettingPopupSetting(sound));
    // The switch works through the master volume: off sets 0, on goes back to 1.
    engine::Audio::SetMasterVolume(sound ? 1.0f : 0.0f);
}

void UISettingPopup::Vibrate_OnClick() {
    vibrate = !vibrate;
    layoutshow::Show(check_Vibrate, vibrate);
    UserDataManager::instance()->SaveVibration(UISettingPopupSetting(vibrate));
}

void UISettingPopup::Privacy_OnClick() {
    // Nothing here waits for the dialog to finish, so the callback is empty.
    if (auto* ads = engine::Service<engine::AdsSdk>::Get()) ads->ShowConsentDialog([] {});
}

void UISettingPopup::OpenUrl(const std::string& url) {
    // An empty address is dropped quietly, while a missing opener is logged. UIRatePopup sends its
    // store page through here too.
    if (url.empty()) return;
    if (auto* opener = engine::Service<engine::UrlOpener>::Get()) {
        opener->Open(url);
    } else {
        engine::log::Warning("no way to open " + url);
    }
}

void UISettingPopup::Title_OnClick() {
    GameManager* game = GameManager::instance();
    game->DebugClickCount(game->DebugClickCount() + 1);
}

void UISettingPopup::Close_OnClick() {
    Hide();
    if (UIManager::IsInstance()) UIManager::instance()->SetDebug();
}
