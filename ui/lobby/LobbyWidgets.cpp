/*
 * Loads pictures, spawns and places template copies, and reads the debug switch for the lobby's
 * widgets. Failures come back as an empty asset, false or null, so a caller can skip one picture
 * or cell and carry on with the rest.
 */
#include "ui/lobby/LobbyWidgets.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "stage/GameManager.h"

namespace lobbywidgets {

engine::Asset<engine::Texture> Picture(const std::string& path) {
    auto loaded = engine::AssetDatabase::Get().Load<engine::Texture>(path);
    if (!loaded) return {};
    return {path, loaded.value()};
}

bool SetPicture(engine::Image* image, const std::string& path) {
    if (!image) return false;
    auto picture = Picture(path);
    // Checked before the assignment, so a failed load keeps the sprite the image already has.
    if (!picture) return false;
    image->sprite = std::move(picture);
    return true;
}

engine::GameObject* Spawn(engine::Scene& scene, const engine::Asset<engine::PrefabAsset>& templ,
                          engine::GameObject& parent) {
    // Tested first because the template's asset is dereferenced below.
    if (!templ) {
        engine::log::Error("Lobby: no template {} to spawn under {}", templ.path, parent.name());
        return nullptr;
    }
    auto spawned = engine::Instantiate(scene, *templ.asset, &parent);
    if (!spawned) {
        engine::log::Error("Lobby: cannot spawn {}: {}", templ.path, spawned.error().message);
        return nullptr;
    }
    return *spawned;
}

void ClearChildren(engine::GameObject& parent) {
    // The pointers are copied out first, so the loop does not depend on the parent's own list
    // while children are being destroyed.
    std::vector<engine::GameObject*> children;
    for (const auto& child : parent.children()) children.push_back(child.get());
    for (engine::GameObject* child : children) {
        // Gone from view now; removed at the end of the frame, as a button
        // of the list may be the one running.
        child->SetActive(false);
        parent.scene().Destroy(*child);
    }
}

// An object without a RectTransform stays where it is.
void Place(engine::GameObject& object, glm::vec2 position) {
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(position);
}

glm::vec2 GridPosition(int index, int columns, glm::vec2 first, glm::vec2 spacing) {
    // At least one column, so the division and remainder are defined. With 5 columns, first (0, 0)
    // and spacing 190, index 7 is column 2 of row 1, at (380, 190).
    const int perRow = std::max(1, columns);
    return first +
           glm::vec2(static_cast<float>(index % perRow), static_cast<float>(index / perRow)) *
               spacing;
}

bool DebugMode() {
    // Without a GameManager the answer is false.
    return GameManager::IsInstance() && GameManager::instance()->IsDebugMode();
}

}  // namespace lobbywidgets
