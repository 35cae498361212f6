#pragma once
// Parses the command line into launch options. Bad values give a clear
// message and exit code 2.

#include <filesystem>
#include <functional>
#include <variant>

#include "game/LaunchOptions.h"

namespace app {

struct ExitNow {
    int code;
};

std::variant<LaunchOptions, ExitNow> ParseCommandLine(int argc, const char* const* argv);

// The folder the game's assets come from when --data-dir is not given:
// "assets" in the working folder, else the source tree's.
std::filesystem::path DefaultDataDir();

}  // namespace app
