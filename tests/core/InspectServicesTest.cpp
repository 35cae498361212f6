// `glimrath inspect analytics` and `inspect notifications` on the save
// folder of a real headless run of the game binary.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "platform_services/TestSupport.h"

namespace {

// The exit code stays -1 when the command could not be started, and is also -1 when it did not
// exit normally.
struct Output {
    int exitCode = -1;
    std::string text;
};

// The command goes through a shell, so callers put single quotes around paths and names with
// spaces. Standard error is dropped to keep the text parseable as JSON.
Output RunGlimrath(const std::string& arguments) {
    const std::string command = std::string(GLIMRATH_BINARY) + " " + arguments + " 2>/dev/null";
    Output output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    // Appends just the bytes read, as the last block is usually short. Reading to the end before
    // pclose keeps the child from blocking on a full pipe.
    for (size_t got; (got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.text.append(buffer.data(), got);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code, so it has to be decoded first.
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// The tests share one game run of 300 frames and only read its save folder, which keeps them
// independent of their order.
class InspectServicesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        save = new platformtest::TempFolder();
        // The result is only stored here; each test asserts its exit code before it looks at the
        // save.
        played = RunGlimrath("--headless --frames 300 --log-level off --save-dir '" +
                             save->path().string() + "'");
    }
    static void TearDownTestSuite() {
        delete save;
        save = nullptr;
    }
    static nlohmann::json Inspect(const std::string& what) {
        const Output out =
            RunGlimrath("inspect " + what + " --save-dir '" + save->path().string() + "'");
        EXPECT_EQ(out.exitCode, 0) << what;
        // With exceptions off, bad JSON comes back as a discarded value, so the check below can
        // print the raw text.
        auto json = nlohmann::json::parse(out.text, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << out.text;
        return json;
    }

    // A pointer, so that the folder is made when the suite starts and not during static
    // initialization.
    static inline platformtest::TempFolder* save = nullptr;
    static inline Output played;
};

TEST_F(InspectServicesTest, AnalyticsPrintsTheRecordedEventsFilteredByServiceOrName) {
    ASSERT_EQ(played.exitCode, 0);
    const nlohmann::json all = Inspect("analytics");
    ASSERT_TRUE(all.is_array());
    ASSERT_GT(all.size(), 5u);
    EXPECT_EQ(all[0]["service"], "attribution");
    EXPECT_EQ(all[0]["event"], "start");
    EXPECT_TRUE(all[0]["frame"].is_number_integer());
    EXPECT_TRUE(all[0]["wall_time"].is_string());

    const nlohmann::json progression = Inspect("analytics --service game-analytics");
    ASSERT_EQ(progression.size(), 2u);
    EXPECT_EQ(progression[0]["event"], "initialize");
    EXPECT_EQ(progression[1]["parameters"]["progression"], "1_1");

    const nlohmann::json starts = Inspect("analytics --event 'level start'");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["service"], "publisher");
    EXPECT_EQ(starts[0]["parameters"]["mission_name"], "eliminate");

    // Both filters must hold at once: the one level start belongs to the publisher, so asking for
    // it under social gives nothing.
    EXPECT_TRUE(Inspect("analytics --service social --event 'level start'").empty());
}

TEST_F(InspectServicesTest, NotificationsPrintsTheChannelsAndTheSchedule) {
    ASSERT_EQ(played.exitCode, 0);
    const nlohmann::json schedule = Inspect("notifications");
    ASSERT_EQ(schedule["channels"].size(), 3u);
    EXPECT_EQ(schedule["channels"][0]["id"], "Channel_1");
    EXPECT_EQ(schedule["channels"][0]["importance"], 4);
    EXPECT_EQ(schedule["channels"][0]["description"], "Generic notifications");
    ASSERT_EQ(schedule["scheduled"].size(), 3u);
    EXPECT_EQ(schedule["scheduled"][0]["channel"], "Channel_1");
    EXPECT_EQ(schedule["scheduled"][0]["title"], "Your fist is ready!");
    EXPECT_TRUE(schedule["scheduled"][0]["fire_time"].is_string());
}

}  // namespace
