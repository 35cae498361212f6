#pragma once
// SDL's parts are started by whoever needs them (the window, the mixer) and
// ended by the same; SDL itself is shut down when the last part ends.

#include <cstdint>

namespace engine {

// Ends the SDL subsystems `flags` (SDL_INIT_...), then SDL when none is left.
void EndSdlSubsystems(std::uint32_t flags);

}  // namespace engine
