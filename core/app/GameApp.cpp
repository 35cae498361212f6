#include "core/app/GameApp.h"

#include <memory>

#include "core/app/StoreCommitter.h"
#include "core/singleton/SingletonSupport.h"
#include "platform/app/Service.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputFile.h"
#include "platform/log/Log.h"
#include "platform/settings/BuildSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/video/Video.h"

namespace app {

namespace {

constexpr int FAILED = 1;

std::unique_ptr<engine::Clock> MakeClock(const LaunchOptions& options) {
    // Screenshots are taken on simulated time too, so they show the same frame every run.
    if (options.headless || options.screenshot) return std::make_unique<engine::SimulatedClock>();
    return std::make_unique<engine::RealClock>();
}

engine::Expected<std::unique_ptr<engine::InputSource>> MakeInput(const LaunchOptions& options,
                                                                  engine::Video& video) {
    if (options.input) {
        auto events = engine::ReadInputFile(*options.input);
        if (!events) return events.error();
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

int RunGame(const LaunchOptions& options) {
    engine::log::Init(*engine::log::ParseLevel(options.logLevel), options.saveDir / "glimrath.log");
    engine::SetDataFolder(options.dataDir);
    engine::RegisterPrefabLoader();

    auto settings = engine::BuildSettings::Load(options.dataDir / "settings" / "build.json");
    if (!settings) {
        engine::log::Error(settings.error().message);
        return FAILED;
    }
    engine::log::Info("build settings: " + settings->Describe());
    auto store = engine::KeyValueStore::Open(options.saveDir / "glimrath.db");
    if (!store) {
        engine::log::Error(store.error().message);
        return FAILED;
    }
    engine::ScopedService<engine::BuildSettings> settingsService(settings.value());
    engine::ScopedService<engine::KeyValueStore> storeService(*store.value());
    engine::ScopedService<const LaunchOptions> optionsService(options);

    const auto mode = options.headless ? engine::VideoOptions::Mode::Headless : engine::VideoOptions::Mode::Window;
    auto video = engine::CreateVideo({mode});
    if (!video) {
        engine::log::Error(video.error().message);
        return FAILED;
    }
    engine::ScopedService<engine::Video> videoService(*video.value());

    engine::Engine engine(MakeClock(options));
    engine.scene().random().Seed(options.seed);
    auto input = MakeInput(options, *video.value());
    if (!input) {
        engine::log::Error(input.error().message);
        return FAILED;
    }
    engine.SetInputSource(std::move(input.value()));
    StoreCommitter committer(*store.value());
    engine.AddSystem(committer);
    engine.AddSystem(*video.value());

    singleton::ResetForNewRun();
    auto root = engine::Instantiate(engine.scene(), options.scene);
    if (!root) {
        engine::log::Error(root.error().message);
        return FAILED;
    }

    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        engine.RunFrame();
        if (video.value()->closeRequested() || engine.quitRequested()) break;
        if (engine.input().GetKeyDown(engine::Key::Escape)) break;
    }
    int exitCode = 0;
    if (options.screenshot) {
        if (engine::Status shot = video.value()->SaveScreenshot(*options.screenshot); !shot) {
            engine::log::Error(shot.error().message);
            exitCode = FAILED;
        }
    }
    engine.Quit();
    store.value()->Flush();
    engine::log::Info("quit after " + std::to_string(engine.time().frameCount) + " frames");
    return exitCode;
}

}  // namespace app
