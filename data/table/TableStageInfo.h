#pragma once
// One stage of a mode, a row of "Table/Table_Stage".

#include <string>

struct TableStageInfo {
    int mode = 0;      // "Mode": 1 eliminate, 2 rescue, 3 challenge, 4 princess
    int group = 0;     // "Group": group number within the mode
    int index = 0;     // "Index": stage number used by group and challenge bookkeeping
    int stageNoA = 0;  // "TypeA": alternative asset number, kept for reference
    int stageNoB = 0;  // "TypeB": number of the stage asset within its group
    std::string bg;    // "Bg": background picture of the group
};
