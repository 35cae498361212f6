#include "platform/sdl/FullScreenSupport.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

int g_xErrors = 0;

int CountXError(Display* /*display*/, XErrorEvent* /*error*/) {
    ++g_xErrors;
    return 0;
}

// The values of a property of `window` holding `type` items (windows or
// atoms, which Xlib hands over as longs); empty when it is not set.
template <class Item>
std::vector<Item> ReadProperty(Display* display, Window window, Atom property, Atom type,
                               long maxItems) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<Item> items;
    if (XGetWindowProperty(display, window, property, 0, maxItems, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data && actualType == type && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

// EWMH: a running window manager names its own window on the root, and that
// window names itself. A manager that quit can leave the root's property
// behind, naming a window that is gone; reading that one is an X error,
// counted here instead of ending the game.
bool WindowManagerRuns(Display* display, Window root) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XSync(display, False);
    g_xErrors = 0;
    XErrorHandler previous = XSetErrorHandler(CountXError);
    const auto named = ReadProperty<Window>(display, root, check, XA_WINDOW, 1);
    bool runs = false;
    if (!named.empty()) {
        const auto own = ReadProperty<Window>(display, named.front(), check, XA_WINDOW, 1);
        runs = !own.empty() && own.front() == named.front();
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    return runs && g_xErrors == 0;
}

}  // namespace

bool DesktopDoesFullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Wayland compositors, Windows and macOS do it themselves; off screen
    // there is nothing to cover.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return true;
    if (!WindowManagerRuns(display, attributes.root)) return false;
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    const auto supported = ReadProperty<Atom>(
        display, attributes.root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), fullScreen) != supported.end();
}

}  // namespace engine
