// The shipped figure prefabs, loaded from the real assets into a headless
// engine with physics: they stand as authored, and with every part let go
// they fall into a ragdoll that holds together and comes to rest.

#include <box2d/b2_contact.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace {

using engine::BodyType2D;
using engine::GameObject;
using engine::RigidBody2D;

const std::filesystem::path ASSETS = std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
constexpr float GROUND_TOP = 0.0f;

struct FigureCase {
    const char* name;
    const char* tag;
};

const FigureCase FIGURES[] = {
    {"Player_01", "Player"}, {"Enemy_01", "Enemy"}, {"Enemy_02", "Enemy"},
    {"Alien_01", "Enemy"},   {"Hostage", "Person"}, {"Princess", "Person"},
};

class Figure : public enginetest::EngineTest, public ::testing::TestWithParam<FigureCase> {
protected:
    Figure() : m_previousFolder(engine::DataFolder()) {
        engine::SetDataFolder(ASSETS);
        engine::RegisterPrefabLoader();
        engine::RegisterTextureLoader();
        engine::AssetDatabase::Get().Clear();
        physics.SetGravity({0.0f, -9.81f});
    }
    ~Figure() override {
        engine::AssetDatabase::Get().Clear();
        engine::SetDataFolder(m_previousFolder);
    }

    // A wide static floor whose top is at GROUND_TOP.
    void Ground() {
        GameObject& ground = scene().CreateObject("Ground");
        ground.transform().SetPosition({0.0f, GROUND_TOP - 0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider2D>()->size = {40.0f, 1.0f};
    }

    // The figure standing on the floor, the player with the fist in its hand.
    GameObject* Spawn() {
        auto figure = engine::Instantiate(scene(), "Prefab/Figure/" + std::string(GetParam().name));
        if (!figure) {
            ADD_FAILURE() << figure.error().message;
            return nullptr;
        }
        if (GameObject* holder = FindTagged(*figure.value(), "TrPunch")) {
            auto fist = engine::Instantiate(scene(), "Prefab/Figure/Punch_01", holder);
            if (!fist) ADD_FAILURE() << fist.error().message;
        }
        return figure.value();
    }

    static GameObject* FindTagged(GameObject& root, const std::string& tag) {
        if (root.CompareTag(tag)) return &root;
        for (const auto& child : root.children()) {
            if (GameObject* found = FindTagged(*child, tag)) return found;
        }
        return nullptr;
    }
    // The ragdoll's bodies: every body below the figure's own.
    static std::vector<RigidBody2D*> Parts(GameObject& root) {
        std::vector<RigidBody2D*> parts = root.GetComponentsInChildren<RigidBody2D>();
        std::erase(parts, root.GetComponent<RigidBody2D>());
        return parts;
    }
    // What the game does at a death: the standing body goes, the parts take over.
    static void RagdollOn(GameObject& root) {
        root.GetComponent<RigidBody2D>()->simulated = false;
        for (RigidBody2D* part : Parts(root)) {
            part->bodyType = BodyType2D::Dynamic;
            part->simulated = true;
            for (auto* collider : part->gameObject().GetComponents<engine::Collider2D>())
                collider->SetEnabled(true);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

    engine::PhysicsWorld physics{engine};

private:
    std::filesystem::path m_previousFolder;
};

// Every picture exists, parts are frozen ragdoll pieces hinged into one tree
// under the body, and the figure has the agreed size and tags.
TEST_P(Figure, LoadsFromTheShippedAssets) {
    GameObject* spawned = Spawn();
    ASSERT_NE(spawned, nullptr);
    GameObject& root = *spawned;
    EXPECT_EQ(root.tag(), GetParam().tag);

    const auto sprites = root.GetComponentsInChildren<engine::SpriteRenderer>();
    ASSERT_GE(sprites.size(), 7u);
    float top = 0.0f;
    for (const auto* sprite : sprites) {
        EXPECT_NE(sprite->sprite.asset, nullptr) << sprite->gameObject().name();
        EXPECT_TRUE(std::filesystem::exists(ASSETS / (sprite->sprite.path + ".png")))
            << sprite->sprite.path;
        const float y = sprite->transform().position().y;
        top = std::max(top, y + (1.0f - sprite->pivot.y) * sprite->DrawSize().y);
    }
    EXPECT_GE(top, 2.2f);
    EXPECT_LE(top, 2.6f);

    GameObject* body = root.Find("Char/Body");
    ASSERT_NE(body, nullptr);
    const auto parts = Parts(root);
    ASSERT_GE(parts.size(), 6u);
    for (RigidBody2D* part : parts) {
        GameObject& o = part->gameObject();
        EXPECT_EQ(o.tag(), "Ragdoll") << o.name();
        EXPECT_FALSE(part->simulated) << o.name();
        EXPECT_EQ(part->bodyType, BodyType2D::Kinematic) << o.name();
        ASSERT_NE(o.GetComponent<engine::Collider2D>(), nullptr) << o.name();
        EXPECT_FALSE(o.GetComponent<engine::Collider2D>()->enabled()) << o.name();
        // Each part hangs, joint by joint, from the body; no body sits below another.
        const GameObject* at = &o;
        for (size_t hops = 0; at != body && hops < parts.size(); ++hops) {
            auto* hinge = at->GetComponent<engine::HingeJoint2D>();
            ASSERT_NE(hinge, nullptr) << at->name();
            ASSERT_NE(hinge->connectedBody.Get(), nullptr) << at->name();
            at = &hinge->connectedBody.Get()->gameObject();
        }
        EXPECT_EQ(at, body) << o.name() << " is not hinged to the body";
        EXPECT_EQ(o.parent()->GetComponentInParent<RigidBody2D>(), root.GetComponent<RigidBody2D>())
            << o.name();
    }
}

// As authored the figure stands on its own body: upright, in place, the
// frozen parts carried along.
TEST_P(Figure, StandsAsAuthored) {
    Ground();
    GameObject* spawned = Spawn();
    ASSERT_NE(spawned, nullptr);
    GameObject& root = *spawned;
    GameObject* head = root.Find("Char/Head");
    ASSERT_NE(head, nullptr);
    const glm::vec3 headBefore = head->transform().position();
    Seconds(2.0f);
    EXPECT_NEAR(root.transform().position().x, 0.0f, 0.01f);
    EXPECT_NEAR(root.transform().position().y, GROUND_TOP, 0.03f);
    EXPECT_NEAR(root.transform().angleZ(), 0.0f, 1.0f);
    EXPECT_NEAR(head->transform().position().y, headBefore.y, 0.03f);
}

// Let go, the parts start clear of each other (none is thrown off by an
// overlap it was born in), fall, hold at their joints and come to rest.
TEST_P(Figure, CollapsesIntoARagdollThatRests) {
    Ground();
    GameObject* spawned = Spawn();
    ASSERT_NE(spawned, nullptr);
    GameObject& root = *spawned;
    GameObject* head = root.Find("Char/Head");
    ASSERT_NE(head, nullptr);
    const float headStart = head->transform().position().y;
    RagdollOn(root);
    Frames(2);  // Box2D finds new contacts at the end of one step and sizes them up in the next

    const auto parts = Parts(root);
    auto owner = [&](const b2Body* b) {
        for (RigidBody2D* part : parts) {
            for (auto* collider :
                 part->gameObject().GetComponentsInChildren<engine::Collider2D>()) {
                for (b2Fixture* f : collider->fixtures()) {
                    if (f->GetBody() == b) return part;
                }
            }
        }
        return static_cast<RigidBody2D*>(nullptr);
    };
    for (b2Contact* c = physics.box2d().GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        RigidBody2D* a = owner(c->GetFixtureA()->GetBody());
        RigidBody2D* b = owner(c->GetFixtureB()->GetBody());
        EXPECT_FALSE(a && b) << a->gameObject().name() << " starts inside "
                             << b->gameObject().name();
    }

    // Deaths come with a push; a small one keeps the fall from hanging on a perfect balance.
    root.Find("Char/Body")->GetComponent<RigidBody2D>()->SetVelocity({0.8f, 0.0f});
    Seconds(6.0f);
    // Down means the torso lies tilted and the head has come down.
    const float tilt = std::remainder(root.Find("Char/Body")->transform().angleZ(), 360.0f);
    EXPECT_GT(std::abs(tilt), 45.0f) << "the figure did not fall";
    EXPECT_LT(head->transform().position().y, headStart - 0.4f) << "the head did not come down";
    const glm::vec3 bodyAt = root.Find("Char/Body")->transform().position();
    for (RigidBody2D* part : parts) {
        const std::string name = part->gameObject().name();
        EXPECT_LT(glm::length(part->velocity()), 0.05f) << name << " still moves";
        EXPECT_LT(std::abs(part->angularVelocity()), 5.0f) << name << " still turns";
        for (auto* collider : part->gameObject().GetComponents<engine::Collider2D>()) {
            for (b2Fixture* f : collider->fixtures()) {
                EXPECT_GT(f->GetAABB(0).lowerBound.y, GROUND_TOP - 0.03f)
                    << name << " sank into the ground";
            }
        }
        EXPECT_LT(glm::distance(glm::vec2(part->position()), glm::vec2(bodyAt)), 1.3f)
            << name << " came apart";
        if (auto* hinge = part->gameObject().GetComponent<engine::HingeJoint2D>()) {
            ASSERT_NE(hinge->box2dJoint(), nullptr) << name;
            const b2Vec2 gap =
                hinge->box2dJoint()->GetAnchorA() - hinge->box2dJoint()->GetAnchorB();
            EXPECT_LT(gap.Length(), 0.03f) << name << "'s joint stretched";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Figure, ::testing::ValuesIn(FIGURES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
