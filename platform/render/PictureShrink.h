#pragma once
// A picture shrunk by a whole factor, each pixel the mean of the block of
// factor x factor pixels it covers (partial blocks at the right and bottom
// edges average what they hold). Colours are weighed by their alpha, so a
// clear pixel's colour never darkens the edge of what is drawn beside it.
// SDL's software renderer draws a picture much smaller than its pixels by
// stretching it through a temporary surface on every draw; drawing a copy
// shrunk once, at about the size it is drawn, saves that work and samples
// every pixel instead of a few.

#include <cstdint>
#include <vector>

#include "platform/render/IntRect.h"

namespace engine {

struct ShrunkPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first, packed
};

// The size of a picture of `width` x `height` pixels shrunk by `factor`.
inline int ShrunkSide(int side, int factor) {
    return (side + factor - 1) / factor;
}

// The pixels of `area` (in shrunk pixels) of the picture `rgba` (`width` x
// `height` pixels, rows `pitch` bytes apart) shrunk by `factor`.
ShrunkPicture ShrinkPicture(const std::uint8_t* rgba, int width, int height, int pitch, int factor,
                            const IntRect& area);

// The shrunk pixels a change of `rect` of the full picture touches.
IntRect ShrunkRect(const IntRect& rect, int factor);

}  // namespace engine
