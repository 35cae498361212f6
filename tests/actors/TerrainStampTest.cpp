// The fist cuts carvable ground: a crater where it hits, a trench along its
// path while it is a drill, and nothing otherwise. The ground is a solid
// block from (-2, 0) to (2, 3); the fist flies up through it (a kinematic
// fist meets no static ground, only what stands in it).

#include <vector>

#include "ActorFixture.h"
#include "actors/Punch.h"
#include "platform/render/PngFile.h"
#include "platform/terrain/TerrainMask.h"
#include "platform/terrain/components/DestructibleSprite.h"
#include "presentation/Effect.h"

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
    engine::GameObject& fist = Fist({0.0f, 0.5f}, 6.0f);
    Target("Enemy", {0.0f, 2.5f});
    Seconds(0.6);
    ASSERT_TRUE(PunchOf(fist).IsCollision());
    const Effect* blast = scene().FindObjectOfType<Effect>();
    ASSERT_NE(blast, nullptr);
    const glm::vec2 centre(blast->transform().position());
    EXPECT_FALSE(ground->IsSolid(centre));
    EXPECT_FALSE(ground->IsSolid(centre + glm::vec2(0.4f, 0.0f)));
    EXPECT_TRUE(ground->IsSolid(centre + glm::vec2(0.7f, 0.0f))) << "the crater's radius is 0.5";
    EXPECT_TRUE(ground->IsSolid({0.0f, 0.8f})) << "no trench along the way";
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

}  // namespace
}  // namespace actorstest
