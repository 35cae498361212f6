#include "platform/terrain/components/TerrainPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

int TerrainPictureScale(float pixelsPerUnit, float cellsPerUnit) {
    if (!(pixelsPerUnit > 0.0f) || !(cellsPerUnit > 0.0f)) return 1;
    return std::max(1, static_cast<int>(std::lround(pixelsPerUnit / cellsPerUnit)));
}

Expected<terrain::RgbaImage> PrepareTerrainPicture(const Texture& texture, int scale) {
    if (texture.isRenderTarget()) return Error{"a render target has no pixels to make ground of"};
    const int s = std::max(scale, 1);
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
