// The stage's liquid: the blob drawn over its balls and when it is redrawn,
// and the water that drowns (the character's drowning is with its other deaths).

#include <algorithm>
#include <vector>

#include "ActorFixture.h"
#include "actors/Enemy.h"
#include "actors/MetaballRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace actorstest {
namespace {

class LiquidScene : public ActorTest {
protected:
    // A liquid renderer at `at` whose balls sit at `balls` in a child
    // "Drops" placed at `drops`, as a stage lays its liquid out.
    MetaballRenderer& Liquid(const std::vector<glm::vec2>& balls, glm::vec2 at = {0.0f, 0.0f},
                             glm::vec2 drops = {0.0f, 0.0f}) {
        json children = json::array();
        for (const glm::vec2& b : balls) {
            children.push_back({{"name", "Drop"},
                                {"tag", "Metaball_liquid"},
                                {"transform", {{"position", {b.x, b.y}}}},
                                {"components",
                                 {{{"type", "SpriteRenderer"}, {"sprite", "Image/Test/Face"}},
                                  {{"type", "RigidBody2D"}, {"gravityScale", 0}},
                                  {{"type", "CircleCollider2D"}, {"radius", 0.15}}}}});
        }
        engine::GameObject& liquid = Spawn({{"name", "Liquid"},
                                            {"transform", {{"position", {at.x, at.y}}}},
                                            {"components",
                                             {{{"type", "MeshRenderer"}},
                                              {{"type", "MetaballRenderer"},
                                               {"items", "Drops"},
                                               {"bounds", {-2, -2, 4, 4}},
                                               {"gridResolution", {40, 40}},
                                               {"radius", 0.3},
                                               {"fillColor", "#38BDF8D9"},
                                               {"rimColor", "#E0F2FED9"}}}},
                                            {"children",
                                             {{{"name", "Drops"},
                                               {"transform", {{"position", {drops.x, drops.y}}}},
                                               {"children", children}}}}});
        return *liquid.GetComponent<MetaballRenderer>();
    }
    static engine::GameObject& Drops(const MetaballRenderer& liquid) {
        return *liquid.gameObject().GetChild(0);
    }
    static void Nudge(engine::GameObject& ball, glm::vec2 by) {
        ball.transform().SetPosition(ball.transform().position() + glm::vec3(by, 0.0f));
    }
    // The middle of the mesh's vertices.
    static glm::vec2 Centre(const engine::Mesh& mesh) {
        glm::vec2 sum{0.0f};
        for (const glm::vec2& v : mesh.vertices) sum += v;
        return sum / static_cast<float>(mesh.vertices.size());
    }
};

TEST_F(LiquidScene, TheBlobIsDrawnOverTheHiddenBallsFromTheFirstFrame) {
    MetaballRenderer& liquid = Liquid({{-0.2f, 0.1f}, {0.2f, 0.1f}}, {0.5f, 0.0f}, {-1.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(liquid.NumberOfBalls(), 2);
    for (const auto& drop : Drops(liquid).children())
        EXPECT_FALSE(drop->GetComponent<engine::SpriteRenderer>()->enabled());
    const auto* meshRenderer = liquid.gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_EQ(meshRenderer->mesh.get(), &liquid.Mesh());
    ASSERT_FALSE(liquid.Mesh().vertices.empty());
    // The mesh is in the renderer's own space, where the balls are: centred
    // one unit left of the renderer, whose own place does not count.
    const glm::vec2 centre = Centre(liquid.Mesh());
    EXPECT_NEAR(centre.x, -1.0f, 0.05f);
    EXPECT_NEAR(centre.y, 0.1f, 0.05f);
    for (const glm::vec2& v : liquid.Mesh().vertices) {
        EXPECT_LE(glm::length(v - glm::vec2(-1.0f, 0.1f)), 0.2f + 0.3f + 0.1f);
    }
}

TEST_F(LiquidScene, TheMeshIsRebuiltOnlyWhenABallHasStrayedFromIt) {
    MetaballRenderer& liquid = Liquid({{0.0f, 0.0f}, {0.4f, 0.0f}});
    Frames(1);
    const std::vector<glm::vec2> first = liquid.Mesh().vertices;
    Frames(5);
    EXPECT_EQ(liquid.Mesh().vertices, first) << "at rest";

    engine::GameObject& ball = *Drops(liquid).GetChild(1);
    Nudge(ball, {0.06f, 0.0f});
    Frames(1);
    EXPECT_EQ(liquid.Mesh().vertices, first) << "0.06 from the picture";
    // Creeping on: 0.12 from where the mesh shows it, though only 0.06 since the last frame.
    Nudge(ball, {0.06f, 0.0f});
    Frames(1);
    const std::vector<glm::vec2> second = liquid.Mesh().vertices;
    EXPECT_NE(second, first);
    EXPECT_GT(Centre(liquid.Mesh()).x, Centre(engine::Mesh{first, {}, {}, {}}).x);

    // One ball moving redraws the whole liquid, the still one too.
    Nudge(ball, {0.5f, 0.0f});
    Frames(1);
    const float leftmost =
        std::min_element(liquid.Mesh().vertices.begin(), liquid.Mesh().vertices.end(),
                         [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; })
            ->x;
    EXPECT_NEAR(leftmost, -0.3f, 0.1f) << "the still ball keeps its place in the new mesh";

    scene().Destroy(ball);
    Frames(2);
    EXPECT_EQ(liquid.NumberOfBalls(), 1);
    EXPECT_NEAR(Centre(liquid.Mesh()).x, 0.0f, 0.05f) << "a removed ball leaves the picture";
}

TEST_F(LiquidScene, WaterDrownsAnEnemyOnce) {
    Enemy& enemy = SpawnEnemy({0.0f, 3.0f});
    Spawn({{"name", "Water"},
           {"transform", {{"position", {4.0f, 0.0f}}}},
           {"components",
            {{{"type", "Water"}},
             {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {12, 1}}}}}});
    Frames(2);
    EXPECT_FALSE(enemy.isDie) << "not in the water yet";
    enemy.gameObject().transform().SetPosition({0.0f, -0.2f, 0.0f});
    Seconds(0.2);
    EXPECT_TRUE(enemy.isDie) << "drowned, even in its first second";
    EXPECT_FALSE(enemy.init);
    EXPECT_EQ(CountShown(EffectType::DieWater), 1);
    EXPECT_EQ(CountShown(EffectType::BloodExplosion), 1);
}

}  // namespace
}  // namespace actorstest
