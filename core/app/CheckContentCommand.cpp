/*
 * Registers the check-content subcommand, runs the content check and prints what it found. Parsing
 * runs no check: it stores a closure in options.tool, and calling that later leads to Run().
 * Problems and the summary go to standard output and progress to standard error, so the output can
 * be piped on its own.
 */
#include "core/app/CheckContentCommand.h"

#include <iostream>
#include <memory>
#include <optional>

#include "core/content/ContentCheck.h"
#include "game/GameMode.h"
#include "platform/log/Log.h"

namespace app {

namespace {

constexpr int PROBLEMS_FOUND = 1;

// Filled by the parser. A mode of -1 means no single stage was asked for, and mode and stage are
// given together or not at all.
struct CheckContentArguments {
    std::optional<std::filesystem::path> replays;
    int mode = -1;
    int stage = -1;
    bool onlyBuilt = false;
};

// A place as the author finds it from here: files of the data folder are
// named relative to it, others (the recorded inputs) as they were given.
std::string Shown(const std::filesystem::path& dataDir, const std::string& place) {
    if (place.empty()) return dataDir.string();
    // The file is what stands before the first ": ", or the whole text if there is none. With data
    // folder "assets", "Prefab/A.json: row 3" is looked up as "assets/Prefab/A.json" and, if that
    // exists, shown as "assets/Prefab/A.json: row 3".
    const std::filesystem::path file = place.substr(0, place.find(": "));
    if (file.is_absolute() || !std::filesystem::exists(dataDir / file)) return place;
    return (std::filesystem::proximate(dataDir) / place).string();
}

int Run(const LaunchOptions& options, const CheckContentArguments& arguments) {
    // Standard output carries the problems; the game's own log is off
    // unless asked for.
    engine::log::Init(*engine::log::ParseLevel(options.logLevel), {});
    content::CheckSettings settings;
    settings.replays = arguments.replays.value_or(DefaultReplaysDir(options.dataDir));
    settings.onlyBuilt = arguments.onlyBuilt;
    // Testing the mode alone is enough, since the parser refuses --mode without --stage.
    if (arguments.mode >= 0) settings.only = StageAddress{arguments.mode, arguments.stage};
    const content::CheckReport report =
        content::CheckContent(options, settings, [](int mode, int stage) {
            std::cerr << "check-content: mode " << mode << " stage " << stage << "\n";
        });
    for (const content::ContentProblem& problem : report.problems) {
        std::cout << Shown(options.dataDir, problem.place) << ": " << problem.message << "\n";
    }
    std::cout << "check-content: " << report.stagesChecked << " stage"
              << (report.stagesChecked == 1 ? "" : "s") << " checked, " << report.problems.size()
              << " problem" << (report.problems.size() == 1 ? "" : "s");
    // These rows are mentioned but do not affect the exit code, which depends on the problems
    // alone.
    if (report.unbuiltRows > 0)
        std::cout << "; " << report.unbuiltRows << " table rows have no stage asset yet";
    std::cout << std::endl;
    return report.problems.empty() ? 0 : PROBLEMS_FOUND;
}

}  // namespace

std::filesystem::path DefaultReplaysDir(const std::filesystem::path& dataDir) {
    std::filesystem::path data = std::filesystem::absolute(dataDir).lexically_normal();
    // A trailing slash survives normalizing: "/work/assets/" has an empty file name, and its
    // parent is "/work/assets". Without this step the replays would be sought inside the data
    // folder and not beside it.
    if (data.filename().empty()) data = data.parent_path();
    return std::filesystem::proximate(data.parent_path() / "tests" / "replays");
}

void AddCheckContentCommand(CLI::App& cli, LaunchOptions& options) {
    // Shared with the callback, because the parser writes into it after this function has
    // returned.
    auto arguments = std::make_shared<CheckContentArguments>();
    CLI::App* check = cli.add_subcommand(
        "check-content",
        "Check every stage the tables list, in every mode: table rows against stage assets, the "
        "assets a stage names, its launch count and tags, that its mode has something to clear in "
        "it, that it stands still and does not clear without input, and that its recorded winning "
        "input clears it. Prints each problem with its file and place; exits 1 if there is any");
    check
        ->add_option("--replays", arguments->replays,
                     "Folder of the recorded winning inputs, Mode_M/Stage_P.json (default: "
                     "tests/replays beside the data folder)")
        ->check(CLI::ExistingDirectory);
    CLI::Option* mode =
        check->add_option("--mode", arguments->mode, "Check only a stage of this mode (0 to 4)")
            ->check(CLI::Range(ModeNo(GameMode::Test), ModeNo(GameMode::Princess)));
    CLI::Option* stage =
        check->add_option("--stage", arguments->stage, "... at this position, from 1")
            ->check(CLI::PositiveNumber);
    mode->needs(stage);
    stage->needs(mode);
    check->add_flag(
        "--only-built", arguments->onlyBuilt,
        "Count table rows whose stage asset is not built yet instead of reporting them");
    // Lets global options such as --data-dir follow the subcommand's name.
    check->fallthrough();
    check->callback([&options, &cli, arguments] {
        // The game's log would bury the problems; it stays off unless asked for.
        if (cli.get_option("--log-level")->count() == 0) options.logLevel = "off";
        // Takes the launch options as a parameter and does not capture `options`, which is a local
        // of ParseCommandLine() and gone by the time the tool runs.
        options.tool = [arguments](const LaunchOptions& launch) { return Run(launch, *arguments); };
    });
}

}  // namespace app
