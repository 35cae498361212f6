/*
 * Opens the room over the running game and closes it again, handing the picture from the game's
 * main camera to the room and back. Enter records how the room was entered, and Exit reads that
 * record to choose between the next stage and the lobby, so the two work as a pair. Load must run
 * before them, as it finds the main camera and notes whether the room was already open. A sub
 * object number left in getSubItem is used up by the next entry that succeeds, and takes the place
 * of that entry's visitor.
 */
#include "baseroom/BaseRoomManager.h"

#include <algorithm>

#include "baseroom/BaseRoom.h"
#include "baseroom/BaseRoomScreens.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "platform/animation/Animation.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Prefab.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Field.h"
#include "stage/StageManager.h"
#include "stage/StageScreens.h"

namespace {
const engine::TypeRegistration<BaseRoomManager> baseRoomManagerRegistration(
    "BaseRoomManager", [](auto& t) {
        t.Field("unlockLv", &BaseRoomManager::unlockLv);
        t.Field("unlockRvRewardGold", &BaseRoomManager::unlockRvRewardGold);
        t.Field("visitorPopupInterval_A", &BaseRoomManager::visitorPopupInterval_A);
        t.Field("visitorPopupInterval_B", &BaseRoomManager::visitorPopupInterval_B);
    });

// The saved test case that picks the second interval.
constexpr int BASE_ROOM_INTERVAL_B_CASE = 2;

bool BaseRoomOwns(const std::vector<int>& owned, int number) {
    return std::find(owned.begin(), owned.end(), number) != owned.end();
}

// The numbers of `type` in table order that `owned` lacks, at most `limit`.
std::vector<int> BaseRoomBuyable(BaseItemType type, const std::vector<int>& owned, size_t limit) {
    // The limit counts only numbers that are kept, not rows looked at: with 1 and 3 owned, a table
    // of 1 to 6 and a limit of 3, the result is 2, 4, 5. A type the table lacks gives an empty
    // list.
    std::vector<int> buyable;
    const auto& items = TableManager::instance()->BaseItemInfoList();
    const auto ofType = items.find(type);
    if (ofType == items.end()) return buyable;
    for (const auto& [number, info] : ofType->second) {
        if (buyable.size() >= limit) break;
        if (!BaseRoomOwns(owned, number)) buyable.push_back(number);
    }
    return buyable;
}
}  // namespace

// The action runs last, so whatever it calls already sees the unlock state and the camera.
void BaseRoomManager::Load(std::function<void()> action) {
    unlockState = Unlock();
    mainCamera = engine::Camera::Main(scene());
    action();
}

bool BaseRoomManager::Unlock() const {
    return UserDataManager::instance()->GetModeLastClearStageNo(ModeNo(GameMode::Eliminate)) >=
           unlockLv;
}

// unlockState starts as Load found it, so a room open at start-up never reports as new. With
// unlockLv 5 and stage 4 cleared at load, the first call after clearing stage 5 returns true and
// later ones false.
bool BaseRoomManager::IsNewOpen() {
    if (!Unlock() || unlockState) return false;
    unlockState = true;
    return true;
}

// Every test case other than the second one gets interval A.
int BaseRoomManager::VisitorPopupInterval() const {
    return UserDataManager::instance()->RvStepTest_Case() == BASE_ROOM_INTERVAL_B_CASE
               ? visitorPopupInterval_B
               : visitorPopupInterval_A;
}

void BaseRoomManager::MainCamera(bool on) {
    if (mainCamera) mainCamera->SetEnabled(on);
}

// Used on both ways through the cover, into the room and out to the lobby. With no stage screens
// or no cover it does nothing.
void BaseRoomManager::Uncover() {
    StageScreens* screens = StageScreens::Current();
    engine::GameObject* cover = screens ? screens->StageLoading() : nullptr;
    if (!cover) return;
    cover->SetActive(true);
    auto* animation = cover->GetComponent<engine::Animation>();
    // Without its clip the cover would stay over the room.
    if (!animation || !animation->Play(UNCOVER_CLIP)) cover->SetActive(false);
}

void BaseRoomManager::Enter(BaseRoomEntry entry) {
    engine::log::Info("BaseRoomManager: Enter " + std::to_string(static_cast<int>(entry)));
    prevMode = entry;
    if (!baseRoomObject) {
        auto spawned = engine::Instantiate(scene(), ROOM_PREFAB, &gameObject());
        BaseRoom* room = spawned ? (*spawned)->GetComponent<BaseRoom>() : nullptr;
        if (!room) {
            engine::log::Error("BaseRoomManager: cannot open the room {}: {}", ROOM_PREFAB,
                               spawned ? "it has no BaseRoom" : spawned.error().message);
            // Leaving here comes before the main camera is switched off, so a failed spawn doesn't
            // blank the game.
            return;
        }
        baseRoomObject = room;
        // Runs once per spawned room, and before the first Enter on it.
        room->Initialize();
    }
    MainCamera(false);
    Uncover();
    BaseRoomScreens* screens = BaseRoomScreens::Current();
    if (screens) screens->SetBaseRoom(getSubItem);
    baseRoomObject->Enter();
    if (entry != BaseRoomEntry::Quiet) {
        // Only an entry after a clear still has a played stage to close.
        if (entry == BaseRoomEntry::VisitorAfterClear) StageManager::instance()->ExitStage();
        if (getSubItem == 0) {
            const int id = UserDataManager::instance()->GetCurrentVisitorId();
            // Every visitor may have come already: the room opens without one.
            if (id > 0) {
                baseRoomObject->GenerateVisitor(id, true);
                if (screens) screens->OpenInvitePopup(entry, id);
            }
        }
    }
    engine::AssetDatabase::Get().ReleaseUnused();
    // Cleared so that the next entry doesn't present the same sub object again.
    getSubItem = 0;
}

void BaseRoomManager::LeaveRoom() {
    if (baseRoomObject) baseRoomObject->Exit();
    engine::AssetDatabase::Get().ReleaseUnused();
}

void BaseRoomManager::Exit() {
    MainCamera(true);
    if (prevMode == BaseRoomEntry::VisitorAfterClear) {
        StageManager::instance()->NextStage(true);
    } else {
        Uncover();
        if (BaseRoomScreens* screens = BaseRoomScreens::Current()) screens->SetLobby();
    }
    // The room is left last, once the next stage or the lobby has been asked for.
    LeaveRoom();
}

void BaseRoomManager::Exit_NextLevel(int mode) {
    MainCamera(true);
    StageManager& stages = *StageManager::instance();
    stages.CurrentModeNo(mode);
    // NextStage goes on from the current stage, so the last cleared one is set first: with 12
    // cleared, play continues at 13.
    stages.CurrentStageNo(UserDataManager::instance()->GetModeLastClearStageNo(mode));
    stages.NextStage(true);
    LeaveRoom();
}

std::vector<int> BaseRoomManager::GetBuyableMainObjectList() const {
    // The cast gives the largest size_t, which means no limit.
    return BaseRoomBuyable(BaseItemType::Main, UserDataManager::instance()->MainBaseItemList(),
                           static_cast<size_t>(-1));
}

std::vector<int> BaseRoomManager::GetBuyableSubObjectList() const {
    return BaseRoomBuyable(BaseItemType::Sub, UserDataManager::instance()->SubBaseItemList(),
                           BUYABLE_SUB_COUNT);
}
