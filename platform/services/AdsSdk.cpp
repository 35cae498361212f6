#include "platform/services/AdsSdk.h"

#include "platform/log/Log.h"

namespace engine {

void AdsSdk::OnSdkInitialized(std::function<void()> handler) { m_handlers.push_back(std::move(handler)); }

void AdsSdk::EndFrame() {
    if (!m_initialized && m_time.realtimeSinceStartup >= INITIALISE_SECONDS) {
        m_initialized = true;
        log::Info("ads stand-in: SDK initialised");
    }
    if (!m_initialized || m_handlers.empty()) return;
    std::vector<std::function<void()>> handlers;
    handlers.swap(m_handlers);
    for (const auto& handler : handlers) handler();
}

}  // namespace engine
