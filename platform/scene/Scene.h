#pragma once
// The scene: the tree of objects, the life cycle of their components, the
// frame phases the engine runs on them, and queries by tag and type.
// Edits made while the tree is walked (creation, destruction, activation)
// are safe: removals are deferred and walks use indices.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/util/Random.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    RoutineScheduler& routines() { return m_routines; }
    Random& random() { return m_random; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }

    // Removal at the end of the frame: the object stays alive until then.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Removal now: handlers run and references read as absent at once.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // Only root objects can survive a scene change.
    void SurviveSceneChange(GameObject& object);
    // Destroys every root object that does not survive, then runs `load`
    // (which builds the new scene); queued to the end of the frame.
    void ChangeScene(std::function<void(Scene&)> load);
    // Runs `action` at the end of this frame, after every handler and
    // routine of the frame and before its destroyed objects are removed; an
    // action queued while the actions run waits for the next frame.
    void AtEndOfFrame(std::function<void()> action);

    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindObjectByName(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(GameObject::Inactive inactive = GameObject::Inactive::Skip) const {
        for (const auto& root : m_roots) {
            if (root->isDestroying()) continue;
            if (T* t = root->GetComponentInChildren<T>(inactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(
        GameObject::Inactive inactive = GameObject::Inactive::Skip) const {
        std::vector<T*> found;
        for (const auto& root : m_roots) {
            if (root->isDestroying()) continue;
            for (T* t : root->GetComponentsInChildren<T>(inactive)) found.push_back(t);
        }
        return found;
    }

    // Frame phases, in the order the engine calls them.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();
    void EndFrame();  // runs the end-of-frame actions, removes what was destroyed, runs a queued
                      // scene change
    void Quit();      // OnApplicationQuit on every component

    // Prefab loading builds a whole tree before any of its handlers run.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Scene& scene) : m_scene(scene) { ++m_scene.m_constructing; }
        ~ConstructionScope() { --m_scene.m_constructing; }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Scene& m_scene;
    };
    // Runs the activation handlers of a finished tree.
    void Activate(GameObject& root) { RefreshActivation(root); }

    int ObjectCount() const;

private:
    friend class GameObject;
    friend class Component;

    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    void RefreshActivation(GameObject& object);
    void RefreshComponent(Component& component, bool active);
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    void Detach(GameObject& object, std::vector<std::unique_ptr<GameObject>>& into);
    // The slots in m_live of the started components a frame phase may call,
    // in attach order: those that have not shown they leave the phase to the
    // base (most do). Components not yet started (many wait on inactive
    // objects) are not walked at all.
    using PhaseList = std::vector<size_t>;
    template <class Fn>
    void ForEachLive(PhaseList& list, std::uint8_t phase, Fn&& fn);
    void Compact();

    Time m_time;
    RoutineScheduler m_routines{m_time};
    Random m_random;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_live;  // attached components in attach order; null when removed
    bool m_liveHoles = false;
    PhaseList m_fixedUpdates;
    PhaseList m_updates;
    PhaseList m_lateUpdates;
    std::vector<size_t> m_newlyStarted;  // slots the phase lists take in before their next walk
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<std::unique_ptr<GameObject>> m_graveyard;
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;
    std::function<void(Scene&)> m_pendingSceneChange;
    std::vector<std::function<void()>> m_endOfFrame;
    int m_constructing = 0;
};

}  // namespace engine
