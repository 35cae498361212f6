/*
 * Turns one stage into a tally of attempts and the best clear found. Solve loads the stage and
 * sizes the search to its launch count, then hands the search a callback that scores a batch of
 * points. For each batch the callback decodes the points into plans, plays them in the pool's
 * workers, copies the raw results back and scores them. The attempt number and the running totals
 * live in Solve and carry over from batch to batch.
 */
#include "core/app/solver/Solver.h"

#include <chrono>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/app/solver/CpuTime.h"
#include "core/app/solver/CrossEntropySearch.h"
#include "core/app/solver/ForkPool.h"
#include "core/app/solver/LoadedStage.h"
#include "platform/log/Log.h"

namespace solver {

namespace {

using Clock = std::chrono::steady_clock;

// A tie on both counts returns false, so the earlier of two equal clears stays the best.
bool Better(const AttemptResult& a, const AttemptResult& b) {
    if (a.launches != b.launches) return a.launches < b.launches;
    return a.frames < b.frames;
}

// Results cross from the workers as plain bytes.
static_assert(std::is_trivially_copyable_v<AttemptResult>);

}  // namespace

// A clear with 2 launches at frame 500 scores 1000 - 80 - 5 = 915. Without a clear, closest 0 and
// 2 of 4 targets done give 2 + 5 = 7.
double AttemptScore(const AttemptResult& result) {
    if (result.outcome == AttemptResult::Outcome::Crashed) return -1.0;
    // Up to MAX_PLAN_LAUNCHES launches and MAX_ATTEMPT_FRAMES frames keep a
    // clear above CLEAR_SCORE; anything else stays below 13.
    if (result.cleared()) return 2 * CLEAR_SCORE - 40.0 * result.launches - result.frames / 100.0;
    double score = 2.0 / (1.0 + result.closest);
    const int targets = result.enemies + result.hostages;
    if (targets > 0) score += 10.0 * (result.enemiesDead + result.hostagesHome) / targets;
    return score;
}

engine::Expected<SolveOutcome> Solve(const app::LaunchOptions& options,
                                     const SolveSettings& settings) {
    const Clock::time_point begun = Clock::now();
    auto loaded = LoadedStage::Load(options);
    if (!loaded) return loaded.error();
    LoadedStage& stage = *loaded.value();

    SolveOutcome outcome;
    // DecodePlan reads no values past this cap, so a higher count would only give the search
    // dimensions without effect.
    outcome.launches = std::min(stage.launches(), MAX_PLAN_LAUNCHES);
    outcome.framesBeforePlay = stage.framesBeforePlay();
    outcome.loadSeconds = stage.loadSeconds();

    SearchSettings search;
    search.dimensions = PlanDimensions(outcome.launches);
    search.circular = AngleValues(outcome.launches);
    search.sample = settings.sample;
    search.maxAttempts = std::max(settings.attempts, 1);
    search.solvedScore = CLEAR_SCORE;
    search.seed = settings.seed;

    ForkPool pool(settings.workers, sizeof(AttemptResult));
    const Clock::time_point searchStart = Clock::now();
    // Both counters are running totals, so the start value is subtracted at the end to leave the
    // load out.
    const double cpuStart = ProcessCpuSeconds() + ChildrenCpuSeconds();
    int tried = 0;
    const auto evaluate = [&](const std::vector<Point>& points) {
        std::vector<StickPlan> plans;
        plans.reserve(points.size());
        for (const Point& point : points) plans.push_back(DecodePlan(point));
        std::vector<AttemptResult> results(points.size());
        // The first function plays in the worker and the second collects in this process; only the
        // bytes in `memory` pass between them.
        pool.Run(
            static_cast<int>(points.size()),
            [&](int job, void* memory) {
                engine::log::SetLevel(engine::log::Level::Off);
                const AttemptResult result =
                    PlayAttempt(stage.engine(), plans[static_cast<size_t>(job)]);
                std::memcpy(memory, &result, sizeof(result));
            },
            [&](int job, const void* memory) {
                AttemptResult& result = results[static_cast<size_t>(job)];
                // Without memory the default-constructed result stays, so each point still gets a
                // score.
                if (memory) std::memcpy(&result, memory, sizeof(result));
                outcome.playCpuSeconds += result.playCpuSeconds;
            });
        std::vector<double> scores;
        // Counting in point order, not in the collecting function, keeps attempt numbers
        // independent of which worker finishes first.
        for (const AttemptResult& result : results) {
            ++tried;
            scores.push_back(AttemptScore(result));
            if (result.outcome == AttemptResult::Outcome::Crashed) ++outcome.crashes;
            // With a sample of 2000, attempt 2000 still counts towards the difficulty and attempt
            // 2001 does not.
            if (tried <= settings.sample) outcome.difficulty.Count(result.cleared(), result.stars);
            if (!result.cleared()) continue;
            ++outcome.clears;
            if (!outcome.firstClearAttempt) {
                outcome.firstClearAttempt = tried;
                outcome.firstClearSeconds =
                    std::chrono::duration<double>(Clock::now() - begun).count();
            }
            if (!outcome.best || Better(result, *outcome.best)) outcome.best = result;
        }
        return scores;
    };
    CrossEntropySearch searcher(search);
    searcher.Run(evaluate);
    outcome.attempts = searcher.attempts();
    outcome.restarts = searcher.restarts();
    outcome.searchSeconds = std::chrono::duration<double>(Clock::now() - searchStart).count();
    outcome.cpuSeconds = ProcessCpuSeconds() + ChildrenCpuSeconds() - cpuStart;
    return outcome;
}

}  // namespace solver
