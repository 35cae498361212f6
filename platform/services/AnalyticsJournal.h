#pragma once
// The run's analytics recorder: the events of the analytics stand-ins, one
// JSON object a line, in "analytics.jsonl" of the save folder:
//
//   {"service":"publisher","event":"level start","parameters":{"level":2,...},
//    "frame":312,"wall_time":"2024-05-01T10:00:05.200Z"}
//
// Events wait in memory during the frame and are appended at its end, with
// the store's writes: the frame's lines go out in one write() of whole lines,
// so a kill leaves whole lines only. A write that landed in part is taken
// back, and a torn last line found on opening (a kill between two pages of
// a large write) is cut off. Past MAX_BYTES the file moves to
// "analytics.1.jsonl" (replacing the one before) and a new one begins.
//
// The game never waits for or fails on it: a file that cannot be opened or
// written (a full disk) is one logged warning, then events are dropped for
// the rest of the run.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/time/Time.h"
#include "platform/time/WallClock.h"

namespace engine {

class AnalyticsJournal final : public AnalyticsRecorder, public FrameSystem {
public:
    static constexpr std::uintmax_t MAX_BYTES = std::uintmax_t{1024} * 1024;
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";
    static constexpr std::string_view ROTATED_FILE_NAME = "analytics.1.jsonl";

    AnalyticsJournal(std::filesystem::path folder, const Time& time, const WallClock& clock,
                     std::uintmax_t maxBytes = MAX_BYTES);
    // Writes what is still waiting.
    ~AnalyticsJournal() override;
    AnalyticsJournal(const AnalyticsJournal&) = delete;
    AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

    void Record(AnalyticsEvent event) override;
    void EndFrame() override { Flush(); }
    void Flush();

    // False once it has given up (the warning was logged).
    bool writing() const { return !m_failed; }

private:
    void Open();
    // Cuts the file back to its last whole line.
    void CutTornTail();
    void Rotate();
    // Appends m_pending whole or not at all.
    bool Append();
    void GiveUp(std::string_view what, int error);
    void Close();

    std::filesystem::path m_folder;
    const Time& m_time;
    const WallClock& m_clock;
    std::uintmax_t m_maxBytes;
    int m_fd = -1;
    off_t m_size = 0;
    std::string m_pending;
    bool m_failed = false;
};

// One line of the journal.
struct JournalEntry {
    AnalyticsEvent event;
    long long frame = 0;
    std::string wallTime;
};

// The journal of `folder`, oldest first (the rotated file, then the current
// one). A line that is not a whole event is left out.
std::vector<JournalEntry> ReadAnalyticsJournal(const std::filesystem::path& folder);

}  // namespace engine
