// A returning player starts in the lobby, whose mode cards play on from the
// last cleared stage of their mode.

#include <gtest/gtest.h>

#include <functional>

#include "core/StartupRun.h"
#include "core/content/StageListing.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "platform/ui/Text.h"
#include "stage/StageManager.h"
#include "support/ContentFixture.h"
#include "ui/UILobby.h"
#include "ui/UIManager.h"
#include "ui/lobby/UIStageMode.h"

namespace {

class LobbyTest : public coretest::StartupRunTest {
protected:
    // A first run that records `cleared` as the last cleared stage of mode 1,
    // then the returning player's run, left in the lobby. `cleared` is asked
    // once the first run has loaded the tables.
    std::unique_ptr<app::GameRun> ReturnAfterClearing(const std::function<int()>& cleared) {
        {
            auto first = Start();
            if (!first) return nullptr;
            Frames(*first, 5);
            const int last = cleared();
            for (int stage = 1; stage <= last; ++stage)
                UserDataManager::instance()->SaveModeInfo(1, stage, 2);
            Frames(*first, 1);
        }
        auto run = Start();
        if (run) Frames(*run, 200);
        return run;
    }
    std::unique_ptr<app::GameRun> ReturnAfterClearing(int cleared) {
        return ReturnAfterClearing([cleared] { return cleared; });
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
    ASSERT_NE(lobby->UiStageMode(), nullptr);
    const auto& next = lobby->UiStageMode()->text_NextStages;
    ASSERT_FALSE(next.empty());
    ASSERT_TRUE(next[0]);
    EXPECT_EQ(next[0]->text, "Stage 2") << "the eliminate card names the stage it plays";

    lobby->ModePlay_OnClick(1);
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
    EXPECT_EQ(UILobby::NextStageNo(1), 1);
    Lobby()->ModePlay_OnClick(1);
    Frames(*run, 120);
    EXPECT_EQ(StageManager::instance()->CurrentStageNo(), 1);
}

TEST_F(LobbyTest, AStageThatIsNotShippedLeadsBackToTheLobby) {
    // The table lists one more stage of the mode than there are stage assets:
    // the player has cleared every stage before it.
    const devtools::ContentFixture fixture("LobbyUnbuiltStage");
    fixture.ShippedStages();
    fixture.Table(devtools::ContentFixture::ShippedTableRows() + "1,99,1,1,1,Bg_01\n");
    m_dataDir = fixture.data();
    std::string unbuilt;
    auto run = ReturnAfterClearing([&unbuilt] {
        const content::StageListing listing = content::ListStages(*TableManager::instance(), 0, "");
        for (const content::ListedStage& stage : listing.stages) {
            if (stage.mode != 1 || stage.built) continue;
            unbuilt = stage.path;
            return stage.position - 1;
        }
        return 0;
    });
    ASSERT_TRUE(run);
    ASSERT_NE(unbuilt.find("Group_99"), std::string::npos) << unbuilt;
    Lobby()->ModePlay_OnClick(1);
    Frames(*run, 180);
    EXPECT_TRUE(m_capture.Contains("_loadStage null !!!  _path : " + unbuilt));
    EXPECT_TRUE(Lobby()->gameObject().activeInHierarchy());
    const engine::GameObject* cover = UIManager::instance()->StageLoading();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->activeInHierarchy()) << "the cover lifts off the lobby";
}

}  // namespace
