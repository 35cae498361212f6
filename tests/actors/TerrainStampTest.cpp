// The fist cuts carvable ground: a crater where it hits, a trench along its
// path while it is a drill, and nothing otherwise. The ground is a solid
// block from (-2, 0) to (2, 3); the fists fly up into it.

#include <algorithm>
#include <vector>

#include "ActorFixture.h"
#include "actors/Punch.h"
#include "platform/render/PngFile.h"
#include "platform/terrain/TerrainMask.h"
#include "platform/terrain/components/DestructibleSprite.h"
#include "presentation/Effect.h"
#include "stage/MissileMovement.h"

namespace actorstest {
namespace {

class TerrainStampTest : public ActorTest {
protected:
    TerrainStampTest() {
        constexpr int PIXELS_PER_UNIT = 64;
        const int width = 4 * PIXELS_PER_UNIT;
        const int height = 3 * PIXELS_PER_UNIT;
        const std::vector<std::uint8_t> solid(static_cast<size_t>(width) * height * 4, 255);
        EXPECT_TRUE(
            engine::SavePng(data.path() / "Image" / "Test" / "Ground.png", width, height, solid));
        ground = Spawn({{"name", "Ground"},
                        {"tag", "Ground"},
                        {"components",
                         {{{"type", "DestructibleSprite"},
                           {"picture", "Image/Test/Ground"},
                           {"pixelsPerUnit", PIXELS_PER_UNIT},
                           {"cellsPerUnit", 32},
                           {"pivot", {0.5, 0}}}}}})
                     .GetComponent<engine::DestructibleSprite>();
    }

    int SolidCells() const {
        const engine::terrain::TerrainMask& mask = ground->terrain()->Mask();
        return mask.SolidCount(mask.Bounds());
    }

    engine::DestructibleSprite* ground = nullptr;
};

TEST_F(TerrainStampTest, AnImpactCutsACraterAtTheBlastAndAPlainFistNoTrench) {
    ASSERT_NE(ground->terrain(), nullptr);
    const int before = SolidCells();
    // Through the ground in its grace time, it hits where the grace ends (y 0.72).
    engine::GameObject& fist = Fist({0.0f, 0.0f}, 6.0f);
    Seconds(0.6);
    ASSERT_TRUE(PunchOf(fist).IsCollision());
    const Effect* blast = scene().FindObjectOfType<Effect>();
    ASSERT_NE(blast, nullptr);
    const glm::vec2 centre(blast->transform().position());
    EXPECT_FALSE(ground->IsSolid(centre));
    EXPECT_FALSE(ground->IsSolid(centre + glm::vec2(0.4f, 0.0f)));
    EXPECT_TRUE(ground->IsSolid(centre + glm::vec2(0.7f, 0.0f))) << "the crater's radius is 0.5";
    EXPECT_NEAR(centre.y, 0.72f, 0.11f);
    EXPECT_TRUE(ground->IsSolid({0.0f, 0.1f})) << "no trench along the way";
    // One crater and nothing else: about π × 0.5² of the 32 × 32 cells a unit.
    const float cut = static_cast<float>(before - SolidCells()) / (32.0f * 32.0f);
    EXPECT_NEAR(cut, 3.14159f * 0.25f, 0.1f);
}

TEST_F(TerrainStampTest, ADrillCutsATrenchAlongItsPath) {
    ASSERT_NE(ground->terrain(), nullptr);
    engine::GameObject& fist = Fist({0.0f, 0.5f}, 6.0f);
    PunchOf(fist).SetDrillPunch();
    Seconds(0.3);
    const float top = fist.transform().position().y;
    ASSERT_GT(top, 2.0f);
    for (float y = 0.6f; y < top - 0.3f; y += 0.25f) EXPECT_FALSE(ground->IsSolid({0.0f, y})) << y;
    EXPECT_TRUE(ground->IsSolid({0.5f, 1.0f})) << "the trench is as wide as the stamp (radius 0.2)";
    EXPECT_TRUE(ground->IsSolid({0.0f, 0.2f})) << "nothing behind the start";
}

// The launched fist as shipped: fast, wide, and colliding solidly with the
// ground's outline once its grace time is over. Flying up from below the
// block, it meets the block's bottom edge at different moments of its
// grace; wherever it is when the grace ends, it may go no further.
TEST_F(TerrainStampTest, AFistThatEndsItsGraceInOrOnTheGroundHitsThere) {
    ASSERT_NE(ground->terrain(), nullptr);
    constexpr float SPEED = 14.0f;
    constexpr float RADIUS = 0.55f;
    constexpr float GRACE_TRAVEL = SPEED * 0.12f;
    struct Case {
        const char* where;
        float startY;
        float hitYMin, hitYMax;
    };
    const Case cases[] = {
        {"deep inside the outline", -0.8f, -0.8f + GRACE_TRAVEL - 0.25f,
         -0.8f + GRACE_TRAVEL + 0.25f},
        {"across the outline's edge", -1.5f, -1.5f + GRACE_TRAVEL - 0.25f,
         -1.5f + GRACE_TRAVEL + 0.25f},
        {"below the ground, meeting it later", -3.0f, -RADIUS - 0.1f, 0.25f},
    };
    for (const Case& c : cases) {
        json document = FistDocument(SPEED);
        document["transform"] = {{"position", {0.0f, c.startY}}};
        document["components"][0]["useFullKinematicContacts"] = true;
        document["components"][1]["radius"] = RADIUS;
        engine::GameObject& fist = Spawn(document);
        Seconds(0.5);
        ASSERT_TRUE(PunchOf(fist).IsCollision()) << c.where;
        ASSERT_EQ(CountShown(EffectType::PunchExplosion), 1) << c.where;
        const glm::vec2 blast(scene().FindObjectOfType<Effect>()->transform().position());
        EXPECT_GE(blast.y, c.hitYMin) << c.where;
        EXPECT_LE(blast.y, c.hitYMax) << c.where;
        EXPECT_FALSE(ground->IsSolid({0.0f, std::max(blast.y, 0.05f)}))
            << c.where << ": a crater at the blast";
        EXPECT_TRUE(ground->IsSolid({0.0f, 2.5f})) << c.where << ": the fist went no further";
        EXPECT_TRUE(fist.GetComponent<MissileMovement>()->IsBack()) << c.where;
        scene().DestroyImmediate(fist);
        for (Effect* effect : scene().FindObjectsOfType<Effect>())
            scene().DestroyImmediate(effect->gameObject());
    }
}

}  // namespace
}  // namespace actorstest
