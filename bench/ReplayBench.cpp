// A window run of a shipped stage, played from its recorded input (needs a
// display; run under xvfb-run otherwise): the main thread's CPU time of the
// costliest frame of play, from the first playable frame to the result
// (explosions, ragdolls and the trail all happen then), its 99th percentile,
// and the frame the result shows; with the window's own renderer and with
// SDL's software one. Headless runs: HeadlessReplayBench.cpp.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>  // NOLINT(modernize-deprecated-headers): POSIX clock_gettime is declared here

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Goal.h"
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
    fs::path dir = fs::temp_directory_path() / ("glimrath-bench-" + name);
    fs::remove_all(dir);
    return dir;
}

void BM_WindowBusiestFrame(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    // The second argument asks for SDL's software renderer (a phone's weakest
    // GPU is closer to it than a desktop's); 0 keeps the window's own.
    const bool software = state.range(1) != 0;
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, software ? "software" : "",
                            software ? SDL_HINT_OVERRIDE : SDL_HINT_DEFAULT);
    engine::log::Init(engine::log::Level::Off, {});
    double worst = 0;
    double total = 0;
    long long counted = 0;
    long long worstFrame = 0;
    long long playableFrame = -1;
    std::vector<double> frameTimes;
    double resultFrameMs = 0;
    double laterWorst = 0;
    for (auto _ : state) {
        const fs::path save = FreshSaveDir("window-" + std::to_string(stage));
        double last = ThreadCpuSeconds();
        const int code = app::RunFrames(ReplayOptions(stage, false, save),
                                        [&](engine::Engine& engine) {
                                            const double now = ThreadCpuSeconds();
                                            const bool result = app::StageResultShown();
                                            // The result screen's first frame uploads its pictures
                                            // and texts: a screen change, not play, so it is
                                            // reported on its own.
                                            if (result) resultFrameMs = (now - last) * 1000.0;
                                            if (!result && StageManager::IsInstance() &&
                                                StageManager::instance()->StagePlay()) {
                                                if (playableFrame < 0)
                                                    playableFrame = engine.time().frameCount;
                                                if (now - last > worst) {
                                                    worst = now - last;
                                                    worstFrame =
                                                        engine.time().frameCount - playableFrame;
                                                }
                                                if (engine.time().frameCount > playableFrame)
                                                    laterWorst = std::max(laterWorst, now - last);
                                                frameTimes.push_back(now - last);
                                                total += now - last;
                                                ++counted;
                                            }
                                            last = now;
                                            return result;
                                        },
                                        {});
        fs::remove_all(save);
        if (code != 0) state.SkipWithError("no window (run under xvfb-run)");
    }
    std::sort(frameTimes.begin(), frameTimes.end());
    state.counters["worst_frame_ms"] = worst * 1000.0;
    // Frames after the stage became playable.
    state.counters["worst_frame_at"] = static_cast<double>(worstFrame);
    state.counters["result_frame_ms"] = resultFrameMs;
    // The first playable frame shows the stick, its hint and the health bars
    // for the first time; every later frame is play alone.
    state.counters["worst_later_frame_ms"] = frameTimes.size() > 1 ? laterWorst * 1000.0 : 0;
    state.counters["p99_frame_ms"] =
        frameTimes.empty() ? 0 : frameTimes[frameTimes.size() * 99 / 100] * 1000.0;
    state.counters["mean_frame_ms"] =
        counted > 0 ? total / static_cast<double>(counted) * 1000.0 : 0;
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (counted == 0) return;
    const std::string subject = "1-" + std::to_string(stage);
    bench::ReportGoal(software ? "software_frame_ms" : "window_frame_ms", subject, worst * 1000.0);
    bench::ReportGoal("result_frame_ms", subject + (software ? ", software" : ""), resultFrameMs);
}
BENCHMARK(BM_WindowBusiestFrame)
    ->Args({5, 0})
    ->Args({5, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
