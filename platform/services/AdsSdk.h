#pragma once
// Local stand-in for the advertisement mediation kit. Like the real kit it
// reports its initialisation once per run, asynchronously on the main
// thread, whatever the network does: start-up waits for that report.

#include <functional>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/time/Time.h"

namespace engine {

class AdsSdk final : public FrameSystem {
public:
    // Real time the stand-in takes to "reach its servers".
    static constexpr double INITIALISE_SECONDS = 0.25;

    explicit AdsSdk(const Time& time) : m_time(time) {}

    // Handlers added after the report still hear it (at their next frame),
    // as a late subscriber of the real kit is told it is ready.
    void OnSdkInitialized(std::function<void()> handler);
    bool initialized() const { return m_initialized; }
    void EndFrame() override;

private:
    const Time& m_time;
    std::vector<std::function<void()>> m_handlers;
    bool m_initialized = false;
};

}  // namespace engine
