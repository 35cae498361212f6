// One physics step of a busy stage: 200 dynamic bodies (boxes and balls)
// piled in a walled pit, 20 of them hanging in hinged chains, so the step
// pays for its sync, Box2D's solve with a few hundred contacts, the write
// back to the transforms and the event dispatch. Sleeping is off so every
// step pays for every body, as in the busiest moment of a stage.
//
// The same bodies, shapes and joints are built a second time in a Box2D
// world of their own, with the settings our layer gives them, and both are
// stepped in turn in one run: the ratio of the two is what our layer costs
// over Box2D itself. The same comparison on a shipped stage, in the middle
// of its play, is in StagePhysicsBench.cpp.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "Goal.h"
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

// The stage above in a bare Box2D world, as our layer builds it: a static
// body per wall, a set mass of 1 spread over each body's shape, the angular
// drag our bodies default to, and hinges whose motor and limits are off.
struct RawStage {
    b2World world{b2Vec2(0.0f, -9.81f)};

    RawStage() {
        world.SetAllowSleeping(false);
        const b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        Box(Body(b2_staticBody, {0, -1}), {24, 2});
        Box(Body(b2_staticBody, {-12, 10}), {1, 22});
        Box(Body(b2_staticBody, {12, 10}), {1, 22});
        b2Body* previous = nullptr;
        for (int i = 0; i < JOINTS; ++i) {
            const int chain = i / (JOINTS / 2);
            const int link = i % (JOINTS / 2);
            b2Body* body = Body(b2_dynamicBody, {chain == 0 ? -6.0f : 6.0f, 30.0f - link * 1.0f});
            Box(body, {0.3f, 1.0f});
            b2RevoluteJointDef hinge;
            b2Body* connected = link == 0 ? ground : previous;
            const b2Vec2 anchor = body->GetWorldPoint(b2Vec2(0.0f, 0.5f));
            hinge.bodyA = connected;
            hinge.bodyB = body;
            hinge.localAnchorA = connected->GetLocalPoint(anchor);
            hinge.localAnchorB = b2Vec2(0.0f, 0.5f);
            hinge.maxMotorTorque = 10000.0f;
            hinge.upperAngle = b2_pi * 359.0f / 180.0f;
            world.CreateJoint(&hinge);
            previous = body;
        }
        for (int i = 0; i < BODIES - JOINTS; ++i) {
            // NOLINTNEXTLINE(bugprone-integer-division): i / 20 is the row, a whole number
            b2Body* body =
                Body(b2_dynamicBody, {-10.0f + (i % 20) * 1.05f, 1.0f + (i / 20) * 1.1f});
            if (i % 2 == 0) {
                Box(body, {0.9f, 0.9f});
            } else {
                b2CircleShape circle;
                circle.m_radius = 0.45f;
                Attach(body, circle);
            }
        }
    }

    b2Body* Body(b2BodyType type, b2Vec2 at) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        def.angularDamping = 0.05f;
        return world.CreateBody(&def);
    }

    static void Box(b2Body* body, b2Vec2 size) {
        b2PolygonShape box;
        box.SetAsBox(size.x / 2, size.y / 2);
        Attach(body, box);
    }

    static void Attach(b2Body* body, const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = 0.4f;
        def.density = 1.0f;
        body->CreateFixture(&def);
        if (body->GetType() != b2_dynamicBody) return;
        b2MassData mass;
        shape.ComputeMass(&mass, 1.0f);
        mass.I /= mass.mass;
        mass.mass = 1.0f;
        body->SetMassData(&mass);
    }
};

void BM_PhysicsStepOursAndRaw(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::Engine engine(std::make_unique<engine::SimulatedClock>());
    engine::PhysicsWorld physics(engine);
    physics.box2d().SetAllowSleeping(false);
    BuildStage(engine.scene());
    RawStage raw;
    const auto step = [&] {
        const auto start = Clock::now();
        physics.FixedStep(engine::Time::FIXED_DELTA_TIME);
        const auto between = Clock::now();
        raw.world.Step(engine::Time::FIXED_DELTA_TIME, engine::PhysicsWorld::VELOCITY_ITERATIONS,
                       engine::PhysicsWorld::POSITION_ITERATIONS);
        return std::pair(between - start, Clock::now() - between);
    };
    for (int i = 0; i < SETTLING_STEPS; ++i) step();
    Clock::duration ours{};
    Clock::duration bare{};
    for (auto _ : state) {
        const auto [oursStep, rawStep] = step();
        ours += oursStep;
        bare += rawStep;
    }
    const double ratio = std::chrono::duration<double>(ours) / std::chrono::duration<double>(bare);
    bench::ReportGoal("physics_ratio", "bench scene", ratio);
    const double steps = static_cast<double>(state.iterations());
    state.counters["ours_us"] = std::chrono::duration<double, std::micro>(ours).count() / steps;
    state.counters["raw_us"] = std::chrono::duration<double, std::micro>(bare).count() / steps;
    state.counters["ratio"] = ratio;
    state.counters["bodies"] = physics.box2d().GetBodyCount();
    // The two worlds hold the same scene: their contacts should stay close.
    state.counters["contacts"] = physics.box2d().GetContactCount();
    state.counters["raw_contacts"] = raw.world.GetContactCount();
    state.counters["joints"] = physics.box2d().GetJointCount();
}
BENCHMARK(BM_PhysicsStepOursAndRaw)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
