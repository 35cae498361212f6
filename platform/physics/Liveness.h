#pragma once
// Whether a physics component takes part in the world. An object marked for
// destruction leaves physics at once, though it lives until the frame ends,
// so nothing it touches afterwards reaches the game.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {

// The component or an object up its chain is marked for destruction.
inline bool IsGoing(const Component& component) {
    if (component.isDestroying()) return true;
    for (const GameObject* o = component.gameObjectPtr(); o; o = o->parent()) {
        if (o->isDestroying()) return true;
    }
    return false;
}

inline bool TakesPart(const Component& component) {
    return component.isActiveAndEnabled() && !IsGoing(component);
}

// An answer that depends only on which components take part where (see
// GameObject::structureVersion), worked out again only when that changed.
template <class T>
class KeptByStructure {
public:
    template <class Compute>
    const T& Get(Compute&& compute) {
        if (m_version != GameObject::structureVersion()) {
            m_value = compute();
            m_version = GameObject::structureVersion();
        }
        return m_value;
    }

private:
    std::uint64_t m_version = 0;
    T m_value{};
};

}  // namespace engine
