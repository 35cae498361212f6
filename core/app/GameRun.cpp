#include "core/app/GameRun.h"

#include "core/app/StageInput.h"
#include "core/app/StageRecorder.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/animation/AnimationClip.h"
#include "platform/app/DeviceLanguage.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/input/InputFile.h"
#include "platform/log/Log.h"
#include "platform/services/AdPlaceholder.h"
#include "platform/services/ServiceSheet.h"
#include "presentation/Localization.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"
#include "stage/StickDebugDraw.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace app {

namespace {

// The build setting that shows reminders coming due while the game runs on
// the desktop.
constexpr std::string_view DESKTOP_NOTIFICATIONS_SETTING = "desktop_notifications";
// Whether the ads stand-in places the player in a region of the consent flow.
constexpr std::string_view CONSENT_FLOW_SETTING = "ads_consent_flow";

// The store stand-in's listing, its purchase sheet and the toast's view.
constexpr const char* STORE_CATALOGUE = "settings/store.json";
constexpr const char* STORE_DIALOG = "Prefab/Services/StoreDialog";
// The ads kit's consent dialog, worded from the string files.
constexpr const char* CONSENT_DIALOG = "Prefab/Services/ConsentDialog";
constexpr const char* TOAST_VIEW = "Prefab/Services/Toast";

// The ads stand-in in the game's own art.
const engine::AdPictures AD_PICTURES{.panel = "Image/UI/Panel",
                                     .panelBorder = 32.0f,
                                     .icon = "Image/UI/Ads",
                                     .close = "Image/UI/Close"};

engine::Expected<std::unique_ptr<engine::InputSource>> MakeInput(
    const LaunchOptions& options, std::optional<engine::InputRecording> recording,
    engine::Video& video) {
    if (recording) {
        if (options.replay) {
            auto events = StageEvents(*recording, options.replay->mode, options.replay->stage);
            if (!events)
                return engine::Error{options.input->string() + ": " + events.error().message};
            return std::unique_ptr<engine::InputSource>(
                std::make_unique<StageInput>(std::move(events.value()), StagePlayable));
        }
        return std::unique_ptr<engine::InputSource>(
            std::make_unique<engine::InputPlayback>(std::move(recording->events)));
    }
    std::unique_ptr<engine::InputSource> window = video.CreateInputSource();
    if (window && options.record) {
        return std::unique_ptr<engine::InputSource>(
            std::make_unique<StageRecorder>(std::move(window), *options.record));
    }
    return window;
}

}  // namespace

engine::Expected<std::unique_ptr<GameRun>> GameRun::Open(const LaunchOptions& options) {
    engine::SetDataFolder(options.dataDir);
    engine::RegisterPrefabLoader();
    engine::RegisterAnimationClipLoader();
    auto settings = engine::BuildSettings::Load(engine::BuildSettings::DefaultFile());
    if (!settings) return settings.error();
    engine::log::Info("build settings: " + settings->Describe());
    auto scenes = engine::SceneList::Load(engine::SceneList::DefaultFile());
    if (!scenes) return scenes.error();
    auto store = options.progressInMemory
                     ? engine::KeyValueStore::OpenInMemory()
                     : engine::KeyValueStore::OpenOrKeepInMemory(options.saveDir / "glimrath.db");
    if (!store) return store.error();
    engine::VideoOptions videoOptions;
    videoOptions.mode = options.headless ? engine::VideoOptions::Mode::Headless
                                         : engine::VideoOptions::Mode::Window;
    // Screenshot runs draw every frame and finish as fast as they can.
    if (options.screenshot) videoOptions.pacing = engine::VideoOptions::Pacing::Unpaced;
    auto video = engine::CreateVideo(videoOptions);
    if (!video) return video.error();
    auto audio = engine::CreateAudio({options.headless ? engine::AudioOptions::Mode::Silent
                                                       : engine::AudioOptions::Mode::Device});

    std::optional<engine::InputRecording> recording;
    if (options.input) {
        auto read = engine::ReadInputFile(*options.input);
        if (!read) return read.error();
        recording = std::move(read.value());
    }

    std::unique_ptr<GameRun> run(new GameRun(options, std::move(settings.value()),
                                             std::move(scenes.value()), std::move(store.value()),
                                             std::move(video.value()), std::move(audio)));
    // Played without --frames, a session's recording ends where the session
    // did, so the run ends with the progress the session saved.
    if (recording && !options.replay && options.frames < 0) run->m_frameLimit = recording->frames;
    auto input = MakeInput(options, std::move(recording), *run->m_video);
    if (!input) return input.error();
    run->m_engine->SetInputSource(std::move(input.value()));
    return run;
}

GameRun::GameRun(LaunchOptions options, engine::BuildSettings settings, engine::SceneList scenes,
                 std::unique_ptr<engine::KeyValueStore> store, std::unique_ptr<engine::Video> video,
                 std::unique_ptr<engine::Audio> audio)
    : m_options(std::move(options)),
      m_frameLimit(m_options.frames),
      m_settings(std::move(settings)),
      m_scenes(std::move(scenes)),
      m_store(std::move(store)),
      m_video(std::move(video)),
      m_audio(std::move(audio)),
      // Every run's game frames are 1/60 s of game time; a window keeps them
      // in step with the wall clock (RunFrames), so a window session and the
      // headless replay of its recording play the same frames.
      m_engine(std::make_unique<engine::Engine>(std::make_unique<engine::SimulatedClock>())),
      m_physics(std::make_unique<engine::PhysicsWorld>(*m_engine)) {
    if (!engine::Service<engine::WallClock>::Get()) m_clockService.emplace(m_systemClock);
    const engine::WallClock& calendar = *engine::Service<engine::WallClock>::Get();
    if (m_settings.GetBool(DESKTOP_NOTIFICATIONS_SETTING) && !m_options.headless)
        m_desktopNotifier = std::make_unique<engine::LibnotifyNotifier>("Glimrath");
    m_notifications =
        std::make_unique<engine::LocalNotifications>(*m_store, calendar, m_desktopNotifier.get());
    m_notificationsService.emplace(*m_notifications);
    m_journal =
        std::make_unique<engine::AnalyticsJournal>(m_options.saveDir, m_engine->time(), calendar);
    m_journalService.emplace(*m_journal);
    m_engine->scene().random().Seed(m_options.seed);
    // Nothing is drawn without a window: bodies need not be placed between
    // steps (the game only ever sees their stepped poses either way).
    if (m_options.headless) m_physics->SetInterpolation(engine::PhysicsWorld::Interpolation::Off);
    // Widgets take the pointer first; what they leave goes to the world.
    m_uiInput = std::make_unique<engine::UiInput>(*m_engine);
    m_engine->AddSystem(*m_uiInput);
    m_uiOverlay = std::make_unique<engine::UiOverlay>(m_engine->scene());
    if (m_options.debugDraw) AddDebugView();
    m_ads = std::make_unique<engine::AdsSdk>(m_engine->time());
    if (auto behaviour = engine::ParseAdBehaviour(m_options.ads)) m_ads->SetBehaviour(*behaviour);
    m_ads->SetConsentFlowApplies(m_settings.GetBool(CONSENT_FLOW_SETTING));
    m_ads->KeepConsentIn(*m_store);
    if (auto answer = engine::ParseConsentAnswer(m_options.consent))
        m_ads->SetConsentAnswer(*answer);
    if (!m_options.headless) AddConsentDialog();
    m_adsService.emplace(*m_ads);
    m_committer = std::make_unique<StoreCommitter>(*m_store);
    m_engine->AddSystem(*m_ads);
    // Reads the stand-in after its turn, so an ad shown in one frame takes the next frame's
    // presses.
    engine::AdPlaceholder::Spawn(*m_engine, *m_ads, AD_PICTURES)
        .SetPlacementTitles([](const std::string& placement) {
            // The string files hold a rewarded placement's title as AD_<placement>;
            // an interstitial has none.
            const std::string key = "AD_" + placement;
            std::string title = localization::Text(key);
            return title == key ? std::string() : title;
        });
    // Before the store's commit, so what it delivers leaves the schedule in the same frame.
    m_engine->AddSystem(*m_notifications);
    m_engine->AddSystem(*m_committer);
    AddStore();
    m_engine->AddSystem(*m_journal);
    // After physics, so bodies are drawn at their interpolated poses.
    m_engine->AddSystem(*m_video);
}

void GameRun::AddStore() {
    const std::string language = m_options.lang.empty() ? engine::DeviceLanguage() : m_options.lang;
    m_purchases = std::make_unique<engine::PurchaseStore>(
        m_engine->time(),
        engine::LoadStoreCatalogue(engine::DataFolder() / STORE_CATALOGUE, language),
        m_options.saveDir);
    if (auto answer = engine::ParseStoreAnswer(m_options.store)) m_purchases->SetAnswer(*answer);
    engine::Scene& scene = m_engine->scene();
    if (!m_options.headless) {
        if (auto* sheet = engine::ServiceSheet::Spawn(scene, "StoreDialog", STORE_DIALOG)) {
            m_purchases->SetDialog([sheet](const auto& product, const auto& texts, auto answer) {
                sheet->Ask({{"Panel/Store", texts.store},
                            {"Panel/Title", product.title},
                            {"Panel/Price", product.localizedPriceString},
                            {"Panel/Confirm/Face/Label", texts.confirm},
                            {"Panel/Cancel/Face/Label", texts.cancel}},
                           std::move(answer));
            });
        }
    }
    m_toastService.emplace(engine::Toast::Spawn(scene, m_options.headless ? "" : TOAST_VIEW));
    // After the store's commit, so a commit that failed is told in its frame.
    m_saveNotice = std::make_unique<SaveNotice>(*m_store);
    m_engine->AddSystem(*m_saveNotice);
    m_purchasesService.emplace(*m_purchases);
    // Links leave the process only from a window a player sits at.
    if (m_options.headless) {
        m_urls = std::make_unique<engine::RecordingUrlOpener>();
    } else {
        m_urls = std::make_unique<engine::DesktopUrlOpener>();
    }
    m_urlsService.emplace(*m_urls);
    // After the save's commit: a purchase is acknowledged once its grant is on disk.
    m_engine->AddSystem(*m_purchases);
}

void GameRun::AddConsentDialog() {
    auto* sheet = engine::ServiceSheet::Spawn(m_engine->scene(), "ConsentDialog", CONSENT_DIALOG);
    if (!sheet) return;
    m_ads->SetConsentPrompt([sheet](std::function<void(bool)> answer) {
        sheet->Ask({{"Panel/Title", localization::Text("CONSENT_TITLE")},
                    {"Panel/Body", localization::Text("CONSENT_TEXT")},
                    {"Panel/Confirm/Face/Label", localization::Text("CONSENT_ACCEPT")},
                    {"Panel/Cancel/Face/Label", localization::Text("CONSENT_DECLINE")}},
                   std::move(answer));
    });
}

void GameRun::AddDebugView() {
    m_debugView = std::make_unique<engine::PhysicsDebugView>(m_engine->scene(), m_engine->input());
    m_debugView->AddHook([](engine::DebugPainter& painter, const engine::Camera& /*camera*/) {
        const UIPlay* play = UIManager::IsInstance() ? UIManager::instance()->UiPlay() : nullptr;
        const Joystick* stick = play ? play->GetJoystick() : nullptr;
        if (!stick) return;
        DrawStickDebug(painter, *stick,
                       GameManager::IsInstance() ? GameManager::instance()->Player() : nullptr);
    });
}

GameRun::~GameRun() {
    if (!m_closed) (void)Close();
}

engine::Status GameRun::Close() {
    m_closed = true;
    m_engine->Quit();
    m_engine->RemoveSystem(*m_purchases);
    m_debugView.reset();
    // The quit's events are the journal's last: it closes with the frame
    // loop, before the scene it stamps frames from goes.
    m_journalService.reset();
    m_engine->RemoveSystem(*m_journal);
    m_journal.reset();
    m_uiOverlay.reset();
    m_engine->RemoveSystem(*m_uiInput);
    m_uiInput.reset();
    m_physics.reset();
    m_engine.reset();
    return m_store->FlushAtQuit();
}

engine::Status GameRun::Start(const std::string& scenePath) {
    singleton::ResetForNewRun();
    localization::SetDeviceLanguage(m_options.lang.empty() ? engine::DeviceLanguage()
                                                           : m_options.lang);
    GameManager::SubscribeStartHooks();
    m_publisherKit.Initialize();
    return m_scenes.Open(m_engine->scene(), scenePath);
}

}  // namespace app
