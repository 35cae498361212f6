/*
 * Tests turning a region of solid cells into a loose piece, and that piece into a Box2D body. The
 * shape tests treat a whole drawn mask as one region and compare the resulting polygons with the
 * outline, by area and by sample points; the builder tests cut a block out of a scene that also
 * has ground. Build removes the region's cells from the mask, and their pixels from the surface
 * when one is given, so whatever a test needs from the uncut mask must be read before that call.
 * CreatePieceBody then works from the finished piece and its settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>

#include "platform/terrain/PieceBody.h"
#include "platform/terrain/PieceBuilder.h"
#include "platform/terrain/Stamp.h"
#include "terrain/TerrainTestSupport.h"

namespace engine::terrain {
namespace {

using test::CELLS_PER_UNIT;

// The solid cells of a mask as one region.
SplitRegion WholeMask(const TerrainMask& mask) {
    // Cells are stored bottom row first with x running fastest, one byte each, relative to the
    // bounds. The bounds span the whole mask, so empty cells are listed too, as 0.
    SplitRegion region;
    region.bounds = mask.Bounds();
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) region.cells.push_back(mask.IsSolid(x, y) ? 1 : 0);
    }
    region.cellCount = mask.SolidCount(mask.Bounds());
    region.area = static_cast<float>(region.cellCount) * mask.CellArea();
    return region;
}

// Shoelace sum, positive for counter-clockwise loops and negative for clockwise ones, so adding up
// an outline's loops subtracts its holes. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and
// gives 1. Starting j at the last point closes the loop.
double Area(const std::vector<glm::vec2>& polygon) {
    double sum = 0.0;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        sum += static_cast<double>(polygon[j].x) * polygon[i].y -
               static_cast<double>(polygon[i].x) * polygon[j].y;
    }
    return sum / 2.0;
}

// Cross product of o to a and o to b: positive when b lies left of the line from o through a, zero
// when the three are in line. For (0,0), (1,0), (1,1) it is 1.
double Turn(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return static_cast<double>(a.x - o.x) * (b.y - o.y) -
           static_cast<double>(a.y - o.y) * (b.x - o.x);
}

bool StrictlyInsideConvex(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // Relies on counter-clockwise corners, where the inside is to the left of every edge. A
        // point exactly on an edge counts as outside, so one on a shared edge would belong to
        // neither polygon.
        if (Turn(polygon[i], polygon[(i + 1) % polygon.size()], p) <= 0.0) return false;
    }
    return true;
}

// Even-odd over all loops: inside the outer loops and outside their holes.
bool InsideOutline(const std::vector<std::vector<glm::vec2>>& loops, glm::vec2 p) {
    // Each edge crossed on the way from p towards larger x flips the answer. From within a ring's
    // hole the path crosses the hole's loop and the outer loop, two flips, which ends outside.
    bool inside = false;
    for (const auto& loop : loops) {
        for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            const glm::vec2 a = loop[i];
            const glm::vec2 b = loop[j];
            // An end level with p.y counts as below it, so a corner shared by two edges is not
            // crossed twice by a path running through it. Level edges fail the first test, which
            // also keeps b.y - a.y from being zero in the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// The draw member is a plain function pointer, so the lambdas in the table must not capture
// anything.
struct Shape {
    const char* name;
    void (*draw)(TerrainMask& mask);
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// a failing case would print the struct's raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

// Shapes drawn into a 48 x 48 mask.
const Shape SHAPES[] = {
    {"Rectangle",
     [](TerrainMask& m) {
         m.Fill({4, 4, 40, 20}, CellFill::Solid);
     }},
    {"LShape",
     [](TerrainMask& m) {
         m.Fill({4, 4, 40, 12}, CellFill::Solid);
         m.Fill({4, 12, 12, 40}, CellFill::Solid);
     }},
    {"Ring",
     [](TerrainMask& m) {
         m.Fill({4, 4, 40, 40}, CellFill::Solid);
         // Leaves walls 10 cells thick all round. No single convex polygon can surround the hole,
         // so the decomposition has to split the ring.
         m.Fill({14, 14, 30, 30}, CellFill::Empty);
     }},
    {"TwoHolesSideBySide",
     [](TerrainMask& m) {
         m.Fill({4, 4, 44, 30}, CellFill::Solid);
         m.Fill({8, 10, 20, 24}, CellFill::Empty);
         // The holes differ in height and leave a bridge only 4 cells wide between them, from x =
         // 20 to 24.
         m.Fill({24, 8, 40, 26}, CellFill::Empty);
     }},
    {"Comb",
     [](TerrainMask& m) {
         m.Fill({2, 2, 46, 8}, CellFill::Solid);
         // Fifteen teeth, each one cell wide with two-cell gaps. The x % 7 term makes their tops
         // uneven: the teeth at x = 2, 5 and 8 end at 32, 35 and 31.
         for (int x = 2; x < 46; x += 3) m.Fill({x, 8, x + 1, 30 + x % 7}, CellFill::Solid);
     }},
    {"DiagonalBand",
     [](TerrainMask& m) {
         // Each row holds three cells and shifts by one, so neighbouring rows share two columns
         // and the band stays connected.
         for (int i = 2; i < 44; ++i) m.Fill({i, i, i + 3, i + 1}, CellFill::Solid);
     }},
    {"Disc",
     [](TerrainMask& m) {
         // Starts full and clears each cell whose centre, hence the 0.5, is more than 21 cells
         // from the middle of the mask.
         m.Fill(m.Bounds(), CellFill::Solid);
         const CellRect outside = m.Bounds();
         for (int y = outside.y0; y < outside.y1; ++y) {
             for (int x = outside.x0; x < outside.x1; ++x) {
                 if (std::hypot(x + 0.5f - 24.0f, y + 0.5f - 24.0f) > 21.0f)
                     m.SetCell(x, y, CellFill::Empty);
             }
         }
     }},
    {"BittenAndHoled",
     [](TerrainMask& m) {
         m.Fill({2, 2, 46, 46}, CellFill::Solid);
         std::mt19937 random(99);
         std::uniform_real_distribution<float> position(0.0f, 48.0f / CELLS_PER_UNIT);
         std::uniform_real_distribution<float> radius(0.03f, 0.15f);
         for (int i = 0; i < 25; ++i)
             StampCircle(m, {{position(random), position(random)}, radius(random)});
     }},
};

class PieceShapeTest : public ::testing::TestWithParam<Shape> {
protected:
    // The mask is declared below but is initialised before this body runs, so the shape is drawn
    // into a finished, empty mask.
    PieceShapeTest() { GetParam().draw(mask); }
    TerrainMask mask{48, 48, CELLS_PER_UNIT, {1.0f, -2.0f}, CellFill::Empty};
};

// The convex polygons have 3 to 8 strictly convex corners, tile the outline
// without gaps or overlaps (each sample point is in exactly one polygon when
// it is inside the outline and in none otherwise), and their areas add up to
// the outline's, which is the cells' area within half a cell along the edge.
TEST_P(PieceShapeTest, DecomposesIntoConvexPolygonsThatTileTheOutline) {
    const SplitRegion region = WholeMask(mask);
    // Counted before Build, which empties the cells and would leave no boundary to count.
    const int boundarySides = test::BoundarySides(mask);
    PieceBuilder builder;
    const TerrainPiece piece = builder.Build(mask, nullptr, region);
    EXPECT_TRUE(piece.complete);
    ASSERT_FALSE(piece.polygons.empty());

    double polygonArea = 0.0;
    for (const auto& polygon : piece.polygons) {
        ASSERT_GE(polygon.size(), 3u);
        ASSERT_LE(polygon.size(), static_cast<std::size_t>(b2_maxPolygonVertices));
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            // Every three consecutive corners must turn left; a zero here would mean a corner
            // lying on a straight edge.
            EXPECT_GT(Turn(polygon[i], polygon[(i + 1) % polygon.size()],
                           polygon[(i + 2) % polygon.size()]),
                      0.0);
        }
        polygonArea += Area(polygon);
    }
    double outlineArea = 0.0;
    for (const auto& loop : piece.outline) outlineArea += Area(loop);
    // The polygons should cover exactly the outline, so only rounding is allowed here. Against the
    // cells the outline may stray by half a cell per side: the Rectangle has 36 x 16 = 576 cells
    // and 104 sides, so up to 52 cells' area.
    EXPECT_NEAR(polygonArea, outlineArea, 1e-6);
    EXPECT_NEAR(piece.area, outlineArea, 1e-5);
    const double cellArea = mask.CellArea();
    EXPECT_NEAR(outlineArea, region.cellCount * cellArea, 0.5 * boundarySides * cellArea);

    // Sample points at odd offsets, so none falls on a lattice line.
    int inside = 0;
    // Steps of about a quarter cell give some sixteen samples in each cell, so even the comb's
    // one-cell teeth are hit.
    for (float y = 0.0137f; y < 48.0f; y += 0.2531f) {
        for (float x = 0.0291f; x < 48.0f; x += 0.2417f) {
            // Polygons and outline are relative to the lower-left corner of the region's bounds,
            // here cell (0, 0), so the mask's origin is left out.
            const glm::vec2 p = glm::vec2(x, y) / CELLS_PER_UNIT;
            int covering = 0;
            for (const auto& polygon : piece.polygons)
                covering += StrictlyInsideConvex(polygon, p) ? 1 : 0;
            const bool expected = InsideOutline(piece.outline, p);
            ASSERT_EQ(covering, expected ? 1 : 0) << "at cell " << x << "," << y;
            inside += expected ? 1 : 0;
        }
    }
    // Without this, an empty outline and polygons that cover no sample would agree everywhere and
    // pass.
    EXPECT_GT(inside, 0);
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, PieceShapeTest, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

class PieceBuilderTest : public ::testing::Test {
protected:
    PieceBuilderTest() {
        mask.Fill({0, 0, 64, 4}, CellFill::Solid);     // ground
        mask.Fill({20, 10, 36, 18}, CellFill::Solid);  // a loose 16 x 8 block
        mask.Fill({36, 10, 40, 11}, CellFill::Solid);  // with a ledge
        // Two pixels a cell over the 64 x 32 mask. The loop below stores each pixel's column and
        // row in its colour, which later shows where a piece's pixels were taken from.
        picture = RgbaImage(128, 64);
        for (int row = 0; row < 64; ++row) {
            for (int x = 0; x < 128; ++x) {
                std::uint8_t* p = picture.Pixel(x, row);
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(row);
                p[3] = 255;
            }
        }
    }

    // Reads the mask as it is at the time of the call, so it must run before a test changes or
    // removes the block. The bounds hold 20 x 8 = 160 cells, of which 132 are solid; the 28 above
    // the ledge are listed as 0.
    SplitRegion Block() {
        SplitRegion region;
        region.bounds = {20, 10, 40, 18};
        for (int y = 10; y < 18; ++y) {
            for (int x = 20; x < 40; ++x) region.cells.push_back(mask.IsSolid(x, y) ? 1 : 0);
        }
        region.cellCount = 16 * 8 + 4;
        return region;
    }

    TerrainMask mask{64, 32, CELLS_PER_UNIT, {-1.0f, 0.5f}, CellFill::Empty};
    RgbaImage picture;
};

TEST_F(PieceBuilderTest, TakesTheCellsAndPixelsAndKeepsThePicture) {
    Expected<TerrainSurface> surface = TerrainSurface::Create(picture, mask);
    ASSERT_TRUE(surface.ok());
    surface->ClearDirty();
    PieceBuilder builder;
    const TerrainPiece piece = builder.Build(mask, &*surface, Block());

    EXPECT_EQ(mask.SolidCount({20, 10, 40, 18}), 0);
    EXPECT_EQ(mask.SolidCount({0, 0, 64, 4}), 64 * 4);
    EXPECT_EQ(surface->DirtyPixels(), surface->PixelsOf({20, 10, 40, 18}));
    // Mask row 11 fills picture rows 40-41, counted from the top, and column 50 belongs to cell
    // 25. That cell is well inside the block, so its pixel must now be transparent.
    EXPECT_EQ(surface->Picture().Pixel(50, 64 - 2 * 12)[3], 0);

    EXPECT_EQ(piece.cells, (CellRect{20, 10, 40, 18}));
    // The piece sits at the world position of its bounds' lower-left corner: -1 + 20 / 32 = -0.375
    // across and 0.5 + 10 / 32 = 0.8125 up.
    EXPECT_FLOAT_EQ(piece.position.x, -1.0f + 20.0f / CELLS_PER_UNIT);
    EXPECT_FLOAT_EQ(piece.position.y, 0.5f + 10.0f / CELLS_PER_UNIT);
    EXPECT_FLOAT_EQ(piece.pictureSize.x, 20.0f / CELLS_PER_UNIT);
    EXPECT_FLOAT_EQ(piece.pictureSize.y, 8.0f / CELLS_PER_UNIT);
    ASSERT_EQ(piece.picture.width, 40);
    ASSERT_EQ(piece.picture.height, 16);
    // Piece picture row 0 is the block's top cell row (mask row 17, picture rows 28-29).
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 40; ++x) {
            const bool inBlock = x < 32 || row >= 14;  // the ledge is the bottom cell row
            ASSERT_EQ(piece.picture.Pixel(x, row)[3], inBlock ? 255 : 0) << x << "," << row;
            if (inBlock) {
                // The block's left edge is cell 20, so pixel 40. Its top is 32 - 18 = 14 cells
                // below the mask's top, so row 28.
                EXPECT_EQ(piece.picture.Pixel(x, row)[0], 40 + x);
                EXPECT_EQ(piece.picture.Pixel(x, row)[1], 28 + row);
            }
        }
    }
}

TEST_F(PieceBuilderTest, CellsAlreadyGoneAreLeftOut) {
    SplitRegion block = Block();
    // The region was recorded first and still lists these 64 cells. Build has to check them
    // against the mask, leaving 8 x 8 + 4 = 68 cells for the polygons.
    mask.Fill({20, 10, 28, 18}, CellFill::Empty);
    PieceBuilder builder;
    const TerrainPiece piece = builder.Build(mask, nullptr, block);
    double area = 0.0;
    for (const auto& polygon : piece.polygons) area += Area(polygon);
    // What remains is 12 cells wide and 8 high with 40 boundary sides, which allows a difference
    // of 20 cells' area.
    EXPECT_NEAR(area, (8 * 8 + 4) * mask.CellArea(), 0.5 * (2 * 8 + 2 * 12) * mask.CellArea());
}

TEST_F(PieceBuilderTest, TinyPiecesGetNoPolygonsAndNoBody) {
    mask.Fill({50, 20, 51, 22}, CellFill::Solid);
    SplitRegion crumb;
    crumb.bounds = {50, 20, 51, 22};
    crumb.cells = {1, 1};
    crumb.cellCount = 2;
    PieceBuilder builder;
    const TerrainPiece piece = builder.Build(mask, nullptr, crumb);
    // The crumb is too small for polygons, yet its cells still leave the mask. CreatePieceBody
    // answers such a piece with null, so callers have to check the result.
    EXPECT_TRUE(piece.polygons.empty());
    EXPECT_FALSE(mask.IsSolid(50, 21));
    test::PhysicsWorld physics;
    EXPECT_EQ(CreatePieceBody(physics.world, piece), nullptr);
}

TEST_F(PieceBuilderTest, TheBodyHasThePiecesShapeAndPlaceAndFalls) {
    PieceBuilder builder;
    const TerrainPiece piece = builder.Build(mask, nullptr, Block());
    test::PhysicsWorld physics;
    PieceBodySettings settings;
    settings.density = 2.0f;
    settings.userData = 9;
    b2Body* body = CreatePieceBody(physics.world, piece, settings);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(body->GetPosition().x, piece.position.x);
    EXPECT_FLOAT_EQ(body->GetPosition().y, piece.position.y);

    std::size_t fixtures = 0;
    b2AABB bounds;
    // The box starts inside out, so the first corner sets both of its bounds.
    bounds.lowerBound = {1e9f, 1e9f};
    bounds.upperBound = {-1e9f, -1e9f};
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        // Box2D puts each new fixture at the head of the body's list, so the walk meets them in
        // reverse order of creation: the first fixture belongs to the last polygon.
        const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
        // Box2D keeps every corner: no polygon was degenerate.
        EXPECT_EQ(static_cast<std::size_t>(shape->m_count),
                  piece.polygons[piece.polygons.size() - 1 - fixtures].size());
        EXPECT_EQ(fixture->GetUserData().pointer, 9u);
        for (int i = 0; i < shape->m_count; ++i) {
            const b2Vec2 p = body->GetWorldPoint(shape->m_vertices[i]);
            bounds.lowerBound = b2Min(bounds.lowerBound, p);
            bounds.upperBound = b2Max(bounds.upperBound, p);
        }
        ++fixtures;
    }
    EXPECT_EQ(fixtures, piece.polygons.size());
    // Mass is density times area summed over the fixtures, so overlapping polygons would make the
    // body too heavy.
    EXPECT_NEAR(body->GetMass(), 2.0f * piece.area, 1e-4f);
    const float cell = 1.0f / CELLS_PER_UNIT;
    // One cell of slack on each side, as the outline may cut corners and need not reach the full
    // extent of the cells.
    EXPECT_NEAR(bounds.lowerBound.x, piece.position.x, cell);
    EXPECT_NEAR(bounds.lowerBound.y, piece.position.y, cell);
    EXPECT_NEAR(bounds.upperBound.x, piece.position.x + 20 * cell, cell);
    EXPECT_NEAR(bounds.upperBound.y, piece.position.y + 8 * cell, cell);

    const float startY = body->GetPosition().y;
    // At gravity 10, half of 10 x 0.5 x 0.5 is 1.25. The mask's ground has no collider in this
    // world, so it cannot stop the fall.
    physics.Step(25);  // half a second of free fall: 1.25 units
    EXPECT_NEAR(body->GetPosition().y, startY - 1.25f, 0.05f);
}

}  // namespace
}  // namespace engine::terrain
