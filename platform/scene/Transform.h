#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World values are computed from the parent chain when asked for and kept
// until the object's own values, its parent's world values or any parent in
// the scene change: the physics sync reads every body's world pose each step
// and writes the poses of the bodies that moved, so a move must not make
// every other object's kept values stale.

#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return m_localPosition; }
    const glm::quat& localRotation() const { return m_localRotation; }
    const glm::vec3& localScale() const { return m_localScale; }
    // A write of the very values held (animation writes every frame, a
    // resting body's pose is written back unchanged) keeps the world values.
    void SetLocalPosition(const glm::vec3& p) { Assign(m_localPosition, p); }
    void SetLocalRotation(const glm::quat& r) { Assign(m_localRotation, r); }
    void SetLocalScale(const glm::vec3& s) { Assign(m_localScale, s); }
    // Every kept world value is stale: an object changed parent.
    static void Changed() {
        ++s_epoch;
        ++s_changes;
    }

    // Rotation about the view axis in degrees, the only one a 2D game turns.
    float localAngleZ() const;
    void SetLocalAngleZ(float degrees);
    float angleZ() const;
    void SetAngleZ(float degrees);

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    // The inverse of the world matrix, kept with it.
    const glm::mat4& InverseWorldMatrix() const;
    // Changes whenever the world values may have changed; equal stamps mean
    // equal world values.
    std::uint64_t worldStamp() const {
        Refresh();
        return m_worldStamp;
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

private:
    // Bit for bit, so that a write of -0 over 0 still counts as a change.
    template <class T>
    void Assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        ++m_version;
        ++s_changes;
    }
    // Brings the kept world matrix and rotation up to date.
    void Refresh() const;

    static inline std::uint64_t s_epoch = 1;
    // Raised by every change of any transform: while it stands, every kept
    // world value checked at it is still good without a walk up the parents.
    static inline std::uint64_t s_changes = 1;
    static inline std::uint64_t s_worldsComputed = 0;

    GameObject& m_owner;
    std::uint64_t m_version = 1;            // raised by every change of the local values
    mutable std::uint64_t m_checkedAt = 0;  // the s_changes the kept values were last good at
    // What the kept world values were computed from.
    mutable std::uint64_t m_keptEpoch = 0;
    mutable std::uint64_t m_keptVersion = 0;
    mutable std::uint64_t m_keptParentWorld = 0;
    // Tells this computation of the world values from every other one.
    mutable std::uint64_t m_worldStamp = 0;
    mutable glm::mat4 m_world{1.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint64_t m_inverseStamp = 0;  // the world values m_inverse is of
    mutable glm::mat4 m_inverse{1.0f};
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};

}  // namespace engine
