/*
 * Shows, plays and skips one stage of the challenge set. SetInfo ties the cell to a stage number,
 * and the click handlers bound in Awake act on that number. Play_OnClick checks that the stage
 * exists, stores the mode and stage, then moves the lobby on and closes the popup. SkipAds_OnClick
 * requests a rewarded ad and OnSkipReward saves the clear when it pays out; isSkipAdsClick links
 * the two and blocks a second request meanwhile.
 */
#include "ui/lobby/Item_ChallengeStage.h"

#include <fmt/format.h>

#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "game/LayoutShow.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "presentation/Localization.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "stage/StageManager.h"
#include "ui/UILobby.h"
#include "ui/UIManager.h"
#include "ui/lobby/LobbyWidgets.h"
#include "ui/lobby/UIChallengeModePopup.h"

namespace {
const engine::TypeRegistration<Item_ChallengeStage> item_ChallengeStageRegistration(
    "Item_ChallengeStage", [](auto& t) {
        t.Field("text_No", &Item_ChallengeStage::text_No);
        t.Field("text_Stage", &Item_ChallengeStage::text_Stage);
        t.Field("complete", &Item_ChallengeStage::complete);
    });

constexpr int ITEM_CHALLENGE_STAGE_MODE = ModeNo(GameMode::Challenge);
}  // namespace

void Item_ChallengeStage::Awake() {
    const std::pair<const char*, void (Item_ChallengeStage::*)()> handlers[] = {
        {"Play_OnClick", &Item_ChallengeStage::Play_OnClick},
        {"SkipAds_OnClick", &Item_ChallengeStage::SkipAds_OnClick},
        {"Complete_OnClick", &Item_ChallengeStage::Complete_OnClick},
    };
    for (const auto& [name, handler] : handlers) {
        engine::BindHandler(gameObject(), name,
                            [self = engine::Ref<Item_ChallengeStage>(this), handler = handler] {
                                if (self) (self.Get()->*handler)();
                            });
    }
}

// Null when the cell has no such popup above it, so callers test the result.
UIChallengeModePopup* Item_ChallengeStage::Popup() const {
    return gameObject().GetComponentInParent<UIChallengeModePopup>();
}

void Item_ChallengeStage::SetInfo(int index_, int stageNo_) {
    // A cell given a new stage must not inherit a pending skip, or its skip button would stay
    // dead.
    isSkipAdsClick = false;
    index = index_;
    stageNo = stageNo_;
    if (text_No) text_No->text = fmt::format("{}", index);
    if (text_Stage) text_Stage->text = localization::Fill(localization::Text("STAGE"), stageNo);
    layoutshow::Show(complete, UserDataManager::instance()->IsClearChallengeStage(stageNo));
}

void Item_ChallengeStage::Play_OnClick() {
    // Loading a stage that is not there would leave the loading cover up
    // over an empty play screen; the player stays in the popup instead.
    if (!StageManager::StageExists(ITEM_CHALLENGE_STAGE_MODE, stageNo)) {
        engine::log::Error("Item_ChallengeStage: challenge stage {} ({}) does not ship", stageNo,
                           StageManager::ModeStagePath(ITEM_CHALLENGE_STAGE_MODE, stageNo));
        if (UIManager::IsInstance()) UIManager::instance()->SetErrorPopup(ErrorType::StageMissing);
        return;
    }
    // Nothing is saved before the stage is known to exist, so a refused tap leaves the last play
    // mode as it was.
    UserDataManager::instance()->SaveLastPlayMode(ITEM_CHALLENGE_STAGE_MODE);
    StageManager* stages = StageManager::instance();
    // Mode and stage number are both stored before GotoMode, so they are in place when the lobby
    // changes over.
    stages->CurrentModeNo(ITEM_CHALLENGE_STAGE_MODE);
    stages->SetStageNo(stageNo);
    if (UILobby* lobby = gameObject().GetComponentInParent<UILobby>())
        lobby->GotoMode(ITEM_CHALLENGE_STAGE_MODE);
    // The popup is a parent of this cell, so it is closed last, when the cell has no more work to
    // do.
    if (UIChallengeModePopup* popup = Popup()) popup->Close_OnClick();
}

void Item_ChallengeStage::SkipAds_OnClick() {
    if (isSkipAdsClick) return;
    AdsManager* ads = AdsManager::Instance();
    // Returns before the flag is set, so a later tap can try again.
    if (!ads) return;
    // Set before ShowReward: should the result arrive during that call, setting it afterwards
    // would undo the reset in OnSkipReward.
    isSkipAdsClick = true;
    ads->SetRVReward(AnalyticsReward::Item("RvSkipChallengeStage", "skip", 1));
    ads->ShowReward(AdsType::RvSkipChallengeStage,
                    [self = engine::Ref<Item_ChallengeStage>(this)](int result) {
                        if (self) self->OnSkipReward(result);
                    });
}

void Item_ChallengeStage::OnSkipReward(int result) {
    engine::log::Info("SkipAds_OnClick ShowRewardAd result : {}", result);
    // Only a result of 1 counts as earned; any other frees the button for another try. After a
    // success the flag stays set until SetInfo runs again, so the same stage is not skipped twice.
    if (result != 1) {
        isSkipAdsClick = false;
        return;
    }
    UserDataManager* user = UserDataManager::instance();
    // Saved before the popup is told below, so it can already read the new clear.
    user->SaveChallengeModeInfo(stageNo, 1);
    const StageManager* stages = StageManager::instance();
    Vantoro::Analytics::instance()->MissionEvent(
        Vantoro::StageStatus::Complete,
        {stages->GetChallengeMissionName(), StageManager::ChallengeMissionID(stageNo),
         user->GetModeAttempt(ITEM_CHALLENGE_STAGE_MODE, stageNo)});
    if (UIChallengeModePopup* popup = Popup()) popup->StageCleared();
}

void Item_ChallengeStage::Complete_OnClick() {
    if (lobbywidgets::DebugMode()) Play_OnClick();
}
