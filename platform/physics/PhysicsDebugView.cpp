/*
 * Draws the physics world over the finished picture from an overlay callback. Each call to Draw
 * builds a painter that maps the main camera's world to the screen, passes it through DrawWorld
 * and the hooks in world space, then switches to screen space for the pointer and the legend.
 * Fixture colours come from one function that ranks trigger above chain above body type. Apart
 * from the hooks, the only state kept between draws is the last pointer position.
 */
#include "platform/physics/PhysicsDebugView.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <fmt/format.h>

#include <string_view>
#include <utility>

#include "platform/app/Service.h"
#include "platform/input/Input.h"
#include "platform/physics/BodyPose.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {

// The legend in Draw uses these same constants, so a changed colour shows there too; a new one
// needs its own entry.
const glm::vec4 STATIC_COLOR{0.25f, 0.95f, 0.35f, 0.9f};
const glm::vec4 DYNAMIC_COLOR{0.25f, 0.65f, 1.0f, 0.95f};
const glm::vec4 KINEMATIC_COLOR{0.95f, 0.35f, 0.95f, 0.95f};
const glm::vec4 TRIGGER_COLOR{1.0f, 0.85f, 0.1f, 0.9f};
const glm::vec4 CHAIN_COLOR{1.0f, 0.5f, 0.1f, 0.95f};
const glm::vec4 JOINT_COLOR{1.0f, 0.2f, 0.25f, 1.0f};
const glm::vec4 POINTER_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
// A sleeping body's outline is fainter.
constexpr float ASLEEP_ALPHA = 0.45f;
constexpr float JOINT_RADIUS = 0.08f;   // world units
constexpr float POINTER_CROSS = 24.0f;  // reference pixels
// The colours' key, in the bottom left corner of the screen.
constexpr glm::vec2 LEGEND_AT{0.0f, 1540.0f};

glm::vec4 FixtureColor(const b2Fixture& fixture) {
    const b2Body& body = *fixture.GetBody();
    glm::vec4 color = fixture.IsSensor()                                  ? TRIGGER_COLOR
                      : fixture.GetShape()->GetType() == b2Shape::e_chain ? CHAIN_COLOR
                      : body.GetType() == b2_dynamicBody                  ? DYNAMIC_COLOR
                      : body.GetType() == b2_kinematicBody                ? KINEMATIC_COLOR
                                                                          : STATIC_COLOR;
    // A sleeping dynamic body gets alpha 0.95 * 0.45, about 0.43. Static bodies never move, so
    // sleep means nothing for them and they keep their full colour.
    if (!body.IsAwake() && body.GetType() != b2_staticBody) color.a *= ASLEEP_ALPHA;
    return color;
}

// Shapes store their points in the body's space, so each goes through the body's transform. A
// circle's radius is used as it is, because the transform only turns and shifts.
void DrawFixture(const b2Fixture& fixture, DebugPainter& painter) {
    const b2Transform& pose = fixture.GetBody()->GetTransform();
    const auto at = [&pose](const b2Vec2& local) { return ToGlm(b2Mul(pose, local)); };
    const glm::vec4 color = FixtureColor(fixture);
    const b2Shape& shape = *fixture.GetShape();
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            const glm::vec2 centre = at(circle.m_p);
            painter.Circle(centre, circle.m_radius, color);
            // A spoke shows the body's turn.
            painter.Line(centre, at(circle.m_p + b2Vec2(circle.m_radius, 0.0f)), color);
            break;
        }
        case b2Shape::e_polygon: {
            const auto& polygon = static_cast<const b2PolygonShape&>(shape);
            std::vector<glm::vec2> points;
            points.reserve(static_cast<size_t>(polygon.m_count));
            for (int i = 0; i < polygon.m_count; ++i) points.push_back(at(polygon.m_vertices[i]));
            // Closed here: a polygon shape stores each corner once.
            painter.Polyline(points, true, color);
            break;
        }
        case b2Shape::e_edge: {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            painter.Line(at(edge.m_vertex1), at(edge.m_vertex2), color);
            break;
        }
        case b2Shape::e_chain: {
            // A loop repeats its first vertex at the end.
            const auto& chain = static_cast<const b2ChainShape&>(shape);
            std::vector<glm::vec2> points;
            points.reserve(static_cast<size_t>(chain.m_count));
            for (int i = 0; i < chain.m_count; ++i) points.push_back(at(chain.m_vertices[i]));
            // Left open: closing it would draw a false edge from the end of an open chain to its
            // start.
            painter.Polyline(points, false, color);
            break;
        }
        case b2Shape::e_typeCount:
            break;
    }
}

// The world's own anchor body: joints without a connected body hang on it.
bool IsWorldAnchor(const b2Body& body) {
    return body.GetType() == b2_staticBody && body.GetFixtureList() == nullptr;
}

void DrawJoint(b2Joint& joint, DebugPainter& painter) {
    const glm::vec2 anchorA = ToGlm(joint.GetAnchorA());
    const glm::vec2 anchorB = ToGlm(joint.GetAnchorB());
    for (const auto& [body, anchor] :
         {std::pair{joint.GetBodyA(), anchorA}, std::pair{joint.GetBodyB(), anchorB}}) {
        // The anchor body sits at the world's origin, so its line would run from there to the
        // joint and show nothing about a real body.
        if (!IsWorldAnchor(*body)) painter.Line(ToGlm(body->GetPosition()), anchor, JOINT_COLOR);
    }
    // A hinge's anchors coincide while the solver holds it together, so a visible line here shows
    // a joint being pulled apart.
    painter.Line(anchorA, anchorB, JOINT_COLOR);
    painter.Circle(anchorA, JOINT_RADIUS, JOINT_COLOR);
}

}  // namespace

// The callback holds this object's address, so the object must stay where it was built. The
// overlay is added last, when the members Draw uses are ready.
PhysicsDebugView::PhysicsDebugView(const Scene& scene, const Input& input)
    : m_scene(scene),
      m_input(input),
      m_overlay(Renderer::AddOverlay(ORDER, [this](Renderer& renderer) { Draw(renderer); })) {}

void PhysicsDebugView::DrawWorld(b2World& world, DebugPainter& painter) {
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture;
             fixture = fixture->GetNext())
            DrawFixture(*fixture, painter);
    }
    for (b2Joint* joint = world.GetJointList(); joint; joint = joint->GetNext())
        DrawJoint(*joint, painter);
}

void PhysicsDebugView::Draw(Renderer& renderer) {
    const Camera* camera = Camera::Main(m_scene);
    // Without a main camera there is no world mapping, and the pointer and legend are left out
    // too.
    if (!camera) return;
    // The overlay starts in reference space.
    const glm::mat3 screen = renderer.space();
    DebugPainter painter(renderer, camera->WorldToView(renderer.targetSize()), screen);
    // Without a physics world the hooks, pointer and legend are still drawn.
    if (PhysicsWorld* physics = Service<PhysicsWorld>::Get()) DrawWorld(physics->box2d(), painter);
    for (const Hook& hook : m_hooks) {
        // Set anew for each hook, as the one before may have switched the painter to the screen.
        painter.UseWorld();
        hook(painter, *camera);
    }
    painter.UseScreen();
    DrawPointer(painter, *camera);
    glm::vec2 legend = LEGEND_AT;
    for (const auto& [name, color] :
         {std::pair{"collider", STATIC_COLOR}, std::pair{"moving", DYNAMIC_COLOR},
          std::pair{"kinematic", KINEMATIC_COLOR}, std::pair{"trigger", TRIGGER_COLOR},
          std::pair{"chain", CHAIN_COLOR}, std::pair{"joint", JOINT_COLOR}}) {
        painter.Label(name, legend, color);
        legend.y += DebugPainter::TEXT_SIZE * 1.2f;
    }
    // Puts back the space the next overlay starts in.
    renderer.SetReferenceSpace();
}

// m_pointer outlives the touch: after the finger lifts, the cross stays in place until another
// touch or a mouse position replaces it. With several touches the last in the list wins, and the
// mouse counts only while no finger is down.
void PhysicsDebugView::DrawPointer(DebugPainter& painter, const Camera& camera) {
    for (const Touch& touch : m_input.touches()) m_pointer = touch.position;
    if (const auto mouse = m_input.MousePosition(); mouse && m_input.touchCount() == 0)
        m_pointer = *mouse;
    if (!m_pointer) return;
    const glm::vec2 at = *m_pointer;
    painter.Line(at - glm::vec2(POINTER_CROSS, 0.0f), at + glm::vec2(POINTER_CROSS, 0.0f),
                 POINTER_COLOR);
    painter.Line(at - glm::vec2(0.0f, POINTER_CROSS), at + glm::vec2(0.0f, POINTER_CROSS),
                 POINTER_COLOR);
    const glm::vec3 world = camera.ScreenToWorldPoint(at);
    // Beside the pointer, on the side with room.
    const HorizontalAlign side =
        at.x > Input::REFERENCE_WIDTH / 2 ? HorizontalAlign::Right : HorizontalAlign::Left;
    // Right of the middle the text is aligned right, so it runs back over the screen instead of
    // off its edge.
    painter.Label(
        fmt::format("world {:.2f}, {:.2f}\nscreen {:.0f}, {:.0f}", world.x, world.y, at.x, at.y),
        at, POINTER_COLOR, side);
}

}  // namespace engine
