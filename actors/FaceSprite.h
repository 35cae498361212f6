#pragma once
// A character's face: the sprite that stands in for the face material,
// whose picture the actors swap for each expression.

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace facesprite {

// The first sprite under `root` (inactive ones included) whose object is
// named like a face; none without one.
engine::SpriteRenderer* Find(const engine::GameObject& root);

}  // namespace facesprite
