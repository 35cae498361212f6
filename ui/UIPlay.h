#pragma once
// The in-stage screen: the launch counter, the steering stick with its
// finger hint, the item bar, the skip, replay and exit buttons, the stage's
// speech texts, and the result screens. A clear runs the result sequence:
// stars by launches left, the clear gold, then the chain of popups owned by
// other screens (clear-reward track, mode unlock, group clear, shop offer),
// after which the gold-multiplying offer and the next and retry buttons
// open. A fail shows the fail screen with its skip offer.
//
// The popups of the chain are optional layout references: a link whose
// popup the layout lacks still makes its decision (and saves what it
// decides) and then goes straight on, as a link with nothing to show does.

#include <glm/glm.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/assets/Prefab.h"
#include "platform/base/Signal.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "presentation/PresentationEnums.h"

namespace engine {
class Animation;
class Button;
class RectTransform;
class Text;
}  // namespace engine
class Joystick;
class VantoroLocalizeText;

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

// Which buttons the clear screen offers: the old retry/next pair, the new
// offer group with retry and next, or none.
enum class ResultLayout { None, Old, New };

class UIPlay : public engine::Component {
public:
    static constexpr int STAR_COUNT = 3;
    // Launch counter background widths for 5, 4 and any other count.
    static constexpr float MISSILE_BG_WIDTH_5 = 380.0f;
    static constexpr float MISSILE_BG_WIDTH_4 = 320.0f;
    static constexpr float MISSILE_BG_WIDTH = 235.0f;
    // Result sequence waits, seconds.
    static constexpr float RESULT_START_WAIT = 0.5f;
    static constexpr float CLEAR_REWARD_WAIT = 1.0f;
    static constexpr float STAR_WAIT = 0.25f;
    static constexpr float CLICK_OPEN_WAIT = 7.0f;
    static constexpr float POPUP_WAIT = 0.5f;
    // The multiplier gauge's clip.
    static constexpr const char* GAUGE_CLIP = "UI_ClearGauge";
    // Positions of mode 1 after whose clear the shop is offered.
    static constexpr int SHOP_STAGES[] = {3, 10, 17};
    // Every how many positions the third result-layout case uses the new layout.
    static constexpr int NEW_LAYOUT_STEP = 4;
    // The coin burst of the multiplied gold: GoldDoubleValue × 3 + 10 coins,
    // each landing within ±2.5 of the button.
    static constexpr int COINS_PER_MULTIPLIER = 3;
    static constexpr int COINS_BASE = 10;
    // The spread is 2.5 world units; the canvas draws 100 reference pixels a unit.
    static constexpr float COIN_SPREAD = 2.5f;
    static constexpr float CANVAS_PIXELS_PER_UNIT = 100.0f;

    // Shown by the UI root with the play screen: everything of a result
    // hidden (its waiting routines stopped), the stick hidden, the item bar
    // shown, speech texts removed.
    void Init();

    // The stick and its hints.
    void SetDrawJoystick(bool enable);
    void OnJoystickInfo(bool enable);
    // At stage load: the slots (one in challenge play) and icons of `count`
    // launches, and the counter background's width.
    void SetMissileCount(int count);
    // After a launch: the icons of the launches left.
    void SetMissiles(int count);
    // The skip and replay buttons together.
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

    // Speech texts over the stage.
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

    Joystick* GetJoystick() const { return m_joystick.Get(); }
    bool IsClickClearUI() const { return isClickClearUI; }
    void IsClickClearUI(bool value) { isClickClearUI = value; }
    engine::GameObject* UiRatePopup() const { return uiRatePopup.Get(); }
    engine::GameObject* UiClearRewardInfo() const { return m_uiClearRewardInfo.Get(); }
    engine::GameObject* UIItem() const { return uiItem.Get(); }
    bool IsClearTypeNew() const { return isClearTypeNew; }
    bool IsClearAddGoldGet() const { return isClearAddGoldGet; }
    bool IsClearGetGold() const { return isClearGetGold; }
    int ClearGetGoldValue() const { return clearGetGoldValue; }
    int PlayExitClickCount() const { return playExitClickCount; }
    const std::vector<engine::Ref<VantoroLocalizeText>>& InGameTextList() const {
        return inGameTextList;
    }

    // What the replay command reads: a result screen is up, it is the clear
    // screen, and how many of its stars are shown so far.
    bool IsResultShown() const;
    bool IsClearShown() const;
    int ShownStars() const;

    // The coin amounts of a payout of `total` in `coins` coins: equal shares,
    // the first one also carrying the remainder.
    static std::vector<int> CoinAmounts(int total, int coins);
    // The clear screen's buttons for position `stageNo` in A/B case `rvTestCase`.
    static ResultLayout LayoutFor(int rvTestCase, int stageNo);

    void Awake() override;

    // Layout.
    engine::Ref<engine::GameObject> m_gameResultClear;
    engine::Ref<engine::GameObject> m_gameResultFail;
    std::vector<engine::Ref<engine::GameObject>> m_gameResultStar;
    engine::Ref<engine::RectTransform> image_MissileBg;
    std::vector<engine::Ref<engine::GameObject>> m_missiles;
    std::vector<engine::Ref<engine::GameObject>> m_imgMissiles;
    engine::Ref<Joystick> m_joystick;
    engine::Ref<engine::GameObject> m_fingerTutorial;
    engine::Ref<engine::GameObject> m_joystickText;
    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::GameObject> trInGameText;
    engine::Asset<engine::PrefabAsset> item_InGameText;
    engine::Asset<engine::PrefabAsset> item_InGameTextBubble;
    engine::Ref<engine::Button> uiButtonSkipStage;
    engine::Ref<engine::Button> uiButtonSkipStageResult;
    engine::Ref<engine::Button> uiButtonClearAddGold;
    engine::Ref<engine::Button> uiButtonRePlayStage;
    engine::Ref<engine::Button> uiButtonClearAddGold_Old;
    engine::Ref<engine::GameObject> uiClearAddGoldType_New;
    engine::Ref<engine::GameObject> uiClearRetryType_New;
    engine::Ref<engine::GameObject> uiClearRetryType_Old;
    engine::Ref<engine::GameObject> uiClearNextType_Old;
    engine::Ref<engine::Button> uiButtonNext;
    engine::Ref<engine::Button> uiButtonContinue;
    // Popups of other screens; any may be absent.
    engine::Ref<engine::GameObject> uiRatePopup;
    engine::Ref<engine::GameObject> m_uiClearRewardInfo;
    engine::Ref<engine::GameObject> uiGroupClearPopup;
    engine::Ref<engine::GameObject> uiModeUnLockPopup;
    engine::Ref<engine::GameObject> uiModeFreeUnLockPopup;
    engine::Ref<engine::GameObject> uiModePrincessUnLockPopup;
    engine::Ref<engine::GameObject> uiModeFreePrincessUnLockPopup;
    engine::Ref<engine::GameObject> uiChallengeModeFreeUnLockPopup;
    engine::Ref<engine::GameObject> uiBaseUnlockPopup;
    engine::Ref<engine::GameObject> uiItem;
    engine::Ref<engine::GameObject> uiItemPopup;
    engine::Ref<engine::Animation> aniGauge;
    std::vector<PlayScreenLabel> labels;

private:
    engine::Signal<bool>::Connection m_joystickInfo;
    engine::Signal<int>::Connection m_missileCount;

    engine::Routine RatingSequence(int rating);
    engine::Routine ClearRewardRoutine();
    engine::Routine UnLockRoutine();
    engine::Routine GroupRoutine();
    engine::Routine ShopRoutine();
    // Opens the gold-multiplying offer of the layout in use.
    void OpenClearAddGold();
    void OnClearAddGoldReward(int result);
    // The multiplied gold flies from the offer button, once per result.
    void PayClearAddGold(glm::vec3 from);
    void SetResultLayout();
    void LocalizeLabels();
    void RemoveInGameTexts();
    void HideResultScreens();
    void ShowLoadingCover();
    // No flight is out: the player's projectile is gone.
    bool IsMissileIdle() const;
    void BindButtons();

    bool isClearGetGold = false;
    int clearGetGoldValue = 0;
    bool isClickClearUI = true;
    bool isClearAddGoldGet = false;
    bool isClearTypeNew = true;
    int playExitClickCount = 0;
    std::vector<engine::Ref<VantoroLocalizeText>> inGameTextList;
    bool m_buttonsBound = false;
};
