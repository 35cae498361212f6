/*
 * Turns the game's calls into kit calls: publisher events are built as JSON objects and all leave
 * through SendToPublisher, while stage progressions go to the game-analytics kit as one string.
 * Init must run before InitAttribution, because it reads the app token that the attribution
 * configuration carries. Kits are looked up again at each use and never stored, so a missing one
 * turns just that call into a no-op. The one state kept here is the token; the registered instance
 * also serves as the consent listener from Init until OnDestroy.
 */
#include "services/Analytics.h"

#include <fmt/format.h>

#include "game/BuildSwitches.h"
#include "game/LaunchOptions.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/services/AttributionKit.h"
#include "platform/services/PublisherKit.h"
#include "platform/services/SocialKit.h"
#include "platform/settings/BuildSettings.h"

namespace Vantoro {

namespace {
// Constructed during static initialisation, so the type is registered without a call from Init or
// any other method.
const engine::TypeRegistration<Analytics> analyticsRegistration("Vantoro.Analytics");

// The views returned point at string literals, so they stay valid after the call. With no default
// case, a compiler can warn about an enumerator left out; a value outside the enumeration falls
// through to "unknown".
std::string_view EventName(AdsAnalyticsEvent event) {
    switch (event) {
        case AdsAnalyticsEvent::InterstitialLoad:
            return "interstitial load";
        case AdsAnalyticsEvent::InterstitialLoadFailed:
            return "interstitial load failed";
        case AdsAnalyticsEvent::InterstitialShow:
            return "interstitial show";
        case AdsAnalyticsEvent::InterstitialShowFailed:
            return "interstitial show failed";
        case AdsAnalyticsEvent::InterstitialClick:
            return "interstitial click";
        case AdsAnalyticsEvent::RewardedLoad:
            return "rewarded load";
        case AdsAnalyticsEvent::RewardedLoadFailed:
            return "rewarded load failed";
        case AdsAnalyticsEvent::RewardedShow:
            return "rewarded show";
        case AdsAnalyticsEvent::RewardedShowFailed:
            return "rewarded show failed";
        case AdsAnalyticsEvent::RewardedClick:
            return "rewarded click";
    }
    return "unknown";
}

// The wording differs from MissionEventName ("level start" but "mission started"), so the two
// tables can't share suffixes.
std::string_view LevelEventName(StageStatus status) {
    switch (status) {
        case StageStatus::Start:
            return "level start";
        case StageStatus::Complete:
            return "level complete";
        case StageStatus::Fail:
            return "level fail";
        case StageStatus::Abandoned:
            return "level abandoned";
    }
    return "level unknown";
}

std::string_view MissionEventName(StageStatus status) {
    switch (status) {
        case StageStatus::Start:
            return "mission started";
        case StageStatus::Complete:
            return "mission completed";
        case StageStatus::Fail:
            return "mission failed";
        case StageStatus::Abandoned:
            return "mission abandoned";
    }
    return "mission unknown";
}

// An absent reward becomes an explicit JSON null, so the event keeps its "reward" key either way.
nlohmann::json RewardJson(const std::optional<AnalyticsReward>& reward) {
    return reward ? reward->ToJson() : nlohmann::json(nullptr);
}

// Events without parameters carry an empty object, not null, through the default argument.
void SendToPublisher(std::string_view event, nlohmann::json parameters = nlohmann::json::object()) {
    if (auto* kit = engine::Service<engine::PublisherKit>::Get())
        kit->SendEvent(event, std::move(parameters));
}
}  // namespace

void Analytics::Init() {
    SceneSingleton::Init();
    // A duplicate stops here, so it neither reads the token nor takes the consent listener away
    // from the registered instance.
    if (m_Instance.Get() != this) return;
    if (const auto* settings = engine::Service<engine::BuildSettings>::Get())
        attributionAppTokenAndroid = settings->GetString(ATTRIBUTION_TOKEN_SETTING);
    if (auto* kit = engine::Service<engine::GameAnalyticsKit>::Get())
        kit->SetTrackingConsentListener(this);
}

void Analytics::OnDestroy() {
    // Mirrors the check in Init: destroying a duplicate leaves the registered instance's listener
    // in place, while the registered one withdraws its pointer before it goes away.
    if (m_Instance.Get() == this) {
        if (auto* kit = engine::Service<engine::GameAnalyticsKit>::Get())
            kit->SetTrackingConsentListener(nullptr);
    }
    SceneSingleton::OnDestroy();
}

void Analytics::InitAttribution() {
    auto* kit = engine::Service<engine::AttributionKit>::Get();
    if (!kit) return;
    engine::AttributionConfig config;
    config.appToken = attributionAppTokenAndroid;
    config.environment = engine::AttributionConfig::Environment::Production;
    config.logLevel = engine::AttributionConfig::LogLevel::Info;
    config.sendInBackground = true;
    // The result decides only the log line; purchase verification below is attempted even when
    // this start fails.
    if (kit->Start(config)) engine::log::Info("Vantoro.Analytics: attribution started");
    const auto* switches = engine::Service<const BuildSwitches>::Get();
    // Chinese builds start attribution but not purchase verification. Missing switches count as
    // not Chinese.
    if (switches && switches->IsChina()) return;
    // The most verbose level writes purchase details to the device's log:
    // debug runs only.
    const auto* options = engine::Service<const app::LaunchOptions>::Get();
    // Changes the same configuration object after Start has used it, so token, environment and
    // background sending carry over to verification. Without launch options the level stays Info.
    config.logLevel = options && options->debug ? engine::AttributionConfig::LogLevel::Verbose
                                                : engine::AttributionConfig::LogLevel::Info;
    if (kit->StartPurchaseVerification(config))
        engine::log::Info("Vantoro.Analytics: attribution purchase verification started");
}

// Reached from start-up and from each of the four consent answers, so Initialize can be called
// more than once in a run.
void Analytics::InitEventAnalytics() {
    if (auto* kit = engine::Service<engine::GameAnalyticsKit>::Get()) kit->Initialize();
}

void Analytics::InitSocialSdk() {
    auto* kit = engine::Service<engine::SocialKit>::Get();
    if (!kit) return;
    // A kit that is already initialised only needs activating; a second Init would be redundant.
    if (kit->IsInitialized()) {
        kit->ActivateApp();
        return;
    }
    // The callbacks may run after this object is gone, so they hold a Ref and test it before
    // calling a member.
    const engine::Ref<Analytics> self(this);
    kit->Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool isGameShown) {
            if (self) self->OnHideApp(isGameShown);
        });
}

void Analytics::InitCallback() {
    auto* kit = engine::Service<engine::SocialKit>::Get();
    // The callback receives no result, so the kit is asked again; after a failed initialisation
    // the app is not activated.
    if (kit && kit->IsInitialized()) kit->ActivateApp();
}

void Analytics::OnHideApp(bool isGameShown) {
    // Sets the scale outright: 0 stops scaled game time while hidden, and 1 is written on return
    // whatever the value was before.
    scene().time().timeScale = isGameShown ? 1.0f : 0.0f;
}

void Analytics::SetupOrvaneAnalyticFilter() {
    engine::log::Info("Priority set{}", EVENT_PRIORITY);
    if (auto* kit = engine::Service<engine::PublisherKit>::Get())
        kit->SetEventWhitelistPriority(EVENT_PRIORITY);
}

void Analytics::SendGameStart() {
    SendToPublisher("game start");
}
void Analytics::SendGameEnded() {
    SendToPublisher("game ended");
}

// Mode 2 with stage 15 is sent as "2_15".
void Analytics::Progression(engine::ProgressionStatus status, int mode, int stageNo) {
    if (auto* kit = engine::Service<engine::GameAnalyticsKit>::Get())
        kit->AddProgressionEvent(status, fmt::format("{}_{}", mode, stageNo));
}

// Start sends "score" as null instead of leaving it out. A failed third level on attempt 2 with
// the default score gives level 3, attempt 2, score 0, and neither "reward" nor "tutorial".
void Analytics::LevelEvent(StageStatus status, const LevelReport& level, int score,
                           const std::optional<AnalyticsReward>& reward) {
    nlohmann::json parameters = {{"level", level.level}, {"attempt", level.attempt}};
    parameters["score"] =
        status == StageStatus::Start ? nlohmann::json(nullptr) : nlohmann::json(score);
    if (status == StageStatus::Complete) parameters["reward"] = RewardJson(reward);
    parameters["mission_type"] = "level";
    parameters["mission_name"] = level.missionName;
    if (status == StageStatus::Start || status == StageStatus::Complete)
        parameters["tutorial"] = false;
    SendToPublisher(LevelEventName(status), std::move(parameters));
}

// Unlike LevelEvent, Start leaves the score key out altogether, and "tutorial" goes with every
// status.
void Analytics::MissionEvent(StageStatus status, const MissionReport& mission, int userScore,
                             const std::optional<AnalyticsReward>& reward) {
    nlohmann::json parameters = {{"tutorial", false},
                                 {"mission_type", "Challenge"},
                                 {"mission_name", mission.missionName},
                                 {"mission_id", mission.missionId},
                                 {"attempt", mission.attempt}};
    if (status != StageStatus::Start) parameters["user_score"] = userScore;
    if (status == StageStatus::Complete) parameters["reward"] = RewardJson(reward);
    // The key is present but null for a failure, and absent for an abandoned mission.
    if (status == StageStatus::Fail) parameters["termination_reason"] = nullptr;
    SendToPublisher(MissionEventName(status), std::move(parameters));
}

// The mode's name travels in a nested "extra_data" object, not beside the other parameters.
void Analytics::PowerUpUsed(std::string_view powerUp, std::string_view missionId,
                            std::string_view missionType, int attempt, std::string_view modeName) {
    SendToPublisher("power-up used", {{"mission_id", missionId},
                                      {"mission_type", missionType},
                                      {"attempt", attempt},
                                      {"powerup_name", powerUp},
                                      {"extra_data", {{"mission_name", modeName}}}});
}

// Type "Drill" unlocked by way "Ad" gives the name "Drill - Ad"; the bare type is sent as well, so
// reports can group by it.
void Analytics::FeatureUnlocked(std::string_view featureType, std::string_view unlockWay) {
    SendToPublisher("feature unlocked",
                    {{"feature_name", fmt::format("{} - {}", featureType, unlockWay)},
                     {"feature_type", featureType}});
}

// The doubled braces make an object with the single key "reward"; the reward's own JSON is nested
// under it.
void Analytics::ItemCollected(const AnalyticsReward& reward) {
    SendToPublisher("item collected", {{"reward", reward.ToJson()}});
}

void Analytics::AdsEvent(AdsAnalyticsEvent event, std::string_view placement,
                         std::string_view network) {
    SendToPublisher(EventName(event), {{"placement", placement}, {"network", network}});
}

// The event name is written here because EventName has no case for it. A reward that was never set
// is sent as null, and the event still goes out.
void Analytics::AdsRewardCollected(std::string_view placement,
                                   const std::optional<AnalyticsReward>& reward) {
    SendToPublisher("rewarded collect", {{"placement", placement}, {"reward", RewardJson(reward)}});
}

}  // namespace Vantoro
