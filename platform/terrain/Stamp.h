#pragma once
// Stamps clear cells of a terrain mask: a one-shot circle (a crater) and a
// drill that stamps circles along the path it moves, close enough together that
// the trench has no ridges left standing between them.
//
// Stamps only change the mask. Apply them between physics steps, never from
// inside a Box2D callback, since the collider rebuild that follows destroys and
// creates fixtures (see TerrainCollider.h).

#include <glm/vec2.hpp>
#include <optional>

#include "platform/terrain/CellRect.h"
#include "platform/terrain/TerrainMask.h"

namespace engine::terrain {

struct CircleStamp {
    glm::vec2 centre{0.0f, 0.0f};  // world position
    float radius = 0.0f;           // world units
};

// Clears every cell whose centre lies inside the circle and returns the
// rectangle of the cells that changed (empty when none did).
CellRect StampCircle(TerrainMask& mask, const CircleStamp& stamp);

// A drill: each MoveTo stamps circles along the segment from the previous
// position, one every `spacing` of path length, carrying the remainder over to
// the next segment so a drill moved a little every frame cuts evenly.
class DrillStamp {
public:
    // The spacing is kept within (0, radius / 2]; a spacing of 0 means radius / 2.
    DrillStamp(float radius, float spacing = 0.0f);

    // The first move after construction or Lift stamps at `position` itself.
    CellRect MoveTo(TerrainMask& mask, glm::vec2 position);
    // Ends the path: the next move starts a new one.
    void Lift() { m_last.reset(); }

    float Radius() const { return m_radius; }
    float Spacing() const { return m_spacing; }

private:
    float m_radius;
    float m_spacing;
    float m_untilNext = 0.0f;
    std::optional<glm::vec2> m_last;
};

}  // namespace engine::terrain
