#pragma once
// `glimrath replay --mode M --stage P --input FILE`: plays one stage headless
// from an input file and prints its result as the last line:
// "result: clear stars=S frames=F", "result: fail frames=F" or
// "result: none frames=F" when no result showed within --frames.
// With --screenshot it plays in a window to --frames and saves the picture.

#include "game/LaunchOptions.h"

namespace app {

// Returns the process exit code: 0 whatever the stage's result.
int RunReplay(const LaunchOptions& options);

// The play screen shows a clear or fail result: where a replay stops.
bool StageResultShown();

}  // namespace app
