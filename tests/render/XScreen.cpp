/*
 * Asks the X server where an SDL window lies and what the screen shows. Both queries borrow SDL's
 * own Xlib connection and sync it first, so requests SDL has buffered are processed before the
 * server is read. Pixel values are then unpacked through the image's channel masks into RGBA
 * bytes.
 */
#include "XScreen.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace rendertest {

namespace {

struct XWindowInfo {
    Display* display = nullptr;
    Window window = 0;
};

std::optional<XWindowInfo> InfoOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which struct layout the caller was built with, so it must be
    // set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return XWindowInfo{info.info.x11.display, info.info.x11.window};
}

// The share of `mask` a pixel value holds, as 0..255.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // Without a set bit the shift loop below would never end.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    // For mask 0xF800 the shift is 11 and top is 31, so a field of 16 gives 16 * 255 / 31 = 131.
    const unsigned long top = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255u / top);
}

}  // namespace

std::optional<engine::IntRect> XWindowArea(SDL_Window* window) {
    const auto x = InfoOf(window);
    if (!x) return std::nullopt;
    XSync(x->display, False);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x->display, x->window, &attributes) == 0) return std::nullopt;
    int left = 0;
    int top = 0;
    Window child = 0;
    // The attributes' own x and y are relative to the parent, which may be a window manager's
    // frame, so the origin is translated to root coordinates.
    XTranslateCoordinates(x->display, x->window, attributes.root, 0, 0, &left, &top, &child);
    return engine::IntRect{left, top, attributes.width, attributes.height};
}

std::optional<std::vector<std::uint8_t>> XScreenPixels(SDL_Window* window,
                                                       const engine::IntRect& area) {
    const auto x = InfoOf(window);
    if (!x) return std::nullopt;
    XSync(x->display, False);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x->display, x->window, &attributes) == 0) return std::nullopt;
    // The area must lie within the root window, or the server raises BadMatch.
    XImage* image =
        XGetImage(x->display, attributes.root, area.x, area.y, static_cast<unsigned>(area.width),
                  static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(area.width) * area.height * 4);
    for (int row = 0; row < area.height; ++row) {
        for (int column = 0; column < area.width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            pixels.push_back(Channel(pixel, image->red_mask));
            pixels.push_back(Channel(pixel, image->green_mask));
            pixels.push_back(Channel(pixel, image->blue_mask));
            pixels.push_back(255);
        }
    }
    XDestroyImage(image);
    return pixels;
}

}  // namespace rendertest
