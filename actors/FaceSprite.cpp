/*
 * Finds a character's face by object name among the sprites below a root.
 */
#include "actors/FaceSprite.h"

#include <string>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace facesprite {

engine::SpriteRenderer* Find(const engine::GameObject& root) {
    for (engine::SpriteRenderer* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>(
             engine::GameObject::Inactive::Include)) {
        // Matches "Face" anywhere in the name, with its capital: "Face_01" fits, "face" does not.
        if (sprite->gameObject().name().find("Face") != std::string::npos) return sprite;
    }
    return nullptr;
}

}  // namespace facesprite
