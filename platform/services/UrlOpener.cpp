/*
 * Both openers log the link first; one then hands it to SDL and warns on failure, the other
 * appends it to a list in call order.
 */
#include "platform/services/UrlOpener.h"

#include <SDL2/SDL.h>

#include "platform/log/Log.h"

namespace engine {

void DesktopUrlOpener::Open(const std::string& url) {
    log::Info("opening " + url);
    if (SDL_OpenURL(url.c_str()) != 0)
        log::Warning("cannot open " + url + ": " + std::string(SDL_GetError()));
}

void RecordingUrlOpener::Open(const std::string& url) {
    log::Info("would open " + url);
    m_opened.push_back(url);
}

}  // namespace engine
