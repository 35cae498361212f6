/*
 * Adds the `solve` subcommand and carries it out. Parsing only fills a shared request and sets
 * options.tool; when that tool is called, RunSolve aims a copy of the launch options at the stage,
 * hands it to solver::Solve, prints the figures and writes the best input to the output file. It
 * then starts this same program as `replay` on that file, and the exit code is success only if the
 * separate replay clears too.
 */
#include "core/app/SolveCommand.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/app/solver/CrossEntropySearch.h"
#include "core/app/solver/ForkPool.h"
#include "core/app/solver/Solver.h"
#include "core/app/solver/StickPlan.h"
#include "game/GameMode.h"
#include "game/LaunchOptions.h"
#include "platform/input/InputFile.h"
#include "platform/log/Log.h"

extern char** environ;

namespace app {

namespace {

// Filled while the command line is parsed and read later by RunSolve; the subcommand's callback
// has given an empty `output` its default name by then.
struct SolveRequest {
    StageAddress stage;
    solver::SolveSettings settings;
    std::filesystem::path output;
};

// How the search goes, from its own settings.
std::string Method() {
    // The four numbers in the help come from a default-built SearchSettings, so changing those
    // defaults changes the text with them.
    const solver::SearchSettings search;
    return fmt::format(
        "Search: random restarts, then cross-entropy refinement. First --sample inputs are drawn "
        "from the sampling distribution below and played; then, from the best of them in turn, a "
        "Gaussian over the input's values is sampled {} inputs a generation and moved toward the "
        "{} "
        "best inputs its restart has seen, restarting after {} generations without progress. It "
        "stops after --attempts, or once it has a clear that {} generations have not bettered "
        "(fewer launches, then an earlier result). Every attempt plays in a worker process forked "
        "from one load of the stage, so each starts from the stage as freshly loaded; the same "
        "--seed gives the same search whatever the number of workers. The difficulty is the share "
        "of the sampled inputs that clear, and the shares that clear with 3, 2 and 1 stars.",
        search.population, search.elites, search.restartAfter, search.stopAfter);
}

// `glimrath replay` on the written file, in a process of its own: the last
// line it printed, or the reason it could not run.
std::string ReplayLastLine(const LaunchOptions& options, const SolveRequest& request) {
    // The first string only fills argv[0]; the program started is /proc/self/exe. The seed passed
    // on is the game's from LaunchOptions, not the search's from SolveSettings.
    std::vector<std::string> args = {"glimrath",
                                     "--data-dir",
                                     options.dataDir.string(),
                                     "--seed",
                                     std::to_string(options.seed),
                                     "--log-level",
                                     "off",
                                     "replay",
                                     "--mode",
                                     std::to_string(request.stage.mode),
                                     "--stage",
                                     std::to_string(request.stage.stage),
                                     "--input",
                                     request.output.string()};
    // These pointers lead into the strings of `args`, which must stay unchanged until posix_spawn
    // returns. The list ends in a null pointer, hence the extra slot: 14 arguments make 15
    // entries.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::array<int, 2> out{};
    if (pipe(out.data()) != 0) return "no pipe for the replay";
    // In the child the pipe's write end becomes standard output and the read end is closed.
    // Standard error is not redirected, so it still goes where this process's does.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // This process's own write end has to go before the loop below: while a copy of it is open,
    // read never reports the end and the loop would not finish.
    close(out[1]);
    std::string text;
    std::array<char, 512> buffer{};
    // The pipe is emptied before waitpid: a child with more output than the pipe holds would block
    // on its write while this process waited for it to exit.
    for (ssize_t n; (n = read(out[0], buffer.data(), buffer.size())) > 0;)
        text.append(buffer.data(), n);
    close(out[0]);
    // Tested only now, with both ends of the pipe closed, so a failed spawn leaves no descriptor
    // open; there is no child to wait for.
    if (spawned != 0) return "the replay could not be started";
    int status = 0;
    waitpid(pid, &status, 0);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // Trailing newlines are gone by now, so "death\nresult: clear\n" gives "result: clear". A
    // child that printed nothing gives an empty string, which RunSolve counts as a failure.
    const size_t lineStart = text.find_last_of('\n');
    return lineStart == std::string::npos ? text : text.substr(lineStart + 1);
}

int RunSolve(const LaunchOptions& options, const SolveRequest& request) {
    // Standard output carries the report; the game's log stays quiet.
    engine::log::Init(engine::log::Level::Error, {});
    // solver::Solve finds the stage in the copy's `replay`; the caller's options go unchanged to
    // ReplayLastLine.
    LaunchOptions boot = options;
    boot.replay = request.stage;
    const solver::SolveSettings& settings = request.settings;
    // Flushed before the search starts, so the line shows while it runs and is not still in the
    // buffer when workers are forked, where each would inherit a copy.
    std::cout << fmt::format("solve: mode {} stage {}, {} worker processes, seed {}\n",
                             request.stage.mode, request.stage.stage, settings.workers,
                             settings.seed)
              << std::flush;
    auto solved = solver::Solve(boot, settings);
    if (!solved) {
        std::cout << "result: error " << solved.error().message << std::endl;
        return EXIT_FAILURE;
    }
    const solver::SolveOutcome& o = solved.value();
    // A search with no measured time gives a rate of 0 instead of a division by zero. 6000
    // attempts in 30 s make 200 a second, which is 25 per worker with 8 workers.
    const double perSecond = o.searchSeconds > 0 ? o.attempts / o.searchSeconds : 0.0;
    // The sampled count is capped at the attempts made: 500 attempts with --sample 2000 are
    // reported as 500 sampled.
    std::cout << fmt::format("stage: {} launches; loaded in {:.2f} s, playable after {} frames\n",
                             o.launches, o.loadSeconds, o.framesBeforePlay)
              << fmt::format(
                     "attempts: {} ({} sampled, then {} restarts of refinement) in {:.1f} s: "
                     "{:.0f} a second, "
                     "{:.1f} a second per worker\n",
                     o.attempts, std::min(o.attempts, settings.sample), o.restarts, o.searchSeconds,
                     perSecond, perSecond / settings.workers);
    if (o.attempts > 0) {
        // Averages in milliseconds; what play does not account for is put down to forking and
        // ending. With 60 s of processor time, 45 s of it play, over 3000 attempts: 20 ms each, 15
        // of play and 5 for the rest.
        const double cpu = 1000 * o.cpuSeconds / o.attempts;
        const double play = 1000 * o.playCpuSeconds / o.attempts;
        std::cout << fmt::format(
            "processor time: {:.1f} ms an attempt: {:.1f} ms of play, {:.1f} ms to fork the "
            "loaded stage and end the worker\n",
            cpu, play, cpu - play);
    }
    if (o.crashes > 0) std::cout << fmt::format("crashed attempts: {}\n", o.crashes);
    std::cout << fmt::format("clears: {}", o.clears);
    if (o.firstClearAttempt) {
        std::cout << fmt::format(", the first at attempt {} after {:.1f} s", *o.firstClearAttempt,
                                 o.firstClearSeconds);
    }
    std::cout << "\n"
              << "difficulty: " << o.difficulty.Describe() << "\n"
              << "sampling distribution: " << solver::SamplingDistribution() << "\n";
    // Finding no clear ends in the failure code, and RunSolve leaves before it writes a file or
    // starts a replay.
    if (!o.best) {
        std::cout << "result: none (no winning input found)" << std::endl;
        return EXIT_FAILURE;
    }
    std::cout << fmt::format(
        "best: clear stars={} with {} launch{}, result {} frames after the first playable one\n",
        o.best->stars, o.best->launches, o.best->launches == 1 ? "" : "es", o.best->frames);
    engine::InputRecording recording;
    recording.events = o.best->Input();
    if (engine::Status written = engine::WriteInputFile(request.output, recording); !written) {
        std::cout << "result: error " << written.error().message << std::endl;
        return EXIT_FAILURE;
    }
    std::cout << "wrote " << request.output.string() << std::endl;
    // The replay reads the file just written, in a new process, so it checks the saved form of the
    // input and not only the one in memory.
    const std::string replayed = ReplayLastLine(options, request);
    std::cout << "replay: " << replayed << std::endl;
    // A clear with any number of stars passes. A fail, an error, empty text or one of
    // ReplayLastLine's own reasons does not begin this way.
    return replayed.starts_with("result: clear") ? 0 : EXIT_FAILURE;
}

}  // namespace

void AddSolveCommand(CLI::App& cli, LaunchOptions& options) {
    // Shared because the options bound below write into it during parsing, after this function has
    // returned; the lambdas hold it until the tool has run. `options` is captured by reference and
    // must outlive the parsing as well.
    auto request = std::make_shared<SolveRequest>();
    // Set before --workers is added, since capture_default_str takes the value found at that
    // moment for the help text.
    request->settings.workers = solver::AvailableProcessors();
    CLI::App* solve =
        cli.add_subcommand("solve", "Search for winning inputs of a stage and write the best one");
    solve->footer(Method() + "\nSampling distribution: " + solver::SamplingDistribution() + ".");
    solve->add_option("--mode", request->stage.mode, "Mode number (0 to 4)")
        ->required()
        ->check(CLI::Range(ModeNo(GameMode::Test), ModeNo(GameMode::Princess)));
    solve->add_option("--stage", request->stage.stage, "Position of the stage in the mode, from 1")
        ->required()
        ->check(CLI::PositiveNumber);
    solve
        ->add_option("--seed", request->settings.seed,
                     "Seed of the search (the game plays with the replay's seed)")
        ->capture_default_str();
    solve
        ->add_option("--workers", request->settings.workers,
                     "Worker processes playing attempts at once")
        ->capture_default_str()
        ->check(CLI::Range(1, 256));
    solve
        ->add_option(
            "--sample", request->settings.sample,
            "Inputs drawn from the sampling distribution first (also the difficulty's sample)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    solve->add_option("--attempts", request->settings.attempts, "Attempts in all, at most")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    solve->add_option("--output", request->output,
                      "Input file to write (default: Mode_M_Stage_P.json)");
    // Options `solve` does not know go up to the main command, so --data-dir may also follow the
    // subcommand's name. --seed exists in both: after `solve` it is the search's.
    solve->fallthrough();
    // Runs after the options are parsed, so the default name can use them: mode 1, stage 12 gives
    // Mode_1_Stage_12.json in the working directory.
    solve->callback([request, &options] {
        if (request->output.empty()) {
            request->output =
                fmt::format("Mode_{}_Stage_{}.json", request->stage.mode, request->stage.stage);
        }
        // Nothing is searched during parsing; the work waits until the tool is called with the
        // launch options.
        options.tool = [request](const LaunchOptions& launch) {
            return RunSolve(launch, *request);
        };
    });
}

}  // namespace app
