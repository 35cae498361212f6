#pragma once
// Finds winning inputs for one stage: loads it once, then tries stick plans
// found by the cross-entropy search, each in a worker process forked from
// the loaded stage, and keeps the best clear (fewest launches, then the
// earliest result). The inputs of the search's first, uniformly drawn
// attempts also give the stage's difficulty.

#include <cstdint>
#include <optional>

#include "core/app/solver/Attempt.h"
#include "core/app/solver/Difficulty.h"
#include "game/LaunchOptions.h"
#include "platform/base/Expected.h"

namespace solver {

struct SolveSettings {
    uint64_t seed = 1;
    int workers = 1;
    // Uniformly drawn attempts (the random restarts' pool and the difficulty sample).
    int sample = 2000;
    // Attempts in all, at most.
    int attempts = 12000;
};

struct SolveOutcome {
    int launches = 0;  // the stage's
    long long framesBeforePlay = 0;
    double loadSeconds = 0.0;
    double searchSeconds = 0.0;
    int attempts = 0;
    int restarts = 0;
    int clears = 0;
    int crashes = 0;
    // The first clear: its attempt number (from 1) and the seconds since the load began.
    std::optional<int> firstClearAttempt;
    double firstClearSeconds = 0.0;
    Difficulty difficulty;
    std::optional<AttemptResult> best;
    // Processor time of the search (this process's forks and the workers),
    // and of the attempts' play within it.
    double cpuSeconds = 0.0;
    double playCpuSeconds = 0.0;
};

// `options.replay` names the stage; its data folder and game seed are the
// replay's.
engine::Expected<SolveOutcome> Solve(const app::LaunchOptions& options,
                                     const SolveSettings& settings);

// The search's score of an attempt: every clear above every other
// outcome, fewer launches and then an earlier result above more; short of
// a clear, more enemies down and hostages home, and a nearer pass of the fist.
double AttemptScore(const AttemptResult& result);
// Scores at least this are clears.
inline constexpr double CLEAR_SCORE = 500.0;

}  // namespace solver
