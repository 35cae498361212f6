#pragma once
// What the stage world asks of the screens above it: the end of start-up,
// the play screen's stick, counters and result, and the loading cover. The
// UI root provides itself as this service while it lives; without it (a
// test of the stage world alone) every request is skipped.

#include "platform/app/Service.h"

namespace engine {
class GameObject;
}  // namespace engine

class StageScreens {
public:
    // The screens provided now, or none.
    static StageScreens* Current() { return engine::Service<StageScreens>::Get(); }

    // Start-up's end: the lobby of a returning player, and the shop's
    // products shown on it.
    virtual void LoadUI() = 0;
    virtual void SetInAppProduct() = 0;
    // The play screen up, every other full screen down.
    virtual void SetPlay() = 0;
    // Leaves the play screen for the lobby without analytics.
    virtual void OnPlayExit() = 0;
    virtual void ShowGold(bool enable) = 0;
    // Refreshes the stage number the play screen shows.
    virtual void RefreshStageNo() = 0;
    // The cover shown while a stage loads, or none.
    virtual engine::GameObject* StageLoading() const = 0;

    // The play screen's stick and its hints.
    virtual void SetDrawJoystick(bool enable) = 0;
    // At stage load: the slots and icons of `count` launches, and the skip
    // and replay buttons.
    virtual void SetMissileCount(int count) = 0;
    virtual void ShowButtonSkipStage(bool show) = 0;
    // The result: `rating` is the launches left.
    virtual void StageResult(bool clear, int rating) = 0;
    virtual void OffGameResult() = 0;
    // The rating prompt over a clear, which shows the result when it closes;
    // false when there is none to show.
    virtual bool ShowRatePopup() = 0;

protected:
    ~StageScreens() = default;
};
