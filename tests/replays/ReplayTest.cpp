// Every shipped stage is played by the game binary from its recorded winning
// input and must clear; played with no input at all it must not.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/GlimrathCommand.h"

namespace {

namespace fs = std::filesystem;

devtools::CommandRun Replay(int mode, int stage, const fs::path& input) {
    return devtools::RunGlimrath("replay --mode " + std::to_string(mode) + " --stage " +
                                 std::to_string(stage) + " --input " +
                                 devtools::Quoted(input.string()) + " --log-level error");
}

struct ShippedStage {
    int mode;
    int stage;
    fs::path input;
};

// The recorded inputs name the stages: tests/replays/Mode_M/Stage_P.json.
std::vector<ShippedStage> RecordedStages() {
    std::vector<ShippedStage> stages;
    const std::regex modeName("Mode_([0-9]+)");
    const std::regex stageName("Stage_([0-9]+)\\.json");
    const fs::path root = fs::path(GLIMRATH_SOURCE_DIR) / "tests" / "replays";
    for (const auto& modeDir : fs::directory_iterator(root)) {
        std::smatch mode;
        const std::string modeText = modeDir.path().filename().string();
        if (!modeDir.is_directory() || !std::regex_match(modeText, mode, modeName)) continue;
        for (const auto& file : fs::directory_iterator(modeDir.path())) {
            std::smatch stage;
            const std::string stageText = file.path().filename().string();
            if (!std::regex_match(stageText, stage, stageName)) continue;
            stages.push_back({std::stoi(mode[1]), std::stoi(stage[1]), file.path()});
        }
    }
    return stages;
}

class ReplayTest : public testing::TestWithParam<ShippedStage> {};

TEST_P(ReplayTest, TheRecordedInputClearsTheStage) {
    const ShippedStage& stage = GetParam();
    const devtools::CommandRun run = Replay(stage.mode, stage.stage, stage.input);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        std::regex_match(run.LastLine(), std::regex("result: clear stars=[1-3] frames=[0-9]+")))
        << run.LastLine();
}

TEST_P(ReplayTest, NoInputDoesNotClearTheStage) {
    const ShippedStage& stage = GetParam();
    // Named by process too: other checkouts may run the same test at once.
    const fs::path empty =
        fs::temp_directory_path() /
        ("glimrath-no-input-" + std::to_string(getpid()) + "-" + std::to_string(stage.mode) + "-" +
         std::to_string(stage.stage) + ".json");
    std::ofstream(empty) << R"({"events":[]})";
    const devtools::CommandRun run = Replay(stage.mode, stage.stage, empty);
    fs::remove(empty);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(std::regex_match(run.LastLine(), std::regex("result: (fail|none) frames=[0-9]+")))
        << run.LastLine();
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, ReplayTest, testing::ValuesIn(RecordedStages()),
                         [](const testing::TestParamInfo<ShippedStage>& info) {
                             return "Mode_" + std::to_string(info.param.mode) + "_Stage_" +
                                    std::to_string(info.param.stage);
                         });

// Every stage of the table whose asset is shipped has a recorded input.
TEST(ReplayCoverageTest, EveryShippedStageHasARecordedInput) {
    const fs::path stages = fs::path(GLIMRATH_SOURCE_DIR) / "assets" / "Prefab" / "Stage";
    const std::vector<ShippedStage> recorded = RecordedStages();
    // Stage assets are Mode_M/Group_G/Stage_N.json; shared pieces may sit beside them.
    const std::regex stagePath(".*/Mode_[0-9]+/Group_[0-9]+/Stage_[0-9]+\\.json");
    int shipped = 0;
    for (const auto& file : fs::recursive_directory_iterator(stages)) {
        if (std::regex_match(file.path().generic_string(), stagePath)) ++shipped;
    }
    EXPECT_GT(shipped, 0);
    EXPECT_EQ(static_cast<int>(recorded.size()), shipped);
}

}  // namespace
