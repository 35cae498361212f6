#pragma once
// The game booted headless straight into one stage, as `replay` boots it
// (same options, same seed, progress in memory), and run to the stage's
// first playable frame. Every attempt of the solver starts from this state:
// a worker process forked from it has the stage exactly as freshly loaded.

#include <memory>

#include "core/app/GameRun.h"
#include "game/LaunchOptions.h"
#include "platform/base/Expected.h"

namespace solver {

class LoadedStage {
public:
    // Frames of start-up and opening a stage may take before it is playable.
    static constexpr int MAX_LOAD_FRAMES = 1200;

    // `options` gives the data folder, the game's seed and the stage
    // (`replay`); an Error says why the stage could not be loaded.
    static engine::Expected<std::unique_ptr<LoadedStage>> Load(const app::LaunchOptions& options);

    engine::Engine& engine() { return m_run->engine(); }
    // Launches the stage hands out.
    int launches() const { return m_launches; }
    // Frames of start-up, loading and opening before the first playable one.
    long long framesBeforePlay() const { return m_framesBeforePlay; }
    // Wall time the load took.
    double loadSeconds() const { return m_loadSeconds; }

private:
    explicit LoadedStage(std::unique_ptr<app::GameRun> run) : m_run(std::move(run)) {}

    std::unique_ptr<app::GameRun> m_run;
    int m_launches = 0;
    long long m_framesBeforePlay = 0;
    double m_loadSeconds = 0.0;
};

}  // namespace solver
