/*
 * Feeds the window's input to an InputRecorder and adds a mark whenever StagePlayable turns from
 * false to true, so a stage left and entered again is marked twice.
 */
#include "core/app/StageRecorder.h"

#include <utility>

#include "core/app/StageInput.h"
#include "stage/StageManager.h"

namespace app {

StageRecorder::StageRecorder(std::unique_ptr<engine::InputSource> window,
                             std::filesystem::path file)
    : m_recorder(std::move(window), std::move(file)) {}

void StageRecorder::Poll(engine::Input& input, long long frame) {
    // Read where a replay's input reads it, as the frame begins.
    const bool playable = StagePlayable();
    if (playable && !m_playable) {
        const StageManager* stages = StageManager::instance();
        // The mark is made before m_recorder polls the same frame.
        m_recorder.Mark(frame, StageMarkName(stages->CurrentModeNo(), stages->CurrentStageNo()));
    }
    m_playable = playable;
    m_recorder.Poll(input, frame);
}

}  // namespace app
