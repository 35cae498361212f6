#include "core/app/StageInput.h"

#include <algorithm>
#include <utility>

#include "stage/StageManager.h"

namespace app {

bool StagePlayable() {
    return StageManager::IsInstance() && StageManager::instance()->StagePlay();
}

std::string StageMarkName(int mode, int stage) {
    // Named as tests/replays names a stage's input.
    return "Mode_" + std::to_string(mode) + "/Stage_" + std::to_string(stage);
}

engine::Expected<std::vector<engine::RecordedEvent>> StageEvents(
    const engine::InputRecording& recording, int mode, int stage) {
    if (recording.marks.empty()) return recording.events;
    const std::string name = StageMarkName(mode, stage);
    const auto mark = std::find_if(recording.marks.begin(), recording.marks.end(),
                                   [&](const engine::InputMark& m) { return m.name == name; });
    if (mark == recording.marks.end()) {
        std::string marked;
        for (const engine::InputMark& m : recording.marks) {
            if (marked.find(m.name) == std::string::npos)
                marked += (marked.empty() ? "" : ", ") + m.name;
        }
        return engine::Error{"the recording does not play " + name + " (it plays " + marked + ")"};
    }
    std::vector<engine::RecordedEvent> events;
    for (const engine::RecordedEvent& recorded : recording.events) {
        if (recorded.frame >= mark->frame)
            events.push_back({recorded.frame - mark->frame, recorded.event});
    }
    return events;
}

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

}  // namespace app
