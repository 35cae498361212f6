/*
 * Turns analytics events into JSON lines, buffers them in m_pending and appends them to a private
 * file that is rotated by size; a separate reader parses the files back. Record formats, Flush
 * rotates if needed and then calls Append, which writes the whole buffer in one call. m_size is
 * the length of the whole lines on disk, and it drives both the rotation test and the undoing of
 * partial writes. A failure to open, rotate or write sets m_failed for good, after which Record
 * and Flush return at once.
 */
#include "platform/services/AnalyticsJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "platform/log/Log.h"
#include "platform/store/PrivateFiles.h"

namespace engine {

namespace {
constexpr mode_t JOURNAL_FILE_MODE = 0600;
// A write that lands in part (a signal, the disk filling up) is taken back
// and tried again this often before the journal gives up.
constexpr int WRITE_ATTEMPTS = 3;
constexpr off_t TAIL_CHUNK = 4096;

// An indent of -1 keeps the object on one line, and JSON escapes newlines inside strings, so the
// appended "\n" is the only one. ReadLines relies on that to split events.
std::string Line(const AnalyticsEvent& event, long long frame, const std::string& wallTime) {
    // In this order, so a line reads as it is meant.
    const nlohmann::ordered_json line = {{"service", event.service},
                                         {"event", event.event},
                                         {"parameters", event.parameters},
                                         {"frame", frame},
                                         {"wall_time", wallTime}};
    // Texts that are not UTF-8 are mended rather than thrown on.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// A file that does not exist fails the first getline, so it simply adds no entries.
void ReadLines(const std::filesystem::path& file, std::vector<JournalEntry>& entries) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The last line without its newline is a torn one.
        if (in.eof()) break;
        // With exceptions off, a malformed line comes back as a discarded value and is skipped.
        // The contains checks must precede json["..."], because indexing a const object with an
        // absent key is undefined.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object() || !json.contains("service") ||
            !json["service"].is_string() || !json.contains("event") || !json["event"].is_string()) {
            continue;
        }
        JournalEntry entry;
        entry.event.service = json["service"].get<std::string>();
        entry.event.event = json["event"].get<std::string>();
        if (json.contains("parameters")) entry.event.parameters = json["parameters"];
        if (json.contains("frame") && json["frame"].is_number_integer())
            entry.frame = json["frame"].get<long long>();
        if (json.contains("wall_time") && json["wall_time"].is_string())
            entry.wallTime = json["wall_time"].get<std::string>();
        entries.push_back(std::move(entry));
    }
}
}  // namespace

AnalyticsJournal::AnalyticsJournal(std::filesystem::path folder, const Time& time,
                                   const WallClock& clock, std::uintmax_t maxBytes)
    : m_folder(std::move(folder)), m_time(time), m_clock(clock), m_maxBytes(maxBytes) {
    Open();
}

AnalyticsJournal::~AnalyticsJournal() {
    Flush();
    Close();
}

// Frame number and time are read here, not in Flush, so they belong to the moment of the event.
void AnalyticsJournal::Record(AnalyticsEvent event) {
    if (m_failed) return;
    m_pending += Line(event, m_time.frameCount, FormatUtc(m_clock.Now()));
}

void AnalyticsJournal::Flush() {
    if (m_failed || m_pending.empty()) return;
    // The limit may be reached but not passed: with 1000 bytes allowed and 900 on disk, 100 more
    // are appended, while 101 rotate first. An empty file is not rotated, so a batch larger than
    // the limit is still written whole.
    if (m_size > 0 && static_cast<std::uintmax_t>(m_size) + m_pending.size() > m_maxBytes) {
        Rotate();
        if (m_failed) return;
    }
    if (Append()) m_pending.clear();
}

void AnalyticsJournal::Open() {
    const std::filesystem::path path = m_folder / FILE_NAME;
    if (Status folder = CreatePrivateFolders(m_folder); !folder) {
        m_failed = true;
        log::Warning("analytics journal: {}; analytics events are dropped", folder.error().message);
        return;
    }
    // CutTornTail needs read access for pread. O_APPEND puts each write at the current end, so
    // after a truncation the next write starts at the cut.
    m_fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, JOURNAL_FILE_MODE);
    if (m_fd < 0) {
        GiveUp("cannot open", errno);
        return;
    }
    struct stat status {};
    // Anything but a regular file counts as size 0, which leaves CutTornTail nothing to scan.
    m_size = ::fstat(m_fd, &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;
    CutTornTail();
}

void AnalyticsJournal::CutTornTail() {
    // Where the last whole line ends: after the last newline, else at 0.
    off_t whole = 0;
    std::array<char, TAIL_CHUNK> chunk{};
    // Scans backwards in chunks until a newline turns up. For 10000 bytes the chunks start at
    // 5904, 1808 and 0. A newline at index 99 of the first gives i = 100 and whole = 6004, so 3996
    // bytes are cut.
    for (off_t end = m_size; end > 0 && whole == 0;) {
        const off_t start = end > TAIL_CHUNK ? end - TAIL_CHUNK : 0;
        const ssize_t got = ::pread(m_fd, chunk.data(), static_cast<size_t>(end - start), start);
        if (got != end - start) return;  // unreadable: left as it is
        for (off_t i = end - start; i > 0 && whole == 0; --i) {
            if (chunk[static_cast<size_t>(i - 1)] == '\n') whole = start + i;
        }
        end = start;
    }
    if (whole == m_size || ::ftruncate(m_fd, whole) != 0) return;
    log::Warning("analytics journal: cut off a torn last line of {} bytes", m_size - whole);
    m_size = whole;
}

void AnalyticsJournal::Rotate() {
    // The descriptor would follow the renamed file, and Open overwrites m_fd, so it has to be
    // closed first.
    Close();
    std::error_code error;
    std::filesystem::rename(m_folder / FILE_NAME, m_folder / ROTATED_FILE_NAME, error);
    if (error) {
        m_failed = true;
        log::Warning("analytics journal: cannot move {} aside: {}; analytics events are dropped",
                     (m_folder / FILE_NAME).string(), error.message());
        return;
    }
    Open();
}

bool AnalyticsJournal::Append() {
    for (int attempt = 0; attempt < WRITE_ATTEMPTS; ++attempt) {
        const ssize_t written = ::write(m_fd, m_pending.data(), m_pending.size());
        if (written == static_cast<ssize_t>(m_pending.size())) {
            m_size += written;
            return true;
        }
        const int error = written < 0 ? errno : 0;
        // Whatever landed is taken back: the file keeps whole lines only.
        if (written > 0 && ::ftruncate(m_fd, m_size) != 0) {
            GiveUp("cannot take back a part-written line in", errno);
            return false;
        }
        // An interrupted call, or a short write already taken back, falls through to the next
        // attempt; other errors end the journal.
        if (error != 0 && error != EINTR) {
            GiveUp("cannot write", error);
            return false;
        }
    }
    // A short write sets no errno, so running out of attempts is reported as ENOSPC.
    GiveUp("cannot write", ENOSPC);
    return false;
}

// The caller passes errno as a value because the calls made here could change it.
void AnalyticsJournal::GiveUp(std::string_view what, int error) {
    m_failed = true;
    m_pending.clear();
    log::Warning("analytics journal: {} {}: {}; analytics events are dropped", what,
                 (m_folder / FILE_NAME).string(), std::strerror(error));
    Close();
}

void AnalyticsJournal::Close() {
    if (m_fd >= 0) ::close(m_fd);
    // Makes a repeated Close harmless, as when the destructor runs after GiveUp.
    m_fd = -1;
}

std::vector<JournalEntry> ReadAnalyticsJournal(const std::filesystem::path& folder) {
    std::vector<JournalEntry> entries;
    ReadLines(folder / AnalyticsJournal::ROTATED_FILE_NAME, entries);
    ReadLines(folder / AnalyticsJournal::FILE_NAME, entries);
    return entries;
}

}  // namespace engine
