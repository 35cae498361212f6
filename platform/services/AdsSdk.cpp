/*
 * Simulates an ad kit without any network: requests change unit state at once, while their
 * outcomes are queued as events tagged with a frame number and handed to the subscribers from
 * EndFrame. EndFrame drives it all in a fixed order: initialisation and its consent question, load
 * answers, closing of the running ad, event delivery, then consent callbacks. The game calls Load,
 * waits for the unit to become ready, then calls Show; banners go through CreateBanner and
 * ShowBanner. The shared state is the unit map, the one running full-screen ad and the event
 * queue, with time read from the engine's clock.
 */
#include "platform/services/AdsSdk.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace engine {

namespace {

// What one impression earns, as the real networks report it per format.
double RevenueOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return 0.012;
        case AdFormat::Rewarded:
            return 0.025;
        case AdFormat::Banner:
            return 0.0008;
    }
    // Reached just for a value outside the enumerators; such a format earns nothing.
    return 0.0;
}

// Leaves the network name empty and the ad unpersonalised, which is what failures report; Served
// fills both in for ads that a network delivered.
AdEvent MakeEvent(AdEventType type, AdFormat format, const std::string& adUnitId,
                  const std::string& placement) {
    AdEvent event;
    event.type = type;
    event.format = format;
    event.adUnitId = adUnitId;
    event.placement = placement;
    return event;
}

constexpr std::array<std::pair<std::string_view, AdBehaviour>, 4> BEHAVIOUR_NAMES{{
    {"fill", AdBehaviour::Fill},
    {"nofill", AdBehaviour::NoFill},
    {"fail", AdBehaviour::Fail},
    {"skip", AdBehaviour::Skip},
}};

constexpr std::array<std::pair<std::string_view, ConsentAnswer>, 2> CONSENT_NAMES{{
    {"accept", ConsentAnswer::Accept},
    {"decline", ConsentAnswer::Decline},
}};

}  // namespace

// The match is exact and case-sensitive: "accept" parses, "Accept" gives none.
std::optional<ConsentAnswer> ParseConsentAnswer(std::string_view text) {
    for (const auto& [name, answer] : CONSENT_NAMES) {
        if (name == text) return answer;
    }
    return std::nullopt;
}

std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text) {
    for (const auto& [name, behaviour] : BEHAVIOUR_NAMES) {
        if (name == text) return behaviour;
    }
    return std::nullopt;
}

void AdsSdk::OnSdkInitialized(std::function<void()> handler) {
    m_handlers.push_back(std::move(handler));
}

// Logs the key's length rather than the key, so this line does not reveal it.
void AdsSdk::Start(AdsSdkSettings settings) {
    m_settings = std::move(settings);
    log::Info("ads stand-in: started with a key of {} characters and {} extra parameters",
              m_settings.sdkKey.size(), m_settings.extraParameters.size());
}

// Keeps a pointer, so the store must outlive this object. A missing key leaves the current answer
// as it is; a stored 1 means accepted and any other number means declined, which still counts as
// answered.
void AdsSdk::KeepConsentIn(KeyValueStore& store) {
    m_consentStore = &store;
    if (store.HasKey(CONSENT_KEY)) m_hasUserConsent = store.GetInt(CONSENT_KEY) == 1;
}

void AdsSdk::ShowConsentDialog(std::function<void()> done) {
    log::Info("ads stand-in: consent dialog for an existing user");
    AskConsent(std::move(done));
}

// Joins the callback to the waiting list before checking for an open dialog, so one answer serves
// all who asked meanwhile.
void AdsSdk::AskConsent(std::function<void()> done) {
    m_consentWaiting.push_back(std::move(done));
    // A second press while the dialog is up waits for the same answer.
    if (m_askingConsent) return;
    // Set before the prompt runs: a prompt that answers at once clears the flag inside the call,
    // and setting it afterwards would leave the kit waiting forever.
    m_askingConsent = true;
    if (m_consentPrompt) {
        m_consentPrompt([this](bool accepted) { Consented(accepted); });
    } else {
        Consented(m_scriptedConsent == ConsentAnswer::Accept);
    }
}

void AdsSdk::Consented(bool accepted) {
    m_askingConsent = false;
    m_hasUserConsent = accepted;
    log::Info(std::string("ads stand-in: consent ") + (accepted ? "given" : "declined"));
    if (m_consentStore) m_consentStore->SetInt(CONSENT_KEY, accepted ? 1 : 0);
    // Moves the callbacks on instead of calling them, so they run at the end of EndFrame and not
    // inside the prompt's own call.
    for (auto& done : std::exchange(m_consentWaiting, {}))
        m_consentAnswers.push_back(std::move(done));
}

// Under the consent flow, a player who has not answered yet counts as having declined.
bool AdsSdk::personalisedAds() const {
    return !m_consentFlowApplies || m_hasUserConsent.value_or(false);
}

// Reads consent when the event is made, not when it is delivered, so an answer given in between
// does not alter a queued event.
AdEvent AdsSdk::Served(AdEventType type, AdFormat format, const std::string& adUnitId,
                       const std::string& placement) const {
    AdEvent event = MakeEvent(type, format, adUnitId, placement);
    event.networkName = std::string(NETWORK_NAME);
    event.personalised = personalisedAds();
    return event;
}

void AdsSdk::OnAdEvent(std::function<void(const AdEvent&)> handler) {
    m_eventHandlers.push_back(std::move(handler));
}

// With a format, an unknown id is created as an empty unit and a known one must match; with
// nullopt, the unit must exist and may be of any format. The returned pointer stays valid while
// other units are added, since map nodes do not move, but not after its own unit is erased.
AdsSdk::Unit* AdsSdk::FindUnit(const std::string& adUnitId, std::optional<AdFormat> create) {
    if (adUnitId.empty()) {
        log::Error("ads stand-in: an ad unit needs an id");
        return nullptr;
    }
    auto found = m_units.find(adUnitId);
    if (found == m_units.end()) {
        if (!create) {
            log::Error("ads stand-in: no ad unit {}", adUnitId);
            return nullptr;
        }
        Unit unit;
        unit.format = *create;
        found = m_units.emplace(adUnitId, unit).first;
    }
    if (create && found->second.format != *create) {
        log::Error("ads stand-in: ad unit {} is of another format", adUnitId);
        return nullptr;
    }
    return &found->second;
}

// A load started in frame 10 gets answer frame 13, when AnswerLoads settles it.
void AdsSdk::StartLoad(Unit& unit) {
    unit.state = UnitState::Loading;
    unit.answerFrame = m_time.frameCount + LOAD_FRAMES;
}

// The frame is the earliest one for delivery; events due together keep the order they were posted
// in.
void AdsSdk::Post(long long frame, AdEvent event) {
    m_scheduled.push_back({frame, std::move(event)});
}

void AdsSdk::PostFailure(AdEventType type, AdFormat format, const std::string& adUnitId,
                         const std::string& placement, std::string error) {
    AdEvent failure = MakeEvent(type, format, adUnitId, placement);
    failure.error = std::move(error);
    Post(m_time.frameCount + 1, std::move(failure));
}

void AdsSdk::PostBannerRevenue(const std::string& adUnitId) {
    AdEvent revenue = Served(AdEventType::RevenuePaid, AdFormat::Banner, adUnitId, "");
    revenue.revenue = RevenueOf(AdFormat::Banner);
    Post(m_time.frameCount + 1, std::move(revenue));
}

// An uninitialised kit leaves the unit empty, so the same id can be loaded again after the failure
// arrives.
void AdsSdk::Load(AdFormat format, const std::string& adUnitId) {
    Unit* unit = FindUnit(adUnitId, format);
    if (!unit || unit->state != UnitState::Empty) return;
    if (!m_initialized) {
        PostFailure(AdEventType::LoadFailed, format, adUnitId, "", "the kit is not initialised");
        return;
    }
    StartLoad(*unit);
}

bool AdsSdk::IsReady(const std::string& adUnitId) const {
    const auto found = m_units.find(adUnitId);
    return found != m_units.end() && found->second.state == UnitState::Ready;
}

void AdsSdk::Show(const std::string& adUnitId, const std::string& placement) {
    Unit* unit = FindUnit(adUnitId, std::nullopt);
    if (!unit) return;
    if (unit->format == AdFormat::Banner) {
        log::Error("ads stand-in: {} is a banner; banners are shown with ShowBanner", adUnitId);
        return;
    }
    // The running ad is recorded as soon as Show succeeds, so a second Show in the same frame is
    // already refused, and the refused unit keeps its loaded ad.
    if (m_showing) {
        PostFailure(AdEventType::DisplayFailed, unit->format, adUnitId, placement,
                    "another ad is on screen");
        return;
    }
    if (unit->state != UnitState::Ready) {
        PostFailure(AdEventType::DisplayFailed, unit->format, adUnitId, placement,
                    "no ad is loaded");
        return;
    }
    // A loaded ad is good for one show.
    unit->state = UnitState::Empty;
    // The load is already spent here, so a failed show needs a new Load before the next try.
    if (m_behaviour == AdBehaviour::Fail) {
        PostFailure(AdEventType::DisplayFailed, unit->format, adUnitId, placement,
                    "the ad could not be shown");
        return;
    }
    const long long displayFrame = m_time.frameCount + 1;
    Showing showing;
    showing.format = unit->format;
    showing.adUnitId = adUnitId;
    showing.placement = placement;
    showing.shownAt = m_time.realtimeSinceStartup;
    showing.displayFrame = displayFrame;
    // Decided at show time: changing the behaviour while the ad runs does not change its reward.
    showing.grantsReward = unit->format == AdFormat::Rewarded && m_behaviour == AdBehaviour::Fill;
    m_showing = std::move(showing);
    Post(displayFrame, Served(AdEventType::Displayed, unit->format, adUnitId, placement));
    AdEvent revenue = Served(AdEventType::RevenuePaid, unit->format, adUnitId, placement);
    revenue.revenue = RevenueOf(unit->format);
    Post(displayFrame, std::move(revenue));
}

void AdsSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    // Must come before FindUnit, which would create the unit and make each new banner look like an
    // existing one.
    if (m_units.contains(adUnitId)) {
        log::Warning("ads stand-in: banner {} already exists", adUnitId);
        return;
    }
    if (!m_initialized) {
        log::Warning("ads stand-in: banner {} asked for before the kit is initialised", adUnitId);
        return;
    }
    Unit* unit = FindUnit(adUnitId, AdFormat::Banner);
    if (!unit) return;
    unit->position = position;
    StartLoad(*unit);
}

void AdsSdk::ShowBanner(const std::string& adUnitId) {
    Unit* unit = FindUnit(adUnitId, AdFormat::Banner);
    if (!unit || unit->bannerShown) return;
    unit->bannerShown = true;
    // An impression is paid when a banner is both shown and filled. A banner shown while still
    // loading is paid by AnswerLoads instead.
    if (unit->state == UnitState::Ready) PostBannerRevenue(adUnitId);
}

void AdsSdk::HideBanner(const std::string& adUnitId) {
    if (Unit* unit = FindUnit(adUnitId, AdFormat::Banner)) unit->bannerShown = false;
}

void AdsSdk::DestroyBanner(const std::string& adUnitId) {
    if (FindUnit(adUnitId, AdFormat::Banner)) m_units.erase(adUnitId);
}

// Dereferences the running ad, so callers check that there is one first.
double AdsSdk::elapsedOnScreen() const {
    return m_time.realtimeSinceStartup - m_showing->shownAt;
}

std::optional<ScreenAd> AdsSdk::currentAd() const {
    if (!m_showing) return std::nullopt;
    ScreenAd ad;
    ad.format = m_showing->format;
    ad.adUnitId = m_showing->adUnitId;
    ad.placement = m_showing->placement;
    // With 2 seconds of display, an ad shown at 5.0 has 0.5 left at 6.5; the clamp keeps a late
    // frame from reporting a negative time.
    ad.remainingSeconds = std::max(0.0, m_displaySeconds - elapsedOnScreen());
    ad.personalised = personalisedAds();
    return ad;
}

std::optional<BannerPosition> AdsSdk::bannerOnScreen() const {
    // If several banners qualify, the first in id order decides the position.
    for (const auto& [id, unit] : m_units) {
        if (unit.format == AdFormat::Banner && unit.bannerShown && unit.state == UnitState::Ready) {
            return unit.position;
        }
    }
    return std::nullopt;
}

// Just records the wish; CloseFinishedAd acts on it, at the earliest in the display frame, so
// Displayed is queued ahead of Hidden.
void AdsSdk::Close() {
    if (m_showing) m_showing->closeRequested = true;
}

void AdsSdk::Click() {
    if (!m_showing || m_time.frameCount < m_showing->displayFrame) return;
    Post(m_time.frameCount, Served(AdEventType::Clicked, m_showing->format, m_showing->adUnitId,
                                   m_showing->placement));
}

void AdsSdk::AnswerLoads() {
    for (auto& [id, unit] : m_units) {
        if (unit.state != UnitState::Loading || m_time.frameCount < unit.answerFrame) continue;
        if (m_behaviour == AdBehaviour::NoFill) {
            unit.state = UnitState::Empty;
            AdEvent failure = MakeEvent(AdEventType::LoadFailed, unit.format, id, "");
            failure.error = "no fill";
            Post(m_time.frameCount, std::move(failure));
            continue;
        }
        unit.state = UnitState::Ready;
        // Posted for the current frame, so the Deliver call later in this EndFrame already hands
        // it out.
        Post(m_time.frameCount, Served(AdEventType::Loaded, unit.format, id, ""));
        if (unit.format == AdFormat::Banner && unit.bannerShown) PostBannerRevenue(id);
    }
}

void AdsSdk::CloseFinishedAd() {
    if (!m_showing || m_time.frameCount < m_showing->displayFrame) return;
    // The clock's steps are not exact fractions of a second.
    const bool ranItsTime = elapsedOnScreen() + 1e-9 >= m_displaySeconds;
    if (!ranItsTime && !m_showing->closeRequested) return;
    const Showing& ad = *m_showing;
    // A close request does not cost the reward if the time has also run out by this frame.
    if (ad.grantsReward && ranItsTime) {
        Post(m_time.frameCount,
             Served(AdEventType::RewardReceived, ad.format, ad.adUnitId, ad.placement));
    }
    Post(m_time.frameCount, Served(AdEventType::Hidden, ad.format, ad.adUnitId, ad.placement));
    // Comes last because `ad` refers into this value and the events above copy from it.
    m_showing.reset();
}

// In frame 10, events tagged 10 or lower go out and those tagged 11 stay queued.
void AdsSdk::Deliver() {
    std::vector<AdEvent> due;
    std::vector<Scheduled> later;
    for (Scheduled& scheduled : m_scheduled) {
        if (scheduled.frame > m_time.frameCount) {
            later.push_back(std::move(scheduled));
        } else {
            due.push_back(std::move(scheduled.event));
        }
    }
    // The queue is settled before handlers run, because their calls may post to it. The handler
    // list is copied for the same reason: subscribing during the loop could reallocate the vector
    // being walked.
    m_scheduled = std::move(later);
    // Handlers may subscribe, load and show; what they cause answers later.
    const auto handlers = m_eventHandlers;
    for (const AdEvent& event : due) {
        for (const auto& handler : handlers) handler(event);
    }
}

void AdsSdk::EndFrame() {
    // The asking flag keeps the dialog from being requested again in each frame and holds
    // initialisation back while it is open. Even a scripted answer, which arrives inside
    // AskConsent, lets the kit initialise in the next frame at the earliest.
    if (!m_initialized && !m_askingConsent && m_time.realtimeSinceStartup >= INITIALISE_SECONDS) {
        if (m_consentFlowApplies && !m_hasUserConsent) {
            log::Info("ads stand-in: consent flow for a new user");
            AskConsent({});
        } else {
            m_initialized = true;
            log::Info("ads stand-in: SDK initialised");
        }
    }
    if (m_initialized && !m_handlers.empty()) {
        std::vector<std::function<void()>> handlers;
        // Emptying the member first makes each handler run once; one registered by a handler waits
        // for the next frame.
        handlers.swap(m_handlers);
        for (const auto& handler : handlers) handler();
    }
    AnswerLoads();
    CloseFinishedAd();
    Deliver();
    // Taken out of the member before the calls, so a callback that asks again queues its answer
    // for a later frame instead of growing the list being walked. The kit's own question passes an
    // empty callback, hence the check.
    for (const auto& done : std::exchange(m_consentAnswers, {})) {
        if (done) done();
    }
}

}  // namespace engine
