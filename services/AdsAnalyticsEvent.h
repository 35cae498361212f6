#pragma once
// The ad events the publisher's analytics kit hears from the ads service,
// each with the placement and the ad network.

enum class AdsAnalyticsEvent {
    InterstitialLoad,
    InterstitialLoadFailed,
    InterstitialShow,
    InterstitialShowFailed,
    InterstitialClick,
    RewardedLoad,
    RewardedLoadFailed,
    RewardedShow,
    RewardedShowFailed,
    RewardedClick,
};
