/*
 * Runs interstitial, rewarded and banner ads through the AdsSdk service. OnInit registers the
 * event handlers and starts the kit, whose initialised event sets off the first loads. ShowInter
 * and ShowReward check a request, keep its callback in a close handle and ask the kit to show the
 * ad. The kit's events then reach one handler shared by both full-screen formats, which updates
 * the state, loads the next ad and answers the callback with 1 or 0.
 */
#include "services/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/user/UserDataManager.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/services/AdsSdk.h"
#include "platform/settings/BuildSettings.h"
#include "services/Analytics.h"

namespace {

const engine::TypeRegistration<AdsManager> adsManagerRegistration("AdsManager", [](auto& t) {
    t.Field("RvInterstitialTimer", &AdsManager::RvInterstitialTimer);
    t.Field("InterstitialTimer", &AdsManager::InterstitialTimer);
    t.Field("InterstitialStartLevel", &AdsManager::InterstitialStartLevel);
    t.Field("InterstitialStartTimer", &AdsManager::InterstitialStartTimer);
});

// The kit's extra start parameter and the build setting that holds it.
constexpr const char* EXTRA_PARAMETER = "eifc";
constexpr const char* EXTRA_PARAMETER_SETTING = "ads_eifc_token";
// What the analytics reports carry when no ad answered a load.
constexpr const char* UNKNOWN_NETWORK = "unknown";
constexpr const char* NO_PLACEMENT = "no_placement";

}  // namespace

AdsManager* AdsManager::Instance() {
    return m_Instance.Get();
}

// Without a live instance the static getters read a default State, so they can be called before
// the manager exists or after it is gone.
const AdsManager::State& AdsManager::CurrentState() {
    static const State none;
    const AdsManager* live = m_Instance.Get();
    return live ? live->m_state : none;
}

bool AdsManager::IsBannerVisible() {
    return CurrentState().isBannerVisible;
}
bool AdsManager::IsPlayingInterstitialVideo() {
    return CurrentState().interstitial.isPlaying;
}
bool AdsManager::IsPlayingFreeRewardVideo() {
    return CurrentState().rewarded.isPlaying;
}
std::string AdsManager::LastInterPlacement() {
    return CurrentState().interstitial.lastPlacement;
}
float AdsManager::LastInterTime() {
    return CurrentState().interstitial.lastTime;
}
std::string AdsManager::LastRewardedPlacement() {
    return CurrentState().rewarded.lastPlacement;
}
std::optional<AnalyticsReward> AdsManager::LastRewardedReward() {
    return CurrentState().lastRewardedReward;
}
float AdsManager::LastRewardedTime() {
    return CurrentState().rewarded.lastTime;
}
bool AdsManager::NoAds() {
    return CurrentState().noAds;
}

engine::AdsSdk* AdsManager::Sdk() const {
    return engine::Service<engine::AdsSdk>::Get();
}

float AdsManager::GameTime() const {
    return static_cast<float>(scene().time().time);
}

void AdsManager::OnInit() {
    // The callbacks below hold a Ref and test it before use, because the user data and the kit can
    // outlive this component.
    const engine::Ref<AdsManager> self(this);
    m_userData = UserDataManager::instance();
    // Subscribed before the kit is looked up, so the noAds flag follows later purchases even in a
    // run without ads.
    if (UserDataManager* user = m_userData.Get()) {
        m_noAdsSubscription = user->events.noAdsChanged.Subscribe([self] {
            if (self) self->UpdateNoAds();
        });
    }

    engine::AdsSdk* sdk = Sdk();
    if (!sdk) {
        engine::log::Warning("AdsManager: no ads kit in this run; every ad request is refused");
        return;
    }
    engine::AdsSdkSettings start;
    if (const engine::BuildSettings* settings = engine::Service<engine::BuildSettings>::Get()) {
        interstitialAdUnitId = settings->GetString("ads_unit_interstitial");
        rewardedAdUnitId = settings->GetString("ads_unit_rewarded");
        bannerAdUnitId = settings->GetString("ads_unit_banner");
        start.sdkKey = settings->GetString("ads_app_key");
        if (settings->Has(EXTRA_PARAMETER_SETTING)) {
            start.extraParameters[EXTRA_PARAMETER] = settings->GetString(EXTRA_PARAMETER_SETTING);
        }
    }
    if (interstitialAdUnitId.empty() || rewardedAdUnitId.empty() || bannerAdUnitId.empty()) {
        engine::log::Error(
            "AdsManager: the build settings lack an ad unit id; those ads never load");
    }
    // Both handlers are registered before Start, so an event raised while the kit starts still
    // arrives here.
    sdk->OnAdEvent([self](const engine::AdEvent& event) {
        if (self) self->OnAdEvent(event);
    });
    sdk->OnSdkInitialized([self] {
        if (self) self->OnSdkInitialized();
    });
    sdk->Start(std::move(start));
}

// A duplicate, removed as it awoke, has nothing to give back.
void AdsManager::OnDestroy() {
    if (m_Instance.Get() != this) return;
    // The manager can go while an interstitial has the game paused; without this the time scale
    // would stay at 0.
    ResumeGame();
    if (UserDataManager* user = m_userData.Get())
        user->events.noAdsChanged.Unsubscribe(m_noAdsSubscription);
}

void AdsManager::OnApplicationQuit() {
    Immortal::OnApplicationQuit();
    if (m_Instance.Get() != this) return;
    // A later OnDestroy may call this again, which is harmless because the saved time scale is
    // cleared on first use.
    ResumeGame();
    if (Vantoro::Analytics* analytics = Vantoro::Analytics::instance()) analytics->SendGameEnded();
}

void AdsManager::OnSdkInitialized() {
    engine::log::Info("AdsManager: ads kit initialised");
    // The load methods and ShowBannerAd do nothing until this is set, so it comes before them.
    m_sdkInitialized = true;
    // Must run before the loads and the banner check, since both read m_state.noAds. Rewarded ads
    // are loaded whatever its value.
    UpdateNoAds();
    LoadInterstitial();
    if (!m_state.noAds) ShowBannerAd();
    LoadRewarded();
}

// Either purchase, the removal or the full bundle, turns ads off; without user data they stay on.
// An unchanged result returns early, so a repeated notification neither removes the banner again
// nor starts another load.
void AdsManager::UpdateNoAds() {
    const UserDataManager* user = m_userData.Get();
    const bool noAds = user && (user->BuyRemoveAds() == 1 || user->BuyAllBundle() == 1);
    if (noAds == m_state.noAds) return;
    m_state.noAds = noAds;
    engine::log::Info("AdsManager: NoAds {}", noAds);
    if (noAds) {
        RemoveBanner();
    } else {
        LoadInterstitial();
    }
}

// Keeps the reward for the analytics report of the next RewardReceived event, which then clears
// it, so it has to be set before that event arrives.
void AdsManager::SetRVReward(AnalyticsReward reward) {
    m_state.lastRewardedReward = std::move(reward);
}

// Requests.

bool AdsManager::IsAdPending() const {
    // isPlaying is raised only by the Displayed event, so the close handles are what block a
    // second request between Show and that event.
    return InterCloseHandle || RewardedCloseHandle || m_state.interstitial.isPlaying ||
           m_state.rewarded.isPlaying;
}

// Returns the reason for the refusal, worded for the log, or nullopt when the request may go on.
// RefuseInter and RefuseReward run it before their own checks.
std::optional<std::string> AdsManager::RefuseAny(AdsType type, AdsKind kind) const {
    if (AdsTypeKind(type) != kind) {
        return kind == AdsKind::Interstitial ? "not an interstitial placement"
                                             : "not a rewarded placement";
    }
    if (!Sdk()) return "no ads kit";
    if (IsAdPending()) return "another ad is pending";
    return std::nullopt;
}

// The first failing check supplies the logged reason. The kit's readiness is asked last, so a
// request that the game's own limits rule out is refused for that reason even when no ad is
// loaded.
std::optional<std::string> AdsManager::RefuseInter(AdsType type, int stageNo) const {
    if (auto refusal = RefuseAny(type, AdsKind::Interstitial)) return refusal;
    if (static_cast<float>(stageNo) < InterstitialStartLevel) {
        return fmt::format("stage {} is below the start level {}", stageNo, InterstitialStartLevel);
    }
    // The start delay is measured by realtimeSinceStartup, while the two gaps below use GameTime,
    // the clock that also stamps lastTime.
    if (scene().time().realtimeSinceStartup < InterstitialStartTimer) return "too soon after start";
    const float now = GameTime();
    // With an InterstitialTimer of 30 and a lastTime of 100, a request at 120 is refused and one
    // at 130 passes this check.
    if (now - m_state.interstitial.lastTime < InterstitialTimer)
        return "too soon after the last interstitial";
    if (now - m_state.rewarded.lastTime < RvInterstitialTimer)
        return "too soon after the last rewarded ad";
    if (m_state.noAds) return "no ads";
    if (!IsInterstitialReady()) return "no interstitial is loaded";
    return std::nullopt;
}

std::optional<std::string> AdsManager::RefuseReward(AdsType type) const {
    if (auto refusal = RefuseAny(type, AdsKind::Rewarded)) return refusal;
    if (!IsRewardedReady()) return "no rewarded ad is loaded";
    return std::nullopt;
}

bool AdsManager::IsInterstitialReady() const {
    return Sdk() && Sdk()->IsReady(interstitialAdUnitId);
}
bool AdsManager::IsRewardedReady() const {
    return Sdk() && Sdk()->IsReady(rewardedAdUnitId);
}

// A refusal is answered with 0 before this method returns, so the caller must be ready for its
// callback to run inside the call.
void AdsManager::ShowInter(AdsType _adsType, int stageNo, ResultCallback callback) {
    const std::string placement(AdsTypeName(_adsType));
    if (const auto refusal = RefuseInter(_adsType, stageNo)) {
        engine::log::Info("AdsManager: ShowInter {} refused: {}", placement, *refusal);
        if (callback) callback(0);
        return;
    }
    ShowInterstitial(placement, std::move(callback));
}

// The callback gets 1 only when the reward was received; a refusal, a failed display or a close
// before the reward gives 0.
void AdsManager::ShowReward(AdsType _adsType, ResultCallback callback) {
    const std::string placement(AdsTypeName(_adsType));
    if (const auto refusal = RefuseReward(_adsType)) {
        engine::log::Info("AdsManager: ShowReward {} refused: {}", placement, *refusal);
        if (callback) callback(0);
        return;
    }
    ShowRewarded(placement, std::move(callback));
}

// An empty callback still marks the request pending until the kit answers.
void AdsManager::ShowInterstitial(const std::string& placement, ResultCallback onClose) {
    // The placement and the handle are stored before Show, so an event raised during that call
    // already finds them.
    m_state.interstitial.lastPlacement = placement;
    InterCloseHandle = onClose ? std::move(onClose) : [](int) {};
    Sdk()->Show(interstitialAdUnitId, placement);
}

void AdsManager::ShowRewarded(const std::string& placement, ResultCallback onClose) {
    m_state.rewarded.lastPlacement = placement;
    RewardedCloseHandle = onClose ? std::move(onClose) : [](int) {};
    Sdk()->Show(rewardedAdUnitId, placement);
}

// Empties the handle before calling, so the request no longer counts as pending while the callback
// runs. It also means one answer per request: a rewarded ad answered with 1 at its reward is not
// answered again with 0 when it is hidden.
void AdsManager::Finish(ResultCallback& handle, int result) {
    if (ResultCallback callback = std::exchange(handle, nullptr)) callback(result);
}

// The kit's events.

void AdsManager::Report(AdsAnalyticsEvent event, const std::string& placement,
                        const std::string& network) const {
    if (Vantoro::Analytics* analytics = Vantoro::Analytics::instance())
        analytics->AdsEvent(event, placement, network);
}

// What sets the two full-screen formats apart in the kit's events, and the
// state those events change.
struct AdsManager::FullScreenAd {
    engine::AdFormat format;
    // The reference members point into the manager, so changes made through a const FullScreenAd
    // reach its real state. The record is built for one event and must not outlive the manager.
    FullScreenState& state;
    ResultCallback& closeHandle;
    int& loadFailures;
    AdsAnalyticsEvent show, showFailed, click, load, loadFailed;
    // An interstitial pauses the game while it is on screen.
    bool pausesGame;
    // Closing an interstitial is the end it was shown for; closing a
    // rewarded ad before its reward earns nothing.
    int closedResult;
    // What a load failure is reported with instead of the last placement;
    // none to report that.
    const char* loadFailedPlacement;
};

// The designated initialisers must follow the declaration order of FullScreenAd, so a new member
// goes in the same place here and in Rewarded.
AdsManager::FullScreenAd AdsManager::Interstitial() {
    return {.format = engine::AdFormat::Interstitial,
            .state = m_state.interstitial,
            .closeHandle = InterCloseHandle,
            .loadFailures = m_interLoadFailures,
            .show = AdsAnalyticsEvent::InterstitialShow,
            .showFailed = AdsAnalyticsEvent::InterstitialShowFailed,
            .click = AdsAnalyticsEvent::InterstitialClick,
            .load = AdsAnalyticsEvent::InterstitialLoad,
            .loadFailed = AdsAnalyticsEvent::InterstitialLoadFailed,
            .pausesGame = true,
            .closedResult = 1,
            .loadFailedPlacement = nullptr};
}

AdsManager::FullScreenAd AdsManager::Rewarded() {
    return {.format = engine::AdFormat::Rewarded,
            .state = m_state.rewarded,
            .closeHandle = RewardedCloseHandle,
            .loadFailures = m_rewardedLoadFailures,
            .show = AdsAnalyticsEvent::RewardedShow,
            .showFailed = AdsAnalyticsEvent::RewardedShowFailed,
            .click = AdsAnalyticsEvent::RewardedClick,
            .load = AdsAnalyticsEvent::RewardedLoad,
            .loadFailed = AdsAnalyticsEvent::RewardedLoadFailed,
            .pausesGame = false,
            .closedResult = 0,
            .loadFailedPlacement = NO_PLACEMENT};
}

void AdsManager::OnAdEvent(const engine::AdEvent& event) {
    // A unit id missing from the build settings is empty too, so without this test an event that
    // has no id would match it.
    if (event.adUnitId.empty()) return;
    if (event.adUnitId == interstitialAdUnitId) {
        OnFullScreenEvent(event, Interstitial());
    } else if (event.adUnitId == rewardedAdUnitId) {
        OnFullScreenEvent(event, Rewarded());
    }
}

// The request is answered last, once the state is up to date and the next
// ad is loading.
void AdsManager::OnFullScreenEvent(const engine::AdEvent& event, const FullScreenAd& ad) {
    FullScreenState& state = ad.state;
    switch (event.type) {
        case engine::AdEventType::Displayed:
            if (ad.pausesGame) PauseGame();
            state.lastTime = GameTime();
            state.isPlaying = true;
            Report(ad.show, state.lastPlacement, event.networkName);
            break;
        case engine::AdEventType::Hidden:
            if (ad.pausesGame) ResumeGame();
            // Replaces the time stamped at display, so the gaps in RefuseInter are counted from
            // the moment the ad closed.
            state.lastTime = GameTime();
            state.isPlaying = false;
            Load(ad.format);
            Finish(ad.closeHandle, ad.closedResult);
            break;
        case engine::AdEventType::DisplayFailed:
            // An ad that failed before it was displayed saved no time scale, and ResumeGame then
            // leaves the game's scale alone.
            if (ad.pausesGame) ResumeGame();
            state.isPlaying = false;
            Load(ad.format);
            Report(ad.showFailed, state.lastPlacement, event.networkName);
            Finish(ad.closeHandle, 0);
            break;
        case engine::AdEventType::Clicked:
            Report(ad.click, state.lastPlacement, event.networkName);
            break;
        case engine::AdEventType::Loaded:
            // A success starts the retry delays over, so the next failure waits 2 seconds again,
            // or less if the cap is lower.
            ad.loadFailures = 0;
            Report(ad.load, state.lastPlacement, event.networkName);
            break;
        case engine::AdEventType::LoadFailed:
            Report(ad.loadFailed,
                   ad.loadFailedPlacement ? ad.loadFailedPlacement : state.lastPlacement,
                   UNKNOWN_NETWORK);
            RetryLoad(ad.format, ad.loadFailures);
            break;
        case engine::AdEventType::RewardReceived:
            // Only a rewarded ad grants anything.
            if (ad.format != engine::AdFormat::Rewarded) break;
            if (Vantoro::Analytics* analytics = Vantoro::Analytics::instance())
                analytics->AdsRewardCollected(state.lastPlacement, m_state.lastRewardedReward);
            // Cleared once reported, so a later ad is not reported with this reward.
            m_state.lastRewardedReward.reset();
            // The reward ends the ad for the game, before the kit hides it.
            state.isPlaying = false;
            Load(ad.format);
            Finish(ad.closeHandle, 1);
            break;
        case engine::AdEventType::RevenuePaid:
            break;
    }
}

// Loading.

void AdsManager::LoadInterstitial() {
    engine::AdsSdk* sdk = Sdk();
    // The conditions are tested here rather than by the callers, so kit events, retries and
    // UpdateNoAds can all ask for a load freely.
    if (sdk && m_sdkInitialized && !m_state.noAds)
        sdk->Load(engine::AdFormat::Interstitial, interstitialAdUnitId);
}

void AdsManager::LoadRewarded() {
    engine::AdsSdk* sdk = Sdk();
    // Unlike interstitials, rewarded ads still load for a player who removed ads, because watching
    // one is the player's own choice of reward.
    if (sdk && m_sdkInitialized) sdk->Load(engine::AdFormat::Rewarded, rewardedAdUnitId);
}

void AdsManager::Load(engine::AdFormat format) {
    if (format == engine::AdFormat::Interstitial) {
        LoadInterstitial();
    } else {
        LoadRewarded();
    }
}

// Retrying at once would ask the network again every few frames for as
// long as it has nothing to give.
void AdsManager::RetryLoad(engine::AdFormat format, int& failures) {
    ++failures;
    // The delay doubles with each failure in a row: 2, 4, then 8 seconds for the third, up to
    // MAX_RETRY_SECONDS.
    const double seconds = std::min(std::exp2(failures), MAX_RETRY_SECONDS);
    (void)StartRoutine(LoadLater(format, seconds));
}

engine::Routine AdsManager::LoadLater(engine::AdFormat format, double seconds) {
    // Waits in real time, so a game paused with a time scale of 0 does not hold the retry back.
    co_await engine::WaitSecondsRealtime(seconds);
    // Load tests its conditions again after the wait, so a removal bought in the meantime ends the
    // interstitial retries.
    Load(format);
}

// The banner.

void AdsManager::ShowBannerAd() {
    engine::AdsSdk* sdk = Sdk();
    // An explicit request (the debug switch) shows the banner even to a
    // player who bought the removal; start-up alone honours the purchase.
    if (!sdk || !m_sdkInitialized || m_state.isBannerVisible) return;
    // Hiding keeps the banner, so it is created once and reused; after RemoveBanner has destroyed
    // it, the next show creates it again.
    if (!m_bannerCreated) CreateBanner();
    sdk->ShowBanner(bannerAdUnitId);
    m_state.isBannerVisible = true;
}

void AdsManager::HIdeBannerAd() {
    if (!m_state.isBannerVisible) return;
    if (engine::AdsSdk* sdk = Sdk()) sdk->HideBanner(bannerAdUnitId);
    m_state.isBannerVisible = false;
}

void AdsManager::CreateBanner() {
    // Uses the kit without a null check; ShowBannerAd has already made sure that it is there.
    Sdk()->CreateBanner(bannerAdUnitId, engine::BannerPosition::BottomCenter);
    m_bannerCreated = true;
}

// A player who bought the removal never sees the banner again.
void AdsManager::RemoveBanner() {
    // Hiding first also clears isBannerVisible; if that stayed set, a later ShowBannerAd would
    // return without showing anything.
    HIdeBannerAd();
    engine::AdsSdk* sdk = Sdk();
    if (m_bannerCreated && sdk) sdk->DestroyBanner(bannerAdUnitId);
    m_bannerCreated = false;
}

// Pausing.

void AdsManager::PauseGame() {
    // A second Displayed event before the resume would otherwise save the 0 set below, and
    // ResumeGame would then leave the game stopped.
    if (m_timeScaleBeforeAd) return;
    engine::Time& time = scene().time();
    m_timeScaleBeforeAd = time.timeScale;
    time.timeScale = 0.0f;
}

// Gives back the time scale the game had, which need not be 1.
void AdsManager::ResumeGame() {
    if (!m_timeScaleBeforeAd) return;
    // The exchange clears the saved scale as it reads it, so further calls do nothing. A game
    // running at 0.5 goes to 0 for the ad and back to 0.5.
    scene().time().timeScale = *std::exchange(m_timeScaleBeforeAd, std::nullopt);
}
