/*
 * Load starts a game run from an adjusted copy of the options, runs frames until the stage is
 * playable, checks that it is the stage asked for, and returns it with its launch count and the
 * frames and time spent. Each step that fails returns an error instead. The options must hold a
 * replay position, which is read without a check.
 */
#include "core/app/solver/LoadedStage.h"

#include <chrono>
#include <string>

#include "stage/StageManager.h"

namespace solver {

engine::Expected<std::unique_ptr<LoadedStage>> LoadedStage::Load(
    const app::LaunchOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    app::LaunchOptions boot = options;
    boot.headless = true;
    boot.progressInMemory = true;
    // Input, recording and screenshot are dropped from the copy only; the caller's options stay as
    // they were.
    boot.input.reset();
    boot.record.reset();
    boot.screenshot.reset();
    auto run = app::GameRun::Open(boot);
    if (!run) return run.error();
    if (engine::Status started = run.value()->Start(boot.scene); !started) return started.error();
    std::unique_ptr<LoadedStage> loaded(new LoadedStage(std::move(run.value())));
    engine::Engine& engine = loaded->engine();
    const auto playable = [] {
        return StageManager::IsInstance() && StageManager::instance()->StagePlay();
    };
    // A replay's input starts at the first frame that polls a playable stage:
    // the frame after the one that made it playable.
    while (!playable()) {
        if (engine.time().frameCount >= MAX_LOAD_FRAMES) {
            return engine::Error{"mode " + std::to_string(boot.replay->mode) + " stage " +
                                 std::to_string(boot.replay->stage) +
                                 " did not become playable within " +
                                 std::to_string(MAX_LOAD_FRAMES) + " frames (does it load?)"};
        }
        // The test comes before each frame, so no frame runs after the one that made the stage
        // playable and play can begin at its first frame.
        engine.RunFrame();
    }
    const StageManager& stages = *StageManager::instance();
    if (!stages.CurrentStage()) return engine::Error{"the stage is playable but not loaded"};
    // A position the tables do not have plays another stage.
    if (stages.CurrentModeNo() != boot.replay->mode ||
        stages.CurrentStageNo() != boot.replay->stage) {
        return engine::Error{"mode " + std::to_string(boot.replay->mode) + " has no stage " +
                             std::to_string(boot.replay->stage) + " (the game went to stage " +
                             std::to_string(stages.CurrentStageNo()) + " of mode " +
                             std::to_string(stages.CurrentModeNo()) + ")"};
    }
    loaded->m_launches = stages.MissileCount();
    // CanLaunch in the attempt needs a launch left, so a plan could do nothing here.
    if (loaded->m_launches < 1) return engine::Error{"the stage hands out no launch"};
    loaded->m_framesBeforePlay = engine.time().frameCount;
    loaded->m_loadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return loaded;
}

}  // namespace solver
