// `glimrath solve` as a stage author runs it: on stage 1 with a small
// budget it finds a clear, writes it, and `glimrath replay` clears the stage
// with that file; the seed alone decides the search, whatever the number of
// workers; a stage that does not load is an error.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ContentFixture.h"

namespace {

namespace fs = std::filesystem;

// What one run of the command left behind. exitCode keeps -1 when the pipe could not be opened or
// the process did not exit normally, so a check for 0 or 1 fails on either.
struct CommandRun {
    int exitCode = -1;
    std::vector<std::string> lines;

    // Gives the first matching line, or an empty string when there is none; the tests read
    // emptiness as "not printed".
    std::string LineStarting(const std::string& prefix) const {
        for (const std::string& line : lines) {
            // rfind with position 0 can match only at the very start, so this is a prefix test
            // that does not scan the rest of the line.
            if (line.rfind(prefix, 0) == 0) return line;
        }
        return {};
    }
};

// The shell splits the arguments, so callers put single quotes around paths. Error output is
// dropped and only standard output reaches lines.
CommandRun Glimrath(const std::string& arguments) {
    const std::string command = std::string(GLIMRATH_BINARY) + " " + arguments + " 2>/dev/null";
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 1024> buffer{};
    // One fgets call takes at most 1023 characters, so a longer output line would arrive as two
    // entries.
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        std::string line(buffer.data());
        while (!line.empty() && line.back() == '\n') line.pop_back();
        run.lines.push_back(line);
    }
    // pclose waits for the command and returns a wait status, which has to be unpacked before it
    // can be compared with an exit code.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SolveTest : public testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    static fs::path Folder() {
        return fs::temp_directory_path() / ("glimrath-solve-" + std::to_string(getpid()));
    }
    // Everything but the worker count and the output path is fixed here, so two solves can differ
    // only through those.
    static CommandRun Solve(int workers) {
        return Glimrath("solve --mode 1 --stage 1 --seed 1 --sample 16 --attempts 16 --workers " +
                        std::to_string(workers) + " --output '" + Output(workers).string() + "'");
    }
    static fs::path Output(int workers) {
        return Folder() / ("workers-" + std::to_string(workers) + ".json");
    }

    // The three-worker solve runs once for the suite and the tests share its result. The folder
    // has to exist first, because the solve writes its output file there.
    static void SetUpTestSuite() {
        fs::create_directories(Folder());
        threeWorkers = new CommandRun(Solve(3));
    }
    static void TearDownTestSuite() {
        delete threeWorkers;
        fs::remove_all(Folder());
    }

    static CommandRun* threeWorkers;
};

CommandRun* SolveTest::threeWorkers = nullptr;

TEST_F(SolveTest, FindsAClearThatReplayConfirms) {
    const CommandRun& solve = *threeWorkers;
    ASSERT_EQ(solve.exitCode, 0) << solve.LineStarting("result:");
    EXPECT_EQ(solve.LineStarting("attempts: 16 ").empty(), false);
    EXPECT_EQ(solve.LineStarting("difficulty: ").empty(), false);
    std::smatch best;
    const std::string bestLine = solve.LineStarting("best: ");
    // The captured star count is used again below: a best line with stars=2 demands a replay line
    // that also says stars=2.
    ASSERT_TRUE(std::regex_search(bestLine, best, std::regex("^best: clear stars=([1-3]) with")))
        << bestLine;
    EXPECT_EQ(solve.LineStarting("replay: result: clear").empty(), false);

    // Replays the file the shared solve wrote, in a process of its own, so the clear is confirmed
    // from the file alone.
    const CommandRun replay =
        Glimrath("replay --mode 1 --stage 1 --log-level off --input '" + Output(3).string() + "'");
    EXPECT_EQ(replay.exitCode, 0);
    ASSERT_FALSE(replay.lines.empty());
    EXPECT_TRUE(std::regex_match(
        replay.lines.back(), std::regex("result: clear stars=" + best[1].str() + " frames=[0-9]+")))
        << replay.lines.back() << " after " << bestLine;
}

TEST_F(SolveTest, TheSeedAloneDecidesWhatIsFound) {
    const CommandRun oneWorker = Solve(1);
    ASSERT_EQ(oneWorker.exitCode, 0);
    // Each line is compared up to " in "; a line without that text is compared whole, since substr
    // then takes everything.
    for (const std::string prefix : {"attempts: ", "difficulty: ", "best: "}) {
        const std::string many = threeWorkers->LineStarting(prefix);
        const std::string one = oneWorker.LineStarting(prefix);
        // Timings differ; what was found does not.
        EXPECT_EQ(one.substr(0, one.find(" in ")), many.substr(0, many.find(" in "))) << prefix;
    }
    EXPECT_EQ(Contents(Output(1)), Contents(Output(3)));
}

TEST_F(SolveTest, AStageThatDoesNotLoadIsAnError) {
    // A table row whose stage is not built, in a data folder of its own, so
    // the case stands whichever stages ship.
    const devtools::ContentFixture unbuilt("SolveUnbuilt");
    // Both rows are in the table but only stage 1 gets an asset, so asking for stage 2 passes the
    // table lookup and fails at loading.
    unbuilt.Table("1,1,1,1,1,Bg_01\n1,1,2,2,2,Bg_01\n");
    unbuilt.Stage("Mode_1/Group_1/Stage_1", devtools::ShippedStage());
    const struct {
        std::string dataDir;
        const char* stage;
        const char* reason;
    } cases[] = {
        {"", "--mode 1 --stage 99", "result: error mode 1 has no stage 99"},  // past the table
        {"--data-dir '" + unbuilt.data().string() + "' ", "--mode 1 --stage 2",
         "result: error mode 1 stage 2 did not become playable"},  // no asset
    };
    // dataDir goes before the word "solve" and carries its own trailing space; when empty, the
    // option is left out.
    for (const auto& c : cases) {
        const CommandRun solve =
            Glimrath(c.dataDir + "solve " + c.stage + " --workers 1 --attempts 1");
        EXPECT_EQ(solve.exitCode, 1) << c.stage;
        ASSERT_FALSE(solve.lines.empty()) << c.stage;
        // Only the start of the last line is compared, so the command may add detail after the
        // reason.
        EXPECT_EQ(solve.lines.back().rfind(c.reason, 0), 0u) << solve.lines.back();
    }
}

}  // namespace
