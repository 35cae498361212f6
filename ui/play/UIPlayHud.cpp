/*
 * Keeps the play screen's controls in step with the stage. BindSignals connects the stick's drags
 * to the hints and the launch count to the icons; SetMissileCount lays out the counter for a
 * stage, and SetMissiles then updates only the icons. PlayExit handles leaving, with its own count
 * of exits deciding between a base-room visit and an ad.
 */
#include "ui/play/UIPlayHud.h"

#include "baseroom/BaseRoomManager.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "game/LayoutShow.h"
#include "platform/scene/Field.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "stage/Joystick.h"
#include "stage/StageManager.h"
#include "ui/UIPlay.h"
#include "ui/play/PlayLookups.h"
#include "ui/play/UIItem.h"

namespace {
const engine::TypeRegistration<UIPlayHud> uiPlayHudRegistration("UIPlayHud", [](auto& t) {
    t.Field("image_MissileBg", &UIPlayHud::image_MissileBg);
    t.Field("m_missiles", &UIPlayHud::m_missiles);
    t.Field("m_imgMissiles", &UIPlayHud::m_imgMissiles);
    t.Field("m_joystick", &UIPlayHud::m_joystick);
    t.Field("m_fingerTutorial", &UIPlayHud::m_fingerTutorial);
    t.Field("m_joystickText", &UIPlayHud::m_joystickText);
    t.Field("m_Item", &UIPlayHud::m_Item);
    t.Field("uiButtonSkipStage", &UIPlayHud::uiButtonSkipStage);
    t.Field("uiButtonRePlayStage", &UIPlayHud::uiButtonRePlayStage);
    t.Field("uiItem", &UIPlayHud::uiItem);
    t.Field("uiItemPopup", &UIPlayHud::uiItemPopup);
});

using layoutshow::Show;
using layoutshow::ShowFirst;

using playlookups::Stages;
}  // namespace

void UIPlayHud::BindSignals() {
    if (Joystick* joystick = m_joystick.Get()) {
        m_joystickInfo =
            joystick->onJoystickInfo.Connect([this](bool enable) { OnJoystickInfo(enable); });
    }
    m_missileCount = StageManager::onMissileCountChanged.Connect([this](int count) {
        // The count changes only by a launch: the player knows the stick now.
        launchedThisRun = true;
        Show(m_joystickText, false);
        SetMissiles(count);
    });
}

void UIPlayHud::Init() {
    ShowButtonSkipStage(false);
    Show(uiItemPopup, false);
    Show(m_joystick, false);
    Show(uiItem, true);
}

void UIPlayHud::SetDrawJoystick(bool enable) {
    Show(m_joystick, enable);
    OnJoystickInfo(enable);
}

void UIPlayHud::OnJoystickInfo(bool enable) {
    // The finger belongs to stage 1 alone, launched or not, while the text may show on any stage
    // until the first launch. Nothing in this class lowers launchedThisRun again.
    Show(m_fingerTutorial, enable && Stages().CurrentStageNo() == 1);
    Show(m_joystickText, enable && !launchedThisRun);
}

void UIPlayHud::SetMissileCount(int count) {
    // Challenge play shows one slot whatever the count, but the icons still follow the count
    // itself.
    ShowFirst(m_missiles, IsMode(Stages().CurrentModeNo(), GameMode::Challenge) ? 1 : count);
    SetMissiles(count);
    if (image_MissileBg) {
        // A count of 5 gives 380 and 4 gives 320; 3 or 6 both give 235. The height is read back
        // from the current rect, so only the width changes.
        const float width = count == 5   ? MISSILE_BG_WIDTH_5
                            : count == 4 ? MISSILE_BG_WIDTH_4
                                         : MISSILE_BG_WIDTH;
        image_MissileBg->SetSize({width, image_MissileBg->rect().size.y});
    }
    // UIItem::SetInfo uses up the retry mark, so a second call for the same stage load would take
    // the drill hint away.
    if (UIItem* item = uiItem ? uiItem->GetComponent<UIItem>() : nullptr) item->SetInfo();
}

void UIPlayHud::SetMissiles(int count) {
    ShowFirst(m_imgMissiles, count);
}

void UIPlayHud::ShowButtonSkipStage(bool show) {
    Show(uiButtonSkipStage, show);
    Show(uiButtonRePlayStage, show);
}

void UIPlayHud::HideForResult() {
    Show(m_Item, false);
    // A refill offered during play has nothing to refill for on the result.
    Show(uiItemPopup, false);
    ShowButtonSkipStage(false);
}

void UIPlayHud::PlayExit(UIPlay& play) {
    if (!UIPlay::IsMissileIdle()) return;
    // Mode and stage number are read before OnPlayExit, so the checks and the ad below refer to
    // the stage being left.
    const int mode = Stages().CurrentModeNo();
    const int stageNo = Stages().CurrentStageNo();
    if (!IsMode(mode, GameMode::Test)) Stages().AnalyticLevelAbandonEvent();
    play.OnPlayExit();
    if (IsMode(mode, GameMode::Test)) return;

    ++playExitClickCount;
    const int step = Stages().ShowStepExitVisitRoomPopup();
    // With a step of 3, exits 1 and 2 go to the ad and exit 3 tries the base room. A step of 0
    // turns visits off, and testing it first avoids a division by zero.
    if (step != 0 && playExitClickCount % step == 0) {
        // The count restarts even when the room is locked, no visitor waits or the mode is
        // Challenge. Such an exit falls through to the ad, and the next try is a full step away.
        playExitClickCount = 0;
        BaseRoomManager* baseRoom = BaseRoomManager::instance();
        if (baseRoom->Unlock() && UserDataManager::instance()->IsRemainVisitor() &&
            !IsMode(mode, GameMode::Challenge)) {
            baseRoom->Enter(BaseRoomEntry::Visitor);
            return;
        }
    }
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowInter(AdsType::InterExitStage, stageNo, [](int /*result*/) {});
    }
}
