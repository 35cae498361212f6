#include "core/app/GameApp.h"

#include <cstdlib>
#include <iostream>
#include <optional>

#include "core/app/GameRun.h"
#include "core/app/SaveFolder.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/time/FramePacer.h"
#include "ui/lobby/UIBackKey.h"

namespace app {

namespace {
// A scene whose UI takes the back key (the game) quits through it, after
// asking; any other scene (the demo, a prefab opened alone) quits on it.
bool QuitsOnEscape(engine::Engine& engine) {
    return engine.input().GetKeyDown(engine::Key::Escape) && !engine::Service<UIBackKey>::Get();
}
}  // namespace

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
    // A window session's frames follow the wall clock; screenshots and
    // replays draw every frame and go as fast as they can.
    std::optional<engine::FramePacer> pacer;
    if (!options.headless && !options.screenshot && !options.replay)
        pacer.emplace(std::make_unique<engine::RealClock>());
    const long long limit = run.value()->frameLimit();
    long long frame = 0;
    bool ended = limit == 0;
    while (!ended) {
        const int due = pacer ? pacer->FramesDue() : 1;
        const double ahead = pacer ? pacer->ahead() : 0.0;
        // A display faster than the game draws between frames.
        if (due == 0) engine.Draw(ahead);
        for (int i = 0; i < due && !ended; ++i) {
            engine.Step();
            ++frame;
            // The last frame due is drawn before the run looks at it, as the
            // player sees it.
            if (i == due - 1) engine.Draw(ahead);
            ended = (limit >= 0 && frame >= limit) || run.value()->video().closeRequested() ||
                    engine.quitRequested() || QuitsOnEscape(engine) ||
                    (afterFrame && afterFrame(engine));
        }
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
    if (engine::Status closed = run.value()->Close(); !closed) exitCode = EXIT_FAILURE;
    return exitCode;
}

int RunGame(const LaunchOptions& options) {
    LaunchOptions game = options;
    const SaveFolder save(options.saveDir);
    if (save.path().empty()) {
        std::cerr << "glimrath: could not make a temporary save folder\n";
        return EXIT_FAILURE;
    }
    game.saveDir = save.path();
    engine::log::Init(*engine::log::ParseLevel(game.logLevel), game.saveDir / "glimrath.log");
    return RunFrames(game, {}, {});
}

}  // namespace app
