/*
 * Keeps a tree of objects in which a parent owns its children and the scene owns the roots. A
 * change of activity or parent updates the tree, raises the structure version and tells the scene
 * last, since the scene may run component handlers that look at the tree. Lookups walk down by
 * name, while the activity and ancestry tests walk up through the parent pointers.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(scene), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_parent) {
        if (!o->m_activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    StructureChanged();
    m_scene.OnActiveChanged(*this);
}

void GameObject::SetParent(GameObject* parent, Keep keep) {
    // IsChildOf leaves out the object itself, so the parent == this test is needed beside it;
    // together they keep the tree free of cycles.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Taken before the move, because afterwards the same calls would answer for the new parent.
    const glm::vec3 worldPosition = m_transform.position();
    const glm::quat worldRotation = m_transform.rotation();
    const glm::vec3 worldScale = m_transform.lossyScale();
    const bool wasActive = activeInHierarchy();

    auto& from = m_parent ? m_parent->m_children : m_scene.m_roots;
    auto it =
        std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Holds ownership between the two lists; erasing the entry without it would destroy this
    // object in the middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    m_parent = parent;
    Transform::Changed();
    StructureChanged();
    (parent ? parent->m_children : m_scene.m_roots).push_back(std::move(self));

    if (keep == Keep::World) {
        m_transform.SetPosition(worldPosition);
        m_transform.SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->transform().lossyScale() : glm::vec3(1.0f);
        // A world scale of 4 under a parent scaled by 2 becomes a local scale of 2.
        m_transform.SetLocalScale(worldScale / parentScale);
    }
    if (wasActive != activeInHierarchy()) m_scene.OnActiveChanged(*this);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->m_children) {
            if (child->m_name == name && !child->m_destroying) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = m_parent; o; o = o->m_parent) {
        if (o == &ancestor) return true;
    }
    return false;
}

std::string GameObject::PathFrom(const GameObject& root) const {
    std::string path;
    for (const GameObject* o = this; o && o != &root; o = o->m_parent) {
        // Built from the leaf upwards: B under A under the root gives "B", then "A/B".
        path = path.empty() ? o->m_name : o->m_name + "/" + path;
    }
    return path;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = TypeRegistry::Get().Find(typeName);
    return type ? Attach(type->create()) : nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before the scene is told, because OnComponentAttached reads gameObject() and may run
    // Awake at once.
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    m_scene.OnComponentAttached(*raw);
    return raw;
}

}  // namespace engine
