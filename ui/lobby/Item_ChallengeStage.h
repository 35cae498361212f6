#pragma once
// One stage cell of the challenge popup: its place in the set (1 to 5),
// which stage it is ("Stage 7" of the mode the set is drawn from), the
// cleared mark, a play button and a skip button that clears the stage
// for a rewarded ad.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Text;
}
class UIChallengeModePopup;

class Item_ChallengeStage : public engine::Component {
public:
    void Awake() override;
    // `index` is the cell's place in the set, `stageNo` the stage it plays.
    void SetInfo(int index, int stageNo);
    // Plays the stage in the challenge mode; leaving it reopens the popup.
    // A stage that does not ship shows the error panel and stays here.
    void Play_OnClick();
    void SkipAds_OnClick();
    // The number badge, in debug mode only: plays the stage as the play
    // button does.
    void Complete_OnClick();

    int StageNo() const { return stageNo; }
    int Index() const { return index; }
    bool IsSkipAdsPending() const { return isSkipAdsClick; }

    // Layout.
    engine::Ref<engine::Text> text_No;
    engine::Ref<engine::Text> text_Stage;
    engine::Ref<engine::GameObject> complete;

private:
    UIChallengeModePopup* Popup() const;
    void OnSkipReward(int result);

    int stageNo = 0;
    int index = 0;
    bool isSkipAdsClick = false;
};
