/*
 * Ends one start of each flagged subsystem, since SDL counts starts.
 */
#include "platform/sdl/SdlSubsystems.h"

#include <SDL2/SDL.h>

namespace engine {

void EndSdlSubsystems(std::uint32_t flags) {
    SDL_QuitSubSystem(flags);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace engine
