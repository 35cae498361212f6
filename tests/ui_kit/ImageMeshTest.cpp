/*
 * Builds meshes for filled and sliced images and checks them by their bounds, texture coordinates
 * and total area, mostly without depending on how the triangles are laid out. The nine-slice test
 * is the exception: it reads vertices by index and so fixes the order of the quads and of their
 * corners. Rectangles are a position and a size with y growing downwards, so the bottom of an
 * image has the larger y.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageMesh.h"

namespace uitest {
namespace {

using engine::FillMethod;
using engine::FillOrigin;
using engine::Image;
using engine::ImageType;
using engine::UiRect;

// Sums the triangles' areas without regard to winding. Overlapping or folded triangles add up
// instead of cancelling, so a mesh that covers a place twice shows as too large an area. An empty
// mesh gives zero.
float Area(const engine::UiMesh& mesh) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec2 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Images are components and cannot be copied, so each case fills one in place.
struct Filled {
    Filled(FillMethod method, FillOrigin origin, float amount) {
        image.type = ImageType::Filled;
        image.fillMethod = method;
        image.fillOrigin = origin;
        image.fillAmount = amount;
    }
    // Lets a temporary Filled be passed straight to BuildImageMesh. The reference is good only
    // while the Filled lives, which for a temporary is the end of the full expression.
    operator const Image&() const { return image; }  // NOLINT(google-explicit-constructor)
    Image image;
};

const UiRect RECT{{-100.0f, -50.0f}, {200.0f, 100.0f}};

TEST(ImageMeshTest, LinearFillsCoverTheShareFromTheirOrigin) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        UiRect covered;
        UiRect uv;
    };
    // A quarter of RECT is 50 of its 200 width or 25 of its 100 height. Filling from the right
    // therefore starts at x = 100 - 50 = 50, and from the bottom at y = 50 - 25 = 25, with the uv
    // starting at 0.75 in both cases.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {{-100, -50}, {50, 100}}, {{0, 0}, {0.25f, 1}}},
        {FillMethod::Horizontal,
         FillOrigin::Right,
         {{50, -50}, {50, 100}},
         {{0.75f, 0}, {0.25f, 1}}},
        {FillMethod::Vertical,
         FillOrigin::Bottom,
         {{-100, 25}, {200, 25}},
         {{0, 0.75f}, {1, 0.25f}}},
        {FillMethod::Vertical, FillOrigin::Top, {{-100, -50}, {200, 25}}, {{0, 0}, {1, 0.25f}}},
    };
    for (const Case& c : cases) {
        const engine::UiMesh mesh =
            engine::BuildImageMesh(Filled(c.method, c.origin, 0.25f), RECT, glm::vec4(1));
        EXPECT_EQ(mesh.Bounds(), c.covered)
            << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin);
        // Starts inside out, low at 1 and high at 0, so the first vertex already sets both ends.
        glm::vec2 uvLo(1.0f), uvHi(0.0f);
        for (const engine::Vertex& v : mesh.vertices) {
            uvLo = glm::min(uvLo, v.uv);
            uvHi = glm::max(uvHi, v.uv);
        }
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ((UiRect{uvLo, uvHi - uvLo}), c.uv) << "the picture is cut, not squeezed";
    }
    EXPECT_TRUE(engine::BuildImageMesh(Filled(FillMethod::Horizontal, FillOrigin::Left, 0.0f), RECT,
                                       glm::vec4(1))
                    .indices.empty());
}

TEST(ImageMeshTest, RadialFillSweepsFromItsOriginInItsDirection) {
    const UiRect square{{0, 0}, {100, 100}};
    // On a square every eighth of a turn adds an eighth of the area.
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.8f, 1.0f}) {
        const Filled image(FillMethod::Radial360, FillOrigin::Bottom, amount);
        const float area = Area(engine::BuildImageMesh(image, square, glm::vec4(1)));
        // Whole eighths end at a corner or the middle of a side, and each is a triangle of 50 * 50
        // / 2 = 1250. In between, area does not grow evenly with the angle, so 0.8, which is 6.4
        // eighths, is only held between six and seven.
        if (std::fmod(amount * 8.0f, 1.0f) == 0.0f) {
            EXPECT_NEAR(area, amount * 10000.0f, 1e-2) << amount;
        } else {
            EXPECT_GT(area, 0.75f * 10000.0f) << amount;
            EXPECT_LT(area, 0.875f * 10000.0f) << amount;
        }
    }
    // A quarter from the bottom, clockwise on screen, is the lower-left quarter.
    Filled clockwise(FillMethod::Radial360, FillOrigin::Bottom, 0.25f);
    EXPECT_TRUE(RectNear(engine::BuildImageMesh(clockwise, square, glm::vec4(1)).Bounds(),
                         {{0, 50}, {50, 50}}));
    clockwise.image.fillClockwise = false;
    EXPECT_TRUE(RectNear(engine::BuildImageMesh(clockwise, square, glm::vec4(1)).Bounds(),
                         {{50, 50}, {50, 50}}));
    const Filled fromTop(FillMethod::Radial360, FillOrigin::Top, 0.25f);
    EXPECT_TRUE(RectNear(engine::BuildImageMesh(fromTop, square, glm::vec4(1)).Bounds(),
                         {{50, 0}, {50, 50}}));
}

TEST(ImageMeshTest, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    Image image;
    image.type = ImageType::Sliced;
    // Only the picture's size matters here: a border of 10 in 40 pixels puts the inner uv edge at
    // 0.25.
    image.sprite.asset = engine::Texture::Create(40, 40, {});
    image.border = {10, 10, 10, 10};
    const engine::UiMesh mesh = engine::BuildImageMesh(image, {{0, 0}, {200, 100}}, glm::vec4(1));
    ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
    // The first quad is the top-left corner at its picture size, the fifth the middle.
    EXPECT_EQ(mesh.vertices[0].position, glm::vec2(0, 0));
    EXPECT_EQ(mesh.vertices[2].position, glm::vec2(10, 10));
    EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(0.25f, 0.25f));
    // Quads do not share vertices, so the fifth starts at index 4 * 4 = 16, and 18 is its opposite
    // corner at (200 - 10, 100 - 10).
    EXPECT_EQ(mesh.vertices[16].position, glm::vec2(10, 10));
    EXPECT_EQ(mesh.vertices[18].position, glm::vec2(190, 90));
    EXPECT_FLOAT_EQ(Area(mesh), 200.0f * 100.0f);

    // A rectangle smaller than its corners shrinks them instead of folding.
    const engine::UiMesh small = engine::BuildImageMesh(image, {{0, 0}, {10, 10}}, glm::vec4(1));
    // Two borders of 10 do not fit in 10, so each is halved to 5. The four corners then cover 4 *
    // 25 = 100 and the middle has no area; folded quads would push the sum above 100.
    EXPECT_EQ(small.vertices[2].position, glm::vec2(5, 5));
    EXPECT_FLOAT_EQ(Area(small), 100.0f);
}

}  // namespace
}  // namespace uitest
