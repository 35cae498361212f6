/*
 * Turns the command line into LaunchOptions, or into an exit code when help was asked for or the
 * arguments are wrong. Defaults go in first, the parser writes over them, and then the rules that
 * span several options are applied. Those run in a fixed order: a tool returns first, then a
 * replay settles its own input, window and frame limit and returns, and what is left is checked as
 * an ordinary run.
 */
#include "core/app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <limits>

#include "core/app/CheckContentCommand.h"
#include "core/app/SolveCommand.h"
#include "game/GameMode.h"
#include "platform/store/UserDataDir.h"

namespace app {

namespace {
// Differs from the 1 that check-content returns for problems found, so a script can tell a
// mistyped command from a failed check.
constexpr int BAD_ARGUMENTS = 2;
}

// Looks for the Prefab folder inside "assets", so that an unrelated folder called "assets" in the
// working folder is not taken. Without a source folder built in, "assets" is returned even if it
// does not exist.
std::filesystem::path DefaultDataDir() {
    if (std::filesystem::exists("assets/Prefab")) return "assets";
#ifdef GLIMRATH_SOURCE_DIR
    return std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
#else
    return "assets";
#endif
}

std::variant<LaunchOptions, ExitNow> ParseCommandLine(int argc, const char* const* argv) {
    LaunchOptions options;
    // Set before the options are bound, as the parser leaves a variable alone when its option is
    // not given.
    options.dataDir = DefaultDataDir();
    options.saveDir = engine::UserDataDir();

    CLI::App cli{"Glimrath: launch the fist, steer it, bring it home."};
    cli.add_flag("--headless", options.headless,
                 "Run without a window or sound, on simulated time");
    // A validator answers with an empty string to accept the text and with a message to refuse it.
    const CLI::Validator wholeFrames(
        [](const std::string& text) {
            // Digits only, and few enough to count in: a number past the
            // counter's range would otherwise run without a limit.
            long long frames = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, frames);
            // The digit test is what refuses "-5", which from_chars would read without error; a
            // negative count must not pass, because further down it means that --frames was not
            // given. A number too large passes this test and is caught by the error code instead.
            const bool whole =
                !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            if (whole && error == std::errc() && stop == end) return std::string();
            return "expected a whole number of frames from 0 to " +
                   std::to_string(std::numeric_limits<long long>::max()) + ", not \"" + text + "\"";
        },
        "N");
    cli.add_option("--frames", options.frames, "Stop after N frames")->check(wholeFrames);
    cli.add_option("--data-dir", options.dataDir, "Folder the game's assets are read from")
        ->check(CLI::ExistingDirectory);
    // Kept so that the code after parsing can ask whether the option was given; the value cannot
    // tell, since it starts out as the default folder.
    CLI::Option* saveDir =
        cli.add_option("--save-dir", options.saveDir, "Folder for saved progress and logs");
    bool fresh = false;
    cli.add_flag("--fresh", fresh,
                 "Play as a first-time player, on a temporary save removed at the end")
        ->excludes(saveDir);
    cli.add_option("--input", options.input, "Play a recorded input file (headless runs)")
        ->check(CLI::ExistingFile);
    cli.add_option("--record", options.record, "Record the window session's input to a file");
    cli.add_option("--seed", options.seed, "Seed of the game's random generator");
    // Other code leans on this option. The check-content callback looks it up by name, and its
    // Run() dereferences ParseLevel's result directly, so each name listed here must be one
    // ParseLevel knows.
    cli.add_option("--log-level", options.logLevel, "info, warning, error or off")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}));
    cli.add_flag("--debug", options.debug, "Turn on the game's debug mode");
    cli.add_option("--scene", options.scene, "Prefab to open instead of the start-up scene");
    cli.add_option("--screenshot", options.screenshot,
                   "After --frames N frames, save what the main view shows to a PNG and exit");
    cli.add_flag("--debug-draw", options.debugDraw,
                 "Draw colliders, triggers, joints, terrain chains, the stick's direction and the "
                 "pointer's world position");
    cli.add_flag("--base-room", options.baseRoom,
                 "Start in the base room (a returning player whose room is open)");

    cli.add_option("--lang", options.lang,
                   "Language of the game's texts: English or Korean (the device's otherwise)");
    cli.add_option("--ads", options.ads,
                   "How the stand-in's ads behave: fill, nofill, fail or skip")
        ->check(CLI::IsMember({"fill", "nofill", "fail", "skip"}));
    cli.add_option("--store", options.store,
                   "How the store stand-in answers a purchase headless: approve, cancel, fail or "
                   "pending (a window asks in the store's dialog)")
        ->check(CLI::IsMember({"approve", "cancel", "fail", "pending"}));
    cli.add_option("--consent", options.consent,
                   "How a headless player answers the ads kit's consent dialog: accept or decline "
                   "(a window asks in the dialog)")
        ->check(CLI::IsMember({"accept", "decline"}));
    cli.add_option("--open", options.open,
                   "Open a popup of the UI root once start-up is done (ShopPopup, SettingPopup)");

    CLI::App* inspect = cli.add_subcommand(
        "inspect",
        "Print the game tables, the saved progress, the analytics events, the reminders or the "
        "component reference as JSON");
    // Held in a local and copied to options.inspect only if the subcommand was used, so that an
    // ordinary run leaves that field unset.
    std::string what;
    inspect->add_option("what", what, "tables, save, analytics, notifications or components")
        ->required()
        ->check(CLI::IsMember({"tables", "save", "analytics", "notifications", "components"}));
    inspect->add_option("--service", options.inspectService,
                        "analytics: only this service's events");
    inspect->add_option("--event", options.inspectEvent, "analytics: only events of this name");
    inspect->fallthrough();

    CLI::App* replay = cli.add_subcommand("replay",
                                          "Play a stage headless from an input file (or record one "
                                          "in a window) and print its result");
    StageAddress address;
    std::filesystem::path replayInput;
    replay->add_option("--mode", address.mode, "Mode number (0 to 4)")
        ->required()
        ->check(CLI::Range(ModeNo(GameMode::Test), ModeNo(GameMode::Princess)));
    replay->add_option("--stage", address.stage, "Position of the stage in the mode, from 1")
        ->required()
        ->check(CLI::PositiveNumber);
    // Separate from the global --input: written after "replay" the option lands here, written
    // before it goes to options.input and does not count as played.
    CLI::Option* played =
        replay
            ->add_option("--input", replayInput,
                         "Input file; its frames count from the stage's first playable frame")
            ->check(CLI::ExistingFile);
    replay->add_flag("--trace", options.trace,
                     "Print the first playable frame, each launch, each press that launched "
                     "nothing, each death");
    // The comma splits one argument into several frames: "0,60,120" gives three.
    replay
        ->add_option(
            "--screenshot-at", options.screenshotAt,
            "Frames (from the first playable frame, like the input's) to save pictures of with "
            "--screenshot: a PNG file for one frame, a folder for several")
        ->delimiter(',')
        ->check(CLI::NonNegativeNumber);
    replay->fallthrough();
    AddSolveCommand(cli, options);

    AddCheckContentCommand(cli, options);

    try {
        // Subcommand callbacks run inside this call, so options.tool is already set when it
        // returns. Asking for help also arrives as an exception; its type derives from ParseError,
        // so it has to be caught first or it would end as a bad argument.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return ExitNow{0};
    } catch (const CLI::ParseError& e) {
        std::cerr << "glimrath: " << e.what() << "\n"
                  << "Run with --help for the options.\n";
        return ExitNow{BAD_ARGUMENTS};
    }
    if (inspect->parsed()) options.inspect = what;
    // The rules below are about playing, so a tool leaves before them.
    if (options.tool) return options;
    // An empty save folder is a temporary one.
    if (fresh) options.saveDir.clear();
    if (replay->parsed()) {
        // --record (a global option) is the other way to give the input:
        // played in a window, counted from the first playable frame too.
        if (options.record.has_value() == (played->count() > 0)) {
            // Reached when both ways were given or neither, as the two tests are then equal; from
            // here on exactly one of them holds.
            std::cerr << "glimrath: replay takes --input FILE to play, or --record FILE to play "
                         "the stage yourself and record it\n";
            return ExitNow{BAD_ARGUMENTS};
        }
        // Each of the two needs the other: a path without frames and frames without a path are
        // both refused.
        if (options.screenshot.has_value() != !options.screenshotAt.empty()) {
            std::cerr << "glimrath: replay takes --screenshot PATH with --screenshot-at F[,F...]\n";
            return ExitNow{BAD_ARGUMENTS};
        }
        // From here the replay overrides what was parsed: the window is decided by --screenshot
        // and --record alone, whatever --headless said.
        options.replay = address;
        // A replay never plays on the player's own progress unless told to.
        if (saveDir->count() == 0) options.saveDir.clear();
        // A screenshot needs the window, and so does a player.
        options.headless = !options.screenshot && !options.record;
        // When recording there is no input file, and replayInput is empty.
        if (!options.record) options.input = replayInput;
        // Someone playing takes the time it takes.
        if (options.frames < 0)
            options.frames =
                options.record ? std::numeric_limits<long long>::max() : REPLAY_DEFAULT_FRAMES;
        return options;
    }
    // The picture is taken after the last of N frames, so without a count there is no moment to
    // take it. A replay never gets here, as it names its frames with --screenshot-at.
    if (options.screenshot && options.frames < 0) {
        std::cerr << "glimrath: --screenshot needs --frames N\n";
        return ExitNow{BAD_ARGUMENTS};
    }
    // A screenshot's frames run on simulated time, as headless ones do.
    if (options.input && !options.headless && !options.screenshot) {
        std::cerr << "glimrath: --input plays a recording in headless runs and screenshots; add "
                     "--headless\n";
        return ExitNow{BAD_ARGUMENTS};
    }
    // The opposite case to the one above: recording needs a person at a window, which a headless
    // run does not have.
    if (options.record && options.headless) {
        std::cerr << "glimrath: --record records a window session; leave out --headless\n";
        return ExitNow{BAD_ARGUMENTS};
    }
    return options;
}

}  // namespace app
