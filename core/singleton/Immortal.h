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
        if (T* live = m_Instance.Get()) return live;
        // The found manager registers itself in its Init, so its node and
        // object are cached as when it registers on creation.
        if (T* found = singleton::FindLive<T>()) {
            static_cast<Immortal*>(found)->Init();
            if (!m_Instance) m_Instance = found;
            return m_Instance.Get();
        }
        if (canCreate) m_Instance = singleton::CreateCarrier<T>();
        if (T* created = m_Instance.Get()) return created;
        singleton::LogMissing("Immortal", singleton::TypeNameOf<T>());
        return nullptr;
    }

    int InstanceID = 0;
    engine::Transform* node() const { return m_node; }
    engine::GameObject* object() const { return m_object; }

protected:
    Immortal() = default;
    virtual void OnInit() {}

private:
    void Awake() override { Init(); }

    void Init() {
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_node = &transform();
            m_object = &gameObject();
            InstanceID = GetInstanceID();
            m_Instance = self;
            if (!gameObject().parent()) scene().SurviveSceneChange(gameObject());
            OnInit();
        } else if (m_Instance.Get() != self) {
            scene().DestroyImmediate(gameObject());
        }
    }

    void OnApplicationQuit() override { canCreate = false; }

    static inline engine::Ref<T> m_Instance;
    static inline bool canCreate = true;
    static inline const bool resetRegistered = singleton::AddRunReset([] {
        canCreate = true;
        m_Instance.Reset();
    });
    engine::Transform* m_node = nullptr;
    engine::GameObject* m_object = nullptr;
};
