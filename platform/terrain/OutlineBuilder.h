#pragma once
// Turns the solid cells seen through a window into the loops the collider and
// the piece builder use: traced with marching squares, simplified, checked.
//
// Loops are wound with the solid on their left (counter-clockwise around
// solid, clockwise around holes); Box2D's one-sided chains collide on the
// right of each edge, so the collision side faces away from the solid. No loop
// crosses or touches itself or another loop of the same window: a loop whose
// simplified form would is simplified again with a smaller tolerance, down to
// the traced outline itself, which never crosses. Loops clear of the window's
// edges whose area is under the minimum are dropped; loops that reach the edge
// continue in the next window and are kept whatever their area here.

#include <vector>

#include "platform/terrain/CellRect.h"
#include "platform/terrain/Lattice.h"
#include "platform/terrain/OutlineTracer.h"
#include "platform/terrain/SolidGrid.h"

namespace engine::terrain {

struct OutlineSettings {
    // Cells the simplified outline may move off the traced one. Just under half
    // a cell: marching squares cuts each corner half a cell off the sides that
    // meet there, and a tolerance of half a cell or more would let a long
    // straight side tilt from one cut to the other (a flat floor would slope).
    float tolerance = 0.45f;
    float minLoopArea = 4.0f;  // cells; smaller loops are dropped
    float minSpacing = 0.0f;   // cells between neighbouring points
};

class OutlineBuilder {
public:
    explicit OutlineBuilder(OutlineSettings settings = {}) : m_settings(settings) {}

    // The loops of `grid` within `window` (a window of squares, see OutlineTracer).
    std::vector<LatticeLoop> Build(const SolidGrid& grid, const CellRect& window);

private:
    OutlineSettings m_settings;
    OutlineTracer m_tracer;
    std::vector<LatticeLoop> m_traced;
};

}  // namespace engine::terrain
