#pragma once
// `glimrath replay --mode M --stage P --input FILE`: plays one stage headless
// from an input file and prints its result as the last line:
// "result: clear stars=S frames=F", "result: fail frames=F",
// "result: none frames=F" when no result showed within --frames, or
// "result: error <reason>" when the stage did not load or the address names
// no stage of the mode. With --trace it first prints what happened, frame by
// frame; with --screenshot PATH --screenshot-at F[,F...] it plays in a
// window and saves the pictures of those frames (counted from the first
// playable frame, as the input's are). An input with stage marks (a window
// session's recording) plays from the stage's first mark. With --record FILE
// instead of --input, the stage is played by hand in a window and recorded
// to FILE as a window session is, so replay plays it back.

#include "game/LaunchOptions.h"

namespace app {

// Returns the process exit code: 1 for an error, else 0 whatever the result.
int RunReplay(const LaunchOptions& options);

// The play screen shows a clear or fail result: where a replay stops.
bool StageResultShown();

}  // namespace app
