// A headless session of the game binary that taps the play screen's drill
// button where the layout puts it and then punches: the stage clears with
// the drill, one drill is used from the saved count and the power-up's
// analytics event is recorded.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform_services/TestSupport.h"
#include "support/GlimrathCommand.h"

namespace {

// Frames from the stage's first playable frame: a tap on the drill button
// (the right-hand column under the skip button), then the punch of stage 1.
constexpr const char* DRILL_SESSION_INPUT = R"({"events": [
  {"frame": 2, "type": "down", "x": 978, "y": 528},
  {"frame": 4, "type": "up", "x": 978, "y": 528},
  {"frame": 20, "type": "down", "x": 540, "y": 1440},
  {"frame": 21, "type": "move", "x": 690, "y": 1440},
  {"frame": 31, "type": "up", "x": 690, "y": 1440}
]})";

// What `arguments` print, all of it; the run must succeed.
std::string DrillSessionRun(const std::string& arguments) {
    const devtools::CommandRun run = devtools::RunGlimrath(arguments + " --log-level error");
    EXPECT_EQ(run.exitCode, 0) << arguments;
    std::string text;
    for (const std::string& line : run.lines) text += line + "\n";
    return text;
}

TEST(DrillSessionTest, ATapOnTheDrillButtonArmsThePunchAndUsesADrill) {
    const platformtest::TempFolder folder;
    const std::string input = (folder.path() / "drill.json").string();
    std::ofstream(input) << DRILL_SESSION_INPUT;
    const std::string save = "--save-dir '" + (folder.path() / "save").string() + "'";

    const std::string played =
        DrillSessionRun("replay --mode 1 --stage 1 --input '" + input + "' " + save);
    EXPECT_NE(played.find("result: clear"), std::string::npos) << played;

    const auto saved =
        nlohmann::json::parse(DrillSessionRun("inspect save " + save), nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    EXPECT_EQ(saved["keys"]["DrillCount"], 1) << "the default two, one used";

    const auto used = nlohmann::json::parse(
        DrillSessionRun("inspect analytics --event 'power-up used' " + save), nullptr, false);
    ASSERT_TRUE(used.is_array());
    ASSERT_EQ(used.size(), 1U);
    EXPECT_EQ(used[0]["parameters"]["powerup_name"], "drill");
}

}  // namespace
