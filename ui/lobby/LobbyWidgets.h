#pragma once
// What the lobby's screens and cells share: pictures looked up by name
// (a missing one leaves the image as laid out), copies of a template
// placed in a container, and the debug switch they all obey.

#include <string>
#include <vector>

#include "platform/assets/Prefab.h"
#include "platform/render/Texture.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class Scene;
}  // namespace engine

namespace lobbywidgets {

// The picture at `path`, or none when there is no such picture.
engine::Asset<engine::Texture> Picture(const std::string& path);
// Puts the picture at `path` into `image`; false (the image unchanged)
// when there is none.
bool SetPicture(engine::Image* image, const std::string& path);

// A copy of `templ` under `parent`, or none (logged) when it fails.
engine::GameObject* Spawn(engine::Scene& scene, const engine::Asset<engine::PrefabAsset>& templ,
                          engine::GameObject& parent);
// Removes every child of `parent`.
void ClearChildren(engine::GameObject& parent);
// Places `object` at `position` (canvas pixels from its anchor, y down).
void Place(engine::GameObject& object, glm::vec2 position);

// Where cell `index` of a grid goes: rows of `columns` cells from `first`.
glm::vec2 GridPosition(int index, int columns, glm::vec2 first, glm::vec2 spacing);

// The game runs in debug mode.
bool DebugMode();

}  // namespace lobbywidgets
