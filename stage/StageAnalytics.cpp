// The stage-progress events. The analytics wrapper has no level, mission or
// progression operations, so the events are written to the log as the line
// the publisher's kit and the game-analytics service would have been sent.

#include <fmt/format.h>

#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "platform/log/Log.h"
#include "services/AnalyticsReward.h"
#include "stage/StageManager.h"

namespace {
// A challenge stage reports as a mission, every other stage as a level.

std::string CompleteReward(int coins) {
    if (coins < 1) return "none";
    AnalyticsReward reward = AnalyticsReward::Currency("coins", "coins", coins);
    reward.rewardName = "stage_complete";
    return reward.Describe();
}

std::string_view ProgressionName(StageManager::Progression status) {
    switch (status) {
        case StageManager::Progression::Start:
            return "Start";
        case StageManager::Progression::Complete:
            return "Complete";
        case StageManager::Progression::Fail:
            return "Fail";
    }
    return "Undefined";
}
}  // namespace

void StageManager::StageEvent(std::string_view levelEvent, std::string_view missionEvent,
                              const std::string& levelResult,
                              const std::string& missionResult) const {
    if (currentModeNo == ModeNo(GameMode::Challenge)) {
        engine::log::Info(
            "Analytics: mission {} mission_type Challenge mission_name {} mission_id {} attempt "
            "{}{} "
            "tutorial false",
            missionEvent, GetChallengeMissionName(), GetChallengeMissionID(), Attempt(),
            missionResult.empty() ? "" : " " + missionResult);
        return;
    }
    engine::log::Info(
        "Analytics: level {} level {} attempt {} {} mission_type level mission_name {} tutorial "
        "false",
        levelEvent, currentStageNo, Attempt(), levelResult, CurrentModeName());
}

void StageManager::AnalyticLevelStartEvent() {
    StageEvent("start", "started", "score none", "");
}

void StageManager::AnalyticLevelCompleteEvent(int rating, int coins) {
    const std::string reward = CompleteReward(coins);
    StageEvent("complete", "completed", fmt::format("score {} reward {}", rating, reward),
               fmt::format("user_score {} reward {}", rating, reward));
}

void StageManager::AnalyticLevelFailEvent() {
    StageEvent("fail", "failed", "score 0", "user_score 0");
}

void StageManager::AnalyticLevelAbandonEvent() {
    StageEvent("abandoned", "abandoned", "score 0", "user_score 0");
}

void StageManager::AnalyticPowerUpUsedEvent() {
    const bool challenge = currentModeNo == ModeNo(GameMode::Challenge);
    engine::log::Info(
        "Analytics: power-up used mission_id {} mission_type {} attempt {} powerup drill "
        "mission_name {}",
        challenge ? GetChallengeMissionID() : std::to_string(currentStageNo),
        challenge ? "challenge" : "level", Attempt(), CurrentModeName());
}

void StageManager::AnalyticFeatureUnlockEvent(int mode, const std::string& type) {
    const std::string_view featureType = mode == ModeNo(GameMode::Rescue)   ? "Hostages"
                                         : mode == ModeNo(GameMode::Princess) ? "Princess"
                                                     : "Unknown";
    engine::log::Info("Analytics: feature unlocked feature_name {} - {} feature_type {}",
                      featureType, type, featureType);
}

void StageManager::ProgressionEvent(Progression status) {
    engine::log::Info("GameAnalytics: progression {} {}_{}", ProgressionName(status), currentModeNo,
                      currentStageNo);
}
