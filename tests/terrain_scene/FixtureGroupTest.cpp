// A fixture group tells its cut once: when a cut leaves no ground in its
// circle, or sets the ground there loose; not for cuts elsewhere.

#include <gtest/gtest.h>

#include "TerrainSceneFixture.h"
#include "platform/terrain/components/TerrainFixtureGroup.h"

namespace terrainscene {
namespace {

// The group's circle sits near the pillar's top (the sprite stands at the origin).
constexpr const char* GROUP =
    R"(, {"type": "TerrainFixtureGroup", "centre": [1.25, 2.6], "radius": 0.2})";

TEST_F(TerrainSceneTest, AFixtureGroupTellsTheCutThatTakesItsGroundOnce) {
    struct Cut {
        glm::vec2 centre;
        float radius;
    };
    struct Case {
        const char* what;
        Cut first;
        int told;
    };
    const Case cases[] = {
        {"a crater over the circle", {{1.25f, 2.6f}, 0.45f}, 1},
        {"a crater that leaves ground in the circle", {{1.25f, 2.95f}, 0.2f}, 0},
        {"a crater elsewhere", {{-1.0f, 0.5f}, 0.4f}, 0},
        // Through the pillar below the circle: the top is loose, though still there.
        {"a cut that sets the circle's ground loose", {{1.25f, 2.0f}, 0.35f}, 1},
    };
    WriteGround("", GROUP);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::DestructibleSprite* ground = LoadGround();
        ASSERT_NE(ground, nullptr);
        auto* group = ground->gameObject().GetComponent<engine::TerrainFixtureGroup>();
        ASSERT_NE(group, nullptr);
        int told = 0;
        auto connection = group->onCut.Connect([&] { ++told; });
        Frames(1);
        ground->Stamp(c.first.centre, c.first.radius);
        Frames(1);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(group->isCut(), c.told > 0);
        // Whatever is left of the pillar's top goes now; a group already told stays quiet.
        ground->Stamp({1.25f, 2.6f}, 0.6f);
        Frames(1);
        EXPECT_EQ(told, 1);
        scene().Destroy(ground->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace terrainscene
