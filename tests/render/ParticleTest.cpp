/*
 * Runs particle systems on a headless engine and checks what they leave behind: repeatable for a
 * seed, emitted at the set rate, capped, aimed within the object's cone, frozen with game time and
 * batched into one draw. The seed test builds a new engine for each run through Simulate, while
 * the other tests share a fixture whose Add puts a system in the scene and whose Frames moves it
 * on. Same compares two snapshots, for the seeds and for the pause alike.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineFixture.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace rendertest {
namespace {

using Particles = std::vector<engine::ParticleSystem::Particle>;

// Runs a fresh headless engine seeded with `seed` for `frames` frames with a
// fountain and a burst, and returns the particles alive at the end.
Particles Simulate(uint64_t seed, int frames) {
    engine::Engine engine(std::make_unique<engine::SimulatedClock>());
    // Seeding comes before the component is added, so the system cannot draw a random number ahead
    // of the seed.
    engine.scene().random().Seed(seed);
    auto& object = engine.scene().CreateObject("Sparks");
    object.transform().SetPosition({1, 2, 0});
    auto* sparks = object.AddComponent<engine::ParticleSystem>();
    sparks->rate = 120;
    sparks->spread = 90;
    sparks->radius = 0.5f;
    sparks->gravity = {0, -9.8f};
    sparks->Emit(30);
    for (int i = 0; i < frames; ++i) engine.RunFrame();
    return sparks->particles();
}

// The match is exact and in list order, with no tolerance: one differing float or a swapped pair
// makes two runs unequal.
bool Same(const Particles& a, const Particles& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity ||
            a[i].age != b[i].age)
            return false;
    }
    return true;
}

TEST(Particles, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
    const Particles first = Simulate(42, 45);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(Same(first, Simulate(42, 45)));
    EXPECT_FALSE(Same(first, Simulate(43, 45)));
}

class ParticleSystemTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    engine::ParticleSystem& Add() {
        auto& object = scene().CreateObject("Particles");
        return *object.AddComponent<engine::ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateLivesItsLifetimeAndFalls) {
    auto& system = Add();
    system.rate = 30;
    system.lifetime = 0.5f;
    system.startSpeed = 0;
    system.gravity = {0, -10};
    Frames(60);
    // Over one second 30 are emitted, and those younger than half a second are alive.
    EXPECT_NEAR(system.particleCount(), 15, 1);
    for (const auto& p : system.particles()) {
        EXPECT_LT(p.age, p.lifetime);
        // With no start speed gravity alone sets the velocity, so a particle aged 0.4 falls at -4.
        EXPECT_NEAR(p.velocity.y, -10 * p.age, 1e-3);
        EXPECT_LE(p.position.y, 0.0f);
    }
    system.emitting = false;
    // At 60 frames a second, 31 frames outlast the half-second lifetime, so even the last particle
    // emitted has expired.
    Frames(31);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsRespectTheCapAndLeaveInTheConeTurnedWithTheObject) {
    auto& system = Add();
    system.emitting = false;
    system.maxParticles = 25;
    system.direction = 0;  // along the object's x axis
    system.spread = 20;
    system.gameObject().transform().SetAngleZ(90);
    system.Emit(100);
    ASSERT_EQ(system.particleCount(), 25);
    for (const auto& p : system.particles()) {
        const float angle = glm::degrees(std::atan2(p.velocity.y, p.velocity.x));
        // The spread is the whole angle of the cone: 20 degrees allow 10 either side of 90, which
        // is direction 0 plus the object's turn.
        EXPECT_NEAR(angle, 90.0f, 10.0f + 1e-3);
        EXPECT_NEAR(glm::length(p.velocity), system.startSpeed, 1e-4);
    }
}

TEST_F(ParticleSystemTest, NothingMovesWhileGameTimeIsPausedAndAllDrawInOneCall) {
    auto& system = Add();
    system.Emit(10);
    const Particles before = system.particles();
    engine.time().timeScale = 0;
    Frames(10);
    EXPECT_TRUE(Same(before, system.particles()));
    engine::NullRenderBackend backend;
    engine::Renderer renderer(backend);
    renderer.BeginTarget(nullptr);
    system.Draw(renderer);
    renderer.Flush();
    ASSERT_EQ(backend.draws().size(), 1u);
    // Ten particles, each a quad of two triangles, make 10 * 6 = 60 indices.
    EXPECT_EQ(backend.draws()[0].indices.size(), 60u);
    EXPECT_NE(backend.draws()[0].texture, nullptr) << "untextured particles are soft dots";
}

}  // namespace
}  // namespace rendertest
