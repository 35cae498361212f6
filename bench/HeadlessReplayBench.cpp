// Whole headless runs of every shipped stage, played from its recorded
// winning input, measured two ways:
//  - the game binary itself, `glimrath replay`, from the moment it is started
//    to its result line: shared libraries, start-up, the stage's load and the
//    play, as a player of the tool sees it. Its figure is how many times
//    faster than real time that is (the frames the result line counts ÷ 60,
//    over the wall time);
//  - the same run in a process forked from this one, the libraries already
//    loaded: the time from the start of the run to the stage's first
//    playable frame is our own start-up work, and the rest is the play alone.
// Each is run a few times and the summary takes the median.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Goal.h"
#include "ShippedReplays.h"
#include "core/app/GameApp.h"
#include "core/app/ReplayCommand.h"
#include "platform/log/Log.h"
#include "stage/StageManager.h"

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX leaves it undeclared

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int RUNS = 3;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double RealTimes(long long frames, double seconds) {
    return seconds > 0 ? static_cast<double>(frames) / 60.0 / seconds : 0;
}

struct ProcessRun {
    bool cleared = false;
    long long frames = 0;
    double toResult = 0;  // seconds from the start to the result line
    double toExit = 0;
};

// Starts the game binary on the replay and reads its output until it ends.
std::optional<ProcessRun> RunProcess(const bench::ShippedReplay& replay) {
    const std::string game = (fs::read_symlink("/proc/self/exe").parent_path() / "glimrath");
    std::vector<std::string> args = {game,      "replay",
                                     "--mode",  std::to_string(replay.mode),
                                     "--stage", std::to_string(replay.stage),
                                     "--input", replay.input.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    ProcessRun run;
    FILE* lines = fdopen(out[0], "r");
    char line[512];
    while (fgets(line, sizeof line, lines)) {
        int stars = 0;
        if (std::sscanf(line, "result: clear stars=%d frames=%lld", &stars, &run.frames) == 2) {
            run.toResult = Seconds(start, Clock::now());
            run.cleared = true;
        }
    }
    fclose(lines);
    int status = 0;
    waitpid(pid, &status, 0);
    run.toExit = Seconds(start, Clock::now());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return run;
}

void BM_ReplayProcess(benchmark::State& state, const bench::ShippedReplay& replay) {
    ProcessRun last;
    for (auto _ : state) {
        const std::optional<ProcessRun> run = RunProcess(replay);
        if (!run || !run->cleared) {
            state.SkipWithError("the replay did not clear its stage");
            return;
        }
        bench::ReportGoal("replay_x_real_time", replay.Name(),
                          RealTimes(run->frames, run->toResult));
        last = *run;
    }
    state.counters["frames"] = static_cast<double>(last.frames);
    state.counters["x_real_time"] = RealTimes(last.frames, last.toResult);
    state.counters["exit_ms"] = (last.toExit - last.toResult) * 1000.0;
}

// What a forked run sends back.
struct ForkedRun {
    int code = -1;
    long long playFrames = 0;
    double toPlayable = 0;
    double play = 0;
};

app::LaunchOptions ReplayOptions(const bench::ShippedReplay& replay) {
    app::LaunchOptions options;
    options.headless = true;
    options.replay = app::StageAddress{replay.mode, replay.stage};
    options.input = replay.input;
    options.dataDir = fs::path(GLIMRATH_SOURCE_DIR) / "assets";
    options.frames = app::REPLAY_DEFAULT_FRAMES;
    // As `glimrath replay` plays it without --save-dir: progress in memory,
    // the temporary save folder only for the log.
    options.progressInMemory = true;
    return options;
}

ForkedRun PlayHere(const bench::ShippedReplay& replay, const fs::path& save) {
    engine::log::Init(engine::log::Level::Off, {});
    app::LaunchOptions options = ReplayOptions(replay);
    options.saveDir = save;
    ForkedRun result;
    std::optional<Clock::time_point> playable;
    long long playableFrame = 0;
    long long frames = 0;
    const auto start = Clock::now();
    result.code = app::RunFrames(
        options,
        [&](engine::Engine& engine) {
            if (!playable && StageManager::instance()->StagePlay()) {
                playable = Clock::now();
                playableFrame = engine.time().frameCount;
            }
            return app::StageResultShown();
        },
        [&](engine::Engine& engine) { frames = engine.time().frameCount; });
    const auto end = Clock::now();
    if (!playable) result.code = -1;
    result.toPlayable = playable ? Seconds(start, *playable) : 0;
    result.play = playable ? Seconds(*playable, end) : 0;
    result.playFrames = frames - playableFrame;
    return result;
}

std::optional<ForkedRun> PlayForked(const bench::ShippedReplay& replay) {
    std::string pattern = (fs::temp_directory_path() / "glimrath-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::nullopt;
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        const ForkedRun run = PlayHere(replay, pattern);
        const bool sent = write(channel[1], &run, sizeof run) == sizeof run;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    ForkedRun run;
    const bool received = pid > 0 && read(channel[0], &run, sizeof run) == sizeof run;
    close(channel[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    if (!received || run.code != 0) return std::nullopt;
    return run;
}

void BM_ReplayForked(benchmark::State& state, const bench::ShippedReplay& replay) {
    ForkedRun last;
    for (auto _ : state) {
        const std::optional<ForkedRun> run = PlayForked(replay);
        if (!run) {
            state.SkipWithError("the replay did not run");
            return;
        }
        bench::ReportGoal("startup_own_ms", replay.Name(), run->toPlayable * 1000.0);
        last = *run;
    }
    state.counters["to_playable_ms"] = last.toPlayable * 1000.0;
    state.counters["x_real_time_play"] = RealTimes(last.playFrames, last.play);
}

// Registered from the files found, so a new stage's replay is measured too.
const bool headlessReplayBenchRegistered = [] {
    for (const bench::ShippedReplay& replay : bench::ShippedReplays()) {
        benchmark::RegisterBenchmark(("BM_ReplayProcess/" + replay.Name()).c_str(),
                                     BM_ReplayProcess, replay)
            ->Iterations(RUNS)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ReplayForked/" + replay.Name()).c_str(), BM_ReplayForked,
                                     replay)
            ->Iterations(RUNS)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
