#pragma once
// The engine's log: plain text lines with three levels, written as
// "[level] text" to stderr and, once Init names one, to a file. Nothing here
// is shown to the player. Usable before Init (stderr only, level Info).

#include <fmt/format.h>
#include <fmt/std.h>  // formats std::filesystem::path

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::log {

// Off silences every line.
enum class Level { Info, Warning, Error, Off };

// Sets the level and the log file (empty: stderr only). The file's folders
// are created; an existing file is replaced, so the file holds the last run.
void Init(Level level, const std::filesystem::path& logFile);
void SetLevel(Level level);
// "info", "warning", "error" or "off"; anything else is none.
std::optional<Level> ParseLevel(std::string_view name);

// The text is written as it stands (braces are not format fields).
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

namespace detail {
void Write(Level level, fmt::string_view format, fmt::format_args args);
class CaptureSink;
}  // namespace detail

// A fixed text followed by values: Info("SetStage _path : {}", path). The
// text is only formatted when the level lets the line through.
template <class Arg, class... Args>
void Info(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
    detail::Write(Level::Info, fmt::string_view(format), fmt::make_format_args(arg, args...));
}
template <class Arg, class... Args>
void Warning(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
    detail::Write(Level::Warning, fmt::string_view(format), fmt::make_format_args(arg, args...));
}
template <class Arg, class... Args>
void Error(fmt::format_string<Arg, Args...> format, Arg&& arg, Args&&... args) {
    detail::Write(Level::Error, fmt::string_view(format), fmt::make_format_args(arg, args...));
}

// Keeps every line logged during its lifetime, for tests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Whole lines, "[level] text".
    std::vector<std::string> Lines() const;
    // The texts alone, without the level.
    std::vector<std::string> Messages() const;
    // Whether any whole line contains `part`.
    bool Contains(std::string_view part) const;

private:
    std::shared_ptr<detail::CaptureSink> m_sink;
};

}  // namespace engine::log
