#pragma once
// The demo's digger: every `interval` seconds it cuts the ground: first a
// slice drilled along its `slice` path (when it has one), then a crater at
// each of its targets in turn and then at random points of the surface,
// each with a burst of dust and a sound. Where the player presses the world (not the
// UI) it stamps a crater too, then drills after the pointer while it is
// held and dragged.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Field.h"

namespace engine {

class AudioSource;
class Camera;
class DestructibleSprite;
class ParticleSystem;

class CraterStamper final : public Component {
public:
    Ref<DestructibleSprite> ground;
    Ref<ParticleSystem> dust;  // moved to each crater and burst there
    Ref<AudioSource> sound;    // played for each cut
    float interval = 2.0f;     // seconds of game time
    float radius = 0.6f;
    float drillRadius = 0.3f;
    int dustCount = 24;
    std::vector<glm::vec2> slice;  // world points
    float sliceRadius = 0.12f;
    // Stamped in turn first: a point inside the ground is cut where it is, one
    // above it on the surface below.
    std::vector<glm::vec2> targets;
    glm::vec2 randomRange{-4.5f, 4.5f};  // x of the random craters after the targets

    // The crater point for a target: itself inside the ground, else the
    // surface below it; none when there is no ground below.
    std::optional<glm::vec2> CraterPoint(glm::vec2 target) const;
    // Stamps a crater with its dust at a world point.
    void Crater(glm::vec2 point);
    // Drills along the slice path at once.
    void Slice();

    void Start() override;
    void Update() override;

private:
    Routine Dig();
    // The dust and the sound of a cut at `point`.
    void Show(glm::vec2 point);
    glm::vec2 NextTarget();

    std::size_t m_next = 0;
    std::optional<int> m_drillingPointer;
};

}  // namespace engine
