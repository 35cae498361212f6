// `glimrath inspect components` prints the reference the registry generates,
// whole: the guide for stage authors points at it.

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/ComponentReference.h"
#include "support/GlimrathCommand.h"

namespace devtools {
namespace {

TEST(InspectComponents, PrintsTheRegistrysReferenceAsJson) {
    const CommandRun run = RunGlimrath("inspect components");
    EXPECT_EQ(run.exitCode, 0);
    std::string text;
    for (const std::string& line : run.lines) text += line + "\n";
    const auto printed = nlohmann::ordered_json::parse(text, nullptr, false);
    ASSERT_FALSE(printed.is_discarded()) << text.substr(0, 200);
    EXPECT_EQ(printed, engine::DescribeComponentTypes());
    EXPECT_TRUE(printed.contains("Stage") && printed.contains("PlayerControl") &&
                printed.contains("Enemy"));
}

}  // namespace
}  // namespace devtools
