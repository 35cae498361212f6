// The solver's costs on the shipped stages, one worker at a time: attempts
// drawn from the sampling distribution, each played in a worker process
// forked from the loaded stage, as `glimrath solve` plays them.
//  - attempts per second of processor time (this process's forks and the
//    workers' own: what one core does when nothing else runs on it), and
//    per second of wall time;
//  - an attempt split into its load (forking the loaded stage into a
//    worker and ending that worker: the attempt's fresh stage) and its play
//    (the frames from the first playable one to the end), in processor time;
//  - for comparison, the load from nothing: start-up, tables, the stage and
//    its opening up to the first playable frame, which each attempt would
//    pay without the fork.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "core/app/solver/Attempt.h"
#include "core/app/solver/CpuTime.h"
#include "core/app/solver/ForkPool.h"
#include "core/app/solver/LoadedStage.h"
#include "core/app/solver/StickPlan.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr int ATTEMPTS = 200;

std::vector<solver::StickPlan> SampledPlans(int launches) {
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<solver::StickPlan> plans;
    for (int i = 0; i < ATTEMPTS; ++i) {
        std::vector<double> point(static_cast<size_t>(solver::PlanDimensions(launches)));
        for (double& value : point) value = unit(random);
        plans.push_back(solver::DecodePlan(point));
    }
    return plans;
}

void BM_SolverAttempts(benchmark::State& state) {
    engine::log::Init(engine::log::Level::Off, {});
    app::LaunchOptions options;
    options.dataDir = fs::path(GLIMRATH_SOURCE_DIR) / "assets";
    options.replay = app::StageAddress{1, static_cast<int>(state.range(0))};
    const double bootCpu = solver::ProcessCpuSeconds();
    auto loaded = solver::LoadedStage::Load(options);
    if (!loaded) {
        state.SkipWithError(loaded.error().message.c_str());
        return;
    }
    const double loadFromNothing = solver::ProcessCpuSeconds() - bootCpu;
    solver::LoadedStage& stage = *loaded.value();
    const std::vector<solver::StickPlan> plans = SampledPlans(stage.launches());
    solver::ForkPool pool(1, sizeof(solver::AttemptResult));
    double wall = 0;
    double cpu = 0;
    double play = 0;
    double frames = 0;
    for (auto _ : state) {
        const double cpuBefore = solver::ProcessCpuSeconds() + solver::ChildrenCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        pool.Run(
            ATTEMPTS,
            [&](int job, void* memory) {
                const solver::AttemptResult result =
                    solver::PlayAttempt(stage.engine(), plans[static_cast<size_t>(job)]);
                std::memcpy(memory, &result, sizeof(result));
            },
            [&](int /*job*/, const void* memory) {
                solver::AttemptResult result;
                if (memory) std::memcpy(&result, memory, sizeof(result));
                play += result.playCpuSeconds;
                frames += result.frames;
            });
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = solver::ProcessCpuSeconds() + solver::ChildrenCpuSeconds() - cpuBefore;
    }
    state.counters["attempts_per_cpu_s"] = ATTEMPTS / cpu;
    state.counters["attempts_per_s"] = ATTEMPTS / wall;
    state.counters["frames_per_attempt"] = frames / ATTEMPTS;
    state.counters["play_ms"] = 1000 * play / ATTEMPTS;
    state.counters["load_ms"] = 1000 * (cpu - play) / ATTEMPTS;
    state.counters["load_from_nothing_ms"] = 1000 * loadFromNothing;
}
BENCHMARK(BM_SolverAttempts)->DenseRange(1, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
