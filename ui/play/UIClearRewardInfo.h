#pragma once
// The clear-reward panel: the lamps of the track lit up to the step reached,
// the reward's picture under a cover that the reveal clip lifts, a button
// that claims the reward for a rewarded ad and one that declines it. The
// reward is unlocked by reward before the panel shows, so a declined one is
// still for sale in the collection. Either button closes the panel and goes
// on with the chain; a claimed base-room item leaves for the base room
// instead, which opens on it.

#include <string>
#include <vector>

#include "data/table/TableRewardInfo.h"
#include "platform/animation/AnimationTargets.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Animation;
class Image;
}  // namespace engine
struct RewardReached;
class UIResultChain;

class UIClearRewardInfo : public engine::Component, public engine::AnimationEventReceiver {
public:
    // The reveal clip; its end event ("EndEvent") lifts the cover.
    static constexpr const char* REVEAL_CLIP = "UI_Result_NewCharacter_Get_01";
    static constexpr const char* EVENT_FUNCTION = "EndEvent";

    // Shows the panel for `reached`: the display of its kind with a stand-in
    // picture under the cover, then the lamps and the reveal. Closing goes on
    // with `chain`.
    void SetInfo(const RewardReached& reached, UIResultChain& chain);
    // The reveal's end: the reward's own picture, the cover lifted.
    void EndEvent(int value);
    void GetAds_OnClick();
    void NoThanks_OnClick();

    const TableRewardInfo& RewardInfo() const { return rewardInfo; }
    int Step() const { return step; }

    void Awake() override;
    void OnAnimationEvent(const std::string& function, int value) override;

    // Layout.
    engine::Ref<engine::Animation> m_Ani;
    engine::Ref<engine::GameObject> m_Ch;
    engine::Ref<engine::GameObject> m_Punch;
    engine::Ref<engine::GameObject> m_BaseSubItem;
    engine::Ref<engine::Image> image_Ch;
    engine::Ref<engine::Image> image_Punch;
    engine::Ref<engine::Image> image_BaseSubItem;
    engine::Ref<engine::Image> image_ChBg;
    engine::Ref<engine::Image> image_PunchBg;
    engine::Ref<engine::Image> image_BaseSubItemBg;
    // The track's lamps in order; a layout has as many as the longer track.
    std::vector<engine::Ref<engine::GameObject>> m_Steps;

private:
    // The display of one kind of reward: its group, picture and cover.
    struct Display {
        engine::GameObject* group;
        engine::Image* picture;
        engine::Image* cover;
    };
    Display DisplayOf(ItemType itemType) const;
    // The picture of the reward's row, or of the first row of its kind as
    // the stand-in the cover hides; empty when the table has none.
    std::string PicturePath(bool standIn) const;
    engine::Routine SetReward();
    void OnGetAds(int result);
    // Grants the claimed reward; false when the game leaves for the base room.
    bool Grant();
    // The reward picture emptied, the panel down, the chain on.
    void Close();

    TableRewardInfo rewardInfo;
    int step = 0;
    engine::Ref<UIResultChain> m_chain;
    bool m_bound = false;
    // An ad is on its way: a second tap asks for no second one.
    bool isGetAdsClick = false;
};
