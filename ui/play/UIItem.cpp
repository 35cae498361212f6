/*
 * Shows the drill count and arms the player's next launch on a tap. SetInfo redraws everything
 * from the user's progress and the current stage; it runs after a tap that spends a drill and
 * again after the popup's refill. IsStageReady is the gate shared by the button and the popup.
 */
#include "ui/play/UIItem.h"

#include <string>

#include "game/LayoutShow.h"
#include "platform/scene/Field.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "stage/GameManager.h"
#include "stage/Player.h"
#include "stage/Stage.h"
#include "ui/play/PlayLookups.h"
#include "ui/play/UIItemPopup.h"

namespace {
const engine::TypeRegistration<UIItem> uiItemRegistration("UIItem", [](auto& t) {
    t.Field("text_DrillCount", &UIItem::text_DrillCount);
    t.Field("m_DrillCount", &UIItem::m_DrillCount);
    t.Field("m_AddDrillCount", &UIItem::m_AddDrillCount);
    t.Field("m_DrillNoti", &UIItem::m_DrillNoti);
    t.Field("m_DrillUnlimited", &UIItem::m_DrillUnlimited);
    t.Field("uiItemPopup", &UIItem::uiItemPopup);
});

using layoutshow::Show;
using playlookups::Progress;
using playlookups::Stages;
}  // namespace

void UIItem::Awake() {
    if (m_bound) return;
    m_bound = true;
    engine::BindHandler(gameObject(), "ItemDrill_OnClick", [self = engine::Ref<UIItem>(this)] {
        if (self) self->ItemDrill_OnClick();
    });
}

void UIItem::OnDisable() {
    Show(m_DrillNoti, false);
}

void UIItem::SetInfo() {
    const int count = Progress().GetDrillCount();
    Show(m_DrillCount, true);
    if (text_DrillCount) text_DrillCount->text = std::to_string(count);
    Show(m_AddDrillCount, count == 0);
    const ::Stage* stage = Stages().CurrentStage();
    // The hint needs both a retry and a drill stage.
    Show(m_DrillNoti, Stages().IsRetryGameStart() && stage && stage->IsDrillStage());
    Show(m_DrillUnlimited, Progress().BuyAllBundle() != 0);
    // Cleared only after the hint has read it. The next SetInfo, such as the one after a drill is
    // used, therefore hides the hint.
    Stages().IsRetryGameStart(false);
}

bool UIItem::IsStageReady() {
    const ::Stage* stage = Stages().CurrentStage();
    const ::Player* player = GameManager::instance()->Player();
    return stage && !stage->IsResult() && !stage->IsCheckResult() && player &&
           !player->MissileMove();
}

void UIItem::ItemDrill_OnClick() {
    // IsStageReady also proves that the player exists, so the pointer fetched next is used without
    // a test.
    if (!IsStageReady() || Stages().MissileCount() <= 0) return;
    ::Player* player = GameManager::instance()->Player();
    // A drill already in the fist's place waits for its launch: a second tap
    // would cost a drill and arm nothing more.
    if (player->IsDrillPunch()) return;
    // Checked before the count, so bundle owners arm a drill even at 0 and spend nothing; the
    // display needs no redraw.
    if (Progress().BuyAllBundle() != 0) {
        player->SetDrill();
        return;
    }
    const int count = Progress().GetDrillCount();
    if (count <= 0) {
        if (uiItemPopup) uiItemPopup->Open(*this);
        return;
    }
    Progress().UseDrillCount(count);
    player->SetDrill();
    Stages().AnalyticPowerUpUsedEvent();
    SetInfo();
}
