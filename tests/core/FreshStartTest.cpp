// --fresh starts the game as a first launch even where a returning player's
// save is, and leaves that save as it was.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/SaveProgress.h"
#include "engine/ChildProcess.h"
#include "engine/TempFolder.h"

namespace coretest {
namespace {

namespace fs = std::filesystem;

// Standard output and error of the game binary run with `arguments`, with
// the user's data folder at `dataHome`.
std::string RunGame(const fs::path& dataHome, const std::string& arguments) {
    const std::string command = "XDG_DATA_HOME=\"" + dataHome.string() + "\" \"" + GLIMRATH_BINARY +
                                "\" " + arguments +
                                " --data-dir \"" GLIMRATH_SOURCE_DIR "/assets\" 2>&1";
    return enginetest::CommandOutput(command);
}

TEST(FreshStart, AFreshRunIsAFirstLaunchAndLeavesTheSaveAlone) {
    const enginetest::TempFolder folder("glimrath-fresh-start");
    const fs::path& home = folder.path();
    const fs::path save = home / "glimrath";
    // A player who cleared stage 1.
    RunGame(home, "replay --mode 1 --stage 1 --input \"" GLIMRATH_SOURCE_DIR
                  "/tests/replays/Mode_1/Stage_1.json\" --log-level off --save-dir \"" +
                      save.string() + "\"");
    const std::string before = RunGame(home, "inspect save --log-level off");
    ASSERT_NE(before.find("\"stars\": {\n    \"1\""), std::string::npos) << before;

    EXPECT_NE(RunGame(home, "--headless --frames 90").find("returning player"), std::string::npos);
    const std::string fresh = RunGame(home, "--headless --frames 90 --fresh");
    EXPECT_NE(fresh.find("first launch"), std::string::npos) << fresh;
    EXPECT_EQ(ProgressOf(RunGame(home, "inspect save --log-level off")), ProgressOf(before));
}

}  // namespace
}  // namespace coretest
