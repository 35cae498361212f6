#pragma once
// Runs `body` in a forked child and expects it to pass. For code that starts
// SDL's video or audio: the system libraries SDL loads then keep memory until
// the process ends, so the child ends without the leak check.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace enginetest {

inline void ExpectInChild(const std::function<void()>& body) {
    EXPECT_EXIT(
        {
            body();
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace enginetest
