#pragma once
// Like SceneSingleton, but a root carrier survives scene changes, and the
// registered instance is kept after quit (only creation stops).

#include "game/singleton/SingletonBase.h"

template <class T>
class Immortal : public singleton::SingletonBase<T> {
    using Base = singleton::SingletonBase<T>;

public:
    static T* instance() {
        return Base::Lookup("Immortal", [](T& found) { static_cast<Immortal&>(found).Init(); });
    }

protected:
    Immortal() = default;
    virtual void OnInit() {}

    // A class with its own quit handling calls this first.
    void OnApplicationQuit() override { Base::StopCreating(); }

private:
    void Awake() override { Init(); }

    void Init() {
        if (Base::Register() != Base::Registration::Registered) return;
        if (!this->gameObject().parent()) this->scene().SurviveSceneChange(this->gameObject());
        OnInit();
    }
};
