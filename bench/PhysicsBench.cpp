// One physics step of a busy stage: 200 dynamic bodies (boxes and balls)
// piled in a walled pit, 20 of them hanging in hinged chains, so the step
// pays for its sync, Box2D's solve with a few hundred contacts, the write
// back to the transforms and the event dispatch. Sleeping is off so every
// step pays for every body, as in the busiest moment of a stage.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"

namespace {

constexpr int BODIES = 200;
constexpr int JOINTS = 20;
constexpr int SETTLING_STEPS = 100;

engine::GameObject& Place(engine::Scene& scene, const char* name, glm::vec2 at) {
    engine::GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(glm::vec3(at, 0.0f));
    return o;
}

void Wall(engine::Scene& scene, glm::vec2 at, glm::vec2 size) {
    Place(scene, "wall", at).AddComponent<engine::BoxCollider2D>()->size = size;
}

void BuildStage(engine::Scene& scene) {
    Wall(scene, {0, -1}, {24, 2});
    Wall(scene, {-12, 10}, {1, 22});
    Wall(scene, {12, 10}, {1, 22});
    // Two chains of ten links hang from the world above the pit.
    engine::RigidBody2D* previous = nullptr;
    for (int i = 0; i < JOINTS; ++i) {
        const int chain = i / (JOINTS / 2);
        const int link = i % (JOINTS / 2);
        engine::GameObject& o =
            Place(scene, "link", {chain == 0 ? -6.0f : 6.0f, 30.0f - link * 1.0f});
        auto* body = o.AddComponent<engine::RigidBody2D>();
        o.AddComponent<engine::BoxCollider2D>()->size = {0.3f, 1.0f};
        auto* hinge = o.AddComponent<engine::HingeJoint2D>();
        hinge->anchor = {0.0f, 0.5f};
        hinge->connectedBody = link == 0 ? nullptr : previous;
        previous = body;
    }
    for (int i = 0; i < BODIES - JOINTS; ++i) {
        engine::GameObject& o =
            // NOLINTNEXTLINE(bugprone-integer-division): i / 20 is the row, a whole number
            Place(scene, "piece", {-10.0f + (i % 20) * 1.05f, 1.0f + (i / 20) * 1.1f});
        o.AddComponent<engine::RigidBody2D>();
        if (i % 2 == 0) {
            o.AddComponent<engine::BoxCollider2D>()->size = {0.9f, 0.9f};
        } else {
            o.AddComponent<engine::CircleCollider2D>()->radius = 0.45f;
        }
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    engine::Engine engine(std::make_unique<engine::SimulatedClock>());
    engine::PhysicsWorld physics(engine);
    physics.box2d().SetAllowSleeping(false);
    BuildStage(engine.scene());
    for (int i = 0; i < SETTLING_STEPS; ++i) physics.FixedStep(engine::Time::FIXED_DELTA_TIME);
    for (auto _ : state) physics.FixedStep(engine::Time::FIXED_DELTA_TIME);
    state.counters["bodies"] = physics.box2d().GetBodyCount();
    state.counters["contacts"] = physics.box2d().GetContactCount();
    state.counters["joints"] = physics.box2d().GetJointCount();
}
BENCHMARK(BM_PhysicsStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
