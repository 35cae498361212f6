#pragma once
// The base room's screen: a buy button floating over each main object still
// to build, the row of up to three sub objects for sale, the exit and
// next-stage buttons, and the visitor invitation over them.

#include <vector>

#include "baseroom/BaseRoomEntry.h"
#include "platform/assets/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/screens/UIScreen.h"

class Item_BaseMainObject;
class Item_BaseSubObject;
class UIInviteCharacterPopup;

class UIBaseRoom : public UIScreen {
public:
    // A sub object won on the clear-reward track is built this long after the room opens.
    static constexpr float SUB_ITEM_WAIT = 0.5f;

    engine::Ref<engine::GameObject> mainObjectTransform;
    engine::Asset<engine::PrefabAsset> mainObjectBuy;  // "Prefab/UI/Item_BaseObjectBuy"
    std::vector<engine::Ref<Item_BaseSubObject>> item_baseSubObjects;
    engine::Ref<UIInviteCharacterPopup> uiInviteCharacterPopup;

    // The room's screen of the UI root, or none.
    static UIBaseRoom* Find();

    void Awake() override;
    // Each time the room opens.
    void Init() override;
    // Up: a sub object won on the way is built in view.
    void Show() override;
    // The sub object just won (0 for none) for the coming Init: the room
    // hands it over before the screen switches at the end of the frame.
    void PendingSubItem(int number) { pendingSubItem = number; }
    void OpenInvitePopup(BaseRoomEntry prevMode, int visitorId);
    void RefreshObjectItems();
    void BaseRoomExit_OnClick();
    void NextLevel_OnClick();

    const std::vector<engine::Ref<Item_BaseMainObject>>& MainObjectItems() const {
        return item_baseMainObjects;
    }

private:
    void RefreshSubObjects();
    Item_BaseMainObject* SpawnMainObjectItem();
    engine::Routine BuildWonSubItem(int number);

    std::vector<engine::Ref<Item_BaseMainObject>> item_baseMainObjects;
    int pendingSubItem = 0;
    // Handed to Init, built once the screen is up (a hidden screen runs no routine).
    int wonSubItem = 0;
    // The invitation was opened in the frame that switched to this screen:
    // the switch's Init keeps it up.
    bool inviteOpened = false;
};
