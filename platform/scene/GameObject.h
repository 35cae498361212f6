#pragma once
// A scene object: name, tag, layer, its own active flag, a transform, its
// components and its children (which it owns).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return m_scene; }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return m_parent; }
    // Moves this object under `parent` (nullptr: to the scene's roots).
    // With KeepWorld the world pose stays where it is.
    enum class Keep { World, Local };
    void SetParent(GameObject* parent, Keep keep = Keep::World);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    GameObject* GetChild(int index) const { return m_children.at(index).get(); }
    // Finds a descendant by a path of names separated by "/" ("" is this one).
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;
    // Path of names from `root` (exclusive) down to this object.
    std::string PathFrom(const GameObject& root) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component of a registered type by name; nullptr when unknown.
    Component* AddComponent(std::string_view typeName);
    // Takes a component made elsewhere (prefab loading builds them first).
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroying) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroying) found.push_back(t);
        }
        return found;
    }
    enum class Inactive { Skip, Include };
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        if (inactive == Inactive::Skip && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_children) {
            if (T* t = child->GetComponentInChildren<T>(inactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found;
        CollectInChildren(found, inactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    bool isDestroying() const { return m_destroying; }
    bool survivesSceneChange() const { return m_survivesSceneChange; }

    // Raised by every change of which components take part where: a
    // component added, enabled, disabled or going, an object activated,
    // deactivated, going or moved to another parent. Work done every physics
    // step that depends on nothing else keeps its answer while it stands.
    static std::uint64_t structureVersion() { return s_structureVersion; }
    static void StructureChanged() { ++s_structureVersion; }

private:
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, Inactive inactive) const {
        if (inactive == Inactive::Skip && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (const auto& child : m_children) child->CollectInChildren(found, inactive);
    }

    static inline std::uint64_t s_structureVersion = 1;

    Scene& m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroying = false;
    bool m_survivesSceneChange = false;
    GameObject* m_parent = nullptr;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

}  // namespace engine
