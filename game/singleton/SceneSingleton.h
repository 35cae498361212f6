#pragma once
// The base of the managers that live on the start-up scene: one live
// instance per class, reached through the static `instance`, found or
// created on demand, and a duplicate removes itself at once.

#include <functional>

#include "game/singleton/SingletonBase.h"

template <class T>
class SceneSingleton : public singleton::SingletonBase<T> {
    using Base = singleton::SingletonBase<T>;

public:
    static T* instance() {
        return Base::Lookup("SceneSingleton",
                            [](T& found) { static_cast<SceneSingleton&>(found).Init(); });
    }

    static bool IsInstance() { return static_cast<bool>(Base::m_Instance); }

    void Awake() override { Init(); }

    // The start-up sequence's load hook; a manager that prepares data
    // overrides it and calls `action` exactly once when ready.
    // Taken by value: overrides keep the callback until their data is ready.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void Load(std::function<void()> action) {
        action();
    }  // NOLINT(performance-unnecessary-value-param)

protected:
    SceneSingleton() = default;

    virtual void Init() { Base::Register(); }

    void OnDestroy() override {
        if (Base::m_Instance.Get() == static_cast<T*>(this)) Base::m_Instance.Reset();
    }

    void OnApplicationQuit() override {
        Base::StopCreating();
        Base::m_Instance.Reset();
    }
};
