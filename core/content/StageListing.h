#pragma once
// The stages the game lists: every row of the stage table, by mode and
// position, and the test stages of mode 0; the stage asset each one names;
// and the stage assets nothing lists.

#include <string>
#include <vector>

#include "core/content/ContentProblem.h"

class TableManager;

namespace content {

struct ListedStage {
    int mode = 1;      // the mode it is played in: 0 test, 1 to 4
    int position = 1;  // 1-based, as `replay --stage` takes it
    std::string path;  // its asset, "Prefab/Stage/Mode_1/Group_1/Stage_1"
    // Where it is listed: "Table/Table_Stage.csv: line 2", or the test
    // stage count's place in the start-up scene.
    std::string listedAt;
    bool built = false;  // the asset file exists
};

struct StageListing {
    std::vector<ListedStage> stages;
    // Stage assets no row lists (the game never loads them).
    std::vector<ContentProblem> unlisted;
};

// `testStages` test stages are listed at `testCountPlace` (the stage
// manager's testModeStageCount).
StageListing ListStages(const TableManager& tables, int testStages,
                        const std::string& testCountPlace);

}  // namespace content
