#pragma once
// The shipped UI root (over the play-screen fixture: shipped assets, saves
// in a temp folder, the ads stand-in) with every shipped table loaded and
// the base-room manager through its start-up step; the room is opened by
// the tests.

#include <gtest/gtest.h>

#include <string>

#include "baseroom/BaseCharacter.h"
#include "baseroom/BaseMainItem.h"
#include "baseroom/BaseRoom.h"
#include "baseroom/BaseRoomManager.h"
#include "platform/ui/Button.h"
#include "stage_playscreen/PlayScreenFixture.h"
#include "ui/baseroom/Item_BaseMainObject.h"
#include "ui/baseroom/Item_BaseSubObject.h"
#include "ui/baseroom/UIBaseRoom.h"
#include "ui/baseroom/UIInviteCharacterPopup.h"
#include "ui/screens/ScreenNames.h"
#include "ui/screens/UIScreenManager.h"

namespace baseroomtest {

class BaseRoomTest : public playscreentest::PlayScreenTest {
protected:
    BaseRoomTest() {
        bool loaded = false;
        TableManager::instance()->LoadGameTable([&loaded] { loaded = true; });
        Until([&loaded] { return loaded; }, 2.0);
        EXPECT_TRUE(loaded) << "the shipped tables did not load";
        Manager().Load([] {});
    }

    static BaseRoomManager& Manager() { return *BaseRoomManager::instance(); }
    static BaseRoom& Room() { return *Manager().BaseRoomObject(); }
    static UIBaseRoom& Screen() { return *UIBaseRoom::Find(); }

    // Opens the room and lets the screen switch at the frame's end.
    void Enter(BaseRoomEntry entry = BaseRoomEntry::Quiet) {
        Manager().Enter(entry);
        Frames(1);
        ASSERT_NE(Manager().BaseRoomObject(), nullptr) << "the room did not spawn";
    }
    // Runs frames until the camera has come to rest on its target.
    void UntilCameraArrives() {
        Until([] { return Room().CameraTarget() == nullptr; }, 3.0);
    }

    static BaseMainItem& MainSlot(int number) {
        return *dynamic_cast<BaseMainItem*>(Room().mainObjects.at(number - 1).Get());
    }
    static BaseObject& SubSlot(int number) { return *Room().subObjects.at(number - 1).Get(); }
    static BaseObject& PunchSlot(int number) { return *Room().punchObjects.at(number - 1).Get(); }
    // The shown buy button of main object `number`, or none.
    static Item_BaseMainObject* BuyButton(int number) {
        for (const auto& button : Screen().MainObjectItems()) {
            if (button && button->gameObject().activeInHierarchy() &&
                button->CurItemIndex() == number)
                return button.Get();
        }
        return nullptr;
    }
    // The numbers the shown sub cells offer, left to right.
    static std::vector<int> SubCells() {
        std::vector<int> shown;
        for (const auto& cell : Screen().item_baseSubObjects) {
            if (cell && cell->gameObject().activeInHierarchy())
                shown.push_back(cell->CurItemIndex());
        }
        return shown;
    }
    static void Click(engine::GameObject& object, const std::string& path) {
        engine::GameObject* widget = path.empty() ? &object : object.Find(path);
        ASSERT_NE(widget, nullptr) << path;
        auto* button = widget->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
};

}  // namespace baseroomtest
