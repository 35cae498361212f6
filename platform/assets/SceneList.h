#pragma once
// The build's scenes by build number: the prefabs "settings/scenes.json"
// lists ({"scenes": ["Prefab/Startup", "Prefab/Demo/Actors"]}), the first one
// number 0, and which scene is open. A scene is a prefab opened as the whole
// scene; a change to another keeps only the roots that survive scene changes.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Expected.h"

namespace engine {

class Scene;

class SceneList {
public:
    // "settings/scenes.json" in the data folder.
    static std::filesystem::path DefaultFile();
    // A missing file lists no scene; one that is not {"scenes": [paths]} is
    // an error naming it.
    static Expected<SceneList> Load(const std::filesystem::path& file);

    int count() const { return static_cast<int>(m_scenes.size()); }
    // The build number of the scene open now; -1 when the build does not
    // list it (or none is open).
    int activeBuildIndex() const;
    const std::string& activePath() const { return m_active; }

    // Opens `path` as the scene now: the first scene of a run.
    Status Open(Scene& scene, const std::string& path);
    // Changes to the scene of build number `buildIndex` at the end of the
    // frame; nothing for a number the build does not have.
    void LoadScene(Scene& scene, int buildIndex);

private:
    std::vector<std::string> m_scenes;
    std::string m_active;
};

}  // namespace engine
