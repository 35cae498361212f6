// Nonsense on the command line is refused with a clear message and exit
// code 2, and looking at a save that is not there makes none.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FaultRun.h"
#include "engine/TempFolder.h"

namespace faulttest {
namespace {

namespace fs = std::filesystem;

TEST(Nonsense, IsRefusedWithExitCodeTwoAndTouchesNoSave) {
    enginetest::TempFolder scratch("glimrath-nonsense");
    const fs::path missing = scratch / "no-such-save";
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--headless", "--frames", "99999999999999999999", "--save-dir", missing.string()},
         "expected a whole number of frames from 0 to 9223372036854775807"},
        {{"inspect", "save", "--save-dir", missing.string()},
         "no saved progress in " + missing.string()},
        {{"inspect", "notifications", "--save-dir", missing.string()},
         "no saved progress in " + missing.string()},
    };
    for (const Case& c : cases) {
        const GameExit run = RunGame(c.arguments, scratch.path());
        EXPECT_EQ(run.code, 2) << c.arguments[0] << " " << c.arguments[1] << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(missing)) << c.arguments[0] << " " << c.arguments[1];
    }
}

}  // namespace
}  // namespace faulttest
