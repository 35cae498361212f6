#pragma once
// The base room's unlock, entry and exit, and what is left to buy. The room
// itself is spawned on the first entry and kept for the run; each entry
// rebuilds it from the saves. While it shows, the game's main camera is off
// and the room's camera is in charge.

#include <functional>
#include <vector>

#include "baseroom/BaseRoomEntry.h"
#include "game/singleton/SceneSingleton.h"
#include "platform/scene/Ref.h"

namespace engine {
class Camera;
}  // namespace engine
class BaseRoom;

class BaseRoomManager : public SceneSingleton<BaseRoomManager> {
public:
    static constexpr const char* ROOM_PREFAB = "Prefab/Base/BaseRoom";
    // The loading cover's clip that fades it off the room.
    static constexpr const char* UNCOVER_CLIP = "UI_Loading_02";
    // The row of sub objects for sale holds at most this many.
    static constexpr int BUYABLE_SUB_COUNT = 3;

    void Load(std::function<void()> action) override;
    // The room opens once this many stages of mode 1 are cleared.
    bool Unlock() const;
    // True once: the first time the room is found open that was not open
    // at start-up (the unlock popup after a clear).
    bool IsNewOpen();
    // Stages between visitor invitations after a clear, by the saved test case.
    int VisitorPopupInterval() const;

    // Opens the room; `prevMode` tells whether a visitor comes and where
    // leaving goes.
    void Enter(BaseRoomEntry prevMode);
    // Leaves for the next stage (after a clear) or the lobby.
    void Exit();
    // Leaves for the stage after the last cleared one of `mode`.
    void Exit_NextLevel(int mode);

    // Main objects of the table, in table order, the player does not own.
    std::vector<int> GetBuyableMainObjectList() const;
    // The first BUYABLE_SUB_COUNT sub objects, in table order, not owned.
    std::vector<int> GetBuyableSubObjectList() const;

    int UnlockLv() const { return unlockLv; }
    int UnlockRvRewardGold() const { return unlockRvRewardGold; }
    BaseRoomEntry PrevMode() const { return prevMode; }
    BaseRoom* BaseRoomObject() const { return baseRoomObject.Get(); }
    int GetSubItem() const { return getSubItem; }
    void GetSubItem(int number) { getSubItem = number; }

    // Scene values.
    int unlockLv = 5;
    int unlockRvRewardGold = 0;
    int visitorPopupInterval_A = 0;
    int visitorPopupInterval_B = 0;

private:
    void MainCamera(bool on);
    static void Uncover();
    // The room after an exit: hidden, and what it loaded released.
    void LeaveRoom();

    bool unlockState = false;
    BaseRoomEntry prevMode = BaseRoomEntry::Quiet;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<BaseRoom> baseRoomObject;
    int getSubItem = 0;
};
