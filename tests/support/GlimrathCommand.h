#pragma once
// Runs the game binary with arguments and keeps what it printed: the tests
// of the developer tools use the very command an author types.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace devtools {

struct CommandRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output, without empty lines

    const std::string& LastLine() const {
        static const std::string none;
        return lines.empty() ? none : lines.back();
    }
};

// `arguments` are passed to the shell as written (quote paths yourself),
// after the variables of `environment` ("NAME=value ..."); standard error
// goes to /dev/null.
inline CommandRun RunGlimrath(const std::string& arguments, const std::string& environment = "") {
    const std::string command =
        environment + " \"" + std::string(GLIMRATH_BINARY) + "\" " + arguments + " 2>/dev/null";
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::string line;
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        line += buffer.data();
        if (line.empty() || line.back() != '\n') continue;
        line.pop_back();
        if (!line.empty()) run.lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) run.lines.push_back(line);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace devtools
