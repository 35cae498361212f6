// Whole-game costs of the shipped stages, played from their recorded inputs:
//  - headless, how many times faster than real time a replay runs (frames
//    simulated per second of wall time ÷ 60), for the whole run (start-up
//    and the stage's load included) and for its play alone;
//  - in a window (needs a display; run under xvfb-run otherwise), the main
//    thread's CPU time of the costliest frame once the stage is playable
//    (explosions, ragdolls and the trail all happen after that).

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "core/app/GameApp.h"
#include "core/app/ReplayCommand.h"
#include "platform/log/Log.h"
#include "stage/StageManager.h"

namespace {

namespace fs = std::filesystem;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

app::LaunchOptions ReplayOptions(int stage, bool headless, const fs::path& saveDir) {
    app::LaunchOptions options;
    options.headless = headless;
    options.replay = app::StageAddress{1, stage};
    options.input = fs::path(GLIMRATH_SOURCE_DIR) / "tests" / "replays" / "Mode_1" /
                    ("Stage_" + std::to_string(stage) + ".json");
    options.dataDir = fs::path(GLIMRATH_SOURCE_DIR) / "assets";
    options.saveDir = saveDir;
    options.frames = app::REPLAY_DEFAULT_FRAMES;
    return options;
}

fs::path FreshSaveDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("glimrath-bench-" + name);
    fs::remove_all(dir);
    return dir;
}

void BM_HeadlessReplay(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    engine::log::Init(engine::log::Level::Off, {});
    using Clock = std::chrono::steady_clock;
    long long frames = 0;
    long long playFrames = 0;
    double seconds = 0;
    double playSeconds = 0;
    for (auto _ : state) {
        const fs::path save = FreshSaveDir("replay-" + std::to_string(stage));
        const auto start = Clock::now();
        std::optional<Clock::time_point> playable;
        long long playableFrame = 0;
        const int code = app::RunFrames(
            ReplayOptions(stage, true, save),
            [&](engine::Engine& engine) {
                if (!playable && StageManager::instance()->StagePlay()) {
                    playable = Clock::now();
                    playableFrame = engine.time().frameCount;
                }
                return app::StageResultShown();
            },
            [&](engine::Engine& engine) { frames = engine.time().frameCount; });
        const auto end = Clock::now();
        seconds = std::chrono::duration<double>(end - start).count();
        playSeconds = playable ? std::chrono::duration<double>(end - *playable).count() : 0;
        playFrames = frames - playableFrame;
        fs::remove_all(save);
        if (code != 0) state.SkipWithError("the replay did not run");
    }
    const auto realTime = [](long long n, double s) { return s > 0 ? static_cast<double>(n) / 60.0 / s : 0; };
    state.counters["frames"] = static_cast<double>(frames);
    // The whole run: start-up, the stage's load and its play.
    state.counters["x_real_time"] = realTime(frames, seconds);
    // From the first playable frame to the result: the simulation alone.
    state.counters["x_real_time_play"] = realTime(playFrames, playSeconds);
}
BENCHMARK(BM_HeadlessReplay)->DenseRange(1, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowBusiestFrame(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    engine::log::Init(engine::log::Level::Off, {});
    double worst = 0;
    double total = 0;
    long long counted = 0;
    for (auto _ : state) {
        const fs::path save = FreshSaveDir("window-" + std::to_string(stage));
        double last = ThreadCpuSeconds();
        const int code = app::RunFrames(ReplayOptions(stage, false, save), [&](engine::Engine&) {
            const double now = ThreadCpuSeconds();
            if (StageManager::IsInstance() && StageManager::instance()->StagePlay()) {
                worst = std::max(worst, now - last);
                total += now - last;
                ++counted;
            }
            last = now;
            return app::StageResultShown();
        }, {});
        fs::remove_all(save);
        if (code != 0) state.SkipWithError("no window (run under xvfb-run)");
    }
    state.counters["worst_frame_ms"] = worst * 1000.0;
    state.counters["mean_frame_ms"] = counted > 0 ? total / static_cast<double>(counted) * 1000.0 : 0;
}
BENCHMARK(BM_WindowBusiestFrame)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
