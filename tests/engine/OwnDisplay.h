#pragma once
// A virtual X server (Xvfb, 1280×1024, no window manager) of the test's own,
// named by DISPLAY while this lives. Window tests that read the screen or
// play through the window's input use one, so the windows of other tests
// running at the same time neither cover theirs nor take its focus. Make it
// in a forked child (ExpectInChild): the variable changes for the process.

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

namespace enginetest {

class OwnDisplay {
public:
    OwnDisplay() {
        int pipe[2];
        if (::pipe(pipe) != 0) return;
        m_server = fork();
        if (m_server == 0) {
            close(pipe[0]);
            // Xvfb picks a free display and writes its number into the pipe.
            const std::string fd = std::to_string(pipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipe[1]);
        std::string number;
        char c = 0;
        while (m_server > 0 && read(pipe[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipe[0]);
        if (number.empty()) return;
        if (const char* old = std::getenv("DISPLAY")) m_previous = old;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        m_ready = true;
    }
    ~OwnDisplay() {
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
        if (!m_ready) return;
        if (m_previous) {
            setenv("DISPLAY", m_previous->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // Xvfb is installed.
    static bool Available() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }
    // False when Xvfb could not be started.
    bool ready() const { return m_ready; }

private:
    pid_t m_server = -1;
    bool m_ready = false;
    std::optional<std::string> m_previous;
};

}  // namespace enginetest
