#pragma once
// `glimrath inspect tables|save|analytics|notifications`: the game's own
// loading code run without the game, its results printed as JSON on
// standard output.

#include "game/LaunchOptions.h"

namespace app {

// Returns the process exit code.
int RunInspect(const LaunchOptions& options);

}  // namespace app
