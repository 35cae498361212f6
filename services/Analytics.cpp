#include "services/Analytics.h"

#include "platform/log/Log.h"
#include "platform/scene/Field.h"

namespace Vantoro {

namespace {
const engine::TypeRegistration<Analytics> analyticsRegistration("Vantoro.Analytics");

std::string_view EventName(AdsAnalyticsEvent event) {
    switch (event) {
        case AdsAnalyticsEvent::InterstitialLoad: return "interstitial load";
        case AdsAnalyticsEvent::InterstitialLoadFailed: return "interstitial load failed";
        case AdsAnalyticsEvent::InterstitialShow: return "interstitial show";
        case AdsAnalyticsEvent::InterstitialShowFailed: return "interstitial show failed";
        case AdsAnalyticsEvent::InterstitialClick: return "interstitial click";
        case AdsAnalyticsEvent::RewardedLoad: return "rewarded load";
        case AdsAnalyticsEvent::RewardedLoadFailed: return "rewarded load failed";
        case AdsAnalyticsEvent::RewardedShow: return "rewarded show";
        case AdsAnalyticsEvent::RewardedShowFailed: return "rewarded show failed";
        case AdsAnalyticsEvent::RewardedClick: return "rewarded click";
    }
    return "unknown";
}
}  // namespace

void Analytics::InitAttribution() { engine::log::Info("Vantoro.Analytics: InitAttribution"); }
void Analytics::InitEventAnalytics() { engine::log::Info("Vantoro.Analytics: InitEventAnalytics"); }
void Analytics::InitSocialSdk() { engine::log::Info("Vantoro.Analytics: InitSocialSdk"); }
void Analytics::SetupOrvaneAnalyticFilter() { engine::log::Info("Vantoro.Analytics: SetupOrvaneAnalyticFilter"); }
void Analytics::SendGameStart() { engine::log::Info("Vantoro.Analytics: game start"); }
void Analytics::SendGameEnded() { engine::log::Info("Vantoro.Analytics: game ended"); }

void Analytics::AdsEvent(AdsAnalyticsEvent event, std::string_view placement, std::string_view network) {
    engine::log::Info("Vantoro.Analytics: ad {} placement {} network {}", EventName(event), placement, network);
}

void Analytics::AdsRewardCollected(std::string_view placement, const std::optional<AnalyticsReward>& reward) {
    engine::log::Info("Vantoro.Analytics: ad rewarded collect placement {} reward {}", placement,
                      reward ? reward->Describe() : "none");
}

}  // namespace Vantoro
