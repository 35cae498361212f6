// A returning player starts in the lobby, whose play button goes on from the
// last cleared stage of "eliminate".

#include <gtest/gtest.h>

#include "core/StartupRun.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "stage/StageManager.h"
#include "ui/UILobby.h"
#include "ui/UIManager.h"

namespace {

class LobbyTest : public coretest::StartupRunTest {
protected:
    // A first run that records `cleared` as the last cleared stage of mode 1,
    // then the returning player's run, left in the lobby.
    std::unique_ptr<app::GameRun> ReturnAfterClearing(int cleared) {
        {
            auto first = Start();
            if (!first) return nullptr;
            Frames(*first, 5);
            for (int stage = 1; stage <= cleared; ++stage)
                UserDataManager::instance()->SaveModeInfo(1, stage, 2);
            Frames(*first, 1);
        }
        auto run = Start();
        if (run) Frames(*run, 200);
        return run;
    }
    static UILobby* Lobby() {
        const auto* screen = UIManager::instance()->UiLobby();
        return screen ? screen->GetComponent<UILobby>() : nullptr;
    }
};

TEST_F(LobbyTest, PlayGoesOnFromTheLastClearedStage) {
    auto run = ReturnAfterClearing(1);
    ASSERT_TRUE(run);
    UILobby* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->gameObject().activeInHierarchy());
    ASSERT_TRUE(lobby->stageText);
    EXPECT_EQ(lobby->stageText->text, "Stage 2");

    lobby->Play_OnClick();
    Frames(*run, 120);
    EXPECT_EQ(StageManager::instance()->CurrentStageNo(), 2);
    EXPECT_TRUE(m_capture.Contains("SetStage _path : Prefab/Stage/Mode_1/Group_1/Stage_2"));
    EXPECT_FALSE(lobby->gameObject().activeInHierarchy()) << "the play screen replaced the lobby";
}

TEST_F(LobbyTest, AfterTheLastStageOfTheModePlayStartsItAgain) {
    auto run = ReturnAfterClearing(1);
    ASSERT_TRUE(run);
    const int last = TableManager::instance()->GetModeStageCount(1);
    ASSERT_GT(last, 1);
    for (int stage = 2; stage <= last; ++stage)
        UserDataManager::instance()->SaveModeInfo(1, stage, 2);
    EXPECT_EQ(UILobby::NextStageNo(), 1);
    Lobby()->Play_OnClick();
    Frames(*run, 120);
    EXPECT_EQ(StageManager::instance()->CurrentStageNo(), 1);
}

TEST_F(LobbyTest, AStageThatIsNotShippedLeadsBackToTheLobby) {
    // The table lists more stages of the mode than there are stage assets.
    auto run = ReturnAfterClearing(10);
    ASSERT_TRUE(run);
    ASSERT_GT(TableManager::instance()->GetModeStageCount(1), 10);
    Lobby()->Play_OnClick();
    Frames(*run, 180);
    EXPECT_TRUE(
        m_capture.Contains("_loadStage null !!!  _path : Prefab/Stage/Mode_1/Group_3/Stage_1"));
    EXPECT_TRUE(Lobby()->gameObject().activeInHierarchy());
    const engine::GameObject* cover = UIManager::instance()->StageLoading();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->activeInHierarchy()) << "the cover lifts off the lobby";
}

}  // namespace
