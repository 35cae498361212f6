#pragma once
// The game binary run as a player (or a script) would run it, for the fault
// tests: to the end with what it printed, or started and left to be killed.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace faulttest {

inline const std::filesystem::path ASSETS = std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
inline const std::filesystem::path REPLAYS =
    std::filesystem::path(GLIMRATH_SOURCE_DIR) / "tests" / "replays";

// The stages of mode 1 with a recorded winning input.
inline constexpr int REPLAYED_STAGES = 5;

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a sanitized game to be killed can leave out: the leak check at exit,
// which a killed game never reaches (and which would lengthen the sessions
// the kills are timed by), and the allocation stacks a report would show,
// which make every allocation dearer. Errors are still caught; other tests
// run the same code with the full reports.
inline constexpr const char* KILLED_GAME_SANITIZERS = "detect_leaks=0:malloc_context_size=0";

// Starts the game with `arguments`; standard output and error go to `output`
// (a file) or, with `pipeFd`, standard output to a pipe whose reading end it
// receives. `toBeKilled` runs it with KILLED_GAME_SANITIZERS.
inline pid_t StartGame(const std::vector<std::string>& arguments,
                       const std::filesystem::path& output, int* pipeFd = nullptr,
                       bool toBeKilled = false) {
    int ends[2] = {-1, -1};
    if (pipeFd && pipe(ends) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        const int sink = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(pipeFd ? ends[1] : sink, STDOUT_FILENO);
        dup2(sink, STDERR_FILENO);
        if (toBeKilled) {
            const char* given = std::getenv("ASAN_OPTIONS");
            const std::string options =
                (given && *given ? std::string(given) + ":" : std::string()) +
                KILLED_GAME_SANITIZERS;
            setenv("ASAN_OPTIONS", options.c_str(), 1);
        }
        std::vector<char*> argv{const_cast<char*>(GLIMRATH_BINARY)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(GLIMRATH_BINARY, argv.data());
        _exit(127);
    }
    if (pipeFd) {
        close(ends[1]);
        *pipeFd = ends[0];
    }
    return pid;
}

struct GameExit {
    int code = -1;  // -1 when it did not exit by itself
    std::string output;
};

// Runs the game to its end.
inline GameExit RunGame(const std::vector<std::string>& arguments,
                        const std::filesystem::path& scratch) {
    const std::filesystem::path output = scratch / "output.txt";
    const pid_t pid = StartGame(arguments, output);
    int status = 0;
    GameExit exit;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return exit;
    exit.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    exit.output = ReadText(output);
    return exit;
}

// Appends what the pipe holds now to `text`, without waiting.
inline void Drain(int fd, std::string& text) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    char buffer[4096];
    for (ssize_t n = 0; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
}

}  // namespace faulttest
