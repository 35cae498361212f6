/*
 * Checks the geometry of ribbons, first from BuildStrip and SampleCurve on their own and then
 * through the line and trail components that draw ribbons. The component tests set up an object,
 * let DrawOne pass the component through a Renderer into a recording backend, and inspect the
 * vertices that arrive. Both halves rely on the same layout, two vertices for each point kept,
 * which Across uses to measure width.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/StripBuilder.h"
#include "platform/render/TrailRenderer.h"

namespace rendertest {
namespace {

using engine::StripPoint;

// A point's two edge vertices sit side by side in the buffer, at 2 × point and 2 × point + 1, so
// their distance is the ribbon's width there.
float Across(const std::vector<engine::Vertex>& v, size_t point) {
    return glm::distance(v[2 * point].position, v[2 * point + 1].position);
}

TEST(Strip, WidthsColoursAndTextureRunAlongTheLength) {
    // The third point repeats the second's position and is dropped along with its width of 9.
    // Three points remain, giving 6 vertices and two segments of two triangles each, 12 indices.
    // The length is 3, so the middle point's u is 1/3.
    const StripPoint points[] = {{{0, 0}, 2.0f, {1, 0, 0, 1}},
                                 {{1, 0}, 1.0f, {0, 1, 0, 1}},
                                 {{1, 0}, 9.0f},
                                 {{3, 0}, 0.0f, {0, 0, 1, 0}}};
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    engine::BuildStrip(points, vertices, indices);
    ASSERT_EQ(vertices.size(), 6u) << "the repeated point is dropped";
    EXPECT_EQ(indices.size(), 12u);
    EXPECT_NEAR(Across(vertices, 0), 2.0f, 1e-5);
    EXPECT_NEAR(Across(vertices, 1), 1.0f, 1e-5);
    EXPECT_NEAR(Across(vertices, 2), 0.0f, 1e-5);
    EXPECT_EQ(vertices[2].color, glm::vec4(0, 1, 0, 1));
    EXPECT_NEAR(vertices[2].uv.x, 1.0f / 3.0f, 1e-5);
    EXPECT_EQ(vertices[4].uv.x, 1.0f);
    EXPECT_EQ(vertices[0].uv.y, 0.0f);
    EXPECT_EQ(vertices[1].uv.y, 1.0f);
}

TEST(Strip, CornersKeepTheRibbonsWidthAndSharpTurnsAreCutShort) {
    const StripPoint corner[] = {{{0, 0}, 1.0f}, {{1, 0}, 1.0f}, {{1, 1}, 1.0f}};
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    engine::BuildStrip(corner, vertices, indices);
    // At a right angle the corner vertices sit on the diagonal, sqrt(2) × half the width out.
    EXPECT_NEAR(Across(vertices, 1), std::sqrt(2.0f), 1e-4);
    // The path turns back almost on itself, where an uncut corner would shoot far out. The corner
    // may be at most twice the ribbon's width across, and no coordinate may become infinite or
    // NaN.
    const StripPoint back[] = {{{0, 0}, 1.0f}, {{1, 0}, 1.0f}, {{0, 0.01f}, 1.0f}};
    vertices.clear();
    engine::BuildStrip(back, vertices, indices);
    EXPECT_LE(Across(vertices, 1), 2.0f + 1e-4);
    for (const auto& v : vertices)
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
}

// Three keys sit at 0, 0.5 and 1, so 0.25 is halfway between the values 0 and 1. Past the end the
// last key holds, and an empty curve gives 0.
TEST(Strip, CurvesSampleBetweenEvenlySpacedKeys) {
    const float keys[] = {0.0f, 1.0f, 0.0f};
    EXPECT_FLOAT_EQ(engine::SampleCurve(keys, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(engine::SampleCurve(keys, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(engine::SampleCurve(keys, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::SampleCurve({}, 0.5f), 0.0f);
}

class TrailAndLineTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    TrailAndLineTest() : backend({1080, 1920}), renderer(backend) {}
    // Forget drops earlier records, so the one draw counted is this drawable's. The reference
    // points into the backend's record, so use it before the next call.
    const engine::NullRenderBackend::Draw& DrawOne(const engine::Drawable& drawable) {
        backend.Forget();
        renderer.BeginTarget(nullptr);
        drawable.Draw(renderer);
        renderer.Flush();
        EXPECT_EQ(backend.draws().size(), 1u);
        return backend.draws().back();
    }
    // Must be declared before the renderer, which is constructed from it: members are initialised
    // in declaration order.
    engine::NullRenderBackend backend;
    engine::Renderer renderer;
};

TEST_F(TrailAndLineTest, LocalLinesFollowTheirObjectAndWidthCurvesOverrideStartAndEnd) {
    auto& object = scene().CreateObject("Line");
    object.transform().SetPosition({10, 0, 0});
    auto* line = object.AddComponent<engine::LineRenderer>();
    line->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    line->useWorldSpace = false;
    line->widthCurve = {0.2f, 1.0f, 0.2f};
    const auto& draw = DrawOne(*line);
    // The line runs along x, so its width spreads only in y and the first vertex keeps the
    // object's x of 10.
    EXPECT_NEAR(draw.vertices[0].position.x, 10.0f, 1e-5);
    EXPECT_NEAR(Across(draw.vertices, 1), 1.0f, 1e-5);
    EXPECT_NEAR(Across(draw.vertices, 2), 0.2f, 1e-5);
}

TEST_F(TrailAndLineTest, TrailsTaperFromTheObjectAndForgetOldPoints) {
    auto& object = scene().CreateObject("Fist");
    auto* trail = object.AddComponent<engine::TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = 1.0f;
    trail->endWidth = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        object.transform().SetPosition({frame * 0.5f, 0, 0});
        Frames(1);
    }
    // Points live half a second: the last 30 frames' worth, at 60 frames a second, is all 20.
    EXPECT_EQ(trail->pointCount(), 20);
    const auto& draw = DrawOne(*trail);
    EXPECT_NEAR(Across(draw.vertices, 0), 1.0f, 1e-4) << "full width at the object";
    EXPECT_LT(Across(draw.vertices, 15), Across(draw.vertices, 5));
    // Forty frames outlast the half second, about 30 frames, that a point lives, so all points
    // from the movement have expired.
    for (int frame = 0; frame < 40; ++frame) Frames(1);
    EXPECT_EQ(trail->pointCount(), 1) << "standing still leaves one point, older ones expire";
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(trail->pointCount(), 0) << "a reused object starts without its old trail";
}

}  // namespace
}  // namespace rendertest
