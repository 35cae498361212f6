#pragma once
// Clips the object's children to its rectangle (canvas-aligned bounds when
// turned): they are drawn only inside it and pointers outside it miss them.

#include "platform/scene/Component.h"

namespace engine {

class Mask final : public Component {};

}  // namespace engine
