/*
 * Four popups share the base's code here, and two virtual flags, Princess and Free, choose the
 * mode announced and the play button bound. The ad path pays gold and saves the unlock once the
 * ad's result is in, while the free path has nothing to save. Both end in PlayNextMode, which
 * leaves the mode with the lobby and then has the play screen exit.
 */
#include "ui/lobby/UIModeUnLockPopups.h"

#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/ui/UiBindings.h"
#include "services/AdsManager.h"
#include "stage/StageManager.h"
#include "ui/UILobby.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace {
template <class T>
void RegisterUnlockPopup(const char* name) {
    // A static in a template exists once per T, so a repeated call for one type registers nothing
    // more.
    static const engine::TypeRegistration<T> registration(name, [](auto& t) { PopupFields(t); });
}

const struct UIModeUnLockPopupsRegistration {
    UIModeUnLockPopupsRegistration() {
        RegisterUnlockPopup<UIModeUnLockPopup>("UIModeUnLockPopup");
        RegisterUnlockPopup<UIModePrincessUnLockPopup>("UIModePrincessUnLockPopup");
        RegisterUnlockPopup<UIModeFreeUnLockPopup>("UIModeFreeUnLockPopup");
        RegisterUnlockPopup<UIModeFreePrincessUnLockPopup>("UIModeFreePrincessUnLockPopup");
    }
} uiModeUnLockPopupsRegistration;

// What the publisher's kit is told the ad unlocks, by the mode played.
std::string PopupRewardName(int currentMode, bool princess) {
    // The mode after Challenge (3) is princess (4), so a plain popup shown there reports princess
    // too.
    if (princess || IsMode(currentMode, GameMode::Challenge)) return "princess";
    return IsMode(currentMode, GameMode::Eliminate) ? "hostages" : "unknown";
}
}  // namespace

void UIModeUnLockPopupBase::Awake() {
    const std::pair<const char*, void (UIModeUnLockPopupBase::*)()> handlers[] = {
        Free()
            ? std::pair{"PlayFreeUnLockMode_OnClick",
                        &UIModeUnLockPopupBase::PlayFreeUnLockMode_OnClick}
            : std::pair{"PlayUnLockMode_OnClick", &UIModeUnLockPopupBase::PlayUnLockMode_OnClick},
        {"Close_OnClick", &UIModeUnLockPopupBase::Close_OnClick},
    };
    for (const auto& [name, handler] : handlers) {
        engine::BindHandler(gameObject(), name,
                            [self = engine::Ref<UIModeUnLockPopupBase>(this), handler = handler] {
                                if (self) (self.Get()->*handler)();
                            });
    }
}

int UIModeUnLockPopupBase::NextMode() const {
    // Played in mode 1, a plain popup announces 2, while a princess one announces princess from
    // whatever mode is played.
    return Princess() ? ModeNo(GameMode::Princess) : StageManager::instance()->CurrentModeNo() + 1;
}

void UIModeUnLockPopupBase::PlayUnLockMode_OnClick() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->SetRVReward(
        AnalyticsReward::Item(
            PopupRewardName(StageManager::instance()->CurrentModeNo(), Princess()), "unlock", 1)
            .AddCurrency("coins", "coins", UNLOCK_GOLD));
    ads->ShowReward(AdsType::RvUnLockGameModePopup,
                    [self = engine::Ref<UIModeUnLockPopupBase>(this)](int result) {
                        if (self) self->OnUnlockReward(result);
                    });
}

void UIModeUnLockPopupBase::OnUnlockReward(int result) {
    engine::log::Info("PlayUnLockMode_OnClick ShowRewardAd result : {}", result);
    // Any result but 1 pays and unlocks nothing, and the popup stays as it is.
    if (result != 1) return;
    // PlayNextMode works the mode out again from the current one, so the current mode must not
    // change in between, or the mode saved and the mode played would differ.
    const int next = NextMode();
    UserDataManager::instance()->AddGold(UNLOCK_GOLD);
    UserDataManager::instance()->SaveUnLockMode(next);
    StageManager::instance()->AnalyticFeatureUnlockEvent(next, "RV");
    PlayNextMode();
}

void UIModeUnLockPopupBase::PlayFreeUnLockMode_OnClick() {
    PlayNextMode();
}

void UIModeUnLockPopupBase::PlayNextMode() {
    UIManager* ui = UIManager::instance();
    UIPlay* play = ui->UiPlay();
    if (!play) return;
    play->IsClickClearUI(true);
    // The request goes in before OnPlayExit, so it is already waiting when the lobby's mode list
    // next looks for one in UIStageMode::ServeRequests.
    if (const engine::GameObject* lobby = ui->UiLobby()) {
        if (auto* screen = lobby->GetComponent<UILobby>()) screen->GotoPlayMode(NextMode());
    }
    play->OnPlayExit();
}

void UIModeUnLockPopupBase::Close_OnClick() {
    // Without a play screen there is no chain to go on with, and the popup just hides.
    if (UIPlay* play = UIManager::instance()->UiPlay()) play->ShowClearGroupPopup();
    Hide();
}
