/*
 * Both classes turn the run's frame count into the stage's own. Each asks stagePlayable at every
 * Poll until it first says yes, keeps that frame as m_startFrame and subtracts it from then on:
 * with a start at 240, run frame 250 is 10 for either. A recording is written only in its
 * destructor, so the file appears when the object goes.
 */
#include "core/app/StageInput.h"

#include <utility>

#include "platform/log/Log.h"

namespace app {

StageInput::StageInput(std::vector<engine::RecordedEvent> events,
                       std::function<bool()> stagePlayable)
    : m_playback(std::move(events)), m_stagePlayable(std::move(stagePlayable)) {}

void StageInput::Poll(engine::Input& input, long long frame) {
    if (m_startFrame < 0) {
        if (!m_stagePlayable()) return;
        m_startFrame = frame;
    }
    m_playback.Poll(input, frame - m_startFrame);
}

StageRecording::StageRecording(std::unique_ptr<engine::InputSource> window,
                               std::function<bool()> stagePlayable, std::filesystem::path file)
    : m_window(std::move(window)),
      m_stagePlayable(std::move(stagePlayable)),
      m_file(std::move(file)) {}

StageRecording::~StageRecording() {
    if (engine::Status saved = engine::WriteInputFile(m_file, m_events); !saved) {
        engine::log::Error(saved.error().message);
    }
}

void StageRecording::Poll(engine::Input& input, long long frame) {
    // Events already in `input` are not the window's; only those added past this index are
    // recorded.
    const size_t before = input.events().size();
    // The window is read every frame, so it keeps answering.
    if (m_window) m_window->Poll(input, frame);
    if (m_startFrame < 0) {
        if (!m_stagePlayable()) return;
        m_startFrame = frame;
    }
    for (size_t i = before; i < input.events().size(); ++i) {
        m_events.push_back({frame - m_startFrame, input.events()[i]});
    }
}

}  // namespace app
