// What `glimrath replay` tells besides the result: an error for a stage that
// does not load or an address past the mode's table, the trace of what
// happened, and pictures taken at frames counted like the input's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/input/InputFile.h"
#include "platform/render/Texture.h"
#include "support/ContentFixture.h"
#include "support/GlimrathCommand.h"

namespace {

using devtools::CommandRun;
using devtools::ContentFixture;
using devtools::Quoted;
using devtools::RunGlimrath;
using nlohmann::json;
namespace fs = std::filesystem;

const std::string SHIPPED_INPUT =
    std::string(GLIMRATH_SOURCE_DIR) + "/tests/replays/Mode_1/Stage_1.json";

struct ReplayError {
    std::string name;
    std::string arguments;
    std::string result;  // a pattern of the last line
    // A data folder of its own: the stage table's rows and what changes stage 1.
    std::string rows;
    std::function<void(json& stage)> change;
};

// Test names print as the case's name.
void PrintTo(const ReplayError& error, std::ostream* out) {
    *out << error.name;
}

class ReplayErrorTest : public testing::TestWithParam<ReplayError> {};

TEST_P(ReplayErrorTest, EndsInAnErrorAndExitsWithOne) {
    const ReplayError& error = GetParam();
    std::string arguments = "replay " + error.arguments + " --input " + Quoted(SHIPPED_INPUT);
    std::optional<ContentFixture> fixture;
    if (!error.rows.empty()) {
        fixture.emplace("replay-" + error.name);
        fixture->Table(error.rows);
        json stage = devtools::ShippedStage();
        if (error.change) error.change(stage);
        fixture->Stage("Mode_1/Group_1/Stage_1", stage);
        arguments += " --data-dir " + Quoted(fixture->data().string());
    }
    const CommandRun run = RunGlimrath(arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(std::regex_match(run.LastLine(), std::regex(error.result))) << run.LastLine();
}

const std::vector<ReplayError> ERRORS = {
    {"PastTheTable",
     "--mode 1 --stage 99",
     "result: error mode 1 has [0-9]+ stages; there is no stage 99",
     "",
     {}},
    {"TestStagesWithoutDebugMode",
     "--mode 0 --stage 1",
     "result: error mode 0 holds the test stages, which load in debug mode only \\(add --debug\\)",
     "",
     {}},
    {"NoTestStages",
     "--mode 0 --stage 1 --debug",
     "result: error mode 0 has 0 stages; there is no stage 1",
     "",
     {}},
    {"NoStageAsset",
     "--mode 1 --stage 2",
     "result: error Prefab/Stage/Mode_1/Group_1/Stage_2\\.json: no such prefab file",
     "1,1,1,1,1,Bg_01\n1,1,2,2,2,Bg_01\n",
     {}},
    {"StageDoesNotLoad", "--mode 1 --stage 1",
     "result: error Prefab/Stage/Mode_1/Group_1/Stage_1\\.json: /components/0/missileCount: "
     "expected an integer",
     "1,1,1,1,1,Bg_01\n", [](json& stage) { stage["components"][0]["missileCount"] = "three"; }},
};

INSTANTIATE_TEST_SUITE_P(Replays, ReplayErrorTest, testing::ValuesIn(ERRORS),
                         [](const testing::TestParamInfo<ReplayError>& info) {
                             return info.param.name;
                         });

// Stage 1 of mode 1 with presses that launch nothing, one launch and one
// press refused while the fist is out.
TEST(ReplayTrace, TellsEachLaunchEachPressThatLaunchedNothingEachDeathAndTheResult) {
    const ContentFixture fixture("replay-trace");
    const json input = {{"events",
                         {{{"frame", 0}, {"type", "down"}, {"x", 540}, {"y", 700}},
                          {{"frame", 2}, {"type", "up"}, {"x", 540}, {"y", 700}},
                          {{"frame", 5}, {"type", "down"}, {"x", 540}, {"y", 1440}},
                          {{"frame", 6}, {"type", "move"}, {"x", 560}, {"y", 1440}},
                          {{"frame", 8}, {"type", "up"}, {"x", 560}, {"y", 1440}},
                          {{"frame", 10}, {"type", "down"}, {"x", 540}, {"y", 1440}},
                          {{"frame", 11}, {"type", "move"}, {"x", 690}, {"y", 1440}},
                          {{"frame", 15}, {"type", "up"}, {"x", 690}, {"y", 1440}},
                          {{"frame", 20}, {"type", "down"}, {"x", 540}, {"y", 1440}},
                          {{"frame", 21}, {"type", "move"}, {"x", 690}, {"y", 1440}},
                          {{"frame", 25}, {"type", "up"}, {"x", 690}, {"y", 1440}}}}};
    fixture.Input("Mode_1/Stage_1", input);
    const CommandRun run =
        RunGlimrath("replay --mode 1 --stage 1 --trace --input " +
                    Quoted((fixture.replays() / "Mode_1/Stage_1.json").string()));
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> expected = {
        "frame 0: the stage takes input \\(run frame [0-9]+\\)",
        "frame 0: press at \\(540, 700\\) launches nothing: the stick did not take it: outside "
        "its area \\(it rests at 540, 1440\\) or under another widget",
        "frame 8: release launches nothing: the drag never passed a third of the stick's radius",
        "frame 11: launch 1 at 270\\.0 degrees",
        "frame 21: press refused \\(270\\.0 degrees\\): the fist is still out",
        "frame [0-9]+: death: the enemy Enemy_A",
        "frame [0-9]+: result: clear stars=3",
        "result: clear stars=3 frames=[0-9]+",
    };
    ASSERT_EQ(run.lines.size(), expected.size()) << testing::PrintToString(run.lines);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(std::regex_match(run.lines[i], std::regex(expected[i]))) << run.lines[i];
    }
}

// Past the positions that open with a zoom, the loading cover is still
// lifting when the stage starts to take input: a press then is lost, and the
// trace says why.
TEST(ReplayTrace, TellsAPressLostUnderTheLiftingCover) {
    const ContentFixture fixture("replay-trace-cover");
    fixture.Input("Mode_1/Stage_4", {{"events",
                                      {{{"frame", 0}, {"type", "down"}, {"x", 540}, {"y", 1440}},
                                       {{"frame", 1}, {"type", "move"}, {"x", 690}, {"y", 1440}},
                                       {{"frame", 5}, {"type", "up"}, {"x", 690}, {"y", 1440}}}}});
    const CommandRun run =
        RunGlimrath("replay --mode 1 --stage 4 --trace --frames 300 --input " +
                    Quoted((fixture.replays() / "Mode_1/Stage_4.json").string()));
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[1],
              "frame 0: press at (540, 1440) launches nothing: the loading cover is still lifting");
    EXPECT_TRUE(std::none_of(run.lines.begin(), run.lines.end(), [](const std::string& line) {
        return line.find("launch 1") != std::string::npos;
    }));
}

// Pictures need the window: run under xvfb-run to see them.
class ReplayPictures : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // The display's system libraries keep memory until the process ends, so
    // the leak check is left to the headless runs.
    static CommandRun Replay(const fs::path& input, int frames, const std::string& arguments) {
        return RunGlimrath("replay --mode 1 --stage 1 --frames " + std::to_string(frames) +
                               " --input " + Quoted(input.string()) + " " + arguments,
                           "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0");
    }
    static std::vector<std::uint8_t> Pixels(const fs::path& file) {
        auto picture = engine::Texture::LoadFile(file);
        EXPECT_TRUE(picture) << file;
        if (!picture) return {};
        const engine::Texture& texture = *picture.value();
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < texture.height(); ++y) {
            for (int x = 0; x < texture.width(); ++x) {
                const std::uint8_t* p = texture.Pixel(x, y);
                pixels.insert(pixels.end(), p, p + 4);
            }
        }
        return pixels;
    }

    fs::path m_folder =
        fs::temp_directory_path() /
        // Named by process too: other checkouts may run the same test at once.
        ("glimrath-replay-pictures-" + std::to_string(getpid()) + "-" +
         std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
};

// Frame 0 is the first playable frame and the frame of the input's first
// press, which hides the stick's hint at once: its picture shows the press.
// One frame names the picture's file; a frame the run never reaches is an
// error.
TEST_F(ReplayPictures, CountFramesFromTheFirstPlayableFrameLikeTheInput) {
    const fs::path still = m_folder / "still.json";
    std::ofstream(still) << R"({"events":[]})";
    const fs::path untouched = m_folder / "untouched.png";
    EXPECT_EQ(
        Replay(SHIPPED_INPUT, 270,
               "--screenshot " + Quoted((m_folder / "pressed").string()) + " --screenshot-at 40,0")
            .exitCode,
        0);
    EXPECT_EQ(
        Replay(still, 240, "--screenshot " + Quoted(untouched.string()) + " --screenshot-at 0")
            .exitCode,
        0);
    const auto pressed = Pixels(m_folder / "pressed/frame_0.png");
    ASSERT_FALSE(pressed.empty());
    EXPECT_TRUE(fs::exists(m_folder / "pressed/frame_40.png"));
    const auto before = Pixels(untouched);
    ASSERT_EQ(pressed.size(), before.size());
    EXPECT_NE(pressed, before);

    const fs::path late = m_folder / "late.png";
    EXPECT_EQ(
        Replay(SHIPPED_INPUT, 100, "--screenshot " + Quoted(late.string()) + " --screenshot-at 0")
            .exitCode,
        1);
    EXPECT_FALSE(fs::exists(late));
}

// A stage played by hand is recorded as a window session is: from start-up,
// with the mark of the stage's first playable frame and the session's
// length, so replay plays the file as it stands.
TEST_F(ReplayPictures, AStagePlayedByHandIsRecordedWithItsStageMark) {
    const fs::path recording = m_folder / "played.json";
    const CommandRun played =
        RunGlimrath("replay --mode 1 --stage 1 --frames 300 --record " + Quoted(recording.string()),
                    "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0");
    EXPECT_EQ(played.exitCode, 0);
    EXPECT_EQ(played.LastLine(), "result: none frames=300");
    const auto read = engine::ReadInputFile(recording);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->frames, 300);
    ASSERT_EQ(read->marks.size(), 1u);
    EXPECT_EQ(read->marks[0].name, "Mode_1/Stage_1");
    EXPECT_GT(read->marks[0].frame, 0) << "start-up and the opening come first";
    const CommandRun replayed =
        RunGlimrath("replay --mode 1 --stage 1 --frames 300 --input " + Quoted(recording.string()));
    EXPECT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.LastLine(), "result: none frames=300");
}

}  // namespace
