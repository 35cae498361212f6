#pragma once
// Tells the player once that their save was found damaged, kept aside, and a
// fresh one begun: on the toast, as soon as the string file the start-up
// sequence parses holds the text (the first frames have no texts yet).

#include <string>

#include "platform/app/Service.h"
#include "platform/engine/FrameSystem.h"
#include "platform/services/Toast.h"
#include "presentation/Localization.h"

namespace app {

class DamagedSaveNotice final : public engine::FrameSystem {
public:
    static constexpr const char* TEXT = "SAVE_DAMAGED";

    void EndFrame() override {
        if (m_shown) return;
        engine::Toast* toast = engine::Service<engine::Toast>::Get();
        const std::string text = localization::Text(TEXT);
        if (!toast || text == TEXT) return;
        toast->ShowLong(text);
        m_shown = true;
    }
    bool shown() const { return m_shown; }

private:
    bool m_shown = false;
};

}  // namespace app
