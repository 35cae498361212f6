#pragma once
// One run of the game: sets up the platform services the command line asks
// for, opens the start-up scene and runs the frame loop until it ends.

#include <functional>

#include "game/LaunchOptions.h"
#include "platform/engine/Engine.h"

namespace app {

// Returns the process exit code.
int RunGame(const LaunchOptions& options);

// What a run does after each frame; true ends the run there.
using AfterFrame = std::function<bool(engine::Engine&)>;

// The frame loop shared by the game and its tools: runs up to --frames
// frames (or until quit, or `afterFrame` says so), takes the screenshot if
// asked and returns the exit code. `finished` sees the engine before the run
// closes.
int RunFrames(const LaunchOptions& options, const AfterFrame& afterFrame,
              const std::function<void(engine::Engine&)>& finished);

}  // namespace app
