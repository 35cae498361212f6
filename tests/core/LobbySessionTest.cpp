// A player's session through the lobby, played headless from an input file
// (tests/sessions/LobbyToStage3.json, frames from the start of a first run):
// stages 1 and 2 from their shipped inputs, "Next", home from stage 3 before
// playing it, the stage list of "eliminate" from its card, stage 3 from the
// list and cleared with its shipped input, "Next", and home from stage 4.
// Home leads back to the list the stage was chosen from, which shows the
// stars just earned.
//
// The file is written by a script (LobbySessionScript) that plays the
// session against the game itself, tapping whatever the chain after a clear
// puts up (ClearChainButton). When the game's screens change, the second test
// here fails; teach the script any new popup, then write the file again:
//   GLIMRATH_WRITE_SESSION=1 build-test/bin/tests_core
//       --gtest_filter='LobbySessionScriptTest.*'
// (one command line) and commit it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/LobbySessionScript.h"
#include "core/StartupRun.h"
#include "data/user/UserDataManager.h"
#include "platform/input/InputFile.h"
#include "platform/ui/Image.h"
#include "stage/StageManager.h"
#include "ui/UILobby.h"
#include "ui/UIManager.h"
#include "ui/lobby/Item_Group.h"
#include "ui/lobby/Item_Stage.h"
#include "ui/lobby/UIStageGroupPopup.h"

namespace {

const std::filesystem::path LOBBY_SESSION_FILE =
    std::filesystem::path(GLIMRATH_SOURCE_DIR) / "tests/sessions/LobbyToStage3.json";

nlohmann::json LobbySessionJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

class LobbySessionTest : public coretest::StartupRunTest {
protected:
    LobbySessionTest() { m_options.input = LOBBY_SESSION_FILE; }
    // The frame the file marks the lobby's stage list up, before stage 3 is
    // chosen from it; 0 when it marks none.
    static int ListOpenFrame() {
        const auto session = engine::ReadInputFile(LOBBY_SESSION_FILE);
        if (!session) return 0;
        for (const engine::InputMark& mark : session->marks) {
            if (mark.name == coretest::LobbySessionScript::LIST_MARK)
                return static_cast<int>(mark.frame);
        }
        return 0;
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
    const int listOpen = ListOpenFrame();
    ASSERT_GT(listOpen, 0) << LOBBY_SESSION_FILE << " marks the stage list";
    auto run = Start();
    ASSERT_TRUE(run);
    Frames(*run, listOpen);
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

    Frames(*run, static_cast<int>(run->frameLimit()) - listOpen);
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

class LobbySessionScriptTest : public coretest::StartupRunTest {};

// The script still gets through the session, and plays what the file holds.
TEST_F(LobbySessionScriptTest, TheSessionFileIsWhatTheScriptPlays) {
    auto run = Start();
    ASSERT_TRUE(run);
    auto owned = std::make_unique<coretest::LobbySessionScript>();
    const coretest::LobbySessionScript& script = *owned;
    run->engine().SetInputSource(std::move(owned));
    while (!script.Done() && run->engine().time().frameCount < script.MAX_FRAMES)
        run->engine().RunFrame();
    ASSERT_TRUE(script.Done()) << "the script got stuck; its last tap was at frame "
                               << (script.Recording().events.empty()
                                       ? 0
                                       : script.Recording().events.back().frame);

    const bool write = std::getenv("GLIMRATH_WRITE_SESSION") != nullptr;
    const std::filesystem::path played = write ? LOBBY_SESSION_FILE : m_saveDir / "session.json";
    const engine::Status written = engine::WriteInputFile(played, script.Recording());
    ASSERT_TRUE(written) << (written ? "" : written.error().message);
    const nlohmann::json session = LobbySessionJson(played);
    ASSERT_FALSE(session.is_discarded()) << played;
    // Compared whole: one moved tap shifts every later frame anyway.
    EXPECT_TRUE(session == LobbySessionJson(LOBBY_SESSION_FILE))
        << "the game's screens changed: write the file again (see the top of this file)";
}

}  // namespace
