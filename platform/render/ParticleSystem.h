#pragma once
// Simple particles: points emitted from the object at `rate` a second (or
// in bursts with Emit) into a cone around `direction`, falling with
// `gravity`, growing and fading from start to end values over their life.
// They are simulated in Update on game time with the scene's random
// generator, so headless runs with one seed give the same particles; they
// live in world space, so moving the emitter leaves them behind.

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Texture.h"
#include "platform/scene/Field.h"

namespace engine {

class ParticleSystem final : public Drawable {
public:
    struct Particle {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    bool emitting = true;
    float rate = 10.0f;
    float lifetime = 1.0f;
    float startSpeed = 2.0f;  // world units a second
    float direction = 90.0f;  // degrees from the object's x axis, turning with it (90: up)
    float spread = 30.0f;     // the cone's full angle, degrees
    float radius = 0.0f;      // particles start anywhere in this disc
    glm::vec2 gravity{0.0f};  // world units a second squared
    float startSize = 0.2f;
    float endSize = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    Asset<Texture> texture;  // a soft round dot when none
    int maxParticles = 1000;

    // Emits `count` particles at once (up to maxParticles alive).
    void Emit(int count);
    void Clear();
    const std::vector<Particle>& particles() const { return m_particles; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }

    void Update() override;
    void Draw(Renderer& renderer) const override;

private:
    std::vector<Particle> m_particles;
    float m_emissionDue = 0.0f;  // fractions of a particle owed to the next frame
};

}  // namespace engine
