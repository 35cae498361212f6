/*
 * Formats numbers and writes them into the layout's texts, skipping any text that is unset. The
 * gold counter follows the saved gold through a subscription that runs from Awake to OnDestroy.
 * AddGold and SetClearGoldValue also start routines that wait one frame and then let a
 * RollingNumber on the text count up.
 */
#include "ui/UITextManager.h"

#include <fmt/format.h>

#include "baseroom/BaseRoomManager.h"
#include "data/user/UserDataManager.h"
#include "platform/scene/Field.h"
#include "platform/ui/Text.h"
#include "stage/StageManager.h"
#include "ui/RollingNumber.h"

namespace {
const engine::TypeRegistration<UITextManager> uiTextManagerRegistration(
    "UITextManager", [](auto& t) {
        t.Field("m_gold", &UITextManager::m_gold);
        t.Field("m_stageNo", &UITextManager::m_stageNo);
        t.Field("m_interTime", &UITextManager::m_interTime);
        t.Field("m_clearGold", &UITextManager::m_clearGold);
        t.Field("m_clearGoldNext", &UITextManager::m_clearGoldNext);
        t.Field("m_clearAddGold", &UITextManager::m_clearAddGold);
        t.Field("m_clearAddGoldDoubleValue", &UITextManager::m_clearAddGoldDoubleValue);
        t.Field("m_clearAddGold_Old", &UITextManager::m_clearAddGold_Old);
        t.Field("m_clearAddGoldDoubleValue_Old", &UITextManager::m_clearAddGoldDoubleValue_Old);
        t.Field("m_baseRoomUnlock", &UITextManager::m_baseRoomUnlock);
    });

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Null for an unset text as well as for one without a RollingNumber; callers then skip the roll.
RollingNumber* RollerOf(const engine::Ref<engine::Text>& text) {
    return text ? text->gameObject().GetComponent<RollingNumber>() : nullptr;
}
}  // namespace

void UITextManager::Awake() {
    m_userData = UserDataManager::instance();
    // The only place that subscribes: with no user data at this moment, later gold changes do not
    // reach the counter by themselves.
    if (m_userData)
        m_goldSubscription = m_userData->events.goldChanged.Subscribe([this] { RefreshGold(); });
}

void UITextManager::OnDestroy() {
    // The callback holds a plain `this`, so the subscription has to end before the component does.
    // The test covers user data that went away first.
    if (m_userData) m_userData->events.goldChanged.Unsubscribe(m_goldSubscription);
}

void UITextManager::Initialize() {
    RefreshGold();
    RefreshBaseRoomUnlock();
}

void UITextManager::RefreshGold() {
    SetText(m_gold, FormatNumber(UserDataManager::instance()->Gold()));
}

void UITextManager::RefreshBaseRoomUnlock() {
    // No space goes in between: an unlockLv of 12 reads "STAGE12".
    SetText(m_baseRoomUnlock, "STAGE" + std::to_string(BaseRoomManager::instance()->unlockLv));
}

void UITextManager::AddGold(int getGold) {
    (void)StartRoutine(AddGoldRoutine(getGold));
}

engine::Routine UITextManager::AddGoldRoutine(int getGold) {
    UserDataManager* user = UserDataManager::instance();
    // Both ends of the roll are fixed before the credit. With 100 saved and 50 added it runs from
    // 100 to 150; read afterwards, it would run from 150 to 200.
    const int current = user->Gold();
    const int next = current + getGold;
    user->AddGoldDrop(getGold);
    co_await engine::NextFrame();
    if (m_gold && m_gold->gameObject().activeSelf()) {
        if (RollingNumber* roller = RollerOf(m_gold)) roller->PlayToTime(current, next);
    }
    // Reached with or without a roll, so a hidden counter also gets the saved total.
    RefreshGold();
}

void UITextManager::InitClearGoldValue(int goldValue) {
    SetText(m_clearGold, FormatNumber(goldValue));
}

// The total is in m_clearGoldNext at once, while m_clearGold starts at 0 and needs its
// RollingNumber to get there.
void UITextManager::SetClearGoldValue(int goldValue) {
    SetText(m_clearGold, FormatNumber(0));
    SetText(m_clearGoldNext, FormatNumber(goldValue));
    (void)StartRoutine(RollClearGold(goldValue));
}

engine::Routine UITextManager::RollClearGold(int goldValue) {
    co_await engine::NextFrame();
    if (RollingNumber* roller = RollerOf(m_clearGold)) roller->PlayToTime(0, goldValue);
}

void UITextManager::SetClearAddGoldValue(int goldValue) {
    SetText(m_clearAddGold, FormatNumber(goldValue));
    SetText(m_clearAddGold_Old, FormatNumber(goldValue));
    SetClearAddGoldDoubleValue();
}

// Reads the multiplier at the time of the call, so a later change shows only after another call. A
// value of 3 gives "X3" in both layouts.
void UITextManager::SetClearAddGoldDoubleValue() {
    const std::string multiplier = fmt::format("X{}", StageManager::instance()->GoldDoubleValue());
    SetText(m_clearAddGoldDoubleValue, multiplier);
    SetText(m_clearAddGoldDoubleValue_Old, multiplier);
}

void UITextManager::StageNo() {
    SetText(m_stageNo, std::to_string(StageManager::instance()->CurrentStageNo()));
}

void UITextManager::SetAds(const std::string& msg) {
    SetText(m_interTime, msg);
}
