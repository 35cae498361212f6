#pragma once
// The behaviour base. The life cycle, in order (run by the scene, see
// Scene.cpp): Awake on first activation, OnEnable, Start before the first
// frame step after it, then each frame FixedUpdate per physics step, Update,
// routines, LateUpdate; OnDisable when deactivated or disabled; OnDestroy once
// when removed. Inactive objects and disabled components get no frame handlers.

#include <cstdint>
#include <string_view>

#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider2D;
class Scene;
class GameObject;
class Transform;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // Stand-alone components (built outside a scene, as tests do) have no object.
    GameObject* gameObjectPtr() const { return m_gameObject; }
    GameObject& gameObject() const;
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return m_destroying; }

    // The registered type name (the name prefab files use).
    std::string_view TypeName() const;

    // Starts a routine owned by this component: it runs at once until its
    // first wait, and is stopped when the component is destroyed or its
    // object deactivated.
    [[nodiscard]] RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not handle a frame phase says so the first time
    // the scene calls it, and is not called for that phase again: most
    // components handle none of them, and a frame would otherwise make three
    // empty calls on each.
    virtual void FixedUpdate() { m_unhandled |= UNHANDLED_FIXED_UPDATE; }
    virtual void Update() { m_unhandled |= UNHANDLED_UPDATE; }
    virtual void LateUpdate() { m_unhandled |= UNHANDLED_LATE_UPDATE; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Scene;
    friend class GameObject;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool m_destroying = false;
    bool m_hasRoutines = false;
    size_t m_slot = 0;  // index in the scene's list of live components
    static constexpr std::uint8_t UNHANDLED_FIXED_UPDATE = 1;
    static constexpr std::uint8_t UNHANDLED_UPDATE = 2;
    static constexpr std::uint8_t UNHANDLED_LATE_UPDATE = 4;
    std::uint8_t m_unhandled = 0;  // the frame phases found to be left to the base
};

}  // namespace engine
