#pragma once
// What SceneSingleton and Immortal share: the per-class registration, the
// cached node and object, creation on demand and its stop at quit, and the
// reset between runs.

#include <string_view>

#include "game/singleton/SingletonSupport.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace singleton {

template <class T>
class SingletonBase : public engine::Component {
public:
    int InstanceID = 0;
    engine::Transform* node() const { return m_node; }
    engine::GameObject* object() const { return m_object; }

protected:
    enum class Registration { Registered, Duplicate, AlreadyRegistered };

    // The instance getter of a base named `baseName`; `init` is that base's
    // Init, run on a manager found in the scene.
    template <class InitFn>
    static T* Lookup(std::string_view baseName, InitFn init) {
        return Resolve(m_Instance, canCreate, baseName, init);
    }

    // Registers this component when no instance is, and removes a
    // duplicate's whole object at once.
    Registration Register() {
        (void)resetRegistered;  // every registering class takes part in the reset
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_node = &transform();
            m_object = &gameObject();
            InstanceID = GetInstanceID();
            m_Instance = self;
            return Registration::Registered;
        }
        if (m_Instance.Get() != self) {
            scene().DestroyImmediate(gameObject());
            return Registration::Duplicate;
        }
        return Registration::AlreadyRegistered;
    }

    static void StopCreating() { canCreate = false; }

    static inline engine::Ref<T> m_Instance;

private:
    static inline bool canCreate = true;
    // A new run (a test, a restarted engine) starts with no instance.
    static inline const bool resetRegistered = AddRunReset([] {
        canCreate = true;
        m_Instance.Reset();
    });
    engine::Transform* m_node = nullptr;
    engine::GameObject* m_object = nullptr;
};

}  // namespace singleton
