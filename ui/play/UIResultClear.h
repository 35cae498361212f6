#pragma once
// The clear screen over the play screen: the stars by launches left and the
// clear gold, then the chain of popups (UIResultChain) that ends in the
// gold-multiplying offer (UIClearGoldOffer); next and retry open at the end
// of the chain or after seven seconds. Which buttons it offers follows the
// saved A/B case.

#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/screens/UIScreen.h"

namespace engine {
class Button;
}  // namespace engine
class UIPlay;

// Which buttons the clear screen offers: the old retry/next pair, the new
// offer group with retry and next, or none.
enum class ResultLayout { None, Old, New };

class UIResultClear : public UIScreen {
public:
    // Result sequence waits, seconds.
    static constexpr float RESULT_START_WAIT = 0.5f;
    static constexpr float STAR_WAIT = 0.25f;
    static constexpr float CLICK_OPEN_WAIT = 7.0f;
    // Every how many positions the third result-layout case uses the new layout.
    static constexpr int NEW_LAYOUT_STEP = 4;

    // With the play screen: the screen, its buttons and popups hidden and
    // its sequence stopped.
    void Init() override;
    // The buttons of the saved A/B case at the current position.
    void SetResultLayout();
    // The rating sequence of a clear with `rating` launches left: stars,
    // gold, the chain, and the result buttons of `play` opened after 7 s.
    void StartRating(UIPlay& play, int rating);
    // The next button: the next stage, or the lobby after the mode's last.
    void NextStage(UIPlay& play);
    // The offer was taken in the new layout: continue instead of next.
    void ShowContinue();

    bool IsClearTypeNew() const { return isClearTypeNew; }
    int ClearGetGoldValue() const { return clearGetGoldValue; }
    // How many of the stars are shown so far.
    int ShownStars() const;

    // The clear screen's buttons for position `stageNo` in A/B case `rvTestCase`.
    static ResultLayout LayoutFor(int rvTestCase, int stageNo);

    // Layout.
    engine::Ref<engine::GameObject> m_gameResultClear;
    std::vector<engine::Ref<engine::GameObject>> m_gameResultStar;
    engine::Ref<engine::GameObject> uiClearAddGoldType_New;
    engine::Ref<engine::GameObject> uiClearRetryType_New;
    engine::Ref<engine::GameObject> uiClearRetryType_Old;
    engine::Ref<engine::GameObject> uiClearNextType_Old;
    engine::Ref<engine::Button> uiButtonNext;
    engine::Ref<engine::Button> uiButtonContinue;
    // Popups of other screens; either may be absent.
    engine::Ref<engine::GameObject> uiRatePopup;
    engine::Ref<engine::GameObject> uiBaseUnlockPopup;

protected:
    engine::GameObject* Panel() const override { return m_gameResultClear.Get(); }

private:
    engine::Routine RatingSequence(engine::Ref<UIPlay> play, int rating);
    // After a clear: the room's unlock popup, or the room with a visitor
    // every few stages; false when neither comes.
    bool OpenBaseRoom(int stageNo);

    int clearGetGoldValue = 0;
    bool isClearTypeNew = true;
};
