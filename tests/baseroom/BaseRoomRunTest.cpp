// A whole run from the shipped start-up scene: a returning player whose
// room is open starts in it (--base-room), and the input file
// EnterBuyLeave.json taps the sofa's buy button and then "Leave".

#include <gtest/gtest.h>

#include <filesystem>

#include "baseroom/BaseRoom.h"
#include "baseroom/BaseRoomManager.h"
#include "core/StartupRun.h"
#include "data/user/UserDataManager.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenNames.h"
#include "ui/screens/UIScreenManager.h"

namespace {

class BaseRoomRunTest : public coretest::StartupRunTest {};

TEST_F(BaseRoomRunTest, TheInputFileEntersTheRoomBuysTheSofaAndLeavesForTheLobby) {
    {
        auto first = Start();
        ASSERT_TRUE(first);
        Frames(*first, 5);
        for (int stage = 1; stage <= 5; ++stage)
            UserDataManager::instance()->SaveModeInfo(1, stage, 2);
        UserDataManager::instance()->AddGold(1000);
        Frames(*first, 1);
    }
    m_options.baseRoom = true;
    m_options.input =
        std::filesystem::path(GLIMRATH_SOURCE_DIR) / "tests/baseroom/EnterBuyLeave.json";
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, 290);
    const BaseRoom* room = BaseRoomManager::instance()->BaseRoomObject();
    ASSERT_NE(room, nullptr) << "start-up opened the room";
    EXPECT_TRUE(room->gameObject().activeInHierarchy());
    EXPECT_EQ(UIManager::instance()->Screens()->Current(), screen::BASE_ROOM);

    Frames(*run, 200);  // the tap on the sofa's button, and the flight to the sofa
    const UserDataManager& user = *UserDataManager::instance();
    EXPECT_EQ(user.MainBaseItemList(), std::vector<int>{1});
    EXPECT_EQ(user.Gold(), 500);
    const auto* sofa = room->GetBaseItem(BaseItemType::Main, 0);
    ASSERT_NE(sofa, nullptr);
    EXPECT_NE(sofa->Item(), nullptr) << "built";

    Frames(*run, 150);  // "Leave", at frame 600
    EXPECT_FALSE(room->gameObject().activeInHierarchy());
    EXPECT_EQ(UIManager::instance()->Screens()->Current(), screen::LOBBY);
}

}  // namespace
