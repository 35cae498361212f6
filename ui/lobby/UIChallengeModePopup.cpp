/*
 * Shows the challenge prize and its stage cells, and pays the prize out once the whole set is
 * cleared. SetInfo reads the saved state into itemType, itemId and stageIndexs, and the claim
 * works from those, so SetInfo has to run first. Saving a claim moves progress to the next prize;
 * the card hears of the change and calls SetInfo again, which also rearms the gold claim.
 */
#include "ui/lobby/UIChallengeModePopup.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/ModeManager.h"
#include "data/user/UserDataManager.h"
#include "game/LayoutShow.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "services/Analytics.h"
#include "stage/StageManager.h"
#include "ui/CoinFlight.h"
#include "ui/lobby/ChallengeRules.h"
#include "ui/lobby/Item_ChallengeStage.h"
#include "ui/lobby/LobbyWidgets.h"

namespace {
const engine::TypeRegistration<UIChallengeModePopup> uiChallengeModePopupRegistration(
    "UIChallengeModePopup", [](auto& t) {
        t.Field("image_Reward", &UIChallengeModePopup::image_Reward);
        t.Field("image_RewardNext", &UIChallengeModePopup::image_RewardNext);
        t.Field("image_RewardGauge", &UIChallengeModePopup::image_RewardGauge);
        t.Field("text_RewardGauge", &UIChallengeModePopup::text_RewardGauge);
        t.Field("rewardGauge", &UIChallengeModePopup::rewardGauge);
        t.Field("btn_GetReward", &UIChallengeModePopup::btn_GetReward);
        t.Field("tr_content", &UIChallengeModePopup::tr_content);
        t.Field("item_ChallengeStage", &UIChallengeModePopup::item_ChallengeStage);
        t.Field("getRewardEffect", &UIChallengeModePopup::getRewardEffect);
        t.Field("cellSpacing", &UIChallengeModePopup::cellSpacing);
    });
}  // namespace

void UIChallengeModePopup::Awake() {
    layoutshow::Show(getRewardEffect, false);
    const std::pair<const char*, void (UIChallengeModePopup::*)()> handlers[] = {
        {"RewardGet_OnClick", &UIChallengeModePopup::RewardGet_OnClick},
        {"Close_OnClick", &UIChallengeModePopup::Close_OnClick},
    };
    for (const auto& [name, handler] : handlers) {
        engine::BindHandler(gameObject(), name,
                            [self = engine::Ref<UIChallengeModePopup>(this), handler = handler] {
                                if (self) (self.Get()->*handler)();
                            });
    }
}

void UIChallengeModePopup::SetInfo() {
    const UserDataManager& user = *UserDataManager::instance();
    isGetGold = false;
    // Held one below the saved number, and the 1 is added back for the lookup: a saved number of 3
    // gives challengeNo 2 and asks for prize 3.
    challengeNo = user.ChallengeRewardTypeNo() - 1;
    const ChallengePrize prize =
        ChallengePrizeOf(ModeManager::instance()->ChallengeModeInfo(), challengeNo + 1);
    itemType = prize.type;
    itemId = prize.id;
    lobbywidgets::SetPicture(image_Reward.Get(), PrizePicture(itemType));
    lobbywidgets::SetPicture(image_RewardNext.Get(), NextPrizePicture(itemType));

    // Swaps in the new set while keeping the old one, so the two can be compared below.
    const std::vector<int> previous = std::exchange(stageIndexs, user.GetChallengeModeInfoList());
    const ChallengeGauge gauge = ChallengeGaugeOf(user);
    if (text_RewardGauge) text_RewardGauge->text = gauge.text;
    if (image_RewardGauge) image_RewardGauge->fillAmount = gauge.fill;
    // The gauge and the prize button exclude each other: the button replaces the gauge once all
    // stages are cleared.
    layoutshow::Show(rewardGauge, !gauge.allCleared);
    layoutshow::Show(btn_GetReward, gauge.allCleared);
    // A new set may have another length: its cells are made again.
    if (!challengeStages.empty() && previous == stageIndexs) {
        // With the same stages the existing cells are updated in place, which avoids spawning them
        // again for a change in progress alone.
        SetStageListRefresh();
    } else {
        SetStageList();
    }
}

void UIChallengeModePopup::SetStageList() {
    // The references are dropped before the cells they point to are destroyed.
    challengeStages.clear();
    if (!tr_content) return;
    engine::GameObject& content = tr_content->gameObject();
    lobbywidgets::ClearChildren(content);
    // A set of 7 stages makes 5 cells, and a set of 3 makes 3.
    const int count = std::min(MAX_CELLS, static_cast<int>(stageIndexs.size()));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* spawned = lobbywidgets::Spawn(scene(), item_ChallengeStage, content);
        auto* cell = spawned ? spawned->GetComponent<Item_ChallengeStage>() : nullptr;
        if (!cell) continue;
        // Cells run downwards: at a spacing of 150 the third one, i = 2, sits at y = 300.
        lobbywidgets::Place(*spawned, {0.0f, cellSpacing * static_cast<float>(i)});
        // Cells are numbered from 1, while the list is indexed from 0.
        cell->SetInfo(i + 1, stageIndexs[static_cast<size_t>(i)]);
        challengeStages.emplace_back(cell);
    }
}

void UIChallengeModePopup::SetStageListRefresh() {
    for (size_t i = 0; i < challengeStages.size() && i < stageIndexs.size(); ++i) {
        if (challengeStages[i])
            challengeStages[i]->SetInfo(static_cast<int>(i) + 1, stageIndexs[i]);
    }
}

void UIChallengeModePopup::RewardGet_OnClick() {
    // Completion is read afresh from the user data instead of relying on what the popup last
    // displayed.
    UserDataManager& user = *UserDataManager::instance();
    // The button shows only then; a call without it pays nothing.
    if (!ChallengeGaugeOf(user).allCleared) return;
    if (itemType == ItemType::Gold) {
        // Gold is paid once per SetInfo; a second press while the coins are on their way ends
        // here.
        if (isGetGold) return;
        PayGold();
    } else {
        GrantItem();
    }
    // Switched off and on again so that an effect still showing from an earlier claim starts over.
    layoutshow::Show(getRewardEffect, false);
    layoutshow::Show(getRewardEffect, true);
    // Built before the save below, because the refresh that follows it overwrites itemType and
    // itemId with the next prize. For gold, itemId is the amount, so 500 is reported as 500 coins;
    // for the others it names the item, as in "punch_4".
    AnalyticsReward reward =
        itemType == ItemType::Gold
            ? AnalyticsReward::Currency("coins", "coins", itemId)
            : AnalyticsReward::Item(
                  fmt::format("{}_{}", itemType == ItemType::Ch ? "character" : "punch", itemId),
                  itemType == ItemType::Ch ? "character" : "punch", 1);
    reward.rewardName = StageManager::instance()->GetChallengeMissionName();
    // Saves the next prize and set; the card and this popup follow its report.
    user.SaveChallengGetRewad(user.ChallengeRewardTypeNo(), ChallengeRedraw::WhenCleared);
    Vantoro::Analytics::instance()->ItemCollected(reward);
}

// Sets the flag first, then sends the coins off from the prize button, or from the canvas origin
// if there is no button to measure. itemId is the amount paid and PRIZE_COINS is passed separately
// from it.
void UIChallengeModePopup::PayGold() {
    isGetGold = true;
    const auto* rect =
        btn_GetReward ? btn_GetReward->GetComponent<engine::RectTransform>() : nullptr;
    const glm::vec2 from = rect ? rect->canvasPosition() : glm::vec2(0.0f);
    coinflight::Fly(scene().random(), {from, 0.0f}, itemId, PRIZE_COINS, COIN_SPREAD);
}

void UIChallengeModePopup::GrantItem() {
    UserDataManager& user = *UserDataManager::instance();
    if (itemType == ItemType::Punch) {
        user.AddPunch(itemId);
        // The new item is equipped at once, but only if the user data confirms it is owned and it
        // is not equipped already.
        if (user.EquipPunchId() != itemId && user.IsHavePunch(itemId))
            user.EquipItem(ItemType::Punch, itemId);
    } else if (itemType == ItemType::Ch) {
        user.AddCharacter(itemId);
        // The inventory notice for this character is removed, as the prize is put to use right
        // here.
        user.RemoveInvenNoti(ItemType::Ch, itemId);
        if (user.EquipChId() != itemId && user.IsHaveCh(itemId))
            user.EquipItem(ItemType::Ch, itemId);
    }
}

void UIChallengeModePopup::StageCleared() {
    // Refreshes the popup itself before telling the card, whose handler updates only the card.
    SetInfo();
    onStageCleared.Emit();
}

void UIChallengeModePopup::Close_OnClick() {
    // The effect is turned off too, so it is not still on when the popup is opened again.
    layoutshow::Show(getRewardEffect, false);
    gameObject().SetActive(false);
}
