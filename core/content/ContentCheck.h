#pragma once
// Every check of the game's content, over every stage the tables list in
// every mode (or one stage): the table against the stage assets, the assets
// each stage names, then each stage played left alone and from its recorded
// winning input. Runs the game's own start-up, headless.

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/content/ContentProblem.h"
#include "game/LaunchOptions.h"

namespace content {

struct CheckSettings {
    // The recorded winning inputs: Mode_M/Stage_P.json below it.
    std::filesystem::path replays;
    // Only this stage (and its row); every listed one when unset.
    std::optional<app::StageAddress> only;
    // Table rows whose stage asset is not there yet are counted, not
    // reported: while the stages of a table are being built.
    bool onlyBuilt = false;
};

struct CheckReport {
    std::vector<ContentProblem> problems;
    int stagesChecked = 0;
    int unbuiltRows = 0;  // counted, with onlyBuilt
};

// `options` gives the data folder and the run settings; `progress` hears
// each stage as it starts (mode, position).
CheckReport CheckContent(const app::LaunchOptions& options, const CheckSettings& settings,
                         const std::function<void(int, int)>& progress);

}  // namespace content
