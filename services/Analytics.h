#pragma once
// The analytics wrapper: starts the attribution, game-analytics and social
// kits and configures the publisher's kit once the ads kit has initialised,
// and holds the game's one vocabulary of analytics events: every event the
// game sends goes through an operation here, which fixes its name and its
// parameters. Without a kit (a test that provides none) its events go
// nowhere.
//
// It is also the game-analytics kit's tracking-consent listener: whatever
// the answer, the kit is started.

#include <optional>
#include <string>
#include <string_view>

#include "game/singleton/SceneSingleton.h"
#include "platform/services/GameAnalyticsKit.h"
#include "services/AdsAnalyticsEvent.h"
#include "services/AnalyticsReward.h"

namespace Vantoro {

// A stage of modes 1, 2 and 4, as the publisher kit's level events name it.
struct LevelReport {
    int level = 0;  // the stage's position
    int attempt = 0;
    std::string missionName;  // the mode's name
};

// A challenge stage, as the kit's mission events name it.
struct MissionReport {
    std::string missionName;  // "Challenge_{n}"
    std::string missionId;    // "{n}.{k}"
    int attempt = 0;
};

enum class StageStatus { Start, Complete, Fail, Abandoned };

class Analytics : public SceneSingleton<Analytics>, public engine::TrackingConsentListener {
public:
    // The build setting of the attribution kit's app token.
    static constexpr std::string_view ATTRIBUTION_TOKEN_SETTING = "attribution_token";
    // The least priority of the publisher kit's events that are passed on.
    static constexpr std::string_view EVENT_PRIORITY = "P3";

    // Start-up, in this order, once the ads kit has initialised.
    void InitAttribution();
    void InitEventAnalytics();
    void InitSocialSdk();
    void SetupOrvaneAnalyticFilter();
    void SendGameStart();
    void SendGameEnded();

    void TrackingConsentNotDetermined() override { InitEventAnalytics(); }
    void TrackingConsentRestricted() override { InitEventAnalytics(); }
    void TrackingConsentDenied() override { InitEventAnalytics(); }
    void TrackingConsentAuthorized() override { InitEventAnalytics(); }

    // The game-analytics kit's progression of a stage: "{mode}_{position}".
    void Progression(engine::ProgressionStatus status, int mode, int stageNo);
    // The publisher kit's stage events. The score is sent from Complete on
    // (0 for a fail or an abandon), the reward with Complete only.
    void LevelEvent(StageStatus status, const LevelReport& level, int score = 0,
                    const std::optional<AnalyticsReward>& reward = std::nullopt);
    void MissionEvent(StageStatus status, const MissionReport& mission, int userScore = 0,
                      const std::optional<AnalyticsReward>& reward = std::nullopt);
    void PowerUpUsed(std::string_view powerUp, std::string_view missionId,
                     std::string_view missionType, int attempt, std::string_view modeName);
    // feature name = "{type} - {way}".
    void FeatureUnlocked(std::string_view featureType, std::string_view unlockWay);
    // A prize taken (the challenge mode's coins, character or punch).
    void ItemCollected(const AnalyticsReward& reward);
    void AdsEvent(AdsAnalyticsEvent event, std::string_view placement, std::string_view network);
    // A rewarded ad's reward was earned; `reward` is what the caller said it gives.
    void AdsRewardCollected(std::string_view placement,
                            const std::optional<AnalyticsReward>& reward);

    void OnDestroy() override;

protected:
    // Also takes the token from the build settings and listens for consent.
    void Init() override;

private:
    void InitCallback();
    // The social kit's report that the platform hid or showed the game.
    void OnHideApp(bool isGameShown);

    std::string attributionAppTokenAndroid;
};

}  // namespace Vantoro
