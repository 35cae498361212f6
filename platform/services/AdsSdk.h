#pragma once
// Local stand-in for the advertisement mediation kit. Like the real kit it
// reports its initialisation once per run, asynchronously on the main
// thread, whatever the network does: start-up waits for that report.
//
// Ad units are named by the ids the game passes in. Full-screen units
// (interstitial, rewarded) are loaded, then shown once per load; a banner
// unit loads by itself when created and is shown and hidden at will.
// Everything that happens to a unit comes back as an AdEvent, delivered at
// the end of a later frame, never inside the call that caused it: loads
// answer LOAD_FRAMES frames later, a show answers the next frame.
//
// A shown full-screen ad stays up for displaySeconds of real time, or until
// the player presses its close button (Close), then closes. A rewarded ad
// grants its reward only when it ran its whole time under Fill: closing it
// early is the player skipping it.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/time/Time.h"

namespace engine {

class KeyValueStore;

enum class AdFormat { Interstitial, Rewarded, Banner };

// How the stand-in's ads behave, for tests and the command line. Banners
// fill unless NoFill; the rest applies to full-screen ads.
enum class AdBehaviour {
    Fill,    // loads succeed, ads show and close; rewarded ones grant the reward
    NoFill,  // every load fails: nothing to show
    Fail,    // loads succeed, showing fails
    Skip,    // ads show, then close without the reward
};

// "fill", "nofill", "fail" or "skip"; anything else is none.
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text);

// The scripted answer to the consent dialog when no player is asked.
enum class ConsentAnswer { Accept, Decline };
// "accept" or "decline"; anything else is none.
std::optional<ConsentAnswer> ParseConsentAnswer(std::string_view text);

enum class BannerPosition { BottomCenter, TopCenter };

enum class AdEventType {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    RewardReceived,
    Hidden,
    RevenuePaid
};

struct AdEvent {
    AdEventType type = AdEventType::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;      // the placement the ad was shown for; empty for loads
    std::string networkName;    // the network that served the ad; empty when none did
    std::string error;          // why a load or a show failed
    double revenue = 0.0;       // RevenuePaid: what the impression earned, in dollars
    bool personalised = false;  // served: chosen from the player's data (their consent)
};

// What the game hands the kit when it starts it.
struct AdsSdkSettings {
    std::string sdkKey;
    std::map<std::string, std::string> extraParameters;
};

// The full-screen ad on screen, for the window's placeholder screen.
struct ScreenAd {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    double remainingSeconds = 0.0;  // real time until it closes by itself
    bool personalised = false;
};

class AdsSdk final : public FrameSystem {
public:
    // Real time the stand-in takes to "reach its servers".
    static constexpr double INITIALISE_SECONDS = 0.25;
    // Frames between a load request and its answer.
    static constexpr long long LOAD_FRAMES = 3;
    static constexpr double DEFAULT_DISPLAY_SECONDS = 2.0;
    static constexpr std::string_view NETWORK_NAME = "Stand-in Network";

    explicit AdsSdk(const Time& time) : m_time(time) {}

    // Handlers added after the report still hear it (at their next frame),
    // as a late subscriber of the real kit is told it is ready.
    void OnSdkInitialized(std::function<void()> handler);
    bool initialized() const { return m_initialized; }
    // Hands over the key and the extra parameters. The stand-in needs
    // neither; it keeps them so a run can show what it was given.
    void Start(AdsSdkSettings settings);
    const AdsSdkSettings& settings() const { return m_settings; }

    // Every unit's events, in the order they happened.
    void OnAdEvent(std::function<void(const AdEvent&)> handler);

    void SetBehaviour(AdBehaviour behaviour) { m_behaviour = behaviour; }
    AdBehaviour behaviour() const { return m_behaviour; }
    void SetDisplaySeconds(double seconds) { m_displaySeconds = seconds; }

    // Full-screen units. Loading a unit that is loading or loaded does
    // nothing; loading before the kit is initialised fails.
    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(const std::string& adUnitId) const;
    // Shows the loaded ad of the unit; DisplayFailed when it has none, when
    // another ad is on screen, or under Fail.
    void Show(const std::string& adUnitId, const std::string& placement);

    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);

    // What the window draws: the full-screen ad on screen, and where the
    // banner is when one is shown and filled.
    std::optional<ScreenAd> currentAd() const;
    std::optional<BannerPosition> bannerOnScreen() const;
    // The placeholder's close button and a press on its body.
    void Close();
    void Click();

    // The consent-management part of the kit. Whether the player's region
    // falls under the consent flow (the stand-in is told, by a build
    // setting). Under it, a player who never answered is asked while the
    // kit initialises, which it reports only once they have; an existing
    // user is asked again from the game's consent button. The answer is
    // kept in the device's key-value store (where the real kit keeps its
    // own), so it outlives the run; ads are personalised only with consent
    // given, or outside the flow.
    //
    // A window asks through the prompt; without one the scripted answer
    // stands in for the player. `done` is called at the end of the frame
    // the answer came in.
    using ConsentPrompt = std::function<void(std::function<void(bool accepted)> answer)>;
    void SetConsentFlowApplies(bool applies) { m_consentFlowApplies = applies; }
    bool consentFlowApplies() const { return m_consentFlowApplies; }
    void SetConsentPrompt(ConsentPrompt prompt) { m_consentPrompt = std::move(prompt); }
    void SetConsentAnswer(ConsentAnswer answer) { m_scriptedConsent = answer; }
    // Where the answer is kept; the answer kept there counts from now on.
    void KeepConsentIn(KeyValueStore& store);
    void ShowConsentDialog(std::function<void()> done);
    // The player's answer; none until they gave one.
    std::optional<bool> hasUserConsent() const { return m_hasUserConsent; }
    bool personalisedAds() const;
    static constexpr const char* CONSENT_KEY = "AdsConsent";

    void EndFrame() override;

private:
    enum class UnitState { Empty, Loading, Ready };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Empty;
        long long answerFrame = 0;  // when a load in flight answers
        BannerPosition position = BannerPosition::BottomCenter;
        bool bannerShown = false;
    };
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        std::string placement;
        double shownAt = 0.0;  // real time
        long long displayFrame = 0;
        bool grantsReward = false;
        bool closeRequested = false;
    };
    struct Scheduled {
        long long frame = 0;
        AdEvent event;
    };

    // The unit of that id and format; logs and gives none when the id is
    // empty or names a unit of another format.
    Unit* FindUnit(const std::string& adUnitId, std::optional<AdFormat> create);
    void StartLoad(Unit& unit);
    void Post(long long frame, AdEvent event);
    void PostFailure(AdEventType type, AdFormat format, const std::string& adUnitId,
                     const std::string& placement, std::string error);
    void PostBannerRevenue(const std::string& adUnitId);
    // An event about an ad a network served.
    AdEvent Served(AdEventType type, AdFormat format, const std::string& adUnitId,
                   const std::string& placement) const;
    void AnswerLoads();
    void CloseFinishedAd();
    void Deliver();
    double elapsedOnScreen() const;

    const Time& m_time;
    std::vector<std::function<void()>> m_handlers;
    bool m_initialized = false;
    AdsSdkSettings m_settings;
    std::vector<std::function<void(const AdEvent&)>> m_eventHandlers;
    AdBehaviour m_behaviour = AdBehaviour::Fill;
    double m_displaySeconds = DEFAULT_DISPLAY_SECONDS;
    std::map<std::string, Unit, std::less<>> m_units;
    std::optional<Showing> m_showing;
    std::vector<Scheduled> m_scheduled;
    // Asks the player (or the script); the answer is kept and `done` called
    // at the end of the frame it came in.
    void AskConsent(std::function<void()> done);
    void Consented(bool accepted);
    bool m_consentFlowApplies = false;
    ConsentPrompt m_consentPrompt;
    ConsentAnswer m_scriptedConsent = ConsentAnswer::Accept;
    KeyValueStore* m_consentStore = nullptr;
    std::optional<bool> m_hasUserConsent;
    bool m_askingConsent = false;
    std::vector<std::function<void()>> m_consentWaiting;  // for the player's answer
    std::vector<std::function<void()>> m_consentAnswers;  // answered: called at the frame's end
};

}  // namespace engine
