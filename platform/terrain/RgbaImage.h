#pragma once
// A picture as 8-bit RGBA pixels, rows stored top row first (the order image
// files and texture uploads use). Terrain cells count rows from the bottom, so
// cell row y of a mask of height H covers picture rows (H - 1 - y) * scale ...

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::terrain {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    bool Valid() const {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<std::size_t>(width) * height * 4;
    }
    std::size_t Offset(int x, int row) const {
        return (static_cast<std::size_t>(row) * width + x) * 4;
    }
    std::uint8_t* Pixel(int x, int row) { return pixels.data() + Offset(x, row); }
    const std::uint8_t* Pixel(int x, int row) const { return pixels.data() + Offset(x, row); }
};

}  // namespace engine::terrain
