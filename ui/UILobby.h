#pragma once
// The lobby as far as the first playable goes: the title, the next stage of
// "eliminate" and a play button that goes on from the last cleared stage.
// Mode selection, the stage lists and the menus come with the full lobby.

#include "game/GameMode.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "ui/screens/UIScreen.h"

class UILobby : public UIScreen {
public:
    static constexpr int PLAY_MODE = ModeNo(GameMode::Eliminate);

    void Awake() override;

    // Writes the stage the play button goes to.
    void Init() override;
    // Plays the stage after the mode's last cleared one.
    void Play_OnClick();

    // The stage play goes to: one after the last cleared, 1 after the last.
    static int NextStageNo();

    engine::Ref<engine::Text> playLabel;
    engine::Ref<engine::Text> stageText;
};
