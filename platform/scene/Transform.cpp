/*
 * Computes an object's world pose from its local values and its parent chain, and turns world
 * values back into local ones. World reads go through Refresh, which recomputes only when its kept
 * inputs differ. World setters convert into the parent's space and then use the local setters,
 * whose version and change counters make later reads recompute.
 */
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

namespace engine {

namespace {
// The angle comes back within -180 to 180, so 270 set reads as -90.
float AngleZOf(const glm::quat& q) {
    return glm::degrees(glm::eulerAngles(q).z);
}
glm::quat RotationZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

float Transform::localAngleZ() const {
    return AngleZOf(m_localRotation);
}
void Transform::SetLocalAngleZ(float degrees) {
    SetLocalRotation(RotationZ(degrees));
}
float Transform::angleZ() const {
    return AngleZOf(rotation());
}
void Transform::SetAngleZ(float degrees) {
    SetRotation(RotationZ(degrees));
}

// Scale applies first, then rotation, then translation: with scale 2, a 90 degree turn and
// position (5, 0, 0), the point (1, 0, 0) lands on (5, 2, 0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    return glm::scale(m, m_localScale);
}

void Transform::Refresh() const {
    if (m_checkedAt == s_changes) return;
    m_checkedAt = s_changes;
    const Transform* p = parent();
    // The parent goes first, so that its stamp below is current. Stamps start at 1, which leaves 0
    // to mean no parent.
    if (p) p->Refresh();
    const std::uint64_t parentWorld = p ? p->m_worldStamp : 0;
    if (m_keptEpoch == s_epoch && m_keptVersion == m_version && m_keptParentWorld == parentWorld)
        return;
    m_world = p ? p->m_world * LocalMatrix() : LocalMatrix();
    m_worldRotation = p ? p->m_worldRotation * m_localRotation : m_localRotation;
    m_keptEpoch = s_epoch;
    m_keptVersion = m_version;
    m_keptParentWorld = parentWorld;
    m_worldStamp = ++s_worldsComputed;
}

glm::mat4 Transform::WorldMatrix() const {
    Refresh();
    return m_world;
}

const glm::mat4& Transform::InverseWorldMatrix() const {
    Refresh();
    // Inverts only on request, once per computed world matrix; the returned reference shows later
    // recomputations too.
    if (m_inverseStamp != m_worldStamp) {
        m_inverse = glm::inverse(m_world);
        m_inverseStamp = m_worldStamp;
    }
    return m_inverse;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(m_localPosition) : m_localPosition;
}

glm::quat Transform::rotation() const {
    Refresh();
    return m_worldRotation;
}

// Multiplies scales axis by axis up the chain, ignoring rotations.
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * m_localScale : m_localScale;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // Under a parent turned 90 degrees, a world angle of 120 is stored as 30.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(InverseWorldMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace engine
