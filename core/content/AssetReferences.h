#pragma once
// The assets a stage document names that do not exist: prefab instances,
// and every field the type registry says holds an asset path (pictures,
// sounds, prefabs, clips, and text fields such as the stage's ground
// picture that the game loads itself and would pass over silently).

#include <nlohmann/json.hpp>
#include <vector>

#include "core/content/ContentProblem.h"

namespace engine {
struct PrefabAsset;
}

namespace content {

// Reads the assets through the registered loaders: call within a game run.
std::vector<ContentProblem> MissingAssets(const engine::PrefabAsset& document);

}  // namespace content
