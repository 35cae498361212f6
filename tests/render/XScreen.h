#pragma once
// What the X server itself holds for a window: its true geometry and the
// pixels shown on the screen, read past SDL (which can believe a window is
// larger than it is). Empty answers off X11.

#include <SDL2/SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/render/IntRect.h"

namespace rendertest {

// The window's area on the screen, from the server.
std::optional<engine::IntRect> XWindowArea(SDL_Window* window);

// RGBA pixels of `area` of the whole screen the window is on, rows top down.
std::optional<std::vector<std::uint8_t>> XScreenPixels(SDL_Window* window,
                                                       const engine::IntRect& area);

}  // namespace rendertest
