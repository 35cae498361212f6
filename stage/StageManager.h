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

    // Launches left to the player, and launches not yet counted as finished.
    int MissileCount() const { return _missileCount; }
    int LaunchMissileCount() const { return _launchMissileCount; }
    // A loaded stage hands out its launches (both counters).
    void SetMissiles(int count) { _missileCount = _launchMissileCount = count; }
    // One launch was made.
    void UseMissile() { --_missileCount; }
    // One launch is finished.
    void LaunchMissile() { --_launchMissileCount; }

    // Scene values, indexed by mode - 1.
    std::vector<int> modeUnLockClearStageNo;
    std::vector<int> modeFreeUnLockClearStageNo;

private:
    void NormaliseStageNo();

    bool isFirstGameStart = false;
    int currentModeNo = 0;
    int currentStageNo = 0;
    int _missileCount = 0;
    int _launchMissileCount = 0;
};
