#pragma once
// `glimrath inspect tables|save|analytics|notifications|components`: the
// game's own loading code run without the game, or the component reference
// generated from the type registry, printed as JSON on standard output.

#include "game/LaunchOptions.h"

namespace app {

// Returns the process exit code.
int RunInspect(const LaunchOptions& options);

}  // namespace app
