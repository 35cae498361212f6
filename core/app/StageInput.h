#pragma once
// A replay's input: the recorded frames count from the first frame the stage
// takes input, so a recording stays valid however long start-up and the
// stage's opening take. A window session's recording marks each stage's
// first playable frame (StageRecorder), so a replay can take one stage out
// of a whole session.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Expected.h"
#include "platform/input/InputFile.h"

namespace app {

// The stage takes input now.
bool StagePlayable();

// The mark of the first playable frame of stage `stage` of mode `mode`.
std::string StageMarkName(int mode, int stage);

// What a replay of that stage plays: from a recording with marks, its events
// from the stage's first mark on, counted from it (an error names the stages
// it marks when that one is not among them); from one without, every event.
engine::Expected<std::vector<engine::RecordedEvent>> StageEvents(
    const engine::InputRecording& recording, int mode, int stage);

class StageInput final : public engine::InputSource {
public:
    StageInput(std::vector<engine::RecordedEvent> events, std::function<bool()> stagePlayable);
    void Poll(engine::Input& input, long long frame) override;

private:
    engine::InputPlayback m_playback;
    std::function<bool()> m_stagePlayable;
    long long m_startFrame = -1;
};

}  // namespace app
