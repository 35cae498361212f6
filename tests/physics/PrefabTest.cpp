/*
 * Turns physics components written as prefab JSON into live Box2D objects and checks the result
 * field by field. A test writes JSON into a temporary data folder, instantiates it under "Prefab/"
 * plus its name, steps the world and compares components, fixtures and joints with the numbers in
 * the text. The same check runs on the loaded tree and on a copy of it, so loading and copying are
 * held to one standard. The remaining tests cover a default that must come through copying exactly
 * and the message for a field of the wrong type.
 */
#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/TempDataFolder.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"

namespace physicstest {
namespace {

class PhysicsPrefab : public PhysicsTest {
protected:
    void Write(const std::string& name, const std::string& json) { m_data.WritePrefab(name, json); }

    enginetest::TempDataFolder m_data{"glimrath-physics"};
};

// Every physics component reads the fields a prefab sets, and a spawned
// copy of the tree has the same physics.
constexpr const char* SWING = R"({
  "name": "Swing", "transform": {"position": [1, 2]},
  "components": [
    {"type": "RigidBody2D", "bodyType": 1, "gravityScale": 0.5, "mass": 3, "drag": 0.2, "angularDrag": 0.3,
     "fixedRotation": true, "simulated": true, "useAutoMass": false, "useFullKinematicContacts": true},
    {"type": "CircleCollider2D", "radius": 0.75, "offset": [0, 1], "isTrigger": true, "friction": 0.1,
     "bounciness": 0.5, "density": 2}
  ],
  "children": [
    {"name": "Seat", "transform": {"position": [0, -2]},
     "components": [
       {"type": "RigidBody2D"},
       {"type": "BoxCollider2D", "size": [2, 0.5], "edgeRadius": 0.05},
       {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
       {"type": "HingeJoint2D", "connectedBody": ".", "anchor": [0, 2], "useMotor": true, "motorSpeed": 45,
        "maxMotorTorque": 50, "useLimits": true, "lowerAngle": -10, "upperAngle": 20,
        "breakForce": 1000, "enableCollision": true, "autoConfigureConnectedAnchor": false,
        "connectedAnchor": [0, 0]}
     ]},
    {"name": "Rail", "components": [
       {"type": "EdgeCollider2D", "points": [[-3, 0], [3, 0]]},
       {"type": "ChainCollider2D", "points": [[-3, -1], [3, -1], [3, 1]], "loop": true}
    ]}
  ]
})";

// A failed ASSERT here ends only this function, which must therefore return void; the calling test
// carries on with its next statement.
void ExpectSwing(GameObject& swing) {
    auto* body = swing.GetComponent<engine::RigidBody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType, BodyType2D::Kinematic);
    const b2Body& b = *body->box2dBody();
    EXPECT_EQ(b.GetType(), b2_kinematicBody);
    EXPECT_FLOAT_EQ(b.GetGravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(b.GetLinearDamping(), 0.2f);
    EXPECT_FLOAT_EQ(b.GetAngularDamping(), 0.3f);
    EXPECT_TRUE(b.IsFixedRotation());
    EXPECT_TRUE(body->useFullKinematicContacts);
    // A kinematic body ignores gravity and has no velocity here, so the x of 1 from the root
    // transform still holds after a step.
    EXPECT_FLOAT_EQ(body->position().x, 1.0f);

    auto* circle = swing.GetComponent<engine::CircleCollider2D>();
    ASSERT_EQ(circle->fixtures().size(), 1u);
    const b2Fixture& f = *circle->fixtures()[0];
    EXPECT_TRUE(f.IsSensor());
    EXPECT_FLOAT_EQ(f.GetFriction(), 0.1f);
    EXPECT_FLOAT_EQ(f.GetRestitution(), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<const b2CircleShape*>(f.GetShape())->m_radius, 0.75f);
    // The collider offset [0, 1] becomes the circle's centre in body coordinates, so the body's
    // own position does not enter into it.
    EXPECT_FLOAT_EQ(static_cast<const b2CircleShape*>(f.GetShape())->m_p.y, 1.0f);

    GameObject* seat = swing.Find("Seat");
    auto* seatBody = seat->GetComponent<engine::RigidBody2D>();
    // The seat's JSON gives its body no fields, so this checks the default type.
    EXPECT_EQ(seatBody->bodyType, BodyType2D::Dynamic);
    EXPECT_EQ(seat->GetComponent<engine::BoxCollider2D>()->attachedRigidbody(), seatBody);
    EXPECT_FLOAT_EQ(seat->GetComponent<engine::BoxCollider2D>()->edgeRadius, 0.05f);
    // A triangle is convex and has few corners, so one Box2D polygon holds it; a concave outline
    // would need several fixtures.
    EXPECT_EQ(seat->GetComponent<engine::PolygonCollider2D>()->fixtures().size(), 1u);
    auto* hinge = seat->GetComponent<engine::HingeJoint2D>();
    // The path "." in the JSON leads to the root's body. For a copied tree, body is the copy's
    // own, so a hinge still tied to the original fails here.
    EXPECT_EQ(hinge->connectedBody.Get(), body);
    ASSERT_NE(hinge->box2dJoint(), nullptr);
    b2RevoluteJoint& j = *hinge->box2dJoint();
    // The connected body is Box2D's body A and the hinge's own body is B, which fixes the sign of
    // the joint's angle, limits and motor speed.
    EXPECT_EQ(j.GetBodyA(), body->box2dBody());
    EXPECT_TRUE(j.IsMotorEnabled());
    // Prefabs give angles and motor speed in degrees, Box2D takes radians: 45 becomes about 0.785.
    EXPECT_FLOAT_EQ(j.GetMotorSpeed(), glm::radians(45.0f));
    EXPECT_FLOAT_EQ(j.GetMaxMotorTorque(), 50.0f);
    EXPECT_TRUE(j.IsLimitEnabled());
    EXPECT_FLOAT_EQ(j.GetUpperLimit(), glm::radians(20.0f));
    EXPECT_TRUE(j.GetCollideConnected());
    // Read from the component, because a Box2D revolute joint has no break force of its own.
    EXPECT_FLOAT_EQ(hinge->breakForce, 1000.0f);

    GameObject* rail = swing.Find("Rail");
    EXPECT_EQ(rail->GetComponent<engine::EdgeCollider2D>()->fixtures().size(), 1u);
    auto* chain = rail->GetComponent<engine::ChainCollider2D>();
    ASSERT_EQ(chain->fixtures().size(), 1u);
    // A closed loop over three points has three edges, the last one running back to the first
    // point; an open chain would have two.
    EXPECT_EQ(static_cast<const b2ChainShape*>(chain->fixtures()[0]->GetShape())->GetChildCount(),
              3);
    EXPECT_EQ(chain->attachedRigidbody(), body) << "the rail has no body of its own";
}

TEST_F(PhysicsPrefab, LoadsAndCopiesEveryPhysicsComponent) {
    Write("Swing", SWING);
    auto swing = engine::Instantiate(scene(), "Prefab/Swing");
    ASSERT_TRUE(swing) << swing.error().message;
    Steps(1);
    ExpectSwing(**swing);

    // The original has already been stepped and stays alive, so the copy has to build its own
    // body, fixtures and joint beside it.
    auto copy = engine::Instantiate(**swing);
    ASSERT_TRUE(copy) << copy.error().message;
    Steps(1);
    ExpectSwing(**copy);
    EXPECT_NE((*copy)->GetComponent<engine::RigidBody2D>()->box2dBody(),
              (*swing)->GetComponent<engine::RigidBody2D>()->box2dBody());
}

// No field of the hinge is set, so the value compared is the default. The comparison is exact: a
// largest float that came back as infinity, or rounded, would fail.
TEST_F(PhysicsPrefab, UnbreakableHingeSurvivesCopying) {
    GameObject& door = Ball("door", Kind::Dynamic, {0, 0});
    door.AddComponent<engine::HingeJoint2D>();
    auto copy = engine::Instantiate(door);
    ASSERT_TRUE(copy) << copy.error().message;
    EXPECT_EQ((*copy)->GetComponent<engine::HingeJoint2D>()->breakForce,
              std::numeric_limits<float>::max());
}

TEST_F(PhysicsPrefab, WrongFieldValuesAreLoadErrors) {
    Write("Bad", R"({"components": [{"type": "CircleCollider2D", "radius": "big"}]})");
    auto bad = engine::Instantiate(scene(), "Prefab/Bad");
    // The error is read only after this check, since a successful result holds none.
    ASSERT_FALSE(bad);
    // The message locates the fault by a path through the JSON: entry 0 of components, then its
    // radius.
    EXPECT_NE(bad.error().message.find("/components/0/radius: expected a number"),
              std::string::npos)
        << bad.error().message;
}

}  // namespace
}  // namespace physicstest
