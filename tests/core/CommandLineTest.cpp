/*
 * Turns argument lists into the variant that app::ParseCommandLine returns and checks which arm
 * comes back: LaunchOptions for a run that may start, or ExitNow with its exit code. The tests
 * assert the arm before they read it with std::get, which throws on the wrong one. One table holds
 * the refused command lines, and the tests after it pin what accepted ones put into the options,
 * defaults included. The last test is apart from this: it maps locale strings to language names.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "core/app/CommandLine.h"
#include "platform/app/DeviceLanguage.h"

namespace {

// Takes the list by value, so the program name can go in front as argv[0] without changing the
// caller's copy. The count includes that name: an empty list is parsed with an argc of 1.
std::variant<app::LaunchOptions, app::ExitNow> Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "glimrath");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, BadValuesExitWithCodeTwo) {
    // One refused command line a row, for a bad value, a missing partner option or two options
    // that exclude each other. 9223372036854775808 is 2^63, one more than a signed 64-bit integer
    // holds, and the row of nines is far beyond it. README.md stands in where an input file has to
    // exist, so that those rows are refused for their other arguments and not for a missing file.
    const std::vector<std::vector<const char*>> cases = {
        {"--frames", "abc"},
        {"--frames", "-3"},
        {"--frames", "99999999999999999999"},
        {"--frames", "9223372036854775808"},
        {"--log-level", "loud"},
        {"--ads", "sometimes"},
        {"--input", "/no/such/file"},
        {"--record", "x.json", "--headless"},
        {"--screenshot", "shot.png"},
        {"inspect", "everything"},
        {"--no-such-option"},
        {"replay", "--mode", "1", "--stage", "2"},
        // NOLINTBEGIN(bugprone-suspicious-missing-comma): the source folder joined to a file name
        {"replay", "--mode", "9", "--stage", "1", "--input", GLIMRATH_SOURCE_DIR "/README.md"},
        {"replay", "--mode", "1", "--stage", "0", "--input", GLIMRATH_SOURCE_DIR "/README.md"},
        // A replay's pictures need both their path and their frames.
        {"replay", "--mode", "1", "--stage", "1", "--input", GLIMRATH_SOURCE_DIR "/README.md",
         "--screenshot", "x.png"},
        {"replay", "--mode", "1", "--stage", "1", "--input", GLIMRATH_SOURCE_DIR "/README.md",
         "--screenshot-at", "5"},
        {"replay", "--mode", "1", "--stage", "1", "--input", GLIMRATH_SOURCE_DIR "/README.md",
         "--screenshot", "d", "--screenshot-at", "5,-1"},
        {"replay", "--mode", "1", "--stage", "1", "--input", GLIMRATH_SOURCE_DIR "/README.md",
         "--record", "r.json"},
        {"check-content", "--mode", "1"},
        {"check-content", "--replays", "/no/such/folder"},
        {"solve", "--stage", "1"},
        {"solve", "--mode", "1", "--stage", "1", "--workers", "0"},
        {"solve", "--mode", "1", "--stage", "1", "--attempts", "0"},
        {"--fresh", "--save-dir", "/tmp/s"},
        {"--input", GLIMRATH_SOURCE_DIR "/README.md"},
        // NOLINTEND(bugprone-suspicious-missing-comma)
    };
    for (const auto& args : cases) {
        const auto parsed = Parse(args);
        // Stops at the first row that parses, since the std::get below would throw on it. A wrong
        // code only marks the row and goes on. args[0] is the first argument given here, not the
        // program name, so the replay rows all share one message.
        ASSERT_TRUE(std::holds_alternative<app::ExitNow>(parsed)) << args[0];
        EXPECT_EQ(std::get<app::ExitNow>(parsed).code, 2) << args[0];
    }
}

// The table above refuses --input on its own; either --headless or --screenshot beside it makes it
// valid.
TEST(CommandLineTest, AnInputPlaysInHeadlessRunsAndScreenshots) {
    // A text file is enough: parsing accepts a path that exists without needing a recording in it.
    const char* input = GLIMRATH_SOURCE_DIR "/README.md";
    for (const auto& args : std::vector<std::vector<const char*>>{
             {"--input", input, "--headless"},
             {"--input", input, "--screenshot", "shot.png", "--frames", "10"}}) {
        const auto parsed = Parse(args);
        // args[2] is the first argument in which the two rows differ, so it tells them apart in a
        // failure.
        ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(parsed)) << args[2];
        EXPECT_EQ(std::get<app::LaunchOptions>(parsed).input, input);
    }
}

TEST(CommandLineTest, OptionsReachTheLaunch) {
    // Mixes plain options with the inspect command, which comes last and takes the word after it
    // as its subject.
    const auto parsed =
        Parse({"--headless", "--frames", "180", "--seed", "7", "--debug", "--ads", "nofill",
               "--scene", "Prefab/Demo/Kits", "--debug-draw", "inspect", "tables"});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(parsed));
    const auto& options = std::get<app::LaunchOptions>(parsed);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 180);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_TRUE(options.debug);
    EXPECT_EQ(options.ads, "nofill");
    EXPECT_EQ(options.scene, "Prefab/Demo/Kits");
    EXPECT_EQ(options.inspect, "tables");
    EXPECT_TRUE(options.debugDraw);
    // Inspecting does not count as a tool run, unlike solve and check-content below.
    EXPECT_FALSE(options.tool);
}

TEST(CommandLineTest, SolveRunsAsATool) {
    const auto parsed = Parse({"solve", "--mode", "1", "--stage", "2", "--seed", "5"});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(parsed));
    const auto& options = std::get<app::LaunchOptions>(parsed);
    // Compared with a default-constructed LaunchOptions, so the check follows the default if that
    // changes. The 5 given above must not show up here.
    EXPECT_TRUE(options.tool);
    // The search's seed is its own: the game keeps the replay's.
    EXPECT_EQ(options.seed, app::LaunchOptions{}.seed);
}

TEST(CommandLineTest, InspectAnalyticsTakesAServiceAndAnEventName) {
    // No shell splits these arguments, so the event name with its space arrives as one element.
    const auto parsed =
        Parse({"inspect", "analytics", "--service", "publisher", "--event", "level start"});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(parsed));
    const auto& options = std::get<app::LaunchOptions>(parsed);
    EXPECT_EQ(options.inspect, "analytics");
    EXPECT_EQ(options.inspectService, "publisher");
    EXPECT_EQ(options.inspectEvent, "level start");

    // Without --service the filter stays empty, and inspect still accepts its subject.
    const auto notifications = Parse({"inspect", "notifications"});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(notifications));
    EXPECT_EQ(std::get<app::LaunchOptions>(notifications).inspect, "notifications");
    EXPECT_EQ(std::get<app::LaunchOptions>(notifications).inspectService, "");
}

TEST(CommandLineTest, ReplayRunsHeadlessOnAFreshSaveUnlessOneIsGiven) {
    const char* input = GLIMRATH_SOURCE_DIR "/README.md";
    const auto fresh = Parse({"replay", "--mode", "2", "--stage", "3", "--input", input});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(fresh));
    const auto& options = std::get<app::LaunchOptions>(fresh);
    // Asserted before the arrows below, which need a replay to be there.
    ASSERT_TRUE(options.replay);
    EXPECT_EQ(options.replay->mode, 2);
    EXPECT_EQ(options.replay->stage, 3);
    // Nothing on the command line asks for headless or for a frame count; the replay command
    // brings both.
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, app::REPLAY_DEFAULT_FRAMES);
    // An empty folder stands for a save made just for this run.
    EXPECT_TRUE(options.saveDir.empty());

    // Values that are given win over the replay's defaults: this folder instead of the empty one,
    // and 90 frames instead of REPLAY_DEFAULT_FRAMES.
    const auto kept = Parse({"replay", "--mode", "1", "--stage", "1", "--input", input,
                             "--save-dir", "/tmp/s", "--frames", "90"});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(kept));
    EXPECT_EQ(std::get<app::LaunchOptions>(kept).saveDir, "/tmp/s");
    EXPECT_EQ(std::get<app::LaunchOptions>(kept).frames, 90);
}

TEST(CommandLineTest, FreshPlaysOnATemporarySave) {
    const auto parsed = Parse({"--fresh"});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(parsed));
    EXPECT_TRUE(std::get<app::LaunchOptions>(parsed).saveDir.empty())
        << "the run makes a temporary one";
    // The counterpart without options: a usual run gets a save folder filled in, so an empty one
    // sets a fresh run apart.
    const auto usual = Parse({});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(usual));
    EXPECT_FALSE(std::get<app::LaunchOptions>(usual).saveDir.empty());
}

TEST(CommandLineTest, ReplayTakesATraceAndTheFramesOfItsPictures) {
    const auto parsed =
        Parse({"replay", "--mode", "1", "--stage", "2", "--input", GLIMRATH_SOURCE_DIR "/README.md",
               "--trace", "--screenshot-at", "60,3", "--screenshot", "shots"});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(parsed));
    const auto& options = std::get<app::LaunchOptions>(parsed);
    EXPECT_TRUE(options.trace);
    // The list is split at the comma and keeps the order it was typed in, 60 before 3, so code
    // that reads it can't count on rising frames.
    EXPECT_EQ(options.screenshotAt, (std::vector<long long>{60, 3}));
    // Asking for pictures switches off the headless mode that a replay has otherwise.
    EXPECT_FALSE(options.headless) << "pictures are taken in a window";
}

TEST(CommandLineTest, ReplayRecordsAStagePlayedInAWindowInsteadOfPlayingAFile) {
    // Here --record takes the place of --input. The table of bad values refuses a replay with
    // both, and one with neither.
    const auto parsed = Parse({"replay", "--mode", "1", "--stage", "4", "--record", "won.json"});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(parsed));
    const auto& options = std::get<app::LaunchOptions>(parsed);
    EXPECT_EQ(options.record, std::filesystem::path("won.json"));
    EXPECT_FALSE(options.input);
    EXPECT_FALSE(options.headless);
    // Only a lower bound is checked, so the exact limit can change as long as it stays above a
    // replay's default.
    EXPECT_GT(options.frames, app::REPLAY_DEFAULT_FRAMES) << "a player takes the time it takes";
}

TEST(CommandLineTest, CheckContentRunsAsAToolWithTheGameLogOffUnlessAskedFor) {
    // No --log-level is given, so the "off" below is the command's own default; the second parse
    // shows that a given level replaces it.
    const auto quiet = Parse({"check-content", "--only-built"});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(quiet));
    EXPECT_TRUE(std::get<app::LaunchOptions>(quiet).tool);
    EXPECT_EQ(std::get<app::LaunchOptions>(quiet).logLevel, "off");
    const auto told =
        Parse({"check-content", "--mode", "1", "--stage", "2", "--log-level", "warning"});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(told));
    EXPECT_EQ(std::get<app::LaunchOptions>(told).logLevel, "warning");
    // Headless alone does not make a run a tool.
    const auto game = Parse({"--headless"});
    ASSERT_TRUE(std::holds_alternative<app::LaunchOptions>(game));
    EXPECT_FALSE(std::get<app::LaunchOptions>(game).tool);
}

TEST(DeviceLanguageTest, TheLocaleNamesTheColumn) {
    // A locale is matched with or without its encoding suffix, as zh_CN shows. One with no
    // language of its own here, such as fr_FR or C, falls back to English.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ko_KR.UTF-8", "Korean"},  {"en_GB.UTF-8", "English"}, {"zh_CN", "ChineseSimplified"},
        {"fr_FR.UTF-8", "English"}, {"C", "English"},           {"", "English"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(engine::LanguageOfLocale(locale), language) << locale;
}

}  // namespace
