/*
 * Checks which folder UserDataDir picks for each combination of XDG_DATA_HOME and HOME, setting
 * both variables anew for every case.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/store/UserDataDir.h"

namespace {

using platformtest::ScopedEnv;

TEST(UserDataDir, FollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        std::filesystem::path expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and falls through to HOME. With neither
    // variable the result is a relative path.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/glimrath"},
        {std::nullopt, "/home/p", "/home/p/.local/share/glimrath"},
        {"", "/home/p", "/home/p/.local/share/glimrath"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/glimrath"},
        {std::nullopt, std::nullopt, ".local/share/glimrath"},
    };
    for (const auto& [xdgDataHome, home, expected] : cases) {
        // Both guards end with the iteration, which puts the old values back before the next case.
        const ScopedEnv xdg("XDG_DATA_HOME", xdgDataHome);
        const ScopedEnv homeEnv("HOME", home);
        EXPECT_EQ(engine::UserDataDir(), expected) << xdgDataHome.value_or("(unset)");
    }
}

}  // namespace
