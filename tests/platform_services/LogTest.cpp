/*
 * Checks the logger: the form of its lines, the level filter, the output file, and the capture
 * through which tests read what was logged. Level and file are global state, so the fixture sets
 * them back to Info and an empty path after each of its tests. A test usually opens a capture,
 * logs, and compares either whole lines with their level or the bare messages. A type with a
 * formatter of its own shows whether a filtered line was formatted at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "platform/log/Log.h"

namespace {

namespace log = engine::log;

// Counts how often it is formatted, to show that filtered lines are not.
struct Costly {
    // Points to a counter in the test, so that copies of the struct made on the way to the
    // formatter all count in one place.
    int* formatted;
};

}  // namespace

// The unnamed namespace is closed around this because a specialization has to stand in a namespace
// that encloses fmt. It also has to come before the first log call that takes a Costly.
template <>
struct fmt::formatter<Costly> : fmt::formatter<int> {
    // Raises the counter and prints the new count, so the first formatting writes 1. The parsing
    // of the field is inherited from the formatter for int.
    auto format(const Costly& value, fmt::format_context& context) const {
        return fmt::formatter<int>::format(++*value.formatted, context);
    }
};

namespace {

class LogTest : public testing::Test {
protected:
    // The body runs before the members are destroyed, so the logger has left its file by the time
    // the folder goes.
    ~LogTest() override { log::Init(log::Level::Info, {}); }

    platformtest::TempFolder folder;
};

// A file that cannot be opened reads as empty text, so a comparison with expected lines fails
// without a separate check.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(LogTest, LinesCarryTheirLevel) {
    log::Capture capture;
    log::Info("ready");
    log::Warning("slow frame");
    log::Error("no file Table/Table_Stage");
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"[info] ready", "[warning] slow frame",
                                                         "[error] no file Table/Table_Stage"}));
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"ready", "slow frame", "no file Table/Table_Stage"}));
    // Contains matches any part of a whole line, level included, so the same text under another
    // level is not found.
    EXPECT_TRUE(capture.Contains("[warning] slow"));
    EXPECT_FALSE(capture.Contains("[info] slow"));
}

TEST_F(LogTest, FixedTextFollowedByValues) {
    log::Capture capture;
    const std::string path = "Prefab/Stage/Mode_1/Group_1/Stage_1";
    log::Info("SetStage _path : {}", path);
    log::Warning("{} of {} stages", 3, 12);
    log::Error("file {}", std::filesystem::path("a/b.csv").string());
    // A plain text is written as it stands, braces and all.
    log::Info("{not a field}");
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"SetStage _path : Prefab/Stage/Mode_1/Group_1/Stage_1",
                                        "3 of 12 stages", "file a/b.csv", "{not a field}"}));
}

TEST_F(LogTest, LevelLetsThroughItselfAndAbove) {
    struct Case {
        log::Level level;
        std::vector<std::string> passed;
    };
    const Case cases[] = {
        {log::Level::Info, {"i", "w", "e"}},
        {log::Level::Warning, {"w", "e"}},
        {log::Level::Error, {"e"}},
        {log::Level::Off, {}},
    };
    for (const auto& [level, passed] : cases) {
        // A new capture for each level, so that lines from the round before do not count.
        log::Capture capture;
        log::SetLevel(level);
        log::Info("i");
        log::Warning("w");
        log::Error("e");
        EXPECT_EQ(capture.Messages(), passed) << static_cast<int>(level);
    }
}

TEST_F(LogTest, FilteredLinesAreNotFormatted) {
    int formatted = 0;
    log::Capture capture;
    log::SetLevel(log::Level::Error);
    // The Costly value is built either way; only its formatting has to be skipped.
    log::Info("value {}", Costly{&formatted});
    EXPECT_EQ(formatted, 0);
    log::Error("value {}", Costly{&formatted});
    EXPECT_EQ(formatted, 1);
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"[error] value 1"});
}

// Names are matched exactly, case included, and anything else gives nullopt instead of a fallback
// level.
TEST(LogLevels, ParseTakesTheFourNamesOnly) {
    const std::pair<const char*, std::optional<log::Level>> cases[] = {
        {"info", log::Level::Info}, {"warning", log::Level::Warning}, {"error", log::Level::Error},
        {"off", log::Level::Off},   {"warn", std::nullopt},           {"Info", std::nullopt},
        {"", std::nullopt},         {"debug", std::nullopt},
    };
    for (const auto& [name, level] : cases) EXPECT_EQ(log::ParseLevel(name), level) << name;
}

TEST_F(LogTest, FileGetsTheSameLinesAndItsFoldersAreCreated) {
    const std::filesystem::path file = folder / "logs" / "run" / "glimrath.log";
    // Has content before the logger opens it, so that the second Init below can show that it
    // replaces the text and does not append.
    std::ofstream(folder / "stale.log") << "[info] from an earlier run\n";
    log::Capture capture;
    log::Init(log::Level::Warning, file);
    log::Info("hidden");
    log::Warning("kept {}", 1);
    // Read while the logger still has the file open, so each line has to be flushed by the time
    // the log call returns.
    EXPECT_EQ(ReadFile(file), "[warning] kept 1\n");
    // The capture outlives the change of file.
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"[warning] kept 1"});

    // A new Init replaces the file's content and detaches the old file.
    log::Init(log::Level::Info, folder / "stale.log");
    log::Info("second run");
    EXPECT_EQ(ReadFile(folder / "stale.log"), "[info] second run\n");
    EXPECT_EQ(ReadFile(file), "[warning] kept 1\n");
}

TEST_F(LogTest, UnwritableFileIsReportedAndStderrStays) {
    // A regular file takes the place of the folder, so the log file's path cannot be created.
    std::ofstream(folder / "a-file") << "x";
    log::Capture capture;
    log::Init(log::Level::Info, folder / "a-file" / "glimrath.log");
    log::Info("still logging");
    EXPECT_TRUE(capture.Contains("[error] log file"));
    EXPECT_TRUE(capture.Contains("[info] still logging"));
}

// Relies on Info lines being let through, which is one reason why the fixture puts the level back
// after its tests.
TEST(LogCapture, SeesOnlyItsOwnLifetime) {
    log::Info("before");
    // Lives outside the scope so that the comparison can wait until the capture is gone and
    // "after" has been logged.
    std::vector<std::string> lines;
    {
        log::Capture capture;
        log::Info("during");
        lines = capture.Lines();
    }
    log::Info("after");
    EXPECT_EQ(lines, std::vector<std::string>{"[info] during"});
}

}  // namespace
