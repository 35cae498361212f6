/*
 * Reads the list of scene prefabs and opens them by path or build number. Open instantiates a
 * prefab and records it as active; LoadScene hands the same step to Scene::ChangeScene as a
 * callback.
 */
#include "platform/assets/SceneList.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace engine {

std::filesystem::path SceneList::DefaultFile() {
    return DataFolder() / "settings" / "scenes.json";
}

Expected<SceneList> SceneList::Load(const std::filesystem::path& file) {
    SceneList list;
    std::ifstream in(file);
    if (!in) return list;
    const auto document = nlohmann::json::parse(in, nullptr, false);
    // find is asked only of an object; otherwise end() stands in and the check below reports the
    // error.
    const auto scenes = document.is_object() ? document.find("scenes") : document.end();
    if (document.is_discarded() || !document.is_object() || scenes == document.end() ||
        !scenes->is_array()) {
        return Error{file.string() + ": expected {\"scenes\": [prefab paths]}"};
    }
    for (const auto& scene : *scenes) {
        if (!scene.is_string()) return Error{file.string() + ": /scenes: expected prefab paths"};
        list.m_scenes.push_back(scene.get<std::string>());
    }
    return list;
}

int SceneList::activeBuildIndex() const {
    // A path listed twice gives the lower number.
    const auto found = std::find(m_scenes.begin(), m_scenes.end(), m_active);
    return found == m_scenes.end() ? -1 : static_cast<int>(found - m_scenes.begin());
}

Status SceneList::Open(Scene& scene, const std::string& path) {
    auto root = Instantiate(scene, path);
    if (!root) return root.error();
    // Set only after success, so a failed open leaves the previous path in place.
    m_active = path;
    return Ok();
}

void SceneList::LoadScene(Scene& scene, int buildIndex) {
    if (buildIndex < 0 || buildIndex >= count()) return;
    const std::string path = m_scenes[static_cast<size_t>(buildIndex)];
    log::Info("scene change to " + std::to_string(buildIndex) + " " + path);
    // The callback captures this, so the list must stay at its address until it runs. The path is
    // copied.
    scene.ChangeScene([this, path](Scene& next) {
        if (Status opened = Open(next, path); !opened) log::Error(opened.error().message);
    });
}

}  // namespace engine
