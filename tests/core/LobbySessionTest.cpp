// A player's session through the lobby, played headless from an input file
// (tests/sessions/LobbyToStage3.json, frames from the start of a first run):
// stages 1 and 2 from their shipped inputs, "Next", home from stage 3 before
// playing it, the stage list of "eliminate" from its card, stage 3 from the
// list and cleared with its shipped input, "Next", and home from stage 4.
// Home leads back to the list the stage was chosen from, which shows the
// stars just earned.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/StartupRun.h"
#include "data/user/UserDataManager.h"
#include "platform/ui/Image.h"
#include "stage/StageManager.h"
#include "ui/UILobby.h"
#include "ui/UIManager.h"
#include "ui/lobby/Item_Group.h"
#include "ui/lobby/Item_Stage.h"
#include "ui/lobby/UIStageGroupPopup.h"

namespace {

// By then the lobby's stage list is up, before stage 3 is chosen from it.
constexpr int LIST_OPEN_FRAME = 1400;

class LobbySessionTest : public coretest::StartupRunTest {
protected:
    LobbySessionTest() {
        m_options.input =
            std::filesystem::path(GLIMRATH_SOURCE_DIR) / "tests/sessions/LobbyToStage3.json";
    }
    static UILobby& Lobby() { return *UIManager::instance()->UiLobby()->GetComponent<UILobby>(); }
    static const Item_Stage* Cell(int stageNo) {
        const UIStageGroupPopup* list = Lobby().UiStageGroupPopup();
        if (!list || list->Groups().empty() || !list->Groups().front()) return nullptr;
        for (const auto& cell : list->Groups().front()->Stages()) {
            if (cell && cell->StageNo() == stageNo) return cell.Get();
        }
        return nullptr;
    }
    static std::string Picture(const Item_Stage& cell) {
        return cell.image_SelectBg ? cell.image_SelectBg->sprite.path : std::string{};
    }
};

TEST_F(LobbySessionTest, FromTheStageListIntoStage3AndBackWithItsStars) {
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, LIST_OPEN_FRAME);
    UserDataManager& user = *UserDataManager::instance();
    ASSERT_TRUE(Lobby().gameObject().activeInHierarchy()) << "home from stage 3 led to the lobby";
    ASSERT_TRUE(Lobby().UiStageGroupPopup()->gameObject().activeInHierarchy());
    EXPECT_EQ(user.GetModeLastClearStageNo(1), 2);
    const Item_Stage* third = Cell(3);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->IsStageOn());
    EXPECT_TRUE(third->IsCurrent()) << "the stage the mode goes on with is marked";
    EXPECT_EQ(Picture(*third), "Image/StageSelect_0");
    ASSERT_NE(Cell(4), nullptr);
    EXPECT_FALSE(Cell(4)->IsStageOn());

    Frames(*run, static_cast<int>(run->frameLimit()) - LIST_OPEN_FRAME);
    EXPECT_EQ(user.GetStageRate(1, 3), 3) << "stage 3 cleared with its shipped input";
    EXPECT_TRUE(m_capture.Contains("SetStage _path : Prefab/Stage/Mode_1/Group_1/Stage_4"));
    ASSERT_TRUE(Lobby().gameObject().activeInHierarchy());
    ASSERT_TRUE(Lobby().UiStageGroupPopup()->gameObject().activeInHierarchy())
        << "home comes back to the list stage 3 was chosen from";
    third = Cell(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Picture(*third), "Image/StageSelect_3");
    EXPECT_FALSE(third->IsCurrent());
    ASSERT_NE(Cell(4), nullptr);
    EXPECT_TRUE(Cell(4)->IsStageOn() && Cell(4)->IsCurrent());
}

}  // namespace
