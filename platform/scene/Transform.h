#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World values are computed from the parent chain when asked for and kept
// until the object's own values, its parent's world values or any parent in
// the scene change: the physics sync reads every body's world pose each step
// and writes the poses of the bodies that moved, so a move must not make
// every other object's kept values stale.

#include <cstdint>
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
    void SetLocalPosition(const glm::vec3& p) {
        m_localPosition = p;
        ++m_version;
    }
    void SetLocalRotation(const glm::quat& r) {
        m_localRotation = r;
        ++m_version;
    }
    void SetLocalScale(const glm::vec3& s) {
        m_localScale = s;
        ++m_version;
    }
    // Every kept world value is stale: an object changed parent.
    static void Changed() { ++s_epoch; }

    // Rotation about the view axis in degrees, the only one a 2D game turns.
    float localAngleZ() const;
    void SetLocalAngleZ(float degrees);
    float angleZ() const;
    void SetAngleZ(float degrees);

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;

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
    // Brings the kept world matrix and rotation up to date.
    void Refresh() const;

    static inline std::uint64_t s_epoch = 1;
    static inline std::uint64_t s_worldsComputed = 0;

    GameObject& m_owner;
    std::uint64_t m_version = 1;  // raised by every change of the local values
    // What the kept world values were computed from.
    mutable std::uint64_t m_keptEpoch = 0;
    mutable std::uint64_t m_keptVersion = 0;
    mutable std::uint64_t m_keptParentWorld = 0;
    // Tells this computation of the world values from every other one.
    mutable std::uint64_t m_worldStamp = 0;
    mutable glm::mat4 m_world{1.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};

}  // namespace engine
