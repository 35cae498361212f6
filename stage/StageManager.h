#pragma once
// Knows which stage is played and owns its lifetime. The stage loading
// itself arrives with the stage flow; start-up needs the addressing.

#include <vector>

#include "core/singleton/SceneSingleton.h"

class StageManager : public SceneSingleton<StageManager> {
public:
    bool IsFirstGameStart() const { return isFirstGameStart; }
    void IsFirstGameStart(bool on) { isFirstGameStart = on; }
    int CurrentModeNo() const { return currentModeNo; }
    void CurrentModeNo(int mode) { currentModeNo = mode; }
    int CurrentStageNo() const { return currentStageNo; }
    void CurrentStageNo(int stage) { currentStageNo = stage; }

    // Plays the position after the current one; `isLobby` when the call
    // comes from outside a stage.
    void NextStage(bool isLobby);

    // Scene values, indexed by mode - 1.
    std::vector<int> modeUnLockClearStageNo;
    std::vector<int> modeFreeUnLockClearStageNo;

private:
    void NormaliseStageNo();

    bool isFirstGameStart = false;
    int currentModeNo = 0;
    int currentStageNo = 0;
};
