#pragma once
// Recorded pointer input: {"events":[{"frame":N,"type":"down"|"move"|"up",
// "x":X,"y":Y,"id":0}, ...]} with positions in reference coordinates.
// Played in headless runs, written from window sessions.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/base/Expected.h"
#include "platform/input/Input.h"

namespace engine {

struct RecordedEvent {
    long long frame = 0;
    PointerEvent event;
};

Expected<std::vector<RecordedEvent>> ReadInputFile(const std::filesystem::path& file);
Status WriteInputFile(const std::filesystem::path& file, const std::vector<RecordedEvent>& events);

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
    Status Save() const;

private:
    std::unique_ptr<InputSource> m_inner;
    std::filesystem::path m_file;
    std::vector<RecordedEvent> m_events;
};

}  // namespace engine
