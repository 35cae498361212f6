/*
 * Drives the clear screen from hidden to the choice of what comes next. Init puts the screen, its
 * buttons and its popups away, and SetResultLayout then reveals one button set. StartRating
 * launches a coroutine that fixes the gold, starts the popup chain, reveals the stars and finally
 * opens the buttons. NextStage ignores presses until the play screen's click flag is set, which
 * the coroutine does after its last wait and the chain does in its last link.
 */
#include "ui/play/UIResultClear.h"

#include <algorithm>

#include "baseroom/BaseRoomManager.h"
#include "data/table/TableManager.h"
#include "data/user/StageStars.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "game/LayoutShow.h"
#include "platform/scene/Field.h"
#include "platform/ui/Button.h"
#include "services/AdsManager.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"
#include "ui/UITextManager.h"
#include "ui/play/PlayLookups.h"
#include "ui/play/UIResultChain.h"

namespace {
const engine::TypeRegistration<UIResultClear> uiResultClearRegistration(
    "UIResultClear", [](auto& t) {
        t.Field("m_gameResultClear", &UIResultClear::m_gameResultClear);
        t.Field("m_gameResultStar", &UIResultClear::m_gameResultStar);
        t.Field("uiClearAddGoldType_New", &UIResultClear::uiClearAddGoldType_New);
        t.Field("uiClearRetryType_New", &UIResultClear::uiClearRetryType_New);
        t.Field("uiClearRetryType_Old", &UIResultClear::uiClearRetryType_Old);
        t.Field("uiClearNextType_Old", &UIResultClear::uiClearNextType_Old);
        t.Field("uiButtonNext", &UIResultClear::uiButtonNext);
        t.Field("uiButtonContinue", &UIResultClear::uiButtonContinue);
        t.Field("uiRatePopup", &UIResultClear::uiRatePopup);
        t.Field("uiBaseUnlockPopup", &UIResultClear::uiBaseUnlockPopup);
    });

using playlookups::Progress;
using playlookups::Stages;
using playlookups::Texts;
}  // namespace

void UIResultClear::Init() {
    // A rating sequence still waiting would open the buttons of a result
    // that is gone.
    StopAllRoutines();
    Hide();
    for (const auto* object :
         {&uiClearAddGoldType_New, &uiClearRetryType_New, &uiClearRetryType_Old,
          &uiClearNextType_Old, &uiRatePopup, &uiBaseUnlockPopup}) {
        layoutshow::Show(*object, false);
    }
    // The two buttons are Refs to another type than the objects above, so they cannot share that
    // list.
    layoutshow::Show(uiButtonNext, false);
    layoutshow::Show(uiButtonContinue, false);
}

ResultLayout UIResultClear::LayoutFor(int rvTestCase, int stageNo) {
    constexpr int OLD_CASE = 1;
    constexpr int NEW_CASE = 2;
    constexpr int BY_POSITION_CASE = 3;
    if (rvTestCase == BY_POSITION_CASE) {
        // Case 3 turns into one of the other two before the switch: position 8 gives 8 % 4 == 0
        // and the new layout, position 9 gives 1 and the old one.
        rvTestCase = stageNo % NEW_LAYOUT_STEP == 0 ? NEW_CASE : OLD_CASE;
    }
    switch (rvTestCase) {
        case OLD_CASE:
            return ResultLayout::Old;
        case NEW_CASE:
            return ResultLayout::New;
        default:
            return ResultLayout::None;
    }
}

// Only shows objects and hides none, so it relies on Init having put the other set away.
void UIResultClear::SetResultLayout() {
    // Set ahead of the switch, so a case without buttons also reports the new type; only the old
    // layout clears it.
    isClearTypeNew = true;
    switch (LayoutFor(Progress().RvTest_Case(), Stages().CurrentStageNo())) {
        case ResultLayout::Old:
            layoutshow::Show(uiClearRetryType_Old, true);
            layoutshow::Show(uiClearNextType_Old, true);
            isClearTypeNew = false;
            break;
        case ResultLayout::New:
            layoutshow::Show(uiClearAddGoldType_New, true);
            layoutshow::Show(uiClearRetryType_New, true);
            layoutshow::Show(uiButtonNext, true);
            break;
        case ResultLayout::None:
            break;
    }
}

// The coroutine outlives this call, so it gets a Ref it can test later instead of the bare
// reference.
void UIResultClear::StartRating(UIPlay& play, int rating) {
    (void)StartRoutine(RatingSequence(engine::Ref<UIPlay>(&play), rating));
}

// With three stars and three star objects, the stars appear at 0.5, 0.75 and 1.0 s and the buttons
// open at 8.25 s; a single star has no star wait, which makes it 7.5 s.
engine::Routine UIResultClear::RatingSequence(engine::Ref<UIPlay> play, int rating) {
    if (UITextManager* texts = Texts()) texts->InitClearGoldValue(0);
    layoutshow::ShowFirst(m_gameResultStar, 0);
    // ClearRewardStep also reads index 0 as no reward pending. With any other index the unlocked
    // index is left alone.
    if (Progress().GetRewardIndex() == 0) Progress().ClearUnLockRewardIndex();
    co_await engine::WaitSeconds(RESULT_START_WAIT);

    // The clear gold is known before the chain starts: a chain with nothing
    // to show opens the offer at once, and the offer multiplies this gold.
    const int stars = stagestars::Stars(rating);
    const int gained = stars - 1;  // the gold's index, and the last star shown
    const std::vector<int>& goldAmount = Stages().GetGoldAmount();
    // Three stars read goldAmount[2]. No stars give index -1, and a short table leaves the index
    // past its end; both yield 0 gold instead of a read outside the vector.
    const int gold =
        gained >= 0 && gained < static_cast<int>(goldAmount.size()) ? goldAmount[gained] : 0;
    clearGetGoldValue = gold;

    if (auto* chain = gameObject().GetComponent<UIResultChain>()) chain->Begin();

    // Just one branch credits the gold, so it is added once, with or without a text manager.
    if (UITextManager* texts = Texts()) {
        texts->SetClearGoldValue(gold);
        texts->AddGold(gold);
    } else {
        Progress().AddGoldDrop(gold);
    }

    // The bound includes `gained` because it is an index: 2 shows three stars, -1 shows none.
    for (int i = 0; i <= gained && i < static_cast<int>(m_gameResultStar.size()); ++i) {
        layoutshow::Show(m_gameResultStar[i], true);
        if (gained >= 1) co_await engine::WaitSeconds(STAR_WAIT);
    }
    Stages().AnalyticLevelCompleteEvent(stars, gold);

    co_await engine::WaitSeconds(CLICK_OPEN_WAIT);
    // The play screen may be gone after the waits, hence the test. This opening does not depend on
    // the chain, so a popup still up does not hold the buttons back.
    if (play) play->IsClickClearUI(true);
}

void UIResultClear::NextStage(UIPlay& play) {
    if (!play.IsClickClearUI()) return;
    // Both values are read before any exit below, so the ad call gets the position that was just
    // cleared.
    const int mode = Stages().CurrentModeNo();
    const int stageNo = Stages().CurrentStageNo();
    if (IsMode(mode, GameMode::Challenge)) {
        play.HideResultScreens();
        play.OnPlayExit();
        if (AdsManager* ads = AdsManager::Instance()) {
            ads->ShowInter(AdsType::InterClearNextChallenge, stageNo, [](int /*result*/) {});
        }
        return;
    }
    if (IsMode(mode, GameMode::Eliminate) || IsMode(mode, GameMode::Rescue) ||
        IsMode(mode, GameMode::Princess)) {
        // Asked before the result screens are hidden: when the room takes over, this method leaves
        // them as they are and does not advance the stage.
        if (OpenBaseRoom(stageNo)) return;
        play.HideResultScreens();
        // In a mode of 50 stages, position 50 exits, while 49 falls through to the next stage.
        if (stageNo >= TableManager::instance()->GetModeStageCount(mode)) {
            play.OnPlayExit();
            return;
        }
    }
    if (IsMode(mode, GameMode::Test)) play.HideResultScreens();
    Stages().NextStage(false);
}

bool UIResultClear::OpenBaseRoom(int stageNo) {
    BaseRoomManager& room = *BaseRoomManager::instance();
    if (room.IsNewOpen()) {
        // Its buttons go on from here (UIBaseUnlockPopup).
        layoutshow::Show(uiBaseUnlockPopup, true);
        return true;
    }
    const int interval = room.VisitorPopupInterval();
    // The zero test must stay ahead of the modulo, which would otherwise divide by zero. An
    // interval of 5 lets positions 5, 10 and 15 through, if a visitor remains.
    if (room.Unlock() && interval != 0 && stageNo % interval == 0 && Progress().IsRemainVisitor()) {
        room.Enter(BaseRoomEntry::VisitorAfterClear);
        return true;
    }
    return false;
}

void UIResultClear::ShowContinue() {
    layoutshow::Show(uiButtonNext, false);
    layoutshow::Show(uiButtonContinue, true);
}

int UIResultClear::ShownStars() const {
    // A hidden screen counts as no stars, whatever state its star objects are in.
    if (!IsShown()) return 0;
    return static_cast<int>(
        std::count_if(m_gameResultStar.begin(), m_gameResultStar.end(),
                      [](const auto& star) { return layoutshow::IsShown(star); }));
}
