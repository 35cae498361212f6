// A returning player (a stage of eliminate cleared, so the game opens on the
// lobby), played headless: the mode list is drawn up to the challenge card,
// its unlock for an ad is watched, its play opens the popup with the set's
// cells, and the first cell plays challenge stage 1, whose shipped input clears it with its
// one launch; the clear is saved on the set.
//
// With GLIMRATH_CHALLENGE_SESSION=DIR the session is kept for screenshots:
// DIR/save is the save folder it starts from and DIR/session.json its input,
// to be played in a window with
//   glimrath --save-dir DIR/save --input DIR/session.json --screenshot DIR/shots
//       --frames N
// (on a copy of DIR/save: a run writes to its save folder).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/ClearChainButton.h"
#include "core/StartupRun.h"
#include "core/app/StageInput.h"
#include "data/user/UserDataManager.h"
#include "platform/input/InputFile.h"
#include "stage/StageManager.h"
#include "ui/UILobby.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"
#include "ui/lobby/Item_ChallengeStage.h"
#include "ui/lobby/UIChallengeMode.h"
#include "ui/lobby/UIChallengeModePopup.h"

namespace {

constexpr int CHALLENGE_SESSION_MODE = 3;
constexpr const char* CHALLENGE_SESSION_CARD = "ModeList/Content/ChallengeMode";
// Frames between taps, so a popup that is coming in has come in.
constexpr long long CHALLENGE_SESSION_TAP_EVERY = 30;
constexpr long long CHALLENGE_SESSION_MAX_FRAMES = 3000;
// The mode list starts with the challenge card under the bar of tabs: below
// this height (reference pixels) it is dragged up first.
constexpr float CHALLENGE_SESSION_CARD_LOWEST = 1400.0f;
constexpr float CHALLENGE_SESSION_DRAG_FROM = 1300.0f;
constexpr float CHALLENGE_SESSION_DRAG_TO = 700.0f;
constexpr int CHALLENGE_SESSION_DRAG_FRAMES = 12;

const UIChallengeMode* ChallengeCard() {
    const engine::GameObject* lobby = UIManager::instance()->UiLobby();
    const engine::GameObject* card = lobby ? lobby->Find(CHALLENGE_SESSION_CARD) : nullptr;
    return card && card->activeInHierarchy() ? card->GetComponent<UIChallengeMode>() : nullptr;
}

const UIChallengeModePopup* ShownPopup() {
    const UIChallengeMode* card = ChallengeCard();
    const UIChallengeModePopup* popup = card ? card->UiChallengeModePopup() : nullptr;
    return popup && popup->gameObject().activeInHierarchy() ? popup : nullptr;
}

// Taps the card's play, then the first cell's play, then plays the stage
// with its shipped input from its first playable frame.
class ChallengeSessionScript final : public engine::InputSource {
public:
    explicit ChallengeSessionScript(std::vector<engine::RecordedEvent> stageInput)
        : m_stageInput(std::move(stageInput)) {}

    void Poll(engine::Input& input, long long frame) override {
        if (m_release) Push(input, frame, *std::exchange(m_release, std::nullopt));
        while (!m_drag.empty() && m_drag.front().frame <= frame) {
            Push(input, frame, m_drag.front().event);
            m_drag.erase(m_drag.begin());
        }
        if (m_playableFrom < 0 && app::StagePlayable() &&
            StageManager::instance()->CurrentModeNo() == CHALLENGE_SESSION_MODE)
            m_playableFrom = frame;
        if (m_playableFrom >= 0) {
            for (const engine::RecordedEvent& event : m_stageInput) {
                if (event.frame == frame - m_playableFrom) Push(input, frame, event.event);
            }
            return;
        }
        if (m_cellTapped || frame % CHALLENGE_SESSION_TAP_EVERY != 0 || !UIManager::IsInstance())
            return;
        if (const UIChallengeModePopup* popup = ShownPopup()) {
            cellsSeen.clear();
            for (const auto& cell : popup->ChallengeStages()) {
                if (cell) cellsSeen.push_back(cell->StageNo());
            }
            const auto& cells = popup->ChallengeStages();
            if (!cells.empty() && cells.front()) {
                Tap(input, frame, *cells.front()->gameObject().Find("Play"));
                m_cellTapped = true;
            }
        } else if (const UIChallengeMode* card = ChallengeCard(); card && m_drag.empty()) {
            // Locked, the card offers its unlock for an ad; the ad's popup
            // covers it until it pays.
            const engine::GameObject* lock = card->gameObject().Find("Lock");
            const bool locked = lock && lock->activeInHierarchy();
            if (locked && m_unlockTapped) return;
            const engine::GameObject& button =
                locked ? *lock->Find("UnLock") : *card->gameObject().Find("Play");
            if (coretest::TapPoint(button).y > CHALLENGE_SESSION_CARD_LOWEST) {
                DragListUp(frame);
                return;
            }
            Tap(input, frame, button);
            m_unlockTapped = m_unlockTapped || locked;
        }
    }

    const engine::InputRecording& Recording() const { return m_recording; }

    std::vector<int> cellsSeen;  // the popup's stage numbers, as last seen

private:
    void Tap(engine::Input& input, long long frame, const engine::GameObject& widget) {
        const glm::vec2 at = coretest::TapPoint(widget);
        Push(input, frame, {engine::PointerEvent::Type::Down, at, 0});
        m_release = engine::PointerEvent{engine::PointerEvent::Type::Up, at, 0};
    }
    // A finger drawn up the mode list, from the next frame on.
    void DragListUp(long long frame) {
        using Type = engine::PointerEvent::Type;
        const auto at = [](int step) {
            const float share = static_cast<float>(step) / CHALLENGE_SESSION_DRAG_FRAMES;
            return glm::vec2(540.0f,
                             CHALLENGE_SESSION_DRAG_FROM +
                                 share * (CHALLENGE_SESSION_DRAG_TO - CHALLENGE_SESSION_DRAG_FROM));
        };
        m_drag.push_back({frame + 1, {Type::Down, at(0), 0}});
        for (int step = 1; step <= CHALLENGE_SESSION_DRAG_FRAMES; ++step)
            m_drag.push_back({frame + 1 + step, {Type::Move, at(step), 0}});
        m_drag.push_back({frame + 2 + CHALLENGE_SESSION_DRAG_FRAMES,
                          {Type::Up, at(CHALLENGE_SESSION_DRAG_FRAMES), 0}});
    }
    void Push(engine::Input& input, long long frame, const engine::PointerEvent& event) {
        input.Push(event);
        m_recording.events.push_back({frame, event});
    }

    std::vector<engine::RecordedEvent> m_stageInput;
    engine::InputRecording m_recording;
    long long m_playableFrom = -1;
    bool m_cellTapped = false;
    bool m_unlockTapped = false;
    std::optional<engine::PointerEvent> m_release;
    std::vector<engine::RecordedEvent> m_drag;  // still to come, in frame order
};

class ChallengeSessionTest : public coretest::StartupRunTest {};

TEST_F(ChallengeSessionTest, FromTheChallengeCardIntoStage1AndItsClearOnTheSet) {
    const auto shipped = engine::ReadInputFile(std::filesystem::path(GLIMRATH_SOURCE_DIR) /
                                               "tests/replays/Mode_3/Stage_1.json");
    ASSERT_TRUE(shipped) << shipped.error().message;
    {
        auto first = Start();
        ASSERT_TRUE(first);
        Frames(*first, 5);
        // A player who has cleared a stage comes back to the lobby.
        UserDataManager::instance()->SaveModeInfo(1, 1, 2);
        Frames(*first, 1);
    }
    const char* keep = std::getenv("GLIMRATH_CHALLENGE_SESSION");
    if (keep) {
        std::filesystem::remove_all(std::filesystem::path(keep) / "save");
        std::filesystem::copy(m_saveDir, std::filesystem::path(keep) / "save",
                              std::filesystem::copy_options::recursive);
    }
    auto run = Start();
    ASSERT_TRUE(run);
    auto owned = std::make_unique<ChallengeSessionScript>(shipped->events);
    const ChallengeSessionScript& script = *owned;
    run->engine().SetInputSource(std::move(owned));
    UserDataManager& user = *UserDataManager::instance();
    const auto resultShown = [] {
        const UIPlay* play = UIManager::instance()->UiPlay();
        return play && play->IsResultShown();
    };
    while (!resultShown() && run->engine().time().frameCount < CHALLENGE_SESSION_MAX_FRAMES)
        run->engine().RunFrame();
    ASSERT_TRUE(resultShown()) << "no result within " << CHALLENGE_SESSION_MAX_FRAMES << " frames";

    EXPECT_EQ(script.cellsSeen, (std::vector<int>{1, 2, 3, 4, 5}))
        << "the first set is challenge group 1";
    EXPECT_EQ(StageManager::instance()->CurrentModeNo(), CHALLENGE_SESSION_MODE);
    EXPECT_EQ(StageManager::instance()->CurrentStageNo(), 1);
    EXPECT_TRUE(UIManager::instance()->UiPlay()->IsClearShown());
    EXPECT_EQ(StageManager::instance()->MissileCount(), 0) << "the one launch was used";
    EXPECT_EQ(user.GetUnLockMode(CHALLENGE_SESSION_MODE), 1) << "the ad unlocked the mode";
    EXPECT_TRUE(user.IsClearChallengeStage(1));
    EXPECT_EQ(user.ChallengeModeClearCount(), 1);
    if (keep) {
        engine::InputRecording recording = script.Recording();
        recording.frames = run->engine().time().frameCount;
        const engine::Status written =
            engine::WriteInputFile(std::filesystem::path(keep) / "session.json", recording);
        EXPECT_TRUE(written) << (written ? "" : written.error().message);
    }
}

}  // namespace
