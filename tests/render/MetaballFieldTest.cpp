// The liquid's field and its marching squares, checked against fields small
// enough to work out by hand.

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/MetaballField.h"

namespace rendertest {
namespace {

using Ball = engine::MetaballField::Ball;
using Point = engine::MetaballDefs::Point;

const glm::vec4 FILL{0.2f, 0.7f, 0.9f, 0.85f};
const glm::vec4 RIM{0.9f, 0.95f, 1.0f, 0.85f};

// Expected vertex of the mesh: where it lies and whether it is on the surface.
struct Corner {
    float x, y;
    bool rim;
};

engine::MetaballField MakeField(glm::vec2 origin, float cell, int cols, int rows,
                                engine::Mesh& mesh) {
    engine::MetaballField field;
    field.fillColor = FILL;
    field.rimColor = RIM;
    field.Build(origin, cell, cols, rows, mesh);
    return field;
}

// One square: samples at (0, 0), (1, 0), (0, 1) and (1, 1), the square
// between them spanning x and y 0..1. A ball of radius r adds r^2 / d^2.
TEST(MetaballField, OneSquareAgainstHandWorkedFields) {
    struct Case {
        const char* what;
        std::vector<Ball> balls;
        std::vector<Corner> vertices;  // in triangle order, none shared
    };
    const float R2_HALF = 0.70710678f;  // r^2 = 0.5
    const Case cases[] = {
        {"every corner at 0.4: nothing", {{{0.5f, 0.5f}, 0.4472136f}}, {}},
        {"every corner at 2: the whole square, unsmoothed",
         {{{0.5f, 0.5f}, 1.0f}},
         {{0, 1, false},
          {1, 1, false},
          {0, 0, false},
          {1, 1, false},
          {1, 0, false},
          {0, 0, false}}},
        // Left corners 2, right ones 0.4: both edges cross at (1 - 2) / (0.4 - 2) = 0.625.
        {"the left half",
         {{{0.0f, 0.5f}, R2_HALF}},
         {{0.625f, 1, true},
          {0.625f, 0, true},
          {0, 1, false},
          {0.625f, 0, true},
          {0, 1, false},
          {0, 0, false}}},
        // Top-left 8, top-right 0.32, bottom-left 0.470588: the left edge crosses
        // at 0.529412 / 7.529412 = 0.0703125 from the bottom, the top one at
        // 7 / 7.68 = 0.9114583 from the left.
        {"the top-left corner alone",
         {{{-0.25f, 1.0f}, R2_HALF}},
         {{0, 0.0703125f, true}, {0.9114583f, 1, true}, {0, 1, false}}},
        // Two balls of r^2 = 0.25 off the bottom-left and top-right corners:
        // those corners 3.2118056, the others 0.3378378; each edge crosses
        // 2.2118056 / 2.8739678 = 0.7696 of the way from its inside corner.
        {"the saddle: two separate corner triangles",
         {{{-0.2f, -0.2f}, 0.5f}, {{1.2f, 1.2f}, 0.5f}},
         {{0, 0.7696f, true},
          {0.7696f, 0, true},
          {0, 0, false},
          {1, 1, false},
          {1, 0.2304f, true},
          {0.2304f, 1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Mesh mesh;
        engine::MetaballField field = MakeField({0.0f, 0.0f}, 1.0f, 2, 2, mesh);
        field.Rebuild(c.balls, 1.0f, mesh);
        ASSERT_EQ(mesh.vertices.size(), c.vertices.size());
        ASSERT_EQ(mesh.triangles.size(), c.vertices.size());
        ASSERT_EQ(mesh.colors.size(), c.vertices.size());
        for (size_t i = 0; i < c.vertices.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(mesh.triangles[i], static_cast<int>(i));
            EXPECT_NEAR(mesh.vertices[i].x, c.vertices[i].x, 1e-4f);
            EXPECT_NEAR(mesh.vertices[i].y, c.vertices[i].y, 1e-4f);
            EXPECT_EQ(mesh.colors[i], c.vertices[i].rim ? RIM : FILL);
        }
    }
}

TEST(MetaballField, EdgeCrossingsAndCases) {
    // A top-edge point between a top-left value a and a top-right value b.
    struct Crossing {
        float a, b, x;
    };
    const Crossing crossings[] = {
        {0.5f, 1.5f, 0.0f},                        // the middle
        {0.8f, 1.8f, -0.6f},                       // a fifth of the way from the outside end
        {1.5f, 0.5f, 0.0f},  {1.2f, 3.0f, -1.0f},  // no crossing inside: clamped to the start
        {0.2f, 0.6f, 1.0f},                        // and to the end
    };
    for (const Crossing& c : crossings) {
        const Point p = engine::MetaballField::SmoothFunction(
            {0.0f, 1.0f, engine::MetaballDefs::TOP}, 0.0f, 0.0f, c.a, c.b);
        EXPECT_NEAR(p.x, c.x, 1e-6f) << c.a << " to " << c.b;
        EXPECT_EQ(p.y, 1.0f);
    }
    // Each edge reads its own two corners (bottom-left 0.5, bottom-right 1.5,
    // top-left 0.8, top-right 1.8); a corner never moves.
    using engine::MetaballDefs;
    const auto smooth = [](Point p) {
        return engine::MetaballField::SmoothFunction(p, 0.5f, 1.5f, 0.8f, 1.8f);
    };
    EXPECT_NEAR(smooth({0, -1, MetaballDefs::BOTTOM}).x, 0.0f, 1e-6f);
    EXPECT_NEAR(smooth({-1, 0, MetaballDefs::LEFT}).y, 1.0f, 1e-6f) << "0.5 to 0.8 never reaches 1";
    EXPECT_NEAR(smooth({1, 0, MetaballDefs::RIGHT}).y, -1.0f, 1e-6f) << "1.5 to 1.8 is all inside";
    const Point corner = smooth({1, -1, MetaballDefs::CORNER});
    EXPECT_EQ(corner.x, 1.0f);
    EXPECT_EQ(corner.y, -1.0f);

    struct Index {
        float bottomLeft, bottomRight, topRight, topLeft;
        int squareCase;
    };
    const Index indices[] = {{0.9f, 0.9f, 0.9f, 0.9f, 0},   {1.0f, 0.0f, 0.0f, 0.0f, 1},
                             {0.0f, 1.0f, 0.0f, 0.0f, 2},   {0.0f, 0.0f, 1.0f, 0.0f, 4},
                             {0.0f, 0.0f, 0.0f, 1.0f, 8},   {2.0f, 0.0f, 2.0f, 0.0f, 5},
                             {0.5f, 3.0f, 0.99f, 7.0f, 10}, {1.0f, 1.0f, 1.0f, 1.0f, 15}};
    for (const Index& i : indices) {
        EXPECT_EQ(engine::MetaballField::IndexFunction(i.bottomLeft, i.bottomRight, i.topRight,
                                                       i.topLeft),
                  i.squareCase);
    }
}

TEST(MetaballField, EveryCaseDrawsItsInsideCornersAndNoneOfItsOutsideOnes) {
    // Each table entry, with corner values 2 inside and 0.5 outside: every
    // vertex lies in the square, every inside corner is a vertex, no outside one is.
    using engine::MetaballDefs;
    const Point corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};  // bits 1, 2, 4, 8
    for (int squareCase = 0; squareCase < MetaballDefs::CASE_COUNT; ++squareCase) {
        SCOPED_TRACE(squareCase);
        const auto points = MetaballDefs::pointLookupTable[squareCase];
        const auto triangles = MetaballDefs::triangleLookupTable[squareCase];
        ASSERT_EQ(triangles.size() % 3, 0u);
        const float value[4] = {(squareCase & 1) ? 2.0f : 0.5f, (squareCase & 2) ? 2.0f : 0.5f,
                                (squareCase & 4) ? 2.0f : 0.5f, (squareCase & 8) ? 2.0f : 0.5f};
        for (int bit = 0; bit < 4; ++bit) {
            bool drawn = false;
            for (const int entry : triangles) {
                ASSERT_LT(entry, static_cast<int>(points.size()));
                const Point& p = points[static_cast<size_t>(entry)];
                drawn = drawn || (p.x == corners[bit].x && p.y == corners[bit].y);
            }
            EXPECT_EQ(drawn, ((squareCase >> bit) & 1) != 0) << "corner bit " << bit;
        }
        for (const Point& p : points) {
            const Point s = MetaballDefs::FULL_CASE == squareCase
                                ? p
                                : engine::MetaballField::SmoothFunction(p, value[0], value[1],
                                                                        value[3], value[2]);
            EXPECT_LE(std::abs(s.x), 1.0f);
            EXPECT_LE(std::abs(s.y), 1.0f);
        }
    }
}

TEST(MetaballField, ABallAtTheRightSideStaysOnItsOwnRow) {
    // 4 x 3 samples, cell 1; a ball by the right side reaches two columns
    // past it, which must not wrap into the next row's first columns.
    engine::Mesh mesh;
    engine::MetaballField field = MakeField({0.0f, 0.0f}, 1.0f, 4, 3, mesh);
    const Ball ball{{3.0f, 1.0f}, 1.2f};
    field.Rebuild(std::vector<Ball>{ball}, 1.0f, mesh);
    EXPECT_NEAR(field.Sample(2, 1), 1.44f, 1e-5f);
    EXPECT_NEAR(field.Sample(2, 2), 0.72f, 1e-5f);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(field.Sample(0, row), 0.0f) << row;
    }
    for (const glm::vec2& v : mesh.vertices) {
        EXPECT_GE(v.x, 1.0f) << "nothing drawn on the left";
        EXPECT_LE(v.x, 3.0f) << "nor past the outer samples";
        EXPECT_GE(v.y, 0.0f);
    }
    EXPECT_FALSE(mesh.vertices.empty());
}

TEST(MetaballField, ABallRightOnASampleStaysFinite) {
    engine::Mesh mesh;
    engine::MetaballField field = MakeField({0.0f, 0.0f}, 1.0f, 3, 3, mesh);
    field.Rebuild(std::vector<Ball>{{{1.0f, 1.0f}, 0.6f}}, 1.0f, mesh);
    EXPECT_TRUE(std::isfinite(field.Sample(1, 1)));
    ASSERT_FALSE(mesh.vertices.empty());
    for (const glm::vec2& v : mesh.vertices) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    }
}

TEST(MetaballField, RebuildsReuseTheirBuffersAndForgetOldBalls) {
    // A full grid of balls is the most a rebuild can draw.
    constexpr int SIDE = 20;
    engine::Mesh mesh;
    engine::MetaballField field = MakeField({0.0f, 0.0f}, 0.1f, SIDE, SIDE, mesh);
    std::vector<Ball> balls;
    for (int i = 0; i < SIDE; ++i) {
        for (int j = 0; j < SIDE; ++j) balls.push_back({{i * 0.1f + 0.03f, j * 0.1f}, 0.3f});
    }
    const glm::vec2* vertices = mesh.vertices.data();
    const int* triangles = mesh.triangles.data();
    field.Rebuild(balls, 1.0f, mesh);
    const size_t full = mesh.vertices.size();
    EXPECT_EQ(full, (SIDE - 1) * (SIDE - 1) * 6u) << "every square whole";
    field.Rebuild(std::vector<Ball>{{{0.5f, 0.5f}, 0.05f}}, 1.0f, mesh);
    EXPECT_LT(mesh.vertices.size(), 20u) << "the old balls' field is gone";
    EXPECT_EQ(field.Sample(SIDE - 1, SIDE - 1), 0.0f);
    field.Rebuild(balls, 1.0f, mesh);
    EXPECT_EQ(mesh.vertices.size(), full);
    EXPECT_EQ(mesh.vertices.data(), vertices) << "no new vertex buffer";
    EXPECT_EQ(mesh.triangles.data(), triangles) << "no new index buffer";
}

}  // namespace
}  // namespace rendertest
