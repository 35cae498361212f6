#pragma once
// Whether the desktop a window sits on acts on SDL's full-screen request. On
// X11 that request is a message to the window manager; an X server without
// one (a bare Xvfb, a kiosk session) ignores it, the window keeps its size
// and SDL draws for the display's size into it, cropped.

struct SDL_Window;

namespace engine {

// True unless the window is on X11 with no running window manager that
// announces full-screen support (EWMH's _NET_WM_STATE_FULLSCREEN).
bool DesktopDoesFullScreen(SDL_Window* window);

}  // namespace engine
