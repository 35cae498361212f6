#pragma once
// The play screen during play: the launch counter, the steering stick with
// its finger hint and text, the item bar, and the skip, replay and exit
// buttons (the exit counts toward a visit of the base room).

#include <vector>

#include "platform/base/Signal.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine
class Joystick;
class UIPlay;

class UIPlayHud : public engine::Component {
public:
    // Launch counter background widths for 5, 4 and any other count.
    static constexpr float MISSILE_BG_WIDTH_5 = 380.0f;
    static constexpr float MISSILE_BG_WIDTH_4 = 320.0f;
    static constexpr float MISSILE_BG_WIDTH = 235.0f;

    // The stick's hints follow its drags, the icons the launches used.
    void BindSignals();
    // With the play screen: skip, replay, the item popup and the stick
    // hidden, the item bar shown.
    void Init();

    void SetDrawJoystick(bool enable);
    // The stick's hints, its text only until the run's first launch.
    void OnJoystickInfo(bool enable);
    // At stage load: the slots (one in challenge play) and icons of `count`
    // launches, the counter background's width, and the drill button
    // refreshed now that the stage it reads is placed.
    void SetMissileCount(int count);
    // After a launch: the icons of the launches left.
    void SetMissiles(int count);
    // The skip and replay buttons together.
    void ShowButtonSkipStage(bool show);
    // A result takes the item, its refill popup and the skip and replay buttons away.
    void HideForResult();
    // The exit button of `play`: to the lobby, and every so many exits the
    // base room (when a visitor waits) or else an interstitial.
    void PlayExit(UIPlay& play);

    Joystick* GetJoystick() const { return m_joystick.Get(); }
    int PlayExitClickCount() const { return playExitClickCount; }

    // Layout.
    engine::Ref<engine::RectTransform> image_MissileBg;
    std::vector<engine::Ref<engine::GameObject>> m_missiles;
    std::vector<engine::Ref<engine::GameObject>> m_imgMissiles;
    engine::Ref<Joystick> m_joystick;
    engine::Ref<engine::GameObject> m_fingerTutorial;
    engine::Ref<engine::GameObject> m_joystickText;
    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> uiButtonSkipStage;
    engine::Ref<engine::Button> uiButtonRePlayStage;
    engine::Ref<engine::GameObject> uiItem;
    engine::Ref<engine::GameObject> uiItemPopup;

private:
    engine::Signal<bool>::Connection m_joystickInfo;
    engine::Signal<int>::Connection m_missileCount;
    int playExitClickCount = 0;
    // The stick's text is for a player who has not launched yet.
    bool launchedThisRun = false;
};
