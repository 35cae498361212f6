// The analytics journal: whole lines at the end of each frame, rotation,
// a torn tail cut on opening, and a file it cannot write costing one
// warning and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/log/Log.h"
#include "platform/services/AnalyticsJournal.h"

namespace {

using engine::AnalyticsEvent;
using engine::AnalyticsJournal;

// Reads in binary so that line ends come through unchanged. A file that does not exist reads as an
// empty string, the same as an empty one.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final line without a newline still counts as a line, so callers check the last byte separately
// when the ending matters.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Both texts must be in the same line, so warnings from elsewhere do not count.
int JournalWarnings(const engine::log::Capture& capture) {
    const auto lines = capture.Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("[warning]") != std::string::npos &&
               line.find("analytics journal") != std::string::npos;
    }));
}

class AnalyticsJournalTest : public testing::Test {
protected:
    std::filesystem::path File() const { return folder / std::string(AnalyticsJournal::FILE_NAME); }
    std::filesystem::path Rotated() const {
        return folder / std::string(AnalyticsJournal::ROTATED_FILE_NAME);
    }

    platformtest::TempFolder folder;
    // The journal reads this object when it works, not when it is built: tests set frameCount
    // after constructing the journal and expect the new value in the lines.
    engine::Time time;
    // Stands 1.5 seconds past midnight, which the journal writes as 00:00:01.500Z.
    platformtest::ManualWallClock clock{platformtest::May1st2024(1.5)};
    engine::log::Capture capture;
};

TEST_F(AnalyticsJournalTest, AFramesEventsLandAtItsEndAsWholeLinesInTheirOrder) {
    {
        // The inner scope destroys this journal before the second one opens the same file.
        AnalyticsJournal journal(folder.path(), time, clock);
        time.frameCount = 5;
        journal.Record({"publisher", "level start", {{"level", 2}}});
        journal.Record({"game-analytics", "progression", {{"status", "Start"}}});
        EXPECT_EQ(ReadBytes(File()), "") << "nothing before the frame ends";
        journal.EndFrame();
        const std::vector<std::string> lines = SplitLines(ReadBytes(File()));
        ASSERT_EQ(lines.size(), 2u);
        // Compares raw text, so the order of the keys, the compact spacing and the milliseconds
        // are all part of the format.
        EXPECT_EQ(lines[0],
                  R"({"service":"publisher","event":"level start","parameters":{"level":2},)"
                  R"("frame":5,"wall_time":"2024-05-01T00:00:01.500Z"})");
        EXPECT_EQ(ReadBytes(File()).back(), '\n');
    }
    // A later run appends.
    AnalyticsJournal again(folder.path(), time, clock);
    time.frameCount = 9;
    again.Record({"social", "initialize", nlohmann::json::object()});
    again.EndFrame();
    const auto entries = engine::ReadAnalyticsJournal(folder.path());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].event,
              (AnalyticsEvent{"game-analytics", "progression", {{"status", "Start"}}}));
    EXPECT_EQ(entries[1].frame, 5);
    EXPECT_EQ(entries[1].wallTime, "2024-05-01T00:00:01.500Z");
    EXPECT_EQ(entries[2].event.service, "social");
    EXPECT_EQ(entries[2].frame, 9);
    EXPECT_EQ(JournalWarnings(capture), 0);
    // Only the owner may read or write the file; any group or other bit left on by the umask would
    // fail.
    EXPECT_EQ(std::filesystem::status(File()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(AnalyticsJournalTest, PastItsSizeTheFileMovesAsideAndOnlyTheOlderOneBeforeItIsLost) {
    // One of these lines takes 138 or 139 bytes with its newline, so at most seven fit within 1000
    // and forty frames force several rotations.
    constexpr std::uintmax_t LIMIT = 1000;
    constexpr int FRAMES = 40;
    {
        AnalyticsJournal journal(folder.path(), time, clock, LIMIT);
        for (int frame = 1; frame <= FRAMES; ++frame) {
            time.frameCount = frame;
            journal.Record({"publisher", "rewarded load", {{"placement", "RvSkipStage"}}});
            journal.EndFrame();
        }
    }
    ASSERT_TRUE(std::filesystem::exists(Rotated()));
    // Both files stay within the limit, so the check for size has to come before a line is
    // written, not after it has overflowed.
    EXPECT_LE(std::filesystem::file_size(File()), LIMIT);
    EXPECT_LE(std::filesystem::file_size(Rotated()), LIMIT);
    const auto entries = engine::ReadAnalyticsJournal(folder.path());
    // Two files of at most seven lines hold 14 entries at most. If each is filled before it moves
    // aside, frames 29 to 35 and 36 to 40 are left, which makes 12.
    ASSERT_GT(entries.size(), 10u);
    ASSERT_LT(entries.size(), static_cast<size_t>(FRAMES));
    // The newest ones, without a gap.
    for (size_t i = 0; i < entries.size(); ++i) {
        // Older entries come first, so the rotated file is read before the current one. With 12
        // entries, the first is frame 40 - 11 = 29 and the last is 40.
        EXPECT_EQ(entries[i].frame, FRAMES - static_cast<long long>(entries.size() - 1 - i));
    }
}

TEST_F(AnalyticsJournalTest, ATornLastLineIsCutOffWhenTheJournalOpens) {
    const std::string whole = R"({"service":"social","event":"initialize","parameters":{},)"
                              R"("frame":1,"wall_time":"2024-05-01T00:00:00.000Z"})"
                              "\n";
    struct Case {
        const char* name;
        std::string content;
        // Complete lines that must outlive the opening; the event recorded afterwards adds one
        // more.
        size_t wholeLines;
        int warnings;
    };
    const Case cases[] = {
        {"whole lines", whole + whole, 2, 0},
        {"a torn line after whole ones", whole + whole + R"({"service":"publ)", 2, 1},
        {"nothing but a torn line", R"({"service":"publisher","ev)", 0, 1},
        {"an empty file", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File());
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the journal opens it.
        std::ofstream(File(), std::ios::binary) << c.content;
        // A fresh capture for each row starts its count at zero.
        engine::log::Capture warnings;
        {
            AnalyticsJournal journal(folder.path(), time, clock);
            journal.Record({"publisher", "game start", nlohmann::json::object()});
            journal.EndFrame();
        }
        EXPECT_EQ(JournalWarnings(warnings), c.warnings);
        const std::string text = ReadBytes(File());
        // Without the cut, the new event would be appended to the torn text, giving one unreadable
        // line: the second row would keep 2 lines plus that one, and its entries could not add up
        // to 3.
        EXPECT_EQ(SplitLines(text).size(), c.wholeLines + 1);
        EXPECT_EQ(text.back(), '\n');
        const auto entries = engine::ReadAnalyticsJournal(folder.path());
        ASSERT_EQ(entries.size(), c.wholeLines + 1);
        EXPECT_EQ(entries.back().event.event, "game start");
    }
}

TEST_F(AnalyticsJournalTest, AFileItCannotWriteIsOneWarningThenEventsAreDropped) {
    struct Case {
        const char* name;
        // Sets up the obstacle under the test's folder and returns the folder to hand to the
        // journal.
        std::function<std::filesystem::path(const std::filesystem::path&)> prepare;  // the folder
    };
    const Case cases[] = {
        {"a full disk",
         [](const std::filesystem::path& root) {
             std::filesystem::create_directories(root / "full");
             // On Linux /dev/full opens normally and refuses each write for lack of space, so this
             // row fails at writing, where the next fails at opening.
             std::filesystem::create_symlink("/dev/full",
                                             root / "full" / AnalyticsJournal::FILE_NAME);
             return root / "full";
         }},
        {"a folder where the file should be",
         [](const std::filesystem::path& root) {
             // A directory already has the journal's name, so no file can be opened there.
             std::filesystem::create_directories(root / "taken" / AnalyticsJournal::FILE_NAME);
             return root / "taken";
         }},
        {"a save folder that cannot be made",
         [](const std::filesystem::path& root) {
             // The parent of the save folder is a plain file, so the folder cannot be created.
             std::ofstream(root / "plain-file") << "x";
             return root / "plain-file" / "save";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::log::Capture warnings;
        AnalyticsJournal journal(c.prepare(folder.path()), time, clock);
        // Three frames with an event each: a journal that warned on every failure would log more
        // than one line.
        for (int frame = 1; frame <= 3; ++frame) {
            time.frameCount = frame;
            journal.Record({"publisher", "level start", {{"level", frame}}});
            journal.EndFrame();
        }
        EXPECT_FALSE(journal.writing());
        EXPECT_EQ(JournalWarnings(warnings), 1);
    }
}

TEST_F(AnalyticsJournalTest, TextsThatAreNotUtf8AreMendedNotThrownOn) {
    AnalyticsJournal journal(folder.path(), time, clock);
    // The byte 0xFF occurs nowhere in valid UTF-8, and the JSON library by default throws when
    // asked to write such a string. The journal has to replace it, or a stray text could stop the
    // game.
    journal.Record(
        {"publisher", "feature unlocked", {{"feature_name", std::string("Princess \xff")}}});
    journal.EndFrame();
    const auto entries = engine::ReadAnalyticsJournal(folder.path());
    ASSERT_EQ(entries.size(), 1u);
    // The three bytes are U+FFFD, the replacement character, standing in for the single bad byte;
    // the text before it is kept.
    EXPECT_EQ(entries[0].event.parameters["feature_name"], "Princess \xEF\xBF\xBD");
}

}  // namespace
