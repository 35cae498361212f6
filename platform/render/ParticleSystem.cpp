/*
 * Moves a set of particles through game time and draws them as one list of coloured quads. Update
 * ages and moves the living particles, drops the expired ones, then turns the rate into a whole
 * count for Emit. Emit appends to m_particles in world space, and Draw only reads that list,
 * working out size and colour afresh from each particle's age. m_emissionDue carries the unspent
 * fraction of a particle from one Update to the next.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

const TypeRegistration<ParticleSystem> particleSystemRegistration("ParticleSystem", [](auto& type) {
    type.Field("emitting", &ParticleSystem::emitting);
    type.Field("rate", &ParticleSystem::rate);
    type.Field("lifetime", &ParticleSystem::lifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("direction", &ParticleSystem::direction);
    type.Field("spread", &ParticleSystem::spread);
    type.Field("radius", &ParticleSystem::radius);
    type.Field("gravity", &ParticleSystem::gravity);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("endSize", &ParticleSystem::endSize);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("endColor", &ParticleSystem::endColor);
    type.Field("texture", &ParticleSystem::texture);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    Drawable::DescribeSorting(type);
});

constexpr int DOT_SIZE = 32;

// White, fully opaque inside, fading to clear over the outer edge.
const Texture& RoundDot() {
    // Built on first use and then shared by the systems that have no texture.
    static const std::shared_ptr<Texture> dot = [] {
        std::vector<std::uint8_t> pixels(static_cast<size_t>(DOT_SIZE) * DOT_SIZE * 4, 255);
        // The centre lies between pixels 15 and 16, at 15.5, so the dot is symmetric.
        const float centre = (DOT_SIZE - 1) * 0.5f;
        for (int y = 0; y < DOT_SIZE; ++y) {
            for (int x = 0; x < DOT_SIZE; ++x) {
                const float r =
                    std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) /
                    centre;
                // Alpha stays 1 up to r = 0.75 and falls to 0 at r = 1; at r = 0.875 it is 0.5,
                // stored as 128. In the corners r exceeds 1, so the clamp is needed.
                const float alpha = std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f);
                pixels[(static_cast<size_t>(y) * DOT_SIZE + x) * 4 + 3] =
                    static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
            }
        }
        return Texture::Create(DOT_SIZE, DOT_SIZE, std::move(pixels));
    }();
    return *dot;
}

}  // namespace

void ParticleSystem::Emit(int count) {
    if (!gameObjectPtr()) return;
    Random& random = scene().random();
    const glm::vec2 origin(transform().position());
    const float heading = direction + transform().angleZ();
    // Particles beyond the cap are dropped, not kept for later.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
        // With direction 90, spread 30 and an unturned object, the angle falls between 75 and 105
        // degrees.
        const float angle = glm::radians(heading + random.Range(-spread * 0.5f, spread * 0.5f));
        Particle particle;
        particle.position = origin;
        if (radius > 0.0f) {
            // The square root spreads the starts evenly over the disc's area.
            const float around = random.Range(0.0f, glm::two_pi<float>());
            const float out = radius * std::sqrt(random.Range(0.0f, 1.0f));
            particle.position += out * glm::vec2(std::cos(around), std::sin(around));
        }
        particle.velocity = startSpeed * glm::vec2(std::cos(angle), std::sin(angle));
        particle.lifetime = lifetime;
        m_particles.push_back(particle);
    }
}

void ParticleSystem::Clear() {
    m_particles.clear();
    m_emissionDue = 0.0f;
}

void ParticleSystem::Update() {
    const float dt = scene().time().deltaTime;
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already counts in the move:
        // speed 2 with gravity -10 and dt 0.1 becomes 1, and the particle moves 0.1.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // The expired go before Emit runs, which frees their room under maxParticles.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting || rate <= 0.0f) return;
    // At rate 10 and dt 0.25 this owes 2.5: two are emitted and 0.5 stays, so the next such frame
    // emits three.
    m_emissionDue += rate * dt;
    const int count = static_cast<int>(m_emissionDue);
    m_emissionDue -= static_cast<float>(count);
    Emit(count);
}

void ParticleSystem::Draw(Renderer& renderer) const {
    if (m_particles.empty()) return;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(m_particles.size() * 4);
    indices.reserve(m_particles.size() * 6);
    for (const Particle& p : m_particles) {
        // A lifetime of zero shows the end values instead of dividing by zero.
        const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const float half = glm::mix(startSize, endSize, t) * 0.5f;
        const glm::vec4 color = glm::mix(startColor, endColor, t);
        const int base = static_cast<int>(vertices.size());
        // The corners with the larger y take v = 0, the picture's top row, so it stands upright
        // where y points up.
        vertices.push_back({p.position + glm::vec2(-half, half), color, {0.0f, 0.0f}});
        vertices.push_back({p.position + glm::vec2(half, half), color, {1.0f, 0.0f}});
        vertices.push_back({p.position + glm::vec2(half, -half), color, {1.0f, 1.0f}});
        vertices.push_back({p.position + glm::vec2(-half, -half), color, {0.0f, 1.0f}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    renderer.DrawTriangles(texture ? texture.asset.get() : &RoundDot(), vertices, indices);
}

}  // namespace engine
