// The debug view over a small world: every kind of fixture and the joints
// are outlined where they are, in their own colours; a hook draws after the
// world; the pointer is marked; widths stay in reference pixels whatever
// the window's size.

#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsDebugView.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugPainter.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"

namespace physicstest {
namespace {

// The view is 540×960: half the reference size, 50 pixels a world unit.
constexpr float PIXELS_PER_UNIT = 50.0f;

glm::vec2 ToPixels(glm::vec2 world) {
    return {270.0f + world.x * PIXELS_PER_UNIT, 480.0f - world.y * PIXELS_PER_UNIT};
}

class DebugViewTest : public PhysicsTest {
protected:
    DebugViewTest() : backend({540, 960}), renderer(backend) {
        scene().CreateObject("Main Camera").AddComponent<engine::Camera>();
    }

    // The vertices of lines drawn in `color` (the view's colours are
    // distinct; the legend's text in them is textured).
    std::vector<glm::vec2> DrawnIn(const glm::vec4& color) const {
        std::vector<glm::vec2> found;
        for (const auto& draw : backend.draws()) {
            if (draw.texture) continue;
            for (const engine::Vertex& v : draw.vertices) {
                if (glm::distance(v.color, color) < 1e-4f) found.push_back(v.position);
            }
        }
        return found;
    }
    void Draw() {
        Steps(1);
        backend.Forget();
        renderer.DrawOverlays();
        renderer.Flush();
    }

    engine::NullRenderBackend backend;
    engine::Renderer renderer;
    engine::PhysicsDebugView view{scene(), engine.input()};
};

// The colours the view draws in, by what they show.
const glm::vec4 STATIC{0.25f, 0.95f, 0.35f, 0.9f};
const glm::vec4 DYNAMIC{0.25f, 0.65f, 1.0f, 0.95f};
const glm::vec4 TRIGGER{1.0f, 0.85f, 0.1f, 0.9f};
const glm::vec4 CHAIN{1.0f, 0.5f, 0.1f, 0.95f};
const glm::vec4 JOINT{1.0f, 0.2f, 0.25f, 1.0f};

TEST_F(DebugViewTest, EachKindOfFixtureIsOutlinedWhereItIs) {
    GameObject& wall = Object("Wall", {-3.0f, 0.0f});
    wall.AddComponent<engine::BoxCollider2D>()->size = {1.0f, 4.0f};
    Ball("Ball", Kind::Dynamic, {2.0f, 1.0f}, 0.5f);
    Ball("Zone", Kind::Static, {0.0f, -4.0f}, 1.0f, true);
    GameObject& ground = Object("Ground", {0.0f, 0.0f});
    auto* chain = ground.AddComponent<engine::ChainCollider2D>();
    chain->points = {{-4.0f, -6.0f}, {0.0f, -7.0f}, {4.0f, -6.0f}};
    Draw();

    // The wall's corners, the chain's points, the ball's and the zone's rims.
    const auto near = [](const std::vector<glm::vec2>& drawn, glm::vec2 at, float within) {
        return std::any_of(drawn.begin(), drawn.end(),
                           [&](glm::vec2 p) { return glm::distance(p, at) < within; });
    };
    const std::vector<glm::vec2> walls = DrawnIn(STATIC);
    for (glm::vec2 corner : {glm::vec2(-3.5f, 2.0f), glm::vec2(-2.5f, -2.0f)})
        EXPECT_TRUE(near(walls, ToPixels(corner), 3.0f)) << corner.x << "," << corner.y;
    const std::vector<glm::vec2> chains = DrawnIn(CHAIN);
    for (glm::vec2 point : chain->points) EXPECT_TRUE(near(chains, ToPixels(point), 3.0f));
    const std::vector<glm::vec2> balls = DrawnIn(DYNAMIC);
    ASSERT_FALSE(balls.empty());
    for (glm::vec2 p : balls)
        EXPECT_LE(glm::distance(p, ToPixels({2.0f, 1.0f})), 0.5f * PIXELS_PER_UNIT + 3.0f);
    EXPECT_TRUE(near(balls, ToPixels({2.5f, 1.0f}), 3.0f));
    const std::vector<glm::vec2> zones = DrawnIn(TRIGGER);
    EXPECT_TRUE(near(zones, ToPixels({0.0f, -5.0f}), 3.0f));
    EXPECT_TRUE(DrawnIn(JOINT).empty());
}

TEST_F(DebugViewTest, AJointRunsFromItsBodyToItsAnchor) {
    GameObject& door = Ball("Door", Kind::Dynamic, {1.0f, 2.0f}, 0.25f);
    auto* hinge = door.AddComponent<engine::HingeJoint2D>();
    hinge->anchor = {-3.0f, 0.0f};  // hangs on the world at (-2, 2)
    Draw();
    const std::vector<glm::vec2> joint = DrawnIn(JOINT);
    ASSERT_FALSE(joint.empty());
    float left = 1e9f;
    float right = -1e9f;
    for (glm::vec2 p : joint) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        // Nothing runs to the world's own anchor body at the origin.
        EXPECT_NEAR(p.y, ToPixels({0.0f, 2.0f}).y, 0.08f * PIXELS_PER_UNIT + 2.0f);
    }
    // From the door's centre to a ring around the anchor.
    EXPECT_NEAR(right, ToPixels({1.0f, 2.0f}).x, 2.0f);
    EXPECT_NEAR(left, ToPixels({-2.08f, 2.0f}).x, 3.0f);
}

TEST_F(DebugViewTest, HooksDrawAfterTheWorldAndThePointerIsMarked) {
    Ball("Ball", Kind::Dynamic, {0.0f, 0.0f});
    const glm::vec4 hookColor{0.1f, 0.2f, 0.3f, 1.0f};
    int calls = 0;
    view.AddHook([&](engine::DebugPainter& painter, const engine::Camera& camera) {
        ++calls;
        EXPECT_TRUE(camera.isActiveAndEnabled());
        painter.Line({0.0f, 0.0f}, {1.0f, 0.0f}, hookColor);
    });
    engine.input().Push({engine::PointerEvent::Type::Down, {540.0f, 480.0f}, 0});
    Draw();
    EXPECT_EQ(calls, 1);
    const std::vector<glm::vec2> hook = DrawnIn(hookColor);
    ASSERT_EQ(hook.size(), 4u);
    // The hook's quad comes after the world's outlines.
    std::vector<glm::vec4> order;
    for (const auto& draw : backend.draws()) {
        if (draw.texture) continue;
        for (const engine::Vertex& v : draw.vertices) order.push_back(v.color);
    }
    const auto lastWorld = std::find(order.rbegin(), order.rend(), DYNAMIC);
    const auto firstHook = std::find(order.begin(), order.end(), hookColor);
    ASSERT_NE(lastWorld, order.rend());
    EXPECT_LT(order.rend() - lastWorld, firstHook - order.begin() + 1);
    const std::vector<glm::vec2> pointer = DrawnIn({1.0f, 1.0f, 1.0f, 1.0f});
    // A cross 24 reference pixels each way of (540, 480): pixel (270, 240).
    EXPECT_TRUE(std::any_of(pointer.begin(), pointer.end(), [](glm::vec2 p) {
        return glm::distance(p, glm::vec2(282.0f, 240.0f)) < 1.5f;
    }));
}

TEST(DebugPainterTest, WidthsAreReferencePixelsWhateverTheTarget) {
    for (const glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(540, 960)}) {
        engine::NullRenderBackend backend(size);
        engine::Renderer renderer(backend);
        renderer.BeginTarget(nullptr);
        renderer.SetReferenceSpace();
        const glm::mat3 screen = renderer.space();
        engine::DebugPainter painter(renderer, screen, screen);
        painter.Line({100.0f, 100.0f}, {300.0f, 100.0f}, glm::vec4(1.0f), 10.0f);
        renderer.Flush();
        ASSERT_EQ(backend.draws().size(), 1u);
        float top = 1e9f;
        float bottom = -1e9f;
        for (const engine::Vertex& v : backend.draws()[0].vertices) {
            top = std::min(top, v.position.y);
            bottom = std::max(bottom, v.position.y);
        }
        const float scale = static_cast<float>(size.x) / 1080.0f;
        EXPECT_NEAR(bottom - top, 10.0f * scale, 1e-3f) << size.x;
        EXPECT_NEAR((top + bottom) / 2, 100.0f * scale, 1e-3f) << size.x;
    }
}

}  // namespace
}  // namespace physicstest
