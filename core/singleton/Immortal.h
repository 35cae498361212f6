/*
 * Gives each class T one registered carrier that can outlive a change of scene. Init, reached from
 * Awake or from the lookup in instance, registers the first carrier to arrive and destroys a later
 * one.
 */
#pragma once
// Like SceneSingleton, but a root carrier survives scene changes, and the
// registered instance is kept after quit (only creation stops).

#include "core/singleton/SingletonSupport.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

template <class T>
class Immortal : public engine::Component {
public:
    static T* instance() {
        (void)resetRegistered;
        return singleton::Resolve(m_Instance, canCreate, "Immortal",
                                  [](T& found) { static_cast<Immortal&>(found).Init(); });
    }

    int InstanceID = 0;
    engine::Transform* node() const { return m_node; }
    engine::GameObject* object() const { return m_object; }

protected:
    Immortal() = default;
    virtual void OnInit() {}

private:
    void Awake() override { Init(); }

    // Running again on the registered carrier changes nothing: neither branch applies to it.
    void Init() {
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_node = &transform();
            m_object = &gameObject();
            InstanceID = GetInstanceID();
            m_Instance = self;
            if (!gameObject().parent()) scene().SurviveSceneChange(gameObject());
            // m_Instance is set before this hook, so OnInit finds the carrier already registered.
            OnInit();
        } else if (m_Instance.Get() != self) {
            scene().DestroyImmediate(gameObject());
        }
    }

    void OnApplicationQuit() override { canCreate = false; }

    static inline engine::Ref<T> m_Instance;
    static inline bool canCreate = true;
    // A static member of a class template is set up only if something uses it, so instance names
    // it to have the reset registered.
    static inline const bool resetRegistered = singleton::AddRunReset([] {
        canCreate = true;
        m_Instance.Reset();
    });
    engine::Transform* m_node = nullptr;
    engine::GameObject* m_object = nullptr;
};
