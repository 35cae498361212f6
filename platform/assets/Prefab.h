#pragma once
// Prefabs: JSON documents describing a tree of objects with components and
// their fields. A child may be an instance of another prefab with overrides:
//
//   { "name": "Stage_1", "tag": "Untagged", "layer": 0, "active": true,
//     "transform": { "position": [0, 2], "rotation": 30, "scale": [1, 1] },
//     "components": [ { "type": "Spinner", "speed": 90, "target": "Arm/Fist" } ],
//     "children": [ { "prefab": "Prefab/Enemy/Enemy_01", "name": "Enemy_A",
//                     "transform": { "position": [3, 0] },
//                     "overrides": { "Head": { "active": false,
//                                              "components": { "Sprite": { "order": 4 } } } } } ] }
//
// Reference fields hold paths relative to the root of the document they are
// written in ("." is the root); asset fields hold asset paths. Anything
// unknown or malformed is a load error naming the file and the JSON path.

#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/assets/AssetKind.h"
#include "platform/base/Expected.h"

namespace engine {

class GameObject;
class Scene;
class FieldWriter;

struct PrefabAsset {
    std::string path;  // as the game names it, without ".json"
    nlohmann::json document;
};

// Reads DataFolder()/path.json; registered as the AssetDatabase loader.
Expected<std::shared_ptr<PrefabAsset>> LoadPrefabFile(const std::string& path);
// A prefab file exists for `path`, without reading it.
bool PrefabFileExists(const std::string& path);
void RegisterPrefabLoader();

// Spawns a copy of a prefab under `parent` (nullptr: a root object).
Expected<GameObject*> Instantiate(Scene& scene, const std::string& prefabPath,
                                  GameObject* parent = nullptr);
Expected<GameObject*> Instantiate(Scene& scene, const PrefabAsset& prefab,
                                  GameObject* parent = nullptr);

// Where a spawned copy's root stands: a world position and a turn against its parent.
struct Placement {
    glm::vec3 position{0.0f};
    float localAngleZ = 0.0f;
};
// Spawns a copy whose root stands at `placement` before any of it wakes, so
// what it does on waking (a burst of particles left in the world, a first
// contact) happens there rather than where the prefab's own transform puts it.
Expected<GameObject*> Instantiate(Scene& scene, const PrefabAsset& prefab, GameObject* parent,
                                  const Placement& placement);
// Spawns a copy of a live object with all its components and fields.
// References inside the copied tree point into the copy; references that
// leave it keep pointing at the same objects.
Expected<GameObject*> Instantiate(const GameObject& original, GameObject* parent = nullptr);

// The prefab document of a live tree (for copying and inspection).
Expected<nlohmann::json> Serialize(const GameObject& root, FieldWriter& writer);

template <>
struct AssetKind<PrefabAsset> {
    static constexpr const char* name = "prefab";
};

}  // namespace engine
