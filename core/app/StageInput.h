#pragma once
// A replay's input, and the recording of one: the frames count from the
// first frame the stage takes input, so a recording stays valid however long
// start-up and the stage's opening take.

#include <filesystem>
#include <functional>
#include <memory>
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

// Passes the window's input through and writes what came from the first
// playable frame on to `file` when it goes.
class StageRecording final : public engine::InputSource {
public:
    StageRecording(std::unique_ptr<engine::InputSource> window, std::function<bool()> stagePlayable,
                   std::filesystem::path file);
    ~StageRecording() override;
    StageRecording(const StageRecording&) = delete;
    StageRecording& operator=(const StageRecording&) = delete;

    void Poll(engine::Input& input, long long frame) override;
    long long StartFrame() const { return m_startFrame; }

private:
    std::unique_ptr<engine::InputSource> m_window;
    std::function<bool()> m_stagePlayable;
    std::filesystem::path m_file;
    std::vector<engine::RecordedEvent> m_events;
    long long m_startFrame = -1;
};

}  // namespace app
