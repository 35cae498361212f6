#pragma once
// The one gateway between the game and the ads kit. It owns the three ad
// units named by the build settings, keeps an interstitial and a rewarded
// ad loaded, paces interstitials, turns the kit's events into one result
// per request, pauses the game while an interstitial is on screen, honours
// the remove-ads and bundle purchases, and reports every ad event to the
// publisher's analytics kit.
//
// Game code asks only through ShowInter and ShowReward. Each request gets
// exactly one call of its callback: 1 when the ad was shown and closed (an
// interstitial) or its reward was earned (a rewarded ad), 0 for everything
// else, whether at once (refused) or later (failed, closed early). Callers
// act only on 1.
//
// One full-screen ad at a time: a request while another is pending or on
// screen is refused with 0, and the earlier request keeps its own result.

#include <functional>
#include <optional>
#include <string>

#include "game/singleton/Immortal.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "services/AdsAnalyticsEvent.h"
#include "services/AdsType.h"
#include "services/AnalyticsReward.h"

namespace engine {
class AdsSdk;
struct AdEvent;
enum class AdFormat;
}  // namespace engine
class UserDataManager;

// One live manager, kept across scene changes; a second one removes itself.
class AdsManager : public Immortal<AdsManager> {
public:
    using ResultCallback = std::function<void(int)>;

    // Longest wait between two loads after failures, real seconds.
    static constexpr double MAX_RETRY_SECONDS = 64.0;

    // The live manager; none before the start-up scene makes it. It is
    // never found or made on demand: without the start-up scene's manager
    // there are no ads.
    static AdsManager* Instance();

    // The run's ad state, read-only (defaults while no manager is live).
    static bool IsBannerVisible();
    static bool IsPlayingInterstitialVideo();
    static bool IsPlayingFreeRewardVideo();
    static std::string LastInterPlacement();
    // Game time when the last interstitial was displayed or closed.
    static float LastInterTime();
    static std::string LastRewardedPlacement();
    static std::optional<AnalyticsReward> LastRewardedReward();
    static float LastRewardedTime();
    // Interstitials and the banner are off: remove-ads or the bundle is owned.
    static bool NoAds();

    // An interstitial for `stageNo`, the stage the player is on, if pacing
    // allows: 1 after it closed, 0 when none is shown or it fails.
    void ShowInter(AdsType _adsType, int stageNo, ResultCallback callback);
    // A rewarded ad: 1 when the reward was earned, 0 when the ad was closed
    // early, failed, or none was ready. Call SetRVReward first.
    void ShowReward(AdsType _adsType, ResultCallback callback);
    // What the next rewarded ad gives, for its analytics report.
    void SetRVReward(AnalyticsReward reward);
    // The lobby's, the shop's and the purchase flows' banner switch. The
    // banner never shows while NoAds.
    void ShowBannerAd();
    void HIdeBannerAd();
    // Reads the purchase flags again; the banner goes away when they turn
    // NoAds on. Runs by itself whenever the saved progress reports a change.
    void UpdateNoAds();

    void OnDestroy() override;
    void OnApplicationQuit() override;

    // Scene values: the pacing of interstitials, in seconds but for the level.
    float RvInterstitialTimer = 15.0f;     // game time after the last rewarded ad
    float InterstitialTimer = 15.0f;       // game time after the last interstitial
    float InterstitialStartLevel = 0.0f;   // lowest stage number followed by one
    float InterstitialStartTimer = 15.0f;  // real time since the application started

protected:
    // Sets up the registered manager: the purchase flags and the kit.
    void OnInit() override;

private:
    using Immortal::instance;

    // What a full-screen format shows of itself.
    struct FullScreenState {
        bool isPlaying = false;
        std::string lastPlacement;
        // Game time when the last ad of the format was displayed or closed.
        float lastTime = 0.0f;
    };
    struct State {
        bool isBannerVisible = false;
        FullScreenState interstitial;
        FullScreenState rewarded;
        std::optional<AnalyticsReward> lastRewardedReward;
        bool noAds = false;
    };
    // One full-screen format as the kit's events see it.
    struct FullScreenAd;
    static const State& CurrentState();
    engine::AdsSdk* Sdk() const;
    float GameTime() const;

    // Why a request cannot be served now; none when it can.
    std::optional<std::string> RefuseInter(AdsType type, int stageNo) const;
    std::optional<std::string> RefuseReward(AdsType type) const;
    std::optional<std::string> RefuseAny(AdsType type, AdsKind kind) const;
    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;
    void ShowInterstitial(const std::string& placement, ResultCallback onClose);
    void ShowRewarded(const std::string& placement, ResultCallback onClose);
    bool IsAdPending() const;
    // Answers the pending request of a handle, once; the state is updated first.
    static void Finish(ResultCallback& handle, int result);

    void OnSdkInitialized();
    void OnAdEvent(const engine::AdEvent& event);
    FullScreenAd Interstitial();
    FullScreenAd Rewarded();
    void OnFullScreenEvent(const engine::AdEvent& event, const FullScreenAd& ad);
    void Report(AdsAnalyticsEvent event, const std::string& placement,
                const std::string& network) const;

    void LoadInterstitial();
    void LoadRewarded();
    void Load(engine::AdFormat format);
    // Loads again after a failure, waiting longer after each one in a row.
    void RetryLoad(engine::AdFormat format, int& failures);
    engine::Routine LoadLater(engine::AdFormat format, double seconds);
    void CreateBanner();
    void RemoveBanner();

    // The time scale the game had before an interstitial paused it.
    void PauseGame();
    void ResumeGame();

    State m_state;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    bool m_sdkInitialized = false;
    bool m_bannerCreated = false;
    // The pending requests' callbacks; empty when none is pending.
    ResultCallback InterCloseHandle;
    ResultCallback RewardedCloseHandle;
    std::optional<float> m_timeScaleBeforeAd;
    int m_interLoadFailures = 0;
    int m_rewardedLoadFailures = 0;
    engine::Ref<UserDataManager> m_userData;
    int m_noAdsSubscription = 0;
};
