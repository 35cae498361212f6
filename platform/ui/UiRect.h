#pragma once
// An axis-aligned rectangle of canvas pixels: position is its top-left
// corner, x to the right and y down, as pointer positions are given.

#include <glm/glm.hpp>

namespace engine {

struct UiRect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 min() const { return position; }
    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + size * 0.5f; }
    // A point on the rectangle given in fractions of its size ((0, 0) top left).
    glm::vec2 PointAt(glm::vec2 fraction) const { return position + size * fraction; }
    // Edges count as inside, so neighbouring widgets leave no gap between them.
    bool Contains(glm::vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x &&
               p.y <= position.y + size.y;
    }
    UiRect Intersect(const UiRect& other) const {
        const glm::vec2 lo = glm::max(min(), other.min());
        const glm::vec2 hi = glm::max(lo, glm::min(max(), other.max()));
        return {lo, hi - lo};
    }
    // The smallest rectangle holding both.
    UiRect Union(const UiRect& other) const {
        const glm::vec2 lo = glm::min(min(), other.min());
        return {lo, glm::max(max(), other.max()) - lo};
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
