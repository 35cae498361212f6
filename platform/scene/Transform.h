#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World values are computed from the parent chain when asked for and kept
// until any transform or parent in the scene changes: the physics sync reads
// every body's world pose each step, mostly between changes.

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
        Changed();
    }
    void SetLocalRotation(const glm::quat& r) {
        m_localRotation = r;
        Changed();
    }
    void SetLocalScale(const glm::vec3& s) {
        m_localScale = s;
        Changed();
    }
    // Every kept world value is stale: an object moved or changed parent.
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

    GameObject& m_owner;
    mutable std::uint64_t m_keptEpoch = 0;
    mutable glm::mat4 m_world{1.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};

}  // namespace engine
