#pragma once
// A read-only view of a grid of cell flags, as the outline tracer and the
// flood fills read it: a cell outside the grid is empty. It is a plain view
// (no virtual call per cell) because the tracer reads four cells per square.

#include <cstdint>

namespace engine::terrain {

struct SolidGrid {
    const std::uint8_t* cells = nullptr;  // row-major, row 0 at the bottom
    int width = 0;
    int height = 0;
    std::uint8_t solidBit = 1;

    bool Solid(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               (cells[static_cast<long>(y) * width + x] & solidBit) != 0;
    }
};

}  // namespace engine::terrain
