#pragma once
// The checks that play a stage headless through the game's own start-up,
// as `replay` does, each on a fresh save:
//  - left alone: it loads; its launch count is at least 1; its enemies,
//    hostages and grounds wear the tags the rules look for, and no object a
//    tag nothing reads; the mode finds something to clear in it; from its
//    placement to 5 s after its first playable frame nothing moves or dies,
//    and it does not clear;
//  - played from its recorded winning input: it clears.

#include <filesystem>
#include <vector>

#include "core/content/ContentProblem.h"
#include "core/content/StageListing.h"
#include "game/LaunchOptions.h"

namespace content {

// Seconds of play a stage must stand still with no input (after its opening).
constexpr float LEFT_ALONE_SECONDS = 5.0f;
// How far a body may drift from where the stage placed it.
constexpr float DRIFT = 0.25f;

struct LeftAloneResult {
    std::vector<ContentProblem> problems;
    bool loaded = false;  // the stage was placed (the other checks mean something)
};

// `base` holds the data folder and the run settings.
LeftAloneResult CheckLeftAlone(const app::LaunchOptions& base, const ListedStage& stage);
// `input` is the recorded winning input (which must exist).
std::vector<ContentProblem> CheckWinningInput(const app::LaunchOptions& base,
                                              const ListedStage& stage,
                                              const std::filesystem::path& input);

}  // namespace content
