#pragma once
// Runs `body` in a forked child and expects it to pass. For code that starts
// SDL's video or audio: the system libraries SDL loads then keep memory until
// the process ends, so the child ends without the leak check.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace enginetest {

inline void ExpectInChild(const std::function<void()>& body) {
    EXPECT_EXIT(
        {
            body();
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// What a shell command prints on standard output (and standard error, when
// the command redirects it there).
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

}  // namespace enginetest
