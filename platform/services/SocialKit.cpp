/*
 * Keeps one flag and one callback: the first Init sets both and later ones are ignored, while
 * ActivateApp sends its event only once the flag is set.
 */
#include "platform/services/SocialKit.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/services/AnalyticsRecorder.h"

namespace engine {

namespace {
constexpr std::string_view SOCIAL_SERVICE = "social";
}

void SocialKit::Init(const std::function<void()>& onInitialized,
                     std::function<void(bool)> onHideUnity) {
    if (m_initialized) {
        log::Warning("social stand-in: initialised again; ignored");
        return;
    }
    m_initialized = true;
    m_onHideUnity = std::move(onHideUnity);
    SendAnalytics(SOCIAL_SERVICE, "initialize");
    // Called last, with the flag already set, so the callback can call ActivateApp at once and
    // have it recorded.
    if (onInitialized) onInitialized();
}

void SocialKit::ActivateApp() {
    if (!m_initialized) {
        log::Warning("social stand-in: activate app before initialising; dropped");
        return;
    }
    SendAnalytics(SOCIAL_SERVICE, "activate app");
}

void SocialKit::SetGameShown(bool shown) {
    if (m_onHideUnity) m_onHideUnity(shown);
}

}  // namespace engine
