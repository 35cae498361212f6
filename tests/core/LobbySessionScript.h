#pragma once
// The player of the lobby session (tests/sessions/LobbyToStage3.json) as a
// script: it reads the game as it runs headless and taps widgets by their
// layout paths at their centres while they are up, so the file it writes
// follows the screens and popups the game shows. Stages 1 and 2 from their
// shipped inputs, through the chain after each clear; home from stage 3
// before playing it; the stage list of "eliminate" from its card and stage 3
// from the list, cleared with its shipped input; home from stage 4; a
// second of the list it comes back to.

#include <map>
#include <optional>
#include <vector>

#include "platform/input/InputFile.h"

namespace coretest {

class LobbySessionScript final : public engine::InputSource {
public:
    // Names the frame the stage list is up, before stage 3 is chosen from it.
    static constexpr const char* LIST_MARK = "Lobby/StageList";
    // A session that has not got through the script by then is stuck.
    static constexpr long long MAX_FRAMES = 6000;

    LobbySessionScript();
    void Poll(engine::Input& input, long long frame) override;

    // Got through the whole script.
    bool Done() const { return m_recording.frames >= 0; }
    // The session so far: its taps, the list's mark, and once done its length.
    const engine::InputRecording& Recording() const { return m_recording; }

private:
    void PlayStage(engine::Input& input, long long frame);
    void InLobby(long long frame);
    // A press now and its release in the next frame, at the widget's centre.
    void Tap(const engine::GameObject& widget);
    void Push(engine::Input& input, long long frame, const engine::PointerEvent& event);

    std::map<int, std::vector<engine::RecordedEvent>> m_shipped;  // by stage
    std::map<int, int> m_visits;                                  // by stage
    engine::InputRecording m_recording;
    bool m_playable = false;
    int m_stage = 0;
    long long m_playableFrom = 0;
    long long m_endAt = -1;
    std::optional<engine::PointerEvent> m_press;    // of a tap, in this frame
    std::optional<engine::PointerEvent> m_release;  // of a tap, in the next frame
};

}  // namespace coretest
