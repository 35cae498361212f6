#pragma once
// Recorded pointer input: {"events":[{"frame":N,"type":"down"|"move"|"up",
// "x":X,"y":Y,"id":0}, ...], "marks":[{"frame":N,"name":"..."}, ...],
// "frames":N} with positions in reference coordinates. Marks name frames the
// game wants to find again (where each stage became playable); "frames" is
// how many frames the recorded session ran. Both may be left out. Played in
// headless runs, written from window sessions.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Expected.h"
#include "platform/input/Input.h"

namespace engine {

struct RecordedEvent {
    long long frame = 0;
    PointerEvent event;
};

struct InputMark {
    long long frame = 0;
    std::string name;
};

struct InputRecording {
    std::vector<RecordedEvent> events;  // in frame order
    std::vector<InputMark> marks;       // in frame order
    long long frames = -1;              // the session's length; -1 when not known
};

Expected<InputRecording> ReadInputFile(const std::filesystem::path& file);
// ReadInputFile's reading of the file's text; `name` names it in errors.
Expected<InputRecording> ParseInputFile(std::string_view text, const std::string& name);
Status WriteInputFile(const std::filesystem::path& file, const InputRecording& recording);

class InputPlayback final : public InputSource {
public:
    explicit InputPlayback(std::vector<RecordedEvent> events);
    void Poll(Input& input, long long frame) override;
    bool Finished() const { return m_next >= m_events.size(); }

private:
    std::vector<RecordedEvent> m_events;
    size_t m_next = 0;
};

// Passes another source's input through and remembers it for the file.
class InputRecorder final : public InputSource {
public:
    InputRecorder(std::unique_ptr<InputSource> inner, std::filesystem::path file);
    ~InputRecorder() override;
    void Poll(Input& input, long long frame) override;
    void Mark(long long frame, std::string name);
    Status Save() const;

private:
    std::unique_ptr<InputSource> m_inner;
    std::filesystem::path m_file;
    InputRecording m_recording;
};

}  // namespace engine
