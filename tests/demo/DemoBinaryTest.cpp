#include <gtest/gtest.h>

#include "KitsBinary.h"
#include "platform/scene/TypeRegistry.h"

namespace demotest {
namespace {

// The list the game's tests check the game against is the demo's own.
TEST(DemoBinary, TheDemoRegistersEachOfItsTypes) {
    for (const char* name : DEMO_TYPES)
        EXPECT_NE(engine::TypeRegistry::Get().Find(name), nullptr) << name;
}

TEST(DemoBinary, PlaysTheDemoSceneHeadless) {
    const KitsRunResult run = RunKitsHeadless(GLIMRATH_DEMO_BINARY);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "") << "a complaint at warning level or above";
}

}  // namespace
}  // namespace demotest
