#pragma once
// Parses the command line into launch options. Bad values give a clear
// message and exit code 2.

#include <functional>
#include <variant>

#include "core/app/LaunchOptions.h"

namespace app {

struct ExitNow {
    int code;
};

std::variant<LaunchOptions, ExitNow> ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
