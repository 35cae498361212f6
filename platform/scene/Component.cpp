/*
 * Links a component to its object and, through it, to the scene. The accessors go by way of the
 * object and need one attached. Enabling, the active check and the routine calls also cope with a
 * component that has none.
 */
#include "platform/scene/Component.h"

#include <cassert>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

GameObject& Component::gameObject() const {
    assert(m_gameObject && "component is not attached to an object");
    return *m_gameObject;
}

Transform& Component::transform() const {
    return gameObject().transform();
}

Scene& Component::scene() const {
    return gameObject().scene();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    // Set before the scene is told, so isActiveAndEnabled() already gives the new state there.
    m_enabled = enabled;
    GameObject::StructureChanged();
    if (m_gameObject) m_gameObject->scene().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && !m_destroying && m_gameObject->activeInHierarchy();
}

std::string_view Component::TypeName() const {
    // typeid of the dereferenced object gives the most derived class; an unregistered one reads as
    // "?".
    const ComponentType* type = TypeRegistry::Get().Find(typeid(*this));
    return type ? std::string_view(type->name) : std::string_view("?");
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine of a hidden object would never be stopped by its hiding.
    if (!m_gameObject || m_destroying || !m_gameObject->activeInHierarchy()) return {};
    // Set before Start, which runs the routine at once: its first step may already call
    // StopAllRoutines.
    m_hasRoutines = true;
    return scene().routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (m_hasRoutines && m_gameObject) scene().routines().StopOwnedBy(this);
}

}  // namespace engine
