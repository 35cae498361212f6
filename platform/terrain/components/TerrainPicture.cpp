#include "platform/terrain/components/TerrainPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

int TerrainPictureScale(float pixelsPerUnit, float cellsPerUnit) {
    if (!(pixelsPerUnit > 0.0f) || !(cellsPerUnit > 0.0f)) return 1;
    // Bounded before the conversion: a ratio past int's range is no scale.
    const float ratio = std::min(pixelsPerUnit / cellsPerUnit, 1e6f);
    return std::max(1, static_cast<int>(std::lround(ratio)));
}

Expected<terrain::RgbaImage> PrepareTerrainPicture(const Texture& texture, int scale) {
    if (texture.isRenderTarget()) return Error{"a render target has no pixels to make ground of"};
    const int s = std::max(scale, 1);
    // A cell larger than the picture would only pad it out to an absurd size.
    if (s > std::max(texture.width(), texture.height()))
        return Error{"a terrain cell is larger than the picture"};
    const int width = (texture.width() + s - 1) / s * s;
    const int height = (texture.height() + s - 1) / s * s;
    terrain::RgbaImage image(width, height);
    const int padTop = height - texture.height();
    const auto row = static_cast<std::size_t>(texture.width()) * Texture::BYTES_PER_PIXEL;
    for (int y = 0; y < texture.height(); ++y) {
        std::memcpy(image.Pixel(0, y + padTop), texture.Pixel(0, y), row);
    }
    return image;
}

}  // namespace engine
