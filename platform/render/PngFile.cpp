/*
 * Wraps the caller's pixels in an SDL surface without copying them and has SDL_image write that
 * surface as a PNG.
 */
#include "platform/render/PngFile.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace engine {

Status SavePng(const std::filesystem::path& file, int width, int height,
               std::span<const std::uint8_t> rgba) {
    // The width is widened first so the product is not computed in int. Bytes beyond the picture
    // are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        return Error{file.string() + ": no picture to save"};
    }
    // SDL only reads the pixels here, though its signature takes them writable.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Error{file.string() + ": " + SDL_GetError()};
    const int result = IMG_SavePNG(surface, file.string().c_str());
    // This frees the surface alone; the pixels still belong to the caller.
    SDL_FreeSurface(surface);
    if (result != 0) return Error{file.string() + ": cannot write the picture: " + IMG_GetError()};
    return Ok();
}

}  // namespace engine
