#include "core/LobbySessionScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/ClearChainButton.h"
#include "core/app/StageInput.h"
#include "stage/StageManager.h"
#include "ui/UILobby.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"
#include "ui/lobby/Item_Group.h"
#include "ui/lobby/Item_Stage.h"
#include "ui/lobby/UIStageGroupPopup.h"

namespace coretest {

namespace {

// Frames between taps on a widget that is up: a button of the chain after a
// clear shows before it takes presses, and a screen may still be coming in.
constexpr long long LOBBY_SCRIPT_TAP_EVERY = 30;
// Frames a stage is left to play before home is tapped in it.
constexpr long long LOBBY_SCRIPT_LEAVE_AFTER = 60;
// Frames of the list the session ends with.
constexpr long long LOBBY_SCRIPT_LAST_LOOK = 60;
// The card of "eliminate" in the lobby's mode list, and its stage list button.
constexpr const char* LOBBY_SCRIPT_STAGES_BUTTON = "ModeList/Content/Mode_1/Stages";

std::vector<engine::RecordedEvent> LobbyScriptShippedInput(int stage) {
    const auto file = std::filesystem::path(GLIMRATH_SOURCE_DIR) / "tests/replays/Mode_1" /
                      ("Stage_" + std::to_string(stage) + ".json");
    auto recording = engine::ReadInputFile(file);
    EXPECT_TRUE(recording) << (recording ? "" : recording.error().message);
    return recording ? recording->events : std::vector<engine::RecordedEvent>{};
}

}  // namespace

LobbySessionScript::LobbySessionScript() {
    for (int stage : {1, 2, 3}) m_shipped[stage] = LobbyScriptShippedInput(stage);
}

void LobbySessionScript::Poll(engine::Input& input, long long frame) {
    if (Done()) return;
    if (m_release) Push(input, frame, *std::exchange(m_release, std::nullopt));
    // Read where a replay's input reads it, as the frame begins: a stage's
    // shipped input counts from the frame it became playable.
    const bool playable = app::StagePlayable();
    if (playable && !m_playable) {
        m_stage = StageManager::instance()->CurrentStageNo();
        m_playableFrom = frame;
        ++m_visits[m_stage];
    }
    m_playable = playable;
    if (m_endAt >= 0) {
        if (frame >= m_endAt) m_recording.frames = frame;
        return;
    }
    if (frame >= MAX_FRAMES || !UIManager::IsInstance()) return;
    // A stage stays playable behind the lobby it was left for.
    const UIPlay* play = UIManager::instance()->UiPlay();
    if (play && play->gameObject().activeInHierarchy()) {
        if (playable) PlayStage(input, frame);
        const engine::GameObject* next = ClearChainButton(*play);
        if (next && frame % LOBBY_SCRIPT_TAP_EVERY == 0) Tap(*next);
    } else if (frame % LOBBY_SCRIPT_TAP_EVERY == 0) {
        InLobby(frame);
    }
    if (m_press) Push(input, frame, *std::exchange(m_press, std::nullopt));
}

void LobbySessionScript::PlayStage(engine::Input& input, long long frame) {
    const long long since = frame - m_playableFrom;
    // Stage 3 the first time and stage 4 are left from the play screen.
    if ((m_stage == 3 && m_visits[3] == 1) || m_stage == 4) {
        const engine::GameObject* exit =
            UIManager::instance()->UiPlay()->gameObject().Find("Hud/Exit");
        if (exit && since >= LOBBY_SCRIPT_LEAVE_AFTER && since % LOBBY_SCRIPT_TAP_EVERY == 0)
            Tap(*exit);
        return;
    }
    const auto shipped = m_shipped.find(m_stage);
    if (shipped == m_shipped.end()) return;
    for (const engine::RecordedEvent& recorded : shipped->second) {
        if (recorded.frame == since) Push(input, frame, recorded.event);
    }
}

void LobbySessionScript::InLobby(long long frame) {
    const engine::GameObject* lobbyObject = UIManager::instance()->UiLobby();
    const UILobby* lobby = lobbyObject ? lobbyObject->GetComponent<UILobby>() : nullptr;
    if (!lobby || !lobbyObject->activeInHierarchy() || !m_visits.contains(3)) return;
    const UIStageGroupPopup* list = lobby->UiStageGroupPopup();
    if (!list || !list->gameObject().activeInHierarchy()) {
        const engine::GameObject* card = lobbyObject->Find(LOBBY_SCRIPT_STAGES_BUTTON);
        if (card && card->activeInHierarchy() && !m_visits.contains(4)) Tap(*card);
        return;
    }
    if (m_visits.contains(4)) {
        m_endAt = frame + LOBBY_SCRIPT_LAST_LOOK;
        return;
    }
    // Marked as it is first seen; stage 3 is tapped from the next tap on.
    if (m_recording.marks.empty()) {
        m_recording.marks.push_back({frame, LIST_MARK});
        return;
    }
    if (list->Groups().empty() || !list->Groups().front()) return;
    for (const auto& cell : list->Groups().front()->Stages()) {
        if (cell && cell->StageNo() == 3) Tap(cell->gameObject());
    }
}

void LobbySessionScript::Tap(const engine::GameObject& widget) {
    const glm::vec2 at = TapPoint(widget);
    m_press = engine::PointerEvent{engine::PointerEvent::Type::Down, at, 0};
    m_release = engine::PointerEvent{engine::PointerEvent::Type::Up, at, 0};
}

void LobbySessionScript::Push(engine::Input& input, long long frame,
                              const engine::PointerEvent& event) {
    input.Push(event);
    m_recording.events.push_back({frame, event});
}

}  // namespace coretest
