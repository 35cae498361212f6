#pragma once
// Records a window session: the window's input into the file, and a mark at
// each frame a stage becomes playable (its first playable frame, the frame
// a replay of that stage counts from), named by StageMarkName.

#include <filesystem>
#include <memory>

#include "platform/input/InputFile.h"

namespace app {

class StageRecorder final : public engine::InputSource {
public:
    StageRecorder(std::unique_ptr<engine::InputSource> window, std::filesystem::path file);
    void Poll(engine::Input& input, long long frame) override;

private:
    engine::InputRecorder m_recorder;
    bool m_playable = false;
};

}  // namespace app
