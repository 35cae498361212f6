#pragma once
// Reading and writing the animatable properties of an object, shared by
// clips and transitions. Values travel as four numbers: a position or scale
// in x, y, z; an angle, an alpha or the active flag (0 or 1) in x; a colour
// in all four.

#include <glm/vec4.hpp>

#include "platform/animation/AnimationClip.h"

namespace engine {

class GameObject;

glm::vec4 ReadProperty(const GameObject& object, AnimatedProperty property);
// `dimension` 2 leaves the z of a position or scale as it is.
void WriteProperty(GameObject& object, AnimatedProperty property, const glm::vec4& value,
                   int dimension = 3);
void WritePicture(GameObject& object, const Asset<Texture>& picture);

}  // namespace engine
