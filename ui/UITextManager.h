#pragma once
// Writes the counters: the gold counter (refreshed on every gold change),
// the stage number of the play screen, the clear-reward gold of the result
// panel and the base room's unlock hint.

#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Text;
}  // namespace engine
class UserDataManager;

class UITextManager : public engine::Component {
public:
    // RefreshGold, then RefreshBaseRoomUnlock.
    void Initialize();
    // The saved gold, with group separators.
    void RefreshGold();
    // "STAGE" and the stage that opens the base room.
    void RefreshBaseRoomUnlock();
    // Credits `getGold` at once and rolls the counter up to the new total.
    void AddGold(int getGold);
    void InitClearGoldValue(int goldValue);
    // Shows 0 and rolls the clear gold up to `goldValue` from the next frame.
    void SetClearGoldValue(int goldValue);
    // The extra gold of the offer (both result layouts), then its multiplier.
    void SetClearAddGoldValue(int goldValue);
    // "X" and the stage manager's gold multiplier.
    void SetClearAddGoldDoubleValue();
    // The current stage number on the play screen.
    void StageNo();
    // The free line for ads messages.
    void SetAds(const std::string& msg);

    // Listens for gold changes of the saved progress.
    void Awake() override;
    void OnDestroy() override;

    // Layout.
    engine::Ref<engine::Text> m_gold;
    engine::Ref<engine::Text> m_stageNo;
    engine::Ref<engine::Text> m_interTime;
    engine::Ref<engine::Text> m_clearGold;
    engine::Ref<engine::Text> m_clearGoldNext;
    engine::Ref<engine::Text> m_clearAddGold;
    engine::Ref<engine::Text> m_clearAddGoldDoubleValue;
    engine::Ref<engine::Text> m_clearAddGold_Old;
    engine::Ref<engine::Text> m_clearAddGoldDoubleValue_Old;
    engine::Ref<engine::Text> m_baseRoomUnlock;

private:
    engine::Routine AddGoldRoutine(int getGold);
    engine::Routine RollClearGold(int goldValue);

    engine::Ref<UserDataManager> m_userData;
    int m_goldSubscription = 0;
};
