// What a player waits for and what a window run holds, measured on the game
// binary itself (build/bin/glimrath, started as a process of its own, so
// loading its libraries counts):
//  - from starting the process to its first frame shown in the window (the
//    game logs the moment it presents it; the time is taken when that line
//    arrives here), and the peak memory of that start;
//  - the peak memory of a window run of stage 5 played from its recorded
//    input to the result screen.
// They need a display (run under xvfb-run otherwise); SDL_RENDER_DRIVER
// passes through to the game, so SDL_RENDER_DRIVER=software measures SDL's
// software renderer.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Goal.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game's log line when its first frame is on screen.
constexpr const char* FIRST_FRAME_LINE = "video: first frame shown";

struct Finished {
    int status = -1;
    double peakMegabytes = 0;
    // Since the start, when the first frame was shown; none if it never was.
    std::optional<double> firstFrameMs;
};

fs::path GameBinary() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "glimrath";
}

// Runs the game with `arguments`, reading its log from standard error.
std::optional<Finished> RunGame(const std::vector<std::string>& arguments) {
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0, 0);
    const std::string binary = GameBinary().string();
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }
    Finished finished;
    // The log is read on a thread of its own, so the line is timed as it comes.
    std::thread reader([&finished, start, fd = pipeEnds[0]] {
        FILE* log = fdopen(fd, "r");
        std::array<char, 4096> line{};
        while (log && std::fgets(line.data(), line.size(), log)) {
            if (!finished.firstFrameMs &&
                std::string(line.data()).find(FIRST_FRAME_LINE) != std::string::npos)
                finished.firstFrameMs =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (log) std::fclose(log);
    });
    // The child's own high-water mark: wait4's ru_maxrss would also count
    // this process's, which the child shared until it started the game.
    const std::string status = "/proc/" + std::to_string(child) + "/status";
    double peakKilobytes = 0;
    while (waitpid(child, &finished.status, WNOHANG) == 0) {
        std::ifstream in(status);
        for (std::string key; in >> key;) {
            if (key == "VmHWM:") {
                double kilobytes = 0;
                in >> kilobytes;
                peakKilobytes = std::max(peakKilobytes, kilobytes);
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    reader.join();
    finished.peakMegabytes = peakKilobytes / 1024.0;
    return finished;
}

// The renderer the game is asked for, for the goal rows.
std::string Renderer() {
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    return driver && *driver ? driver : "default renderer";
}

bool Succeeded(const std::optional<Finished>& run) {
    return run && WIFEXITED(run->status) && WEXITSTATUS(run->status) == 0;
}

void BM_WindowStart(benchmark::State& state) {
    double firstFrame = 0;
    double peak = 0;
    for (auto _ : state) {
        // A first-time player on a temporary save: the run opens straight
        // into stage 1 behind the loading cover.
        const auto run = RunGame({"--fresh", "--frames", "2", "--log-level", "info"});
        if (!Succeeded(run) || !run->firstFrameMs) {
            state.SkipWithError("the game showed no frame (no display? run under xvfb-run)");
            return;
        }
        firstFrame = *run->firstFrameMs;
        peak = run->peakMegabytes;
        bench::ReportGoal("window_start_ms", Renderer(), firstFrame);
        bench::ReportGoal("window_peak_mb", "start, " + Renderer(), peak);
    }
    state.counters["first_frame_ms"] = firstFrame;
    state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_WindowStart)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_WindowStagePeakMemory(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const fs::path input = fs::path(GLIMRATH_SOURCE_DIR) / "tests" / "replays" / "Mode_1" /
                           ("Stage_" + std::to_string(stage) + ".json");
    const fs::path picture =
        fs::temp_directory_path() / ("glimrath-window-bench-" + std::to_string(getpid()) + ".png");
    double peak = 0;
    for (auto _ : state) {
        // The replay in a window plays on to its result screen; its one
        // picture is of the first playable frame.
        const auto run = RunGame({"replay", "--mode", "1", "--stage", std::to_string(stage),
                                  "--input", input.string(), "--screenshot", picture.string(),
                                  "--screenshot-at", "0", "--log-level", "error"});
        fs::remove(picture);
        if (!Succeeded(run)) {
            state.SkipWithError("the window replay did not run (no display? run under xvfb-run)");
            return;
        }
        peak = run->peakMegabytes;
        bench::ReportGoal("window_peak_mb", "1-" + std::to_string(stage) + ", " + Renderer(), peak);
    }
    state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_WindowStagePeakMemory)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
