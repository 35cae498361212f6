#include <gtest/gtest.h>

#include "platform/terrain/PieceBody.h"
#include "platform/terrain/Terrain.h"
#include "terrain/TerrainTestSupport.h"

namespace engine::terrain {
namespace {

using test::CELLS_PER_UNIT;

// A 6 x 4 unit picture, opaque where there is terrain: a slab of ground one
// unit deep and a pillar of 0.5 x 2 units standing on it.
RgbaImage GroundAndPillar() {
    RgbaImage picture(192, 128);
    for (int row = 0; row < 128; ++row) {
        for (int x = 0; x < 192; ++x) {
            const bool ground = row >= 96;
            const bool pillar = row >= 32 && x >= 80 && x < 96;
            std::uint8_t* p = picture.Pixel(x, row);
            p[0] = 200;
            p[3] = ground || pillar ? 255 : 0;
        }
    }
    return picture;
}

class TerrainTest : public ::testing::Test {
protected:
    TerrainTest() {
        TerrainSettings settings;
        settings.cellsPerUnit = CELLS_PER_UNIT;
        settings.origin = {-3.0f, 0.0f};
        Expected<std::unique_ptr<Terrain>> made =
            Terrain::FromPicture(physics.ground, GroundAndPillar(), settings);
        EXPECT_TRUE(made.ok());
        if (made.ok()) terrain = std::move(made).value();
    }

    test::PhysicsWorld physics;
    std::unique_ptr<Terrain> terrain;
};

// Cut the pillar through: one split, which becomes a body that falls onto
// the ground beside the stump and comes to rest on it, not through it.
TEST_F(TerrainTest, ACutPillarTopFallsAndLandsOnTheGround) {
    ASSERT_TRUE(terrain);
    const CutResult cut = terrain->Stamp({{-0.25f, 2.0f}, 0.4f});
    EXPECT_FALSE(cut.changed.Empty());
    ASSERT_EQ(cut.splits.size(), 1u);
    const SplitRegion& top = cut.splits[0];
    EXPECT_EQ(top.bounds.x0, 80);
    EXPECT_EQ(top.bounds.x1, 96);
    EXPECT_EQ(top.bounds.y1, 96);
    EXPECT_NEAR(top.area, 0.5f * (3.0f - 2.4f), 0.05f);

    terrain->Surface().ClearDirty();
    const TerrainPiece piece = terrain->Detach(top);
    EXPECT_EQ(terrain->Mask().SolidCount(top.bounds), 0);
    EXPECT_EQ(terrain->Surface().DirtyPixels(), terrain->Surface().PixelsOf(top.bounds));
    // No chain is left where the piece was.
    for (const b2Fixture* fixture = physics.ground->GetFixtureList(); fixture;
         fixture = fixture->GetNext()) {
        EXPECT_LT(fixture->GetAABB(0).lowerBound.y, 2.4f);
    }

    b2Body* body = CreatePieceBody(physics.world, piece);
    ASSERT_NE(body, nullptr);
    // Tip it over, away from the stump.
    body->SetAngularVelocity(-1.0f);
    body->SetLinearVelocity({1.0f, 0.0f});
    physics.Step(250);
    EXPECT_LT(body->GetLinearVelocity().Length(), 0.05f);
    b2AABB box = body->GetFixtureList()->GetAABB(0);
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        box.Combine(fixture->GetAABB(0));
    }
    EXPECT_GT(box.lowerBound.y, 1.0f - 0.05f);  // on the ground (top at y = 1), not in it
    EXPECT_LT(box.lowerBound.y, 1.0f + 0.05f);
}

TEST_F(TerrainTest, ADrillSetsLooseOnlyWhatItCutsOff) {
    ASSERT_TRUE(terrain);
    DrillStamp drill(0.1f);
    CellRect changed;
    std::vector<TerrainPiece> pieces;
    // Across the pillar at y = 2.5, in steps of a fiftieth of a unit; what
    // comes loose is taken away at once, as the game does.
    for (int i = 0; i <= 50; ++i) {
        const CutResult step = terrain->Drill(drill, {-0.8f + 0.02f * i, 2.5f});
        changed = changed.Union(step.changed);
        for (const SplitRegion& split : step.splits) pieces.push_back(terrain->Detach(split));
    }
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_GE(pieces[0].cells.y0, static_cast<int>(2.5f * CELLS_PER_UNIT));
    EXPECT_EQ(pieces[0].cells.y1, 96);
    EXPECT_EQ(changed.x0, 80);
    EXPECT_EQ(changed.x1, 96);
}

TEST_F(TerrainTest, PicturesThatDoNotFitAreRefused) {
    ASSERT_TRUE(terrain);
    EXPECT_TRUE(terrain->ReplacePicture(RgbaImage(384, 256)).ok());
    EXPECT_EQ(terrain->Surface().Scale(), 2);
    EXPECT_FALSE(terrain->ReplacePicture(RgbaImage(100, 50)).ok());

    test::PhysicsWorld other;
    TerrainSettings settings;
    settings.pictureScale = 3;
    EXPECT_FALSE(Terrain::FromPicture(other.ground, GroundAndPillar(), settings).ok());
}

}  // namespace
}  // namespace engine::terrain
