#pragma once
// A replay's input: the recorded frames count from the first frame the stage
// takes input, so a recording stays valid however long start-up and the
// stage's opening take.

#include <functional>
#include <vector>

#include "platform/input/InputFile.h"

namespace app {

class StageInput final : public engine::InputSource {
public:
    StageInput(std::vector<engine::RecordedEvent> events, std::function<bool()> stagePlayable);
    void Poll(engine::Input& input, long long frame) override;
    // The run frame whose input is the file's frame 0; -1 until the stage
    // takes input.
    long long StartFrame() const { return m_startFrame; }

private:
    engine::InputPlayback m_playback;
    std::function<bool()> m_stagePlayable;
    long long m_startFrame = -1;
};

}  // namespace app
