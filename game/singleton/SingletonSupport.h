#pragma once
// What the singleton bases share: finding and creating carriers in the
// running scene, the error line, and the reset between runs.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace singleton {

// Registers a function that forgets a class's instance; returns true.
bool AddRunReset(std::function<void()> reset);
// Forgets every registered instance and allows creation again.
void ResetForNewRun();

void LogMissing(std::string_view baseName, std::string_view typeName);
std::string Demangle(const char* name);

template <class T>
std::string TypeNameOf() {
    if (const engine::ComponentType* type = engine::TypeRegistry::Get().Find(typeid(T)))
        return type->name;
    return Demangle(typeid(T).name());
}

// A live component of type T anywhere in the scene, inactive objects included.
template <class T>
T* FindLive() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().scene().template FindObjectOfType<T>(
        engine::GameObject::Inactive::Include);
}

// A new root object named after T carrying a new T.
template <class T>
T* CreateCarrier() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    engine::GameObject& carrier = engine::Engine::Current().scene().CreateObject(TypeNameOf<T>());
    return carrier.AddComponent<T>();
}

// The `instance` getter of both bases: the registered instance; else a live
// one found in the scene, which registers itself through `init` (so its node
// and object are cached as when it registers on creation); else a new carrier
// when creation is still allowed; else none, with the error line.
template <class T, class InitFn>
T* Resolve(engine::Ref<T>& registered, bool canCreate, std::string_view baseName, InitFn init) {
    if (T* live = registered.Get()) return live;
    if (T* found = FindLive<T>()) {
        init(*found);
        if (!registered) registered = found;
        return registered.Get();
    }
    if (canCreate) registered = CreateCarrier<T>();
    if (T* created = registered.Get()) return created;
    LogMissing(baseName, TypeNameOf<T>());
    return nullptr;
}

}  // namespace singleton
