#include "core/app/StageInput.h"

#include <utility>

namespace app {

StageInput::StageInput(std::vector<engine::RecordedEvent> events, std::function<bool()> stagePlayable)
    : m_playback(std::move(events)), m_stagePlayable(std::move(stagePlayable)) {}

void StageInput::Poll(engine::Input& input, long long frame) {
    if (m_startFrame < 0) {
        if (!m_stagePlayable()) return;
        m_startFrame = frame;
    }
    m_playback.Poll(input, frame - m_startFrame);
}

}  // namespace app
