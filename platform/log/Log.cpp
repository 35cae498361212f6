/*
 * Routes log lines from the free functions to one shared logger and on to its sinks. Plain text
 * goes straight to Write, while the formatting overloads first check the level and build their
 * text. State() creates the logger on first use, Init swaps the file sink, and each Capture adds a
 * sink of its own for as long as it lives.
 */
#include "platform/log/Log.h"

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>
#include <system_error>

namespace engine::log {

namespace detail {

// Keeps each line twice, once formatted and once as the bare message. Both are added under one
// lock, so the same index in the two lists means the same line.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> Lines() const {
        std::lock_guard lock(m_linesMutex);
        return m_lines;
    }
    std::vector<std::string> Messages() const {
        std::lock_guard lock(m_linesMutex);
        return m_messages;
    }

protected:
    // base_sink calls this with its own mutex held, which also guards formatter_. The second lock
    // is taken only for the lists.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        std::string text(line.data(), line.size());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        std::lock_guard lock(m_linesMutex);
        m_lines.push_back(std::move(text));
        // The payload is a view of text owned by the logging caller, so it has to be copied before
        // this returns.
        m_messages.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}

private:
    // Lines are read from the test while base_sink's own mutex is not held.
    mutable std::mutex m_linesMutex;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_messages;
};

}  // namespace detail

namespace {

constexpr const char* PATTERN = "[%l] %v";

spdlog::level::level_enum ToSpdlog(Level level) {
    switch (level) {
        case Level::Info:
            return spdlog::level::info;
        case Level::Warning:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
        case Level::Off:
            break;
    }
    // Off ends here, a level above all those that Write is given, so nothing passes.
    return spdlog::level::off;
}

std::shared_ptr<spdlog::sinks::sink> WithPattern(std::shared_ptr<spdlog::sinks::sink> sink) {
    sink->set_pattern(PATTERN);
    return sink;
}

// One logger for the whole run. Its only sink fans out to stderr, the log
// file and any captures, so sinks can be swapped while other threads log.
struct LogState {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> fanOut;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> fileSink;
};

// The static is initialised once even if several threads log their first line together.
LogState& State() {
    // Never destroyed, so objects torn down at exit can still log.
    static LogState* state = [] {
        auto* created = new LogState;
        created->fanOut = std::make_shared<spdlog::sinks::dist_sink_mt>();
        created->fanOut->add_sink(WithPattern(std::make_shared<spdlog::sinks::stderr_sink_mt>()));
        created->logger = std::make_shared<spdlog::logger>("glimrath", created->fanOut);
        created->logger->set_level(spdlog::level::info);
        // A crash must not eat the lines that led to it.
        created->logger->flush_on(spdlog::level::info);
        return created;
    }();
    return *state;
}

void Write(Level level, std::string_view text) {
    // Passing a string view picks spdlog's overload without formatting, so text such as "{}" is
    // written unchanged.
    State().logger->log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
}

std::shared_ptr<spdlog::sinks::sink> OpenFileSink(const std::filesystem::path& logFile) {
    // The error code keeps folder creation from throwing. If a folder is still missing, opening
    // the file fails below and is reported there.
    std::error_code error;
    if (logFile.has_parent_path())
        std::filesystem::create_directories(logFile.parent_path(), error);
    try {
        return WithPattern(std::make_shared<spdlog::sinks::basic_file_sink_mt>(logFile.string(),
                                                                               /*truncate=*/true));
    } catch (const spdlog::spdlog_ex& e) {
        // The logger already works without the file, so the failure goes to the other sinks and
        // the run continues.
        Write(Level::Error,
              fmt::format("log file {} could not be opened: {}", logFile.string(), e.what()));
        return nullptr;
    }
}

}  // namespace

void Init(Level level, const std::filesystem::path& logFile) {
    // Set first, so that a message about a file that fails to open already obeys the new level.
    SetLevel(level);
    LogState& state = State();
    if (state.fileSink) {
        // The old file sink is detached and released before the next is opened, so calling Init
        // again with the same path does not hold the file twice. An empty path just stops file
        // logging.
        state.fanOut->remove_sink(state.fileSink);
        state.fileSink.reset();
    }
    if (logFile.empty()) return;
    state.fileSink = OpenFileSink(logFile);
    if (state.fileSink) state.fanOut->add_sink(state.fileSink);
}

void SetLevel(Level level) {
    State().logger->set_level(ToSpdlog(level));
}

// Names must match exactly, in lower case.
std::optional<Level> ParseLevel(std::string_view name) {
    if (name == "info") return Level::Info;
    if (name == "warning") return Level::Warning;
    if (name == "error") return Level::Error;
    if (name == "off") return Level::Off;
    return std::nullopt;
}

void Info(std::string_view text) {
    Write(Level::Info, text);
}
void Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Error(std::string_view text) {
    Write(Level::Error, text);
}

void detail::Write(Level level, fmt::string_view format, fmt::format_args args) {
    // Checked before formatting, so a silenced line costs no string building.
    if (!State().logger->should_log(ToSpdlog(level))) return;
    const std::string text = fmt::vformat(format, args);
    // Qualified because a bare Write inside detail would name this function, not the one taking
    // finished text.
    log::Write(level, text);
}

Capture::Capture() : m_sink(std::make_shared<detail::CaptureSink>()) {
    // The pattern is set before the sink joins the fan-out, so the first captured line already has
    // the "[level] text" form.
    m_sink->set_pattern(PATTERN);
    State().fanOut->add_sink(m_sink);
}

Capture::~Capture() {
    State().fanOut->remove_sink(m_sink);
}

std::vector<std::string> Capture::Lines() const {
    return m_sink->Lines();
}

std::vector<std::string> Capture::Messages() const {
    return m_sink->Messages();
}

bool Capture::Contains(std::string_view part) const {
    // Searches a copy, so lines logged meanwhile are not seen. The level prefix counts too:
    // "[error]" finds any error line.
    for (const std::string& line : m_sink->Lines()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine::log
