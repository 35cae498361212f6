/*
 * Empties the mask cells under a circle, and repeats that circle at even steps along a moving
 * drill's path. StampCircle works in cell units, row by row. DrillStamp keeps the last position
 * and the distance left to the next stamp between calls, so MoveTo calls must arrive in path
 * order.
 */
#include "platform/terrain/Stamp.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::terrain {

CellRect StampCircle(TerrainMask& mask, const CircleStamp& stamp) {
    if (stamp.radius <= 0.0f) return {};
    const glm::vec2 centre = mask.WorldToCell(stamp.centre);
    const float radius = stamp.radius * mask.CellsPerUnit();
    const float radiusSquared = radius * radius;
    const CellRect reach = CellRect{static_cast<int>(std::floor(centre.x - radius)),
                                    static_cast<int>(std::floor(centre.y - radius)),
                                    static_cast<int>(std::ceil(centre.x + radius)) + 1,
                                    static_cast<int>(std::ceil(centre.y + radius)) + 1}
                               .Intersect(mask.Bounds());
    CellRect changed;
    for (int y = reach.y0; y < reach.y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        const float halfSpan = radiusSquared - dy * dy;
        if (halfSpan < 0.0f) continue;
        // The cells of this row whose centres lie within the circle.
        const float span = std::sqrt(halfSpan);
        // A cell counts by its centre at x + 0.5. With centre.x 5 and span 2 the row runs from
        // cell 3 to cell 6, whose centres are 3.5 to 6.5.
        const int first = std::max(reach.x0, static_cast<int>(std::ceil(centre.x - span - 0.5f)));
        const int last =
            std::min(reach.x1 - 1, static_cast<int>(std::floor(centre.x + span - 0.5f)));
        int rowFirst = last + 1;
        int rowLast = first - 1;
        for (int x = first; x <= last; ++x) {
            if (!mask.IsSolid(x, y)) continue;
            mask.SetCell(x, y, CellFill::Empty);
            rowFirst = std::min(rowFirst, x);
            rowLast = std::max(rowLast, x);
        }
        if (rowFirst <= rowLast) changed = changed.Union({rowFirst, y, rowLast + 1, y + 1});
    }
    return changed;
}

// With radius 2, a spacing of 0 or 5 becomes 1, while 0.3 stays. A radius of 0 or less gives
// spacing 0, for which MoveTo returns at once; its loop would not advance.
DrillStamp::DrillStamp(float radius, float spacing)
    : m_radius(std::max(radius, 0.0f)),
      m_spacing(spacing > 0.0f ? std::min(spacing, m_radius * 0.5f) : m_radius * 0.5f) {}

CellRect DrillStamp::MoveTo(TerrainMask& mask, glm::vec2 position) {
    if (m_spacing <= 0.0f) return {};
    if (!m_last) {
        m_last = position;
        m_untilNext = m_spacing;
        return StampCircle(mask, {position, m_radius});
    }
    const glm::vec2 from = *m_last;
    const float length = glm::distance(from, position);
    m_last = position;
    CellRect changed;
    // With spacing 1 and 1 left to go, a move of 2.5 stamps at 1 and 2 and leaves 0.5. The loop
    // ends with travelled above length, so the remainder is positive and a move of length 0 does
    // not reach the division.
    float travelled = m_untilNext;
    for (; travelled <= length; travelled += m_spacing) {
        changed = changed.Union(
            StampCircle(mask, {from + (position - from) * (travelled / length), m_radius}));
    }
    m_untilNext = travelled - length;
    return changed;
}

}  // namespace engine::terrain
