/*
 * Awake has Paint build the whole picture in memory and gives it to the sprite beside it. Paint
 * first resamples the tile and the grass to the painted resolution, then goes column by column:
 * the outline gives the first solid row, and from there down each pixel takes tile, shade and
 * grass in that order. Pixels above the outline stay transparent.
 */
#include "demo/GroundPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/log/Log.h"
#include "platform/terrain/components/DestructibleSprite.h"

namespace engine {

namespace {

const TypeRegistration<GroundPainter> groundPainterRegistration("GroundPainter", [](auto& t) {
    t.Field("tile", &GroundPainter::tile);
    t.Field("grass", &GroundPainter::grass);
    t.Field("tilePixelsPerUnit", &GroundPainter::tilePixelsPerUnit);
    t.Field("size", &GroundPainter::size);
    t.Field("pixelsPerUnit", &GroundPainter::pixelsPerUnit);
    t.Field("outline", &GroundPainter::outline);
    t.Field("shade", &GroundPainter::shade);
    t.Field("shadeAmount", &GroundPainter::shadeAmount);
});

// A picture's colour at a point in its pixels, bilinear, wrapping in x and,
// with Wrap::Both, in y (rows outside read as clear otherwise).
enum class Wrap { X, Both };

glm::vec4 Sample(const Texture& texture, glm::vec2 point, Wrap wrap) {
    const int w = texture.width();
    const int h = texture.height();
    auto texel = [&](int x, int y) {
        // A remainder keeps its sign in C++, so x = -1 needs the added width to land on w - 1.
        x = ((x % w) + w) % w;
        if (wrap == Wrap::Both) y = ((y % h) + h) % h;
        if (y < 0 || y >= h) return glm::vec4(0.0f);
        const std::uint8_t* p = texture.Pixel(x, y);
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    // Texel centres lie at half pixels: point (0.5, 0.5) becomes (0, 0) and reads the first texel
    // unblended.
    const glm::vec2 at = point - 0.5f;
    const glm::vec2 base = glm::floor(at);
    const glm::vec2 f = at - base;
    const int x = static_cast<int>(base.x);
    const int y = static_cast<int>(base.y);
    return glm::mix(glm::mix(texel(x, y), texel(x + 1, y), f.x),
                    glm::mix(texel(x, y + 1), texel(x + 1, y + 1), f.x), f.y);
}

// A picture resampled once to the painted resolution (`scale` painted
// pixels a picture pixel), so the painting itself only looks colours up.
struct Resampled {
    int width = 0;
    int height = 0;
    std::vector<glm::vec4> colours;

    Resampled(const Texture& texture, float scale, Wrap wrap)
        : width(std::max(
              1, static_cast<int>(std::lround(static_cast<float>(texture.width()) * scale)))),
          height(std::max(
              1, static_cast<int>(std::lround(static_cast<float>(texture.height()) * scale)))) {
        colours.reserve(static_cast<std::size_t>(width) * height);
        // Taken from the rounded size, not from `scale`, so the copy spans exactly one whole
        // picture and still repeats: 512 pixels at 0.64 give 328, a step of about 1.561.
        const glm::vec2 step = texture.size() / glm::vec2(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                colours.push_back(Sample(texture, (glm::vec2(x, y) + 0.5f) * step, wrap));
        }
    }
    // Only x wraps here; the caller keeps `y` below `height`, and neither may be negative.
    const glm::vec4& At(int x, int y) const {
        return colours[static_cast<std::size_t>(y) * width + x % width];
    }
};

}  // namespace

std::shared_ptr<Texture> GroundPainter::Paint() const {
    const int width = std::max(1, static_cast<int>(std::lround(size.x * pixelsPerUnit)));
    const int height = std::max(1, static_cast<int>(std::lround(size.y * pixelsPerUnit)));
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    // With the defaults 128 / 200 = 0.64, so tiles keep their world size when the painted
    // resolution changes.
    const float scale = pixelsPerUnit / tilePixelsPerUnit;
    const std::optional<Resampled> tiles =
        tile ? std::optional<Resampled>(std::in_place, *tile.asset, scale, Wrap::Both)
             : std::nullopt;
    const std::optional<Resampled> edge =
        grass ? std::optional<Resampled>(std::in_place, *grass.asset, scale, Wrap::X)
              : std::nullopt;
    // The grass picture's band starts a fifth of the way down; its blades
    // above it would stand up out of the ground's outline.
    const int grassSkip = edge ? edge->height / 5 : 0;
    // The outline's height at `x`: the first point at or past `x` closes the segment to blend
    // along, which relies on the points being in order of x. Beyond either end the end point's
    // height holds, and an empty outline fills the full height.
    auto heightAt = [&](float x) {
        if (outline.empty()) return size.y;
        if (x <= outline.front().x) return outline.front().y;
        for (std::size_t i = 1; i < outline.size(); ++i) {
            const glm::vec2 a = outline[i - 1];
            const glm::vec2 b = outline[i];
            if (x <= b.x) return b.x > a.x ? glm::mix(a.y, b.y, (x - a.x) / (b.x - a.x)) : b.y;
        }
        return outline.back().y;
    };
    for (int x = 0; x < width; ++x) {
        // Rows count down from the top while outline heights count up from the bottom, hence the
        // subtraction.
        const float top = static_cast<float>(height) -
                          heightAt((static_cast<float>(x) + 0.5f) / pixelsPerUnit) * pixelsPerUnit;
        // The first row whose centre is not above the outline: a top of 128.0 or 128.5 gives row
        // 128, 128.6 gives 129. An outline above the picture starts at row 0.
        const int firstRow = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
        for (int row = firstRow; row < height; ++row) {
            glm::vec3 colour =
                tiles ? glm::vec3(tiles->At(x, row % tiles->height)) : glm::vec3(shade);
            // The weight follows the row in the picture, not the depth under the outline: by
            // default about 0.225 halfway down.
            colour = glm::mix(
                colour, glm::vec3(shade),
                shadeAmount * (static_cast<float>(row) + 0.5f) / static_cast<float>(height));
            // Counted from this column's first row, so the grass follows the slopes. An edge 50
            // rows high skips 10 and covers the top 40 rows of ground. Coming after the shade, it
            // isn't darkened.
            if (const int grassRow = row - firstRow + grassSkip; edge && grassRow < edge->height) {
                const glm::vec4& blade = edge->At(x, grassRow);
                colour = glm::mix(colour, glm::vec3(blade), blade.a);
            }
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(row) * width + x) * 4;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(
                    std::lround(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f));
            p[3] = 255;
        }
    }
    return Texture::Create(width, height, std::move(pixels));
}

void GroundPainter::Awake() {
    auto* ground = gameObject().GetComponent<DestructibleSprite>();
    if (!ground) {
        log::Error(gameObject().name() +
                   ": a ground painter paints for a DestructibleSprite on its object");
        return;
    }
    // Set before the picture is handed over, so the sprite already has the density it was painted
    // at.
    ground->pixelsPerUnit = pixelsPerUnit;
    ground->SetPicture({"", Paint()});
}

}  // namespace engine
