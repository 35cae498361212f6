#pragma once
// One run of the game: sets up the platform services the command line asks
// for, opens the start-up scene and runs the frame loop until it ends.

#include "core/app/LaunchOptions.h"

namespace app {

// Returns the process exit code.
int RunGame(const LaunchOptions& options);

}  // namespace app
