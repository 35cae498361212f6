/*
 * Turns the solid flags at the corners of each square in the window into at most two short contour
 * segments, then links the segments head to tail into closed loops. Trace resets its tables, files
 * each segment under its start point through Add, and follows the chain from the recorded starts.
 * The linking relies on orientation: contour segments and the closing edges along the border both
 * keep the solid on their left, so at most one segment leaves a lattice point. The tables are
 * members reused by each call, so one tracer serves one Trace at a time.
 */
#include "platform/terrain/OutlineTracer.h"

#include <cassert>

namespace engine::terrain {
namespace {

// The sides of a square, by the midpoint the contour crosses.
enum Side : std::uint8_t { BOTTOM, RIGHT, TOP, LEFT };
// The corners of a square, as bits of the marching squares case.
enum Corner : std::uint8_t { BOTTOM_LEFT, BOTTOM_RIGHT, TOP_RIGHT, TOP_LEFT };

// from and to only name the two sides crossed, not a direction; SquareSegments settles the
// direction with solidCorner.
struct CaseSegment {
    Side from;
    Side to;
    Corner solidCorner;  // a solid corner on the segment's solid side, to orient it
};

struct Case {
    int count;
    CaseSegment segments[2];
};

// Saddles (cases 5 and 10) cut each solid corner off on its own: solid cells
// are 4-connected.
constexpr Case CASES[16] = {
    {0, {}},
    {1, {{LEFT, BOTTOM, BOTTOM_LEFT}}},
    {1, {{BOTTOM, RIGHT, BOTTOM_RIGHT}}},
    {1, {{LEFT, RIGHT, BOTTOM_LEFT}}},
    {1, {{RIGHT, TOP, TOP_RIGHT}}},
    {2, {{LEFT, BOTTOM, BOTTOM_LEFT}, {RIGHT, TOP, TOP_RIGHT}}},
    {1, {{BOTTOM, TOP, BOTTOM_RIGHT}}},
    {1, {{LEFT, TOP, BOTTOM_LEFT}}},
    {1, {{TOP, LEFT, TOP_LEFT}}},
    {1, {{BOTTOM, TOP, BOTTOM_LEFT}}},
    {2, {{BOTTOM, RIGHT, BOTTOM_RIGHT}, {TOP, LEFT, TOP_LEFT}}},
    {1, {{RIGHT, TOP, BOTTOM_RIGHT}}},
    {1, {{LEFT, RIGHT, TOP_LEFT}}},
    {1, {{BOTTOM, RIGHT, BOTTOM_LEFT}}},
    {1, {{LEFT, BOTTOM, BOTTOM_RIGHT}}},
    {0, {}},
};

// Doubled coordinates keep everything on whole numbers: neighbouring cell centres are 2 apart and
// the midpoint between them is 1 away from each.
struct Square {
    LatticePoint low;  // lattice position of the bottom-left corner's cell centre

    LatticePoint CornerAt(Corner corner) const {
        switch (corner) {
            case BOTTOM_LEFT:
                return low;
            case BOTTOM_RIGHT:
                return {low.x + 2, low.y};
            case TOP_RIGHT:
                return {low.x + 2, low.y + 2};
            case TOP_LEFT:
                return {low.x, low.y + 2};
        }
        return low;
    }
    LatticePoint Midpoint(Side side) const {
        switch (side) {
            case BOTTOM:
                return {low.x + 1, low.y};
            case RIGHT:
                return {low.x + 2, low.y + 1};
            case TOP:
                return {low.x + 1, low.y + 2};
            case LEFT:
                return {low.x, low.y + 1};
        }
        return low;
    }
};

}  // namespace

int OutlineTracer::SquareSegments(const SolidGrid& grid, int sx, int sy,
                                  std::array<std::array<LatticePoint, 2>, 2>& segments) {
    // The bit order follows Corner. With only the two bottom cells solid the index is 1 | 2 = 3,
    // which gives one segment between LEFT and RIGHT.
    const int index = (grid.Solid(sx, sy) ? 1 : 0) | (grid.Solid(sx + 1, sy) ? 2 : 0) |
                      (grid.Solid(sx + 1, sy + 1) ? 4 : 0) | (grid.Solid(sx, sy + 1) ? 8 : 0);
    const Square square{{2 * sx + 1, 2 * sy + 1}};
    for (int i = 0; i < CASES[index].count; ++i) {
        const CaseSegment& segment = CASES[index].segments[i];
        const LatticePoint a = square.Midpoint(segment.from);
        const LatticePoint b = square.Midpoint(segment.to);
        // A positive cross product puts the solid corner left of a-b. In square (0, 0) with only
        // the bottom-left cell solid, a is (1, 2), b is (2, 1) and the corner (1, 1) lies on the
        // right, so the segment is stored as (2, 1) to (1, 2).
        if (Cross(a, b, square.CornerAt(segment.solidCorner)) > 0) {
            segments[i] = {a, b};
        } else {
            segments[i] = {b, a};
        }
    }
    return CASES[index].count;
}

// Row-major index within the window, which must contain p. For a window from (0, 0) that is 2
// squares wide the stride is 5, and (3, 2) gets 1 * 5 + 2 = 7; Trace undoes this with % and /.
int OutlineTracer::Slot(LatticePoint p) const {
    return (p.y - m_low.y) * m_stride + (p.x - m_low.x);
}

void OutlineTracer::Add(LatticePoint from, LatticePoint to) {
    const int slot = Slot(from);
    assert(!m_hasSegment[slot] && "two outline segments leave one lattice point");
    m_hasSegment[slot] = 1;
    m_segmentEnd[slot] = to;
    m_starts.push_back(slot);
}

void OutlineTracer::Trace(const SolidGrid& grid, const CellRect& window,
                          std::vector<LatticeLoop>& loops) {
    if (window.Empty()) return;
    // Lattice points of the window: cell centres x0 .. x1 and the midpoints between.
    m_low = {2 * window.x0 + 1, 2 * window.y0 + 1};
    m_stride = 2 * window.Width() + 1;
    const std::size_t slots = static_cast<std::size_t>(m_stride) * (2 * window.Height() + 1);
    // Only m_hasSegment needs clearing: an end left from an earlier window is not read while its
    // flag is 0.
    m_segmentEnd.resize(slots);
    m_hasSegment.assign(slots, 0);
    m_starts.clear();

    std::array<std::array<LatticePoint, 2>, 2> segments;
    for (int sy = window.y0; sy < window.y1; ++sy) {
        for (int sx = window.x0; sx < window.x1; ++sx) {
            const int count = SquareSegments(grid, sx, sy, segments);
            for (int i = 0; i < count; ++i) Add(segments[i][0], segments[i][1]);
            if (sx != window.x0 && sx != window.x1 - 1 && sy != window.y0 && sy != window.y1 - 1) {
                continue;
            }
            const Square square{{2 * sx + 1, 2 * sy + 1}};
            const bool solid[4] = {grid.Solid(sx, sy), grid.Solid(sx + 1, sy),
                                   grid.Solid(sx + 1, sy + 1), grid.Solid(sx, sy + 1)};
            // Close the region along the window's edges. Each side runs with the
            // window's inside on its left; only its solid part is kept.
            auto closeSide = [&](Corner first, Corner second, Side side) {
                const bool firstSolid = solid[first];
                const bool secondSolid = solid[second];
                if (firstSolid && secondSolid) {
                    Add(square.CornerAt(first), square.CornerAt(second));
                } else if (firstSolid) {
                    // A half-solid side stops at the midpoint, where the contour crosses it, so
                    // the closing edge and the contour segment share that point and link up.
                    Add(square.CornerAt(first), square.Midpoint(side));
                } else if (secondSolid) {
                    Add(square.Midpoint(side), square.CornerAt(second));
                }
            };
            if (sx == window.x0) closeSide(TOP_LEFT, BOTTOM_LEFT, LEFT);
            if (sx == window.x1 - 1) closeSide(BOTTOM_RIGHT, TOP_RIGHT, RIGHT);
            if (sy == window.y0) closeSide(BOTTOM_LEFT, BOTTOM_RIGHT, BOTTOM);
            if (sy == window.y1 - 1) closeSide(TOP_RIGHT, TOP_LEFT, TOP);
        }
    }

    for (const int start : m_starts) {
        // A loop of n points has n entries in m_starts. The walk clears each flag it passes, so
        // the loop is emitted from its first entry and the others are skipped here.
        if (!m_hasSegment[start]) continue;
        LatticeLoop loop;
        int slot = start;
        while (m_hasSegment[slot]) {
            m_hasSegment[slot] = 0;
            loop.push_back({m_low.x + slot % m_stride, m_low.y + slot / m_stride});
            slot = Slot(m_segmentEnd[slot]);
        }
        assert(slot == start && "an outline did not close");
        loops.push_back(std::move(loop));
    }
}

}  // namespace engine::terrain
