#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstddef>

namespace engine {

// The component life cycle, written down once:
//  - attach to an active object: Awake, then OnEnable when enabled; Start is
//    queued and runs before the component's first frame step;
//  - attach to an inactive object: nothing until the object first becomes
//    active in the hierarchy, then as above;
//  - deactivation (own flag or a parent's) or disabling: OnDisable, and the
//    routines of the deactivated components stop;
//  - destruction: OnDisable when enabled and active, then OnDestroy when it
//    had awoken; references read as absent from then on;
//  - components attached while a prefab is being built get all of this when
//    the finished tree is activated, so their fields are set before Awake.

Scene::Scene() = default;

Scene::~Scene() {
    m_routines.StopAll();
    for (auto& root : m_roots) TearDown(*root);
    m_roots.clear();
    m_graveyard.clear();
    m_componentGraveyard.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& raw = *object;
    raw.m_parent = parent;
    (parent ? parent->m_children : m_roots).push_back(std::move(object));
    return raw;
}

void Scene::OnComponentAttached(Component& component) {
    GameObject::StructureChanged();
    component.m_slot = m_live.size();
    m_live.push_back(&component);
    if (m_constructing == 0 && component.gameObject().activeInHierarchy()) {
        RefreshComponent(component, true);
    }
}

void Scene::OnActiveChanged(GameObject& object) {
    if (m_constructing == 0) RefreshActivation(object);
}

void Scene::OnEnabledChanged(Component& component) {
    if (m_constructing == 0 && !component.m_destroying) {
        RefreshComponent(component, component.gameObject().activeInHierarchy());
    }
}

void Scene::RefreshComponent(Component& component, bool objectActive) {
    Ref<Component> alive(&component);
    if (objectActive && !component.m_awoken) {
        component.m_awoken = true;
        component.Awake();
        if (!alive || component.m_destroying) return;
    }
    const bool shouldBeEnabled =
        objectActive && component.m_enabled && component.gameObject().activeInHierarchy();
    if (shouldBeEnabled && !component.m_enabledCalled) {
        component.m_enabledCalled = true;
        component.OnEnable();
        if (alive && !component.m_started) m_pendingStart.emplace_back(&component);
    } else if (!shouldBeEnabled && component.m_enabledCalled) {
        component.m_enabledCalled = false;
        component.OnDisable();
    }
    // Routines stop with their object's deactivation, not with disabling.
    if (alive && !component.gameObject().activeInHierarchy()) component.StopAllRoutines();
}

void Scene::RefreshActivation(GameObject& object) {
    Ref<GameObject> alive(&object);
    const bool active = object.activeInHierarchy() && !object.m_destroying;
    for (size_t i = 0; i < object.m_components.size() && alive; ++i) {
        Component& c = *object.m_components[i];
        if (!c.m_destroying) RefreshComponent(c, active);
    }
    // Handlers may add, move or destroy children: walk a snapshot.
    std::vector<Ref<GameObject>> children;
    if (alive) {
        children.reserve(object.m_children.size());
        for (const auto& child : object.m_children) children.emplace_back(child.get());
    }
    for (const auto& child : children) {
        if (GameObject* c = child.Get(); c && c->m_parent == &object) RefreshActivation(*c);
    }
}

void Scene::Destroy(GameObject& object) {
    if (object.m_destroying) return;
    object.m_destroying = true;
    GameObject::StructureChanged();
    m_destroyObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.m_destroying) return;
    component.m_destroying = true;
    GameObject::StructureChanged();
    m_destroyComponents.emplace_back(&component);
}

void Scene::TearDown(Component& component) {
    component.m_destroying = true;
    GameObject::StructureChanged();
    if (component.m_enabledCalled) {
        component.m_enabledCalled = false;
        component.OnDisable();
    }
    if (component.m_awoken) component.OnDestroy();
    component.StopAllRoutines();
    if (component.m_slot < m_live.size() && m_live[component.m_slot] == &component) {
        m_live[component.m_slot] = nullptr;
        m_liveHoles = true;
    }
    component.GetLifeToken()->object = nullptr;
}

void Scene::TearDown(GameObject& object) {
    object.m_destroying = true;
    GameObject::StructureChanged();
    // OnDisable and OnDestroy may add components or children to the object
    // being torn down: indices, not iterators, which that would invalidate.
    // NOLINTBEGIN(modernize-loop-convert)
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        if (object.m_components[i]->GetLifeToken()->object) TearDown(*object.m_components[i]);
    }
    for (size_t i = 0; i < object.m_children.size(); ++i) TearDown(*object.m_children[i]);
    // NOLINTEND(modernize-loop-convert)
    object.GetLifeToken()->object = nullptr;
}

void Scene::Detach(GameObject& object, std::vector<std::unique_ptr<GameObject>>& into) {
    auto& from = object.m_parent ? object.m_parent->m_children : m_roots;
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == from.end()) return;
    into.push_back(std::move(*it));
    from.erase(it);
}

void Scene::DestroyImmediate(GameObject& object) {
    if (!object.GetLifeToken()->object) return;
    TearDown(object);
    // The memory goes at the end of the frame: a handler further up the
    // stack may still be running on it.
    Detach(object, m_graveyard);
}

void Scene::DestroyImmediate(Component& component) {
    if (!component.GetLifeToken()->object) return;
    TearDown(component);
    auto& list = component.gameObject().m_components;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        m_componentGraveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

void Scene::SurviveSceneChange(GameObject& object) {
    if (!object.m_parent) object.m_survivesSceneChange = true;
}

void Scene::ChangeScene(std::function<void(Scene&)> load) {
    m_pendingSceneChange = std::move(load);
}

void Scene::AtEndOfFrame(std::function<void()> action) {
    m_endOfFrame.push_back(std::move(action));
}

namespace {
template <class Fn>
void Walk(const std::vector<std::unique_ptr<GameObject>>& objects, Fn&& fn) {
    for (const auto& o : objects) {
        if (o->isDestroying()) continue;
        fn(*o);
        Walk(o->children(), fn);
    }
}
}  // namespace

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    Walk(m_roots, [&](GameObject& o) {
        if (!found && o.CompareTag(tag) && o.activeInHierarchy()) found = &o;
    });
    return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    Walk(m_roots, [&](GameObject& o) {
        if (o.CompareTag(tag) && o.activeInHierarchy()) found.push_back(&o);
    });
    return found;
}

GameObject* Scene::FindObjectByName(std::string_view name) const {
    GameObject* found = nullptr;
    Walk(m_roots, [&](GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

int Scene::ObjectCount() const {
    int count = 0;
    Walk(m_roots, [&](GameObject&) { ++count; });
    return count;
}

template <class Fn>
void Scene::ForEachLive(PhaseList& list, std::uint8_t phase, Fn&& fn) {
    if (!m_newlyStarted.empty()) {
        for (PhaseList* each : {&m_fixedUpdates, &m_updates, &m_lateUpdates}) {
            const size_t before = each->size();
            each->insert(each->end(), m_newlyStarted.begin(), m_newlyStarted.end());
            std::sort(each->begin() + static_cast<std::ptrdiff_t>(before), each->end());
            std::inplace_merge(each->begin(), each->begin() + static_cast<std::ptrdiff_t>(before),
                               each->end());
        }
        m_newlyStarted.clear();
    }
    // Only starts add to the lists, and they run outside the phases;
    // handlers may attach (m_live grows) or remove (a slot becomes null)
    // but never renumber. The walk drops the removed and those that leave
    // the phase to the base as it goes.
    const size_t listed = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < listed; ++i) {
        const size_t slot = list[i];
        Component* c = m_live[slot];
        if (!c || (c->m_unhandled & phase) != 0) continue;
        list[kept++] = slot;
        if (c->m_enabledCalled && !c->m_destroying) fn(*c);
    }
    list.resize(kept);
}

void Scene::RunStarts() {
    while (!m_pendingStart.empty()) {
        std::vector<Ref<Component>> starting;
        starting.swap(m_pendingStart);
        for (const auto& ref : starting) {
            Component* c = ref.Get();
            if (!c || c->m_started || !c->m_enabledCalled || c->m_destroying) continue;
            c->m_started = true;
            m_newlyStarted.push_back(c->m_slot);
            c->Start();
        }
    }
}

void Scene::RunFixedUpdate() {
    ForEachLive(m_fixedUpdates, Component::UNHANDLED_FIXED_UPDATE,
                [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    ForEachLive(m_updates, Component::UNHANDLED_UPDATE, [](Component& c) { c.Update(); });
}

void Scene::RunRoutines() {
    m_routines.Resume();
}

void Scene::RunLateUpdate() {
    ForEachLive(m_lateUpdates, Component::UNHANDLED_LATE_UPDATE,
                [](Component& c) { c.LateUpdate(); });
}

void Scene::Compact() {
    if (!m_liveHoles) return;
    // The lists name components by slot: carry them over the renumbering.
    std::vector<std::vector<Component*>> listed;
    for (PhaseList* list : {&m_fixedUpdates, &m_updates, &m_lateUpdates, &m_newlyStarted}) {
        std::vector<Component*>& components = listed.emplace_back();
        for (size_t slot : *list) {
            if (m_live[slot]) components.push_back(m_live[slot]);
        }
    }
    size_t out = 0;
    for (Component* c : m_live) {
        if (!c) continue;
        c->m_slot = out;
        m_live[out++] = c;
    }
    m_live.resize(out);
    m_liveHoles = false;
    size_t next = 0;
    for (PhaseList* list : {&m_fixedUpdates, &m_updates, &m_lateUpdates, &m_newlyStarted}) {
        list->clear();
        for (const Component* c : listed[next]) list->push_back(c->m_slot);
        ++next;
    }
}

void Scene::EndFrame() {
    // Before the removals, so that what an action destroys goes this frame.
    std::vector<std::function<void()>> actions;
    actions.swap(m_endOfFrame);
    for (const auto& action : actions) action();
    // Destroy handlers may destroy more; loop until nothing is queued.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(m_destroyComponents);
        for (const auto& ref : components) {
            if (Component* c = ref.Get()) DestroyImmediate(*c);
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(m_destroyObjects);
        for (const auto& ref : objects) {
            if (GameObject* o = ref.Get()) DestroyImmediate(*o);
        }
    }
    if (m_pendingSceneChange) {
        auto load = std::move(m_pendingSceneChange);
        m_pendingSceneChange = nullptr;
        std::vector<Ref<GameObject>> leaving;
        for (const auto& root : m_roots) {
            if (!root->m_survivesSceneChange) leaving.emplace_back(root.get());
        }
        for (const auto& ref : leaving) {
            if (GameObject* o = ref.Get()) DestroyImmediate(*o);
        }
        load(*this);
    }
    m_graveyard.clear();
    m_componentGraveyard.clear();
    Compact();
}

void Scene::Quit() {
    const size_t count = m_live.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = m_live[i]) c->OnApplicationQuit();
    }
}

}  // namespace engine
