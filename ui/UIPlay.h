#pragma once
// The in-stage screen, made of parts on its own object: the HUD during play
// (UIPlayHud), the stage's speech texts (UISpeechTexts), and the results:
// the clear screen (UIResultClear) with its popup chain (UIResultChain) and
// gold offer (UIClearGoldOffer), and the fail screen (UIResultFail). This
// class is what the rest of the game calls the play screen: it passes each
// request to its part, brings the parts up together, hands a result to the
// screen it shows, and holds what the parts share, whether the result
// buttons (and the in-play replay and skip) may be used.

#include <glm/glm.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "presentation/PresentationEnums.h"
#include "ui/screens/UIScreen.h"

namespace engine {
class Text;
}  // namespace engine
class Joystick;
class UIClearGoldOffer;
class UIPlayHud;
class UIResultChain;
class UIResultClear;
class UIResultFail;
class UIScreenManager;
class UISpeechTexts;

// A fixed word of the screen ("Clear!", "Next") written in the player's language.
struct PlayScreenLabel {
    engine::Ref<engine::Text> text;
    std::string keyword;
};

template <>
struct engine::RecordFields<PlayScreenLabel> {
    static constexpr auto members = std::make_tuple(
        std::pair{"text", &PlayScreenLabel::text}, std::pair{"keyword", &PlayScreenLabel::keyword});
};

class UIPlay : public UIScreen {
public:
    // Brought up with the play screen: everything of a result hidden (its
    // waiting routines stopped), the stick hidden, the item bar shown,
    // speech texts removed, the words in the player's language.
    void Init() override;
    // Up with the stage's load; readies the results for their first frame.
    void Show() override;
    // The back key leaves the stage for the lobby, as the exit button does.
    void OnBack() override { PlayExit_OnClick(); }

    // The stick and its hints, and the launch counter (UIPlayHud).
    void SetDrawJoystick(bool enable);
    void OnJoystickInfo(bool enable);
    void SetMissileCount(int count);
    void SetMissiles(int count);
    void ShowButtonSkipStage(bool show);

    // The result: `rating` is the launches left.
    void StageResult(bool _clear, int rating);
    void OffGameResult();
    // Leaves to the lobby without analytics.
    void OnPlayExit();
    // The chain's re-entry: the unlock link, the group link, or (shop) the offer.
    void SetClickClearUI(bool isUnLodk, bool isShop);
    // A gauge event: the multiplier `value` unless the offer was taken.
    void AniEndEvent_Result(int value);
    // The chain links the popups before them start again when they close.
    void ShowUnLockPopup();
    void ShowClearGroupPopup();

    // Speech texts over the stage (UISpeechTexts).
    void SetLocalizeInGameText(LocalizeUITextType textType, engine::GameObject* parent,
                               const std::string& keyword, glm::vec3 pos);
    void SetLocalizeInGameTextOff(engine::GameObject* parent);

    // Buttons.
    void PlayExit_OnClick();
    void NextStage_OnClick();
    void RetryStage_OnClick();
    void RePlayStage_OnClick();
    void SkipStage_OnClick();
    void ClearAddGoldReward_OnClick();

    Joystick* GetJoystick() const;
    bool IsClickClearUI() const { return isClickClearUI; }
    void IsClickClearUI(bool value) { isClickClearUI = value; }
    engine::GameObject* UiRatePopup() const;
    engine::GameObject* UiClearRewardInfo() const;
    engine::GameObject* UIItem() const;

    // What the replay command reads: a result is up (the clear's rating
    // prompt counts), it is a clear, and how many of its stars are shown so far.
    bool IsResultShown() const;
    bool IsClearShown() const;
    int ShownStars() const;

    // The parts; a layout without one gets an empty one, which shows nothing.
    UIPlayHud& Hud() const;
    UISpeechTexts& SpeechTexts() const;
    UIResultClear& ResultClear() const;
    UIResultFail& ResultFail() const;
    UIResultChain& ResultChain() const;
    UIClearGoldOffer& ClearGoldOffer() const;

    // For the parts: no flight is out (the player's projectile is gone).
    static bool IsMissileIdle();
    // Both result screens down.
    void HideResultScreens();

    void Awake() override;

    // Layout.
    std::vector<PlayScreenLabel> labels;

private:
    template <class T>
    T& Part() const;
    static UIScreenManager* Screens();
    void ShowLoadingCover();
    void LocalizeLabels();
    void BindButtons();

    bool isClickClearUI = true;
    bool m_buttonsBound = false;
};
