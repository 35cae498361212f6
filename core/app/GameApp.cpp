#include "core/app/GameApp.h"

#include <cstdlib>

#include "core/app/GameRun.h"
#include "platform/log/Log.h"

namespace app {

int RunFrames(const LaunchOptions& options, const AfterFrame& afterFrame,
              const std::function<void(engine::Engine&)>& finished) {
    auto run = GameRun::Open(options);
    if (!run) {
        engine::log::Error(run.error().message);
        return EXIT_FAILURE;
    }
    if (engine::Status started = run.value()->Start(options.scene); !started) {
        engine::log::Error(started.error().message);
        return EXIT_FAILURE;
    }
    engine::Engine& engine = run.value()->engine();
    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        engine.RunFrame();
        if (run.value()->video().closeRequested() || engine.quitRequested()) break;
        if (engine.input().GetKeyDown(engine::Key::Escape)) break;
        if (afterFrame && afterFrame(engine)) break;
    }
    int exitCode = 0;
    if (options.screenshot) {
        if (engine::Status shot = run.value()->video().SaveScreenshot(*options.screenshot); !shot) {
            engine::log::Error(shot.error().message);
            exitCode = EXIT_FAILURE;
        }
    }
    engine::log::Info("quit after " + std::to_string(engine.time().frameCount) + " frames");
    if (finished) finished(engine);
    return exitCode;
}

int RunGame(const LaunchOptions& options) {
    engine::log::Init(*engine::log::ParseLevel(options.logLevel), options.saveDir / "glimrath.log");
    return RunFrames(options, {}, {});
}

}  // namespace app
