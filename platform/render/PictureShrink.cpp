/*
 * Averages blocks of source pixels into single pixels. ShrinkPicture walks the wanted area in
 * shrunk pixels, finds the source block under each and hands full 2x2 blocks to MeanOfFour and the
 * rest to MeanOfBlock. ShrunkRect turns a changed source rectangle into an area that ShrinkPicture
 * can redo.
 */
#include "platform/render/PictureShrink.h"

#include <algorithm>

namespace engine {

namespace {

// One shrunk pixel: the alpha-weighed mean of the block [left, right) x
// [top, bottom).
void MeanOfBlock(const std::uint8_t* rgba, int pitch, int left, int right, int top, int bottom,
                 std::uint8_t* out) {
    // One product is at most 255 x 255, so 32 bits hold the sums of a block up to 256 x 256
    // pixels.
    std::uint32_t weighed[3] = {0, 0, 0};
    std::uint32_t alpha = 0;
    for (int row = top; row < bottom; ++row) {
        const std::uint8_t* p = rgba + static_cast<std::size_t>(row) * pitch + left * 4;
        for (int column = left; column < right; ++column, p += 4) {
            for (int c = 0; c < 3; ++c) weighed[c] += std::uint32_t{p[c]} * p[3];
            alpha += p[3];
        }
    }
    // At least 1, so an empty block does not divide by zero.
    const auto count = static_cast<std::uint32_t>(std::max((bottom - top) * (right - left), 1));
    for (int c = 0; c < 3; ++c) {
        // Half the divisor is added to round to nearest. An opaque pixel of red 255 beside a clear
        // one gives 65025 / 255 = 255, full red, while the alpha below becomes 128.
        out[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>((weighed[c] + alpha / 2) / alpha);
    }
    out[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
}

// The same for a whole 2x2 block, most of a picture halved: an opaque or a
// clear block (the most common) needs no division, and gives what
// MeanOfBlock would.
void MeanOfFour(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out) {
    const std::uint32_t alpha = top[3] + top[7] + bottom[3] + bottom[7];
    // With equal alphas the weights cancel out, leaving a plain mean; adding 2 before the shift
    // rounds it.
    if (alpha == 4 * 255) {
        for (int c = 0; c < 3; ++c) {
            out[c] = static_cast<std::uint8_t>(
                (std::uint32_t{top[c]} + top[c + 4] + bottom[c] + bottom[c + 4] + 2) >> 2);
        }
        out[3] = 255;
    } else if (alpha == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
    } else {
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t weighed =
                std::uint32_t{top[c]} * top[3] + std::uint32_t{top[c + 4]} * top[7] +
                std::uint32_t{bottom[c]} * bottom[3] + std::uint32_t{bottom[c + 4]} * bottom[7];
            out[c] = static_cast<std::uint8_t>((weighed + alpha / 2) / alpha);
        }
        out[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
    }
}

}  // namespace

ShrunkPicture ShrinkPicture(const std::uint8_t* rgba, int width, int height, int pitch, int factor,
                            const IntRect& area) {
    ShrunkPicture shrunk;
    shrunk.width = std::max(area.width, 0);
    shrunk.height = std::max(area.height, 0);
    shrunk.rgba.resize(static_cast<std::size_t>(shrunk.width) * shrunk.height * 4);
    std::uint8_t* out = shrunk.rgba.data();
    for (int y = area.y; y < area.y + shrunk.height; ++y) {
        const int top = y * factor;
        // The last row may cover less: a height of 5 with factor 2 gives shrunk row 2 only source
        // row 4.
        const int bottom = std::min(top + factor, height);
        const std::uint8_t* topRow = rgba + static_cast<std::size_t>(top) * pitch;
        for (int x = area.x; x < area.x + shrunk.width; ++x, out += 4) {
            const int left = x * factor;
            const int right = std::min(left + factor, width);
            if (factor == 2 && right - left == 2 && bottom - top == 2) {
                MeanOfFour(topRow + left * 4, topRow + pitch + left * 4, out);
            } else {
                MeanOfBlock(rgba, pitch, left, right, top, bottom, out);
            }
        }
    }
    return shrunk;
}

IntRect ShrunkRect(const IntRect& rect, int factor) {
    if (rect.Empty()) return {};
    // The start rounds down and the end rounds up, so partly touched pixels count: x 3 and width 2
    // with factor 2 give x 1 and width 2.
    const int x0 = rect.x / factor;
    const int y0 = rect.y / factor;
    const int x1 = ShrunkSide(rect.x + rect.width, factor);
    const int y1 = ShrunkSide(rect.y + rect.height, factor);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
