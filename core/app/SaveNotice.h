#pragma once
// Tells the player, on the toast, what became of their save when it is not
// simply kept: found damaged (kept aside, a fresh one begun), not writable
// at all (this session's progress lasts until quit), or failing to write
// now (a full disk, another program's lock; the game keeps trying). Each is
// told once a run, as soon as the string file the start-up sequence parses
// holds its text (the first frames have no texts yet). The log has the
// details.

#include <string>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/store/KeyValueStore.h"

namespace app {

class SaveNotice final : public engine::FrameSystem {
public:
    static constexpr const char* DAMAGED = "SAVE_DAMAGED";
    static constexpr const char* UNAVAILABLE = "SAVE_UNAVAILABLE";
    static constexpr const char* FAILING = "SAVE_FAILING";

    explicit SaveNotice(const engine::KeyValueStore& store) : m_store(store) {}

    void EndFrame() override;
    // The texts' keys told so far, in order.
    const std::vector<std::string>& told() const { return m_told; }

private:
    // The next notice the store's state calls for, or null.
    const char* Due() const;
    bool Told(const char* key) const;

    const engine::KeyValueStore& m_store;
    std::vector<std::string> m_told;
};

}  // namespace app
