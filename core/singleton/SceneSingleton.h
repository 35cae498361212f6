#pragma once
// The base of the managers that live on the start-up scene: one live
// instance per class, reached through the static `instance`, found or
// created on demand, and a duplicate removes itself at once.

#include <functional>
#include <string>

#include "core/singleton/SingletonSupport.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* instance() {
        (void)resetRegistered;
        return singleton::Resolve(m_Instance, canCreate, "SceneSingleton",
                                  [](T& found) { static_cast<SceneSingleton&>(found).Init(); });
    }

    static bool IsInstance() { return static_cast<bool>(m_Instance); }

    int InstanceID = 0;
    engine::Transform* node() const { return m_node; }
    engine::GameObject* object() const { return m_object; }

    void Awake() override { Init(); }

    // The start-up sequence's load hook; a manager that prepares data
    // overrides it and calls `action` exactly once when ready.
    virtual void Load(std::function<void()> action) { action(); }

protected:
    SceneSingleton() = default;

    virtual void Init() {
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_node = &transform();
            m_object = &gameObject();
            InstanceID = GetInstanceID();
            m_Instance = self;
        } else if (m_Instance.Get() != self) {
            scene().DestroyImmediate(gameObject());
        }
    }

    void OnDestroy() override {
        if (m_Instance.Get() == static_cast<T*>(this)) m_Instance.Reset();
    }

    void OnApplicationQuit() override {
        canCreate = false;
        m_Instance.Reset();
    }

    static inline engine::Ref<T> m_Instance;

private:
    static inline bool canCreate = true;
    // A new run (a test, a restarted engine) starts with no instance.
    static inline const bool resetRegistered = singleton::AddRunReset([] {
        canCreate = true;
        m_Instance.Reset();
    });
    engine::Transform* m_node = nullptr;
    engine::GameObject* m_object = nullptr;
};
