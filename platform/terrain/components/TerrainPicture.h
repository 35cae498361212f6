#pragma once
// Pictures going into and out of a terrain: a texture's pixels made ready
// for its mask, and the cut faces painted where the ground was cut.

#include <cmath>
#include <cstdint>
#include <glm/vec4.hpp>

#include "platform/base/Expected.h"
#include "platform/render/Texture.h"
#include "platform/terrain/CellRect.h"
#include "platform/terrain/RgbaImage.h"

namespace engine {

// A terrain cell covers a whole number of picture pixels, so the mask's
// resolution is the one nearest `cellsPerUnit` at which it does:
// pixelsPerUnit / scale. This is the scale.
int TerrainPictureScale(float pixelsPerUnit, float cellsPerUnit);

// The texture's pixels at `scale` pixels a cell. A picture that is not a
// whole number of cells is padded with clear pixels on the right and at the
// top, which keeps every pixel where it was relative to the bottom-left corner.
Expected<terrain::RgbaImage> PrepareTerrainPicture(const Texture& texture, int scale);

// How a cut face looks: the colour blended over the pixels of solid cells
// within `reach` cells of a cut cell (one that was solid and is not now).
struct CutFaceStyle {
    glm::vec4 color{0.0f};
    int reach = 0;

    bool Visible() const { return color.a > 0.0f && reach > 0; }
};

// Paints the cut faces of the cells in `cells`, which `image` holds at
// `scale` pixels a cell (its top row of pixels is cell row cells.y1 - 1).
// `solid(x, y)` and `cut(x, y)` tell a cell's state, for any cell near the
// rectangle too.
template <class Solid, class Cut>
void PaintCutFaces(terrain::RgbaImage& image, const terrain::CellRect& cells, int scale,
                   const CutFaceStyle& style, Solid&& solid, Cut&& cut) {
    if (!style.Visible()) return;
    const int reach = style.reach;
    auto nearCut = [&](int x, int y) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (dx * dx + dy * dy <= reach * reach && cut(x + dx, y + dy)) return true;
            }
        }
        return false;
    };
    const float keep = 1.0f - style.color.a;
    for (int y = cells.y0; y < cells.y1; ++y) {
        for (int x = cells.x0; x < cells.x1; ++x) {
            if (!solid(x, y) || !nearCut(x, y)) continue;
            const int top = (cells.y1 - 1 - y) * scale;
            for (int row = top; row < top + scale; ++row) {
                std::uint8_t* p = image.Pixel((x - cells.x0) * scale, row);
                for (int i = 0; i < scale * 4; i += 4) {
                    for (int c = 0; c < 3; ++c) {
                        p[i + c] = static_cast<std::uint8_t>(
                            std::lround(static_cast<float>(p[i + c]) * keep +
                                        style.color[c] * style.color.a * 255.0f));
                    }
                }
            }
        }
    }
}

}  // namespace engine
