// The stage-progress events, through the analytics wrapper: a challenge
// stage reports as a mission, every other stage as a level.

#include <optional>
#include <string>

#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "services/Analytics.h"
#include "services/AnalyticsReward.h"
#include "stage/StageManager.h"

namespace {
std::optional<AnalyticsReward> CompleteReward(int coins) {
    // Zero or negative coins give no reward at all, so a skipped stage, completed with 0 coins,
    // goes out without one; 25 coins give a reward of 25 named "stage_complete".
    if (coins < 1) return std::nullopt;
    AnalyticsReward reward = AnalyticsReward::Currency("coins", "coins", coins);
    reward.rewardName = "stage_complete";
    return reward;
}
}  // namespace

void StageManager::StageEvent(Vantoro::StageStatus status, int score, int coins) const {
    Vantoro::Analytics* analytics = Vantoro::Analytics::instance();
    // Events are dropped silently when no analytics instance exists, so callers need no test of
    // their own.
    if (!analytics) return;
    const std::optional<AnalyticsReward> reward = CompleteReward(coins);
    // A challenge goes out as a mission and returns, so it is not reported a second time as a
    // level.
    if (currentModeNo == ModeNo(GameMode::Challenge)) {
        analytics->MissionEvent(
            status, {GetChallengeMissionName(), GetChallengeMissionID(), Attempt()}, score, reward);
        return;
    }
    analytics->LevelEvent(status, {currentStageNo, Attempt(), CurrentModeName()}, score, reward);
}

void StageManager::AnalyticLevelStartEvent() {
    StageEvent(Vantoro::StageStatus::Start);
}

void StageManager::AnalyticLevelCompleteEvent(int rating, int coins) {
    StageEvent(Vantoro::StageStatus::Complete, rating, coins);
}

void StageManager::AnalyticLevelFailEvent() {
    StageEvent(Vantoro::StageStatus::Fail);
}

void StageManager::AnalyticLevelAbandonEvent() {
    StageEvent(Vantoro::StageStatus::Abandoned);
}

void StageManager::AnalyticPowerUpUsedEvent() {
    Vantoro::Analytics* analytics = Vantoro::Analytics::instance();
    if (!analytics) return;
    const bool challenge = currentModeNo == ModeNo(GameMode::Challenge);
    // In a challenge the id is the mission's, such as "3.2" with "challenge"; on level 12 it is
    // "12" with "level".
    analytics->PowerUpUsed("drill",
                           challenge ? GetChallengeMissionID() : std::to_string(currentStageNo),
                           challenge ? "challenge" : "level", Attempt(), CurrentModeName());
}

void StageManager::AnalyticFeatureUnlockEvent(int mode, const std::string& type) {
    // Rescue and Princess have a feature name of their own; any other mode number is reported as
    // "Unknown".
    const std::string_view featureType = mode == ModeNo(GameMode::Rescue)     ? "Hostages"
                                         : mode == ModeNo(GameMode::Princess) ? "Princess"
                                                                              : "Unknown";
    if (Vantoro::Analytics* analytics = Vantoro::Analytics::instance())
        analytics->FeatureUnlocked(featureType, type);
}

// Has no mode test of its own: the callers in Stage and StageManager leave out the Test mode
// before they come here.
void StageManager::ProgressionEvent(Progression status) {
    if (Vantoro::Analytics* analytics = Vantoro::Analytics::instance())
        analytics->Progression(status, currentModeNo, currentStageNo);
}
