// The demo scene's component types register wherever their objects are
// linked. The game links none of them, so no game prefab can come to rely
// on them.

#include <gtest/gtest.h>

#include "demo/KitsBinary.h"
#include "platform/scene/TypeRegistry.h"

namespace {

TEST(NoDemoTypes, TheGamesRegistryKnowsNoneOfThem) {
    const engine::TypeRegistry& types = engine::TypeRegistry::Get();
    ASSERT_NE(types.Find("SpriteRenderer"), nullptr) << "the engine's own types are there";
    for (const char* name : demotest::DEMO_TYPES) EXPECT_EQ(types.Find(name), nullptr) << name;
}

TEST(NoDemoTypes, TheGameBinaryRefusesTheDemoScene) {
    const demotest::KitsRunResult run = demotest::RunKitsHeadless(GLIMRATH_BINARY);
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("unknown component type"), std::string::npos) << run.output;
}

}  // namespace
