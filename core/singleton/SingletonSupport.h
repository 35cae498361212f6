#pragma once
// What the singleton bases share: finding and creating carriers in the
// running scene, the error line, and the reset between runs.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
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
    if (const engine::ComponentType* type = engine::TypeRegistry::Get().Find(typeid(T))) return type->name;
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

}  // namespace singleton
