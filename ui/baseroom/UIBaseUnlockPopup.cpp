/*
 * Announces the unlocked base room and offers two ways on. The advertisement button pays gold and
 * enters the room once the answer is 1, while closing normally goes to the next stage. EndEvent,
 * sent by the opening animation, fills in the amount and makes the advertisement button available
 * again, with isAddGoldGet refusing further taps in between.
 */
#include "ui/baseroom/UIBaseUnlockPopup.h"

#include "baseroom/BaseRoomManager.h"
#include "data/user/UserDataManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "services/AdsManager.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"

namespace {
const engine::TypeRegistration<UIBaseUnlockPopup> uiBaseUnlockPopupRegistration(
    "UIBaseUnlockPopup", [](auto& t) { t.Field("rewardGold", &UIBaseUnlockPopup::rewardGold); });

// The saved test case in which closing the popup opens the room anyway.
constexpr int UNLOCK_POPUP_OPENS_CASE = 1;
}  // namespace

void UIBaseUnlockPopup::Awake() {
    const engine::Ref<UIBaseUnlockPopup> self(this);
    engine::BindHandler(gameObject(), "PlayUnLockMode_OnClick", [self] {
        if (self) self->PlayUnLockMode_OnClick();
    });
    engine::BindHandler(gameObject(), "Close_OnClick", [self] {
        if (self) self->Close_OnClick();
    });
}

void UIBaseUnlockPopup::OnAnimationEvent(const std::string& function, int value) {
    // Animation events arrive by name; other names are ignored.
    if (function == "EndEvent") EndEvent(value);
}

void UIBaseUnlockPopup::EndEvent(int /*value*/) {
    isAddGoldGet = false;
    if (rewardGold)
        rewardGold->text = std::to_string(BaseRoomManager::instance()->UnlockRvRewardGold());
}

void UIBaseUnlockPopup::PlayUnLockMode_OnClick() {
    if (isAddGoldGet) return;
    // Stays up after a paid answer too, until EndEvent runs again, so one opening pays the gold
    // once.
    isAddGoldGet = true;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        isAddGoldGet = false;
        return;
    }
    // Read once and captured by the callback, so the amount reported with the reward is the amount
    // paid.
    const int gold = BaseRoomManager::instance()->UnlockRvRewardGold();
    ads->SetRVReward(
        AnalyticsReward::Item("base", "unlock", 1).AddCurrency("coins", "coins", gold));
    ads->ShowReward(AdsType::RvUnLockBasePopup,
                    [self = engine::Ref<UIBaseUnlockPopup>(this), gold](int result) {
                        if (!self) return;
                        if (result != 1) {
                            self->isAddGoldGet = false;
                            return;
                        }
                        // The gold is added before the room is entered.
                        UserDataManager::instance()->AddGoldDrop(gold);
                        BaseRoomManager::instance()->Enter(BaseRoomEntry::Quiet);
                    });
}

void UIBaseUnlockPopup::Close_OnClick() {
    // This branch enters the room without the gold and returns, skipping the next-stage steps
    // below.
    if (UserDataManager::instance()->RvStepTest_Case() == UNLOCK_POPUP_OPENS_CASE) {
        BaseRoomManager::instance()->Enter(BaseRoomEntry::Quiet);
        return;
    }
    UIManager::instance()->OffGameResult();
    StageManager::instance()->NextStage(false);
    gameObject().SetActive(false);
}
