#pragma once
// A rectangle of whole pixels: x from the left, y from the top row down.

#include <algorithm>

namespace engine {

struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool operator==(const IntRect&) const = default;

    // The smallest rectangle holding both (an empty one adds nothing).
    IntRect Union(const IntRect& other) const {
        if (other.Empty()) return *this;
        if (Empty()) return other;
        const int left = std::min(x, other.x);
        const int top = std::min(y, other.y);
        return {left, top, std::max(Right(), other.Right()) - left,
                std::max(Bottom(), other.Bottom()) - top};
    }
    IntRect Intersect(const IntRect& other) const {
        const int left = std::max(x, other.x);
        const int top = std::max(y, other.y);
        const int right = std::min(Right(), other.Right());
        const int bottom = std::min(Bottom(), other.Bottom());
        if (right <= left || bottom <= top) return {};
        return {left, top, right - left, bottom - top};
    }
};

}  // namespace engine
