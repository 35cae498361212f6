// Border walls follow what the player sees: whatever the resting view and
// the banner, each border wall's inner face ends just inside the visible
// edge and its length runs the whole edge, in the physics world as well as
// on its object; walls inside the stage stay where the stage put them.

#include <string>

#include "ActorFixture.h"
#include "actors/StageWall.h"
#include "actors/WindowShape.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace actorstest {
namespace {

// The border walls as the stages lay them out: 1 unit thick, their inner
// faces on the edge of the reference view (10.8 x 19.2 around the origin).
struct PlacedWall {
    const char* border;
    glm::vec2 position;
    glm::vec2 size;
};
constexpr PlacedWall BORDER_WALLS[] = {{"Left", {-5.9f, 0.0f}, {1.0f, 21.2f}},
                                       {"Right", {5.9f, 0.0f}, {1.0f, 21.2f}},
                                       {"Bottom", {0.0f, -10.1f}, {12.8f, 1.0f}},
                                       {"Top", {0.0f, 10.1f}, {12.8f, 1.0f}}};
constexpr float PLACED_THICKNESS = 1.0f;
constexpr float REFERENCE_ASPECT = 1080.0f / 1920.0f;

class StageWallTest : public ActorTest {
protected:
    ~StageWallTest() override {
        AspectUtility::SetCamera({0.0f, 0.0f}, 9.6f, REFERENCE_ASPECT, false);
    }

    engine::GameObject& Wall(const std::string& border, glm::vec2 position, glm::vec2 size) {
        json stageWall = {{"type", "StageWall"}};
        if (!border.empty()) stageWall["border"] = border;
        return Spawn(
            {{"name", "Wall_" + border},
             {"tag", "StageWall"},
             {"transform", {{"position", {position.x, position.y}}}},
             {"components", {stageWall, {{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}}}}});
    }

    bool Walled(glm::vec2 point) {
        return !physics.OverlapPoint(point, engine::PhysicsWorld::ALL_LAYERS).empty();
    }
};

struct WallFaces {
    float left, right, bottom, top;
};

TEST_F(StageWallTest, BorderWallsStandJustInsideTheVisibleView) {
    struct Case {
        const char* what;
        glm::vec2 centre;
        float size, aspect;
        bool banner;
        WallFaces inner;
    };
    const Case cases[] = {
        {"the reference view",
         {0.0f, 0.0f},
         9.6f,
         REFERENCE_ASPECT,
         false,
         {-4.8f, 4.8f, -9.0f, 9.0f}},
        // The banner covers the bottom 150 of 1920 pixels: 1.5 units.
        {"the reference view over a banner",
         {0.0f, 0.0f},
         9.6f,
         REFERENCE_ASPECT,
         true,
         {-4.8f, 4.8f, -7.5f, 9.0f}},
        // Wider than the stages were laid out for: the walls move out.
        {"a larger view above the origin",
         {0.0f, 2.0f},
         12.0f,
         REFERENCE_ASPECT,
         false,
         {-6.15f, 6.15f, -9.4f, 13.4f}},
        {"a larger view over a banner",
         {0.0f, 2.0f},
         12.0f,
         REFERENCE_ASPECT,
         true,
         {-6.15f, 6.15f, -7.525f, 13.4f}},
        {"a landscape view off centre",
         {1.0f, 0.0f},
         5.4f,
         1.0f / REFERENCE_ASPECT,
         false,
         {-8.0f, 10.0f, -4.8f, 4.8f}},
    };
    constexpr float EPS = 1e-4f;
    // Just inside or outside a face: far less than any move.
    constexpr float PROBE = 0.05f;
    for (const Case& c : cases) {
        AspectUtility::SetCamera(c.centre, c.size, c.aspect, c.banner);
        std::vector<engine::GameObject*> walls;
        for (const PlacedWall& placed : BORDER_WALLS)
            walls.push_back(&Wall(placed.border, placed.position, placed.size));
        Steps(1);

        const float inner[] = {c.inner.left, c.inner.right, c.inner.bottom, c.inner.top};
        for (size_t i = 0; i < walls.size(); ++i) {
            const PlacedWall& placed = BORDER_WALLS[i];
            const std::string what = std::string(c.what) + ", " + placed.border;
            const int axis = i < 2 ? 0 : 1;
            const float inwards = i % 2 == 0 ? 1.0f : -1.0f;
            const auto* box = walls[i]->GetComponent<engine::BoxCollider2D>();
            const float centre = walls[i]->transform().position()[axis];
            const float half = box->size[axis] * 0.5f;
            EXPECT_NEAR(centre + inwards * half, inner[i], EPS) << what;
            // Never thinner than placed, and its outer face no nearer the
            // stage than it was: nothing gets behind a wall that moved in.
            const float placedOuter = placed.position[axis] - inwards * PLACED_THICKNESS * 0.5f;
            EXPECT_GE(2.0f * half, PLACED_THICKNESS - EPS) << what;
            EXPECT_LE((centre - inwards * half - placedOuter) * inwards, EPS) << what;
            // The physics world has the wall where its object says.
            glm::vec2 probe(placed.position);
            probe[axis] = inner[i];
            glm::vec2 step(0.0f);
            step[axis] = inwards * PROBE;
            EXPECT_FALSE(Walled(probe + step)) << what;
            EXPECT_TRUE(Walled(probe - step)) << what;
            // Behind its face the wall runs the whole edge of the view,
            // corners included.
            const int along = 1 - axis;
            const glm::vec2 viewHalf(c.size * c.aspect, c.size);
            for (const float end : {-1.0f, 1.0f}) {
                glm::vec2 corner = probe - step;
                corner[along] = c.centre[along] + end * (viewHalf[along] - PROBE);
                EXPECT_TRUE(Walled(corner)) << what << " at " << corner.x << ", " << corner.y;
            }
        }
        for (engine::GameObject* wall : walls) scene().DestroyImmediate(*wall);
    }
}

TEST_F(StageWallTest, WallsInsideTheStageStayWhereTheStagePutThem) {
    AspectUtility::SetCamera({0.0f, 0.0f}, 9.6f, REFERENCE_ASPECT, true);
    // A nook's back wall between the reference edge and where the right
    // border wall goes, and a roof near the top.
    const glm::vec2 nook(5.25f, -0.7f);
    const glm::vec2 roof(0.0f, 9.3f);
    engine::GameObject& nookBack = Wall("", nook, {0.3f, 2.6f});
    engine::GameObject& roofWall = Wall("", roof, {4.0f, 0.6f});
    Steps(1);
    EXPECT_EQ(glm::vec2(nookBack.transform().position()), nook);
    EXPECT_EQ(nookBack.GetComponent<engine::BoxCollider2D>()->size, glm::vec2(0.3f, 2.6f));
    EXPECT_EQ(glm::vec2(roofWall.transform().position()), roof);
    EXPECT_EQ(roofWall.GetComponent<engine::BoxCollider2D>()->size, glm::vec2(4.0f, 0.6f));
}

}  // namespace
}  // namespace actorstest
