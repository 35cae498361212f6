/*
 * Keeps a collider's Box2D fixtures in line with its fields, its place in the hierarchy and
 * whether it takes part. Sync picks the body, works out the shape's frame in it, and then rebuilds
 * the fixtures, updates their material in place or leaves them as they are. Each build stores the
 * values it used in the m_built fields, and the next Sync compares against those. While m_world is
 * null, Sync and OnDestroy do nothing.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "platform/log/Log.h"
#include "platform/physics/Liveness.h"
#include "platform/physics/MassCheck.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/ShapeBuilder.h"

namespace engine {

namespace {
// Rounding in the transform chain moves a child's frame by a few ulps as its
// body turns; a real edit is far larger.
constexpr float FRAME_TOLERANCE = 1e-4f;
}  // namespace

void Collider2D::Awake() {
    PhysicsWorld::Join(*this, m_world);
}

void Collider2D::OnEnable() {
    Sync();
}

void Collider2D::OnDisable() {
    Sync();
}

void Collider2D::OnDestroy() {
    if (!m_world) return;
    DestroyFixtures();
    ReleaseOwnBody();
    m_world->Unregister(*this);
    m_world = nullptr;
}

bool Collider2D::OverlapPoint(const glm::vec2& point) const {
    for (const b2Fixture* f : m_fixtures) {
        if (f->TestPoint(ToB2(point))) return true;
    }
    return false;
}

void Collider2D::Sync() {
    if (!m_world) return;
    const Place& place = m_place.Get([this] {
        const bool takesPart = TakesPart(*this);
        return Place{takesPart,
                     takesPart ? gameObject().GetComponentInParent<RigidBody2D>() : nullptr};
    });
    if (!place.takesPart) {
        DestroyFixtures();
        ReleaseOwnBody();
        return;
    }
    RigidBody2D* rigidbody = place.rigidbody;
    b2Body* body = nullptr;
    const Transform& bodyTransform = rigidbody ? rigidbody->transform() : transform();
    const Pose2D& bodyPose =
        rigidbody ? rigidbody->m_pose.Of(bodyTransform) : m_ownPoseRead.Of(bodyTransform);
    if (rigidbody) {
        // A static body left from a time without a rigidbody goes first, with any fixtures still
        // on it.
        ReleaseOwnBody();
        body = rigidbody->EnsureBody();
    } else {
        body = &OwnStaticBody(bodyPose);
    }
    // Without a body there is nothing to attach to; m_built is cleared, so the first Sync that
    // finds a body builds afresh.
    if (!body) return DestroyFixtures();

    // The frame follows from the world values of this object and the body's.
    const std::pair stamps(transform().worldStamp(), bodyTransform.worldStamp());
    if (stamps != m_frameStamps) {
        m_frame = LocalToBodyFrame(transform(), bodyPose);
        m_frameStamps = stamps;
    }
    const Affine2D& frame = m_frame;
    m_key.clear();
    AppendShapeKey(m_key);
    m_key.push_back(offset.x);
    m_key.push_back(offset.y);
    // The frame is compared with the one last built, not with the previous step's, so a slow drift
    // adds up until it passes the tolerance and forces a rebuild.
    if (!m_built || body != m_fixtureBody || isTrigger != m_builtTrigger || m_key != m_builtKey ||
        !frame.NearlyEquals(m_builtFrame, FRAME_TOLERANCE) || rigidbody != m_attached.Get()) {
        Rebuild(*body, frame, rigidbody);
    } else {
        UpdateMaterial();
    }
    // Rebuild stores the layer itself, so this runs only for fixtures that were kept.
    // ContactLedger::ShouldCollide reads m_layer, so it is stored before Refilter asks Box2D to
    // filter the contacts again.
    if (gameObject().layer() != m_layer) {
        m_layer = gameObject().layer();
        for (b2Fixture* f : m_fixtures) f->Refilter();
    }
}

void Collider2D::Rebuild(b2Body& body, const Affine2D& frame, RigidBody2D* rigidbody) {
    DestroyFixtures();
    ShapeBuilder builder(frame, gameObject().name());
    BuildShapes(builder);
    b2FixtureDef def;
    def.friction = friction;
    def.restitution = bounciness;
    // Triggers add no mass, as the game expects of its sensing areas.
    def.density = isTrigger ? 0.0f : density;
    // For a dynamic body that may turn, Box2D shifts the summed inertia to the centre of mass and
    // asserts that it stays positive. Other bodies skip that, so they keep their density.
    if (def.density > 0.0f && body.GetType() == b2_dynamicBody && !body.IsFixedRotation() &&
        !KeepsInertia(body, builder.shapes(), def.density)) {
        log::Error(
            "collider on {}: too far from its body for its size to have mass; it "
            "collides without any",
            gameObject().name());
        def.density = 0.0f;
    }
    def.isSensor = isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_layer = gameObject().layer();
    for (const auto& shape : builder.shapes()) {
        def.shape = shape.get();
        // CreateFixture clones the shape, so the builder may free its own when this function
        // returns.
        m_fixtures.push_back(body.CreateFixture(&def));
    }
    m_fixtureBody = &body;
    m_attached = rigidbody;
    // Set even if the builder gave no shapes, so that unchanged fields do not cause a new build at
    // each Sync.
    m_built = true;
    m_builtFrame = frame;
    m_builtKey.assign(m_key.begin(), m_key.end());
    m_builtTrigger = isTrigger;
    m_builtDensity = density;
    m_builtFriction = friction;
    m_builtBounciness = bounciness;
    if (rigidbody) rigidbody->ApplyMass();
    if (body.GetType() != b2_dynamicBody) m_world->WakeAround(body);
}

void Collider2D::UpdateMaterial() {
    if (friction == m_builtFriction && bounciness == m_builtBounciness && density == m_builtDensity)
        return;
    for (b2Fixture* f : m_fixtures) {
        f->SetFriction(friction);
        f->SetRestitution(bounciness);
        // A trigger keeps the zero density Rebuild gave it.
        if (!isTrigger) f->SetDensity(density);
    }
    m_builtFriction = friction;
    m_builtBounciness = bounciness;
    m_builtDensity = density;
    // SetDensity leaves the body's mass as it was, so the mass has to be applied again.
    if (RigidBody2D* rigidbody = m_attached.Get()) rigidbody->ApplyMass();
}

void Collider2D::DestroyFixtures() {
    if (m_fixtureBody && !m_fixtures.empty()) {
        m_world->ForgetContactsOf(*this);
        // Outside a step Box2D's contact ends are not reported: no exit storm.
        for (b2Fixture* f : m_fixtures) m_fixtureBody->DestroyFixture(f);
        m_fixtures.clear();
        // Runs once the fixtures are gone, so that they no longer count, and before m_attached is
        // cleared below.
        if (RigidBody2D* rigidbody = m_attached.Get()) rigidbody->ApplyMass();
    }
    m_fixtureBody = nullptr;
    m_attached = nullptr;
    m_built = false;
}

// Creates the static body on first use and later moves it only when the pose differs, so an object
// at rest does not keep waking its surroundings.
b2Body& Collider2D::OwnStaticBody(const Pose2D& pose) {
    if (!m_ownBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.position);
        def.angle = pose.angle;
        m_ownBody = m_world->box2d().CreateBody(&def);
        m_ownPose = pose;
    } else if (pose != m_ownPose) {
        m_ownBody->SetTransform(ToB2(pose.position), pose.angle);
        m_ownPose = pose;
        m_world->WakeAround(*m_ownBody);
    }
    return *m_ownBody;
}

void Collider2D::ReleaseOwnBody() {
    if (!m_ownBody) return;
    // DestroyBody frees the fixtures on the body as well, which would leave m_fixtures holding
    // dangling pointers.
    if (m_fixtureBody == m_ownBody) DestroyFixtures();
    m_world->box2d().DestroyBody(m_ownBody);
    m_ownBody = nullptr;
}

// Drops the pointers without calling Box2D; an OnDestroy that comes later sees the null m_world
// and returns at once.
void Collider2D::Forget() {
    m_world = nullptr;
    m_fixtures.clear();
    m_fixtureBody = nullptr;
    m_ownBody = nullptr;
    m_attached = nullptr;
    m_built = false;
}

}  // namespace engine
