/*
 * Fills the challenge card from saved progress and handles its unlock ad and its popup.
 * SetModeInfo is the single refresh path: the mode list, saved changes, skipped stages and a
 * granted unlock all end there. Awake makes these connections, and a missing mode list, user data
 * or popup just leaves its connection out.
 */
#include "ui/lobby/UIChallengeMode.h"

#include "data/ModeManager.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "game/LayoutShow.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "services/AdsManager.h"
#include "stage/StageManager.h"
#include "ui/lobby/ChallengeRules.h"
#include "ui/lobby/LobbyWidgets.h"
#include "ui/lobby/UIChallengeModePopup.h"
#include "ui/lobby/UIStageMode.h"

namespace {
const engine::TypeRegistration<UIChallengeMode> uiChallengeModeRegistration(
    "UIChallengeMode", [](auto& t) {
        t.Field("image_Reward", &UIChallengeMode::image_Reward);
        t.Field("image_RewardLocked", &UIChallengeMode::image_RewardLocked);
        t.Field("image_RewardGauge", &UIChallengeMode::image_RewardGauge);
        t.Field("text_RewardGauge", &UIChallengeMode::text_RewardGauge);
        t.Field("locked", &UIChallengeMode::locked);
        t.Field("uiChallengeModePopup", &UIChallengeMode::uiChallengeModePopup);
    });

constexpr int UI_CHALLENGE_MODE_NO = ModeNo(GameMode::Challenge);
}  // namespace

void UIChallengeMode::Awake() {
    layoutshow::Show(uiChallengeModePopup, false);
    const std::pair<const char*, void (UIChallengeMode::*)()> handlers[] = {
        {"Play_OnClick", &UIChallengeMode::Play_OnClick},
        {"UnLockModeAds_OnClick", &UIChallengeMode::UnLockModeAds_OnClick},
    };
    for (const auto& [name, handler] : handlers) {
        engine::BindHandler(gameObject(), name,
                            [self = engine::Ref<UIChallengeMode>(this), handler = handler] {
                                if (self) (self.Get()->*handler)();
                            });
    }
    // The mode list is looked for among the parents, so the card must sit below it to receive its
    // requests.
    if (UIStageMode* modes = gameObject().GetComponentInParent<UIStageMode>()) {
        m_play = modes->onChallengePlay.Connect([this] { Play_OnClick(); });
        m_info = modes->onChallengeInfo.Connect([this] { SetModeInfo(); });
    }
    if (UserDataManager::IsInstance()) {
        // A saved change, such as a prize paid out, can bring a new prize and set, so both the
        // card and the popup are read again.
        m_changed = UserDataManager::instance()->events.challengeChanged.Connect([this] {
            SetModeInfo();
            RefreshPopup();
        });
    }
    if (uiChallengeModePopup)
        m_skipped = uiChallengeModePopup->onStageCleared.Connect([this] { SetModeInfo(); });
}

void UIChallengeMode::SetModeInfo() {
    // Every refresh also makes the unlock button usable again.
    isChallengeUnLockAdsClick = false;
    const ChallengeCardState card = ChallengeCardStateOf(
        *UserDataManager::instance(), ModeManager::instance()->ChallengeModeInfo());
    stageIndexs.clear();
    const std::string picture = PrizePicture(card.prize.type);
    lobbywidgets::SetPicture(image_Reward.Get(), picture);
    // The locked cover shows the same prize, so both images take one picture.
    lobbywidgets::SetPicture(image_RewardLocked.Get(), picture);
    isUnLock = card.unlocked;
    layoutshow::Show(locked, !isUnLock);
    stageIndexs = UserDataManager::instance()->GetChallengeModeInfoList();
    if (text_RewardGauge) text_RewardGauge->text = card.gauge.text;
    if (image_RewardGauge) image_RewardGauge->fillAmount = card.gauge.fill;
}

void UIChallengeMode::UnLockModeAds_OnClick() {
    // One ad request at a time; further presses are ignored until a result or a refresh clears the
    // flag.
    if (isChallengeUnLockAdsClick) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // Set only once there is an ads manager, and before ShowReward, so a result delivered during
    // that call can still clear it.
    isChallengeUnLockAdsClick = true;
    ads->SetRVReward(AnalyticsReward::Item("RvUnLockChallengeMode", "unlock", 1));
    ads->ShowReward(AdsType::RvUnLockChallengeMode,
                    [self = engine::Ref<UIChallengeMode>(this)](int result) {
                        if (self) self->OnUnlockReward(result);
                    });
}

void UIChallengeMode::OnUnlockReward(int result) {
    engine::log::Info("UnLockModeAds_OnClick ShowRewardAd result : {}", result);
    // Only result 1 unlocks the mode. Any other result just allows another try.
    if (result != 1) {
        isChallengeUnLockAdsClick = false;
        return;
    }
    // Saved before SetModeInfo, which reads the lock state back from the user data and would
    // otherwise still show the cover.
    UserDataManager::instance()->SaveUnLockMode(UI_CHALLENGE_MODE_NO);
    StageManager::instance()->AnalyticFeatureUnlockEvent(UI_CHALLENGE_MODE_NO, "RV");
    SetModeInfo();
}

void UIChallengeMode::Play_OnClick() {
    // Asks the saved state rather than isUnLock, which is only as recent as the last SetModeInfo.
    if (UserDataManager::instance()->GetUnLockMode(UI_CHALLENGE_MODE_NO) != 1) return;
    layoutshow::Show(uiChallengeModePopup, true);
    RefreshPopup();
}

void UIChallengeMode::RefreshPopup() {
    if (uiChallengeModePopup) uiChallengeModePopup->SetInfo();
}
