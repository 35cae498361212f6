#pragma once
// A headless engine with a physics world (gravity off unless a test turns it
// on), builders for bodies and colliders, and a component that writes the
// contact events it hears into a shared log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/RigidBody2D.h"

namespace physicstest {

using engine::BodyType2D;
using engine::Collider2D;
using engine::GameObject;

using Log = std::vector<std::string>;

// Records "<own object> enter|exit|hit <other object>".
class ContactLog : public engine::Component {
public:
    Log* log = nullptr;
    std::vector<engine::Collision2D> hits;  // valid for their values only

    void OnTriggerEnter2D(Collider2D& other) override { Write("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        hits.push_back(collision);
        Write("hit", *collision.collider);
    }

private:
    void Write(const char* what, const Collider2D& other) {
        if (log) log->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

// How a test object takes part: with a body of a type, or as a collider
// without a body (static).
enum class Kind { Dynamic, Kinematic, Static };

inline const char* Name(Kind kind) {
    switch (kind) {
        case Kind::Dynamic:
            return "Dynamic";
        case Kind::Kinematic:
            return "Kinematic";
        case Kind::Static:
            return "Static";
    }
    return "?";
}

class PhysicsScene : public enginetest::EngineTest {
protected:
    PhysicsScene() { physics.SetGravity({0.0f, 0.0f}); }

    // Runs frames until `n` more physics steps have run.
    void Steps(int n) {
        const double target = scene().time().fixedTime + n * engine::Time::FIXED_DELTA_TIME - 1e-6;
        while (scene().time().fixedTime < target) engine.RunFrame();
    }

    GameObject& Object(const std::string& name, glm::vec2 position, GameObject* parent = nullptr) {
        GameObject& o = scene().CreateObject(name, parent);
        o.transform().SetPosition(glm::vec3(position, 0.0f));
        return o;
    }
    engine::RigidBody2D* Body(GameObject& o, BodyType2D type) {
        auto* body = o.AddComponent<engine::RigidBody2D>();
        body->bodyType = type;
        return body;
    }
    // A body of `kind` (none for Static) with a circle collider.
    GameObject& Ball(const std::string& name, Kind kind, glm::vec2 position, float radius = 0.5f,
                     bool trigger = false) {
        GameObject& o = Object(name, position);
        if (kind == Kind::Dynamic) Body(o, BodyType2D::Dynamic);
        if (kind == Kind::Kinematic) Body(o, BodyType2D::Kinematic);
        auto* circle = o.AddComponent<engine::CircleCollider2D>();
        circle->radius = radius;
        circle->isTrigger = trigger;
        return o;
    }
    ContactLog& Listen(GameObject& o) {
        auto* listener = o.AddComponent<ContactLog>();
        listener->log = &log;
        return *listener;
    }
    static void MoveTo(GameObject& o, glm::vec2 position) {
        o.transform().SetPosition(glm::vec3(position, 0.0f));
    }

    Log log;
    engine::PhysicsWorld physics{engine};
};

class PhysicsTest : public PhysicsScene, public ::testing::Test {};

}  // namespace physicstest
