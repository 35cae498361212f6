#include "core/app/GameRun.h"

#include "stage/GameManager.h"
#include "core/app/StageInput.h"
#include "game/singleton/SingletonSupport.h"
#include "presentation/Localization.h"
#include "platform/assets/DataFolder.h"
#include "platform/animation/AnimationClip.h"
#include "platform/app/DeviceLanguage.h"
#include "platform/assets/Prefab.h"
#include "platform/input/InputFile.h"
#include "platform/log/Log.h"
#include "platform/services/AdPlaceholder.h"
#include "stage/StageManager.h"

namespace app {

namespace {

std::unique_ptr<engine::Clock> MakeClock(const LaunchOptions& options) {
    // Screenshots are taken on simulated time too, so they show the same frame every run.
    // Replays run on simulated time even in a window: the same input must
    // play the same stage frame for frame.
    if (options.headless || options.screenshot || options.replay) return std::make_unique<engine::SimulatedClock>();
    return std::make_unique<engine::RealClock>();
}

engine::Expected<std::unique_ptr<engine::InputSource>> MakeInput(const LaunchOptions& options,
                                                                  engine::Video& video) {
    if (options.input) {
        auto events = engine::ReadInputFile(*options.input);
        if (!events) return events.error();
        if (options.replay) {
            return std::unique_ptr<engine::InputSource>(std::make_unique<StageInput>(
                std::move(events.value()), [] { return StageManager::IsInstance() && StageManager::instance()->StagePlay(); }));
        }
        return std::unique_ptr<engine::InputSource>(
            std::make_unique<engine::InputPlayback>(std::move(events.value())));
    }
    std::unique_ptr<engine::InputSource> window = video.CreateInputSource();
    if (window && options.record) {
        return std::unique_ptr<engine::InputSource>(
            std::make_unique<engine::InputRecorder>(std::move(window), *options.record));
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
    auto store = engine::KeyValueStore::Open(options.saveDir / "glimrath.db");
    if (!store) return store.error();
    engine::VideoOptions videoOptions;
    videoOptions.mode = options.headless ? engine::VideoOptions::Mode::Headless : engine::VideoOptions::Mode::Window;
    // Simulated-time runs finish as fast as they can.
    if (options.screenshot) videoOptions.pacing = engine::VideoOptions::Pacing::Unpaced;
    auto video = engine::CreateVideo(videoOptions);
    if (!video) return video.error();
    auto audio = engine::CreateAudio({options.headless ? engine::AudioOptions::Mode::Silent
                                                       : engine::AudioOptions::Mode::Device});

    std::unique_ptr<GameRun> run(new GameRun(options, std::move(settings.value()),
                                             std::move(scenes.value()), std::move(store.value()),
                                             std::move(video.value()), std::move(audio)));
    auto input = MakeInput(options, *run->m_video);
    if (!input) return input.error();
    run->m_engine->SetInputSource(std::move(input.value()));
    return run;
}

GameRun::GameRun(LaunchOptions options, engine::BuildSettings settings, engine::SceneList scenes,
                 std::unique_ptr<engine::KeyValueStore> store, std::unique_ptr<engine::Video> video,
                 std::unique_ptr<engine::Audio> audio)
    : m_options(std::move(options)),
      m_settings(std::move(settings)),
      m_scenes(std::move(scenes)),
      m_store(std::move(store)),
      m_video(std::move(video)),
      m_audio(std::move(audio)),
      m_engine(std::make_unique<engine::Engine>(MakeClock(m_options))),
      m_physics(std::make_unique<engine::PhysicsWorld>(*m_engine)) {
    m_engine->scene().random().Seed(m_options.seed);
    // Nothing is drawn without a window: bodies need not be placed between
    // steps (the game only ever sees their stepped poses either way).
    if (m_options.headless) m_physics->SetInterpolation(engine::PhysicsWorld::Interpolation::Off);
    // Widgets take the pointer first; what they leave goes to the world.
    m_uiInput = std::make_unique<engine::UiInput>(*m_engine);
    m_engine->AddSystem(*m_uiInput);
    m_uiOverlay = std::make_unique<engine::UiOverlay>(m_engine->scene());
    m_ads = std::make_unique<engine::AdsSdk>(m_engine->time());
    if (auto behaviour = engine::ParseAdBehaviour(m_options.ads)) m_ads->SetBehaviour(*behaviour);
    m_adsService.emplace(*m_ads);
    m_committer = std::make_unique<StoreCommitter>(*m_store);
    m_engine->AddSystem(*m_ads);
    // Reads the stand-in after its turn, so an ad shown in one frame takes the next frame's presses.
    engine::AdPlaceholder::Spawn(*m_engine, *m_ads);
    m_engine->AddSystem(*m_committer);
    // After physics, so bodies are drawn at their interpolated poses.
    m_engine->AddSystem(*m_video);
}

GameRun::~GameRun() {
    m_engine->Quit();
    m_uiOverlay.reset();
    m_engine->RemoveSystem(*m_uiInput);
    m_uiInput.reset();
    m_physics.reset();
    m_engine.reset();
    m_store->Flush();
}

engine::Status GameRun::Start(const std::string& scenePath) {
    singleton::ResetForNewRun();
    localization::SetDeviceLanguage(m_options.lang.empty() ? engine::DeviceLanguage() : m_options.lang);
    GameManager::SubscribeStartHooks();
    m_publisherKit.Initialize();
    return m_scenes.Open(m_engine->scene(), scenePath);
}

}  // namespace app
