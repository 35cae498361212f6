#pragma once
// The challenge popup: the current prize and the one after it, the share
// of the set cleared (or, once every stage is, the button that pays the
// prize out) and a cell per stage of the set, five at most.

#include <vector>

#include "data/table/GameEnums.h"
#include "platform/assets/Prefab.h"
#include "platform/base/Signal.h"
#include "platform/scene/Component.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class Item_ChallengeStage;

class UIChallengeModePopup : public engine::Component {
public:
    static constexpr int MAX_CELLS = 5;
    static constexpr int PRIZE_COINS = 10;
    // The coins land within this many world units of the prize button.
    static constexpr float COIN_SPREAD = 1.5f;

    void Awake() override;
    // Prize, gauge or prize button, and the cells, from saved progress.
    void SetInfo();
    void SetStageList();
    void SetStageListRefresh();
    // Pays the prize out and moves on to the next prize and set.
    void RewardGet_OnClick();
    void Close_OnClick();
    // A cell's stage was cleared without playing it.
    void StageCleared();

    const std::vector<engine::Ref<Item_ChallengeStage>>& ChallengeStages() const {
        return challengeStages;
    }
    ItemType CurrentItemType() const { return itemType; }
    int ItemId() const { return itemId; }
    bool IsGetGold() const { return isGetGold; }

    // The saved set changed here (a stage skipped for an ad).
    engine::Signal<> onStageCleared;

    // Layout.
    engine::Ref<engine::Image> image_Reward;
    engine::Ref<engine::Image> image_RewardNext;
    engine::Ref<engine::Image> image_RewardGauge;
    engine::Ref<engine::Text> text_RewardGauge;
    engine::Ref<engine::GameObject> rewardGauge;
    engine::Ref<engine::GameObject> btn_GetReward;
    engine::Ref<engine::RectTransform> tr_content;
    engine::Asset<engine::PrefabAsset> item_ChallengeStage;
    engine::Ref<engine::GameObject> getRewardEffect;
    // Canvas pixels from one cell's top to the next one's.
    float cellSpacing = 150.0f;

private:
    void PayGold();
    void GrantItem();

    std::vector<engine::Ref<Item_ChallengeStage>> challengeStages;
    std::vector<int> stageIndexs;
    ItemType itemType = ItemType::None;
    int itemId = 0;
    bool isGetGold = false;
    int challengeNo = 1;
};
