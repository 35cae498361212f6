#pragma once
// The gold-multiplying offer of the clear screen: a rewarded video that pays
// the clear gold times the multiplier, which the gauge of the new layout
// sweeps until the offer is taken. It opens at the end of the popup chain.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Animation;
class Button;
}  // namespace engine
class UIPlay;
class UIResultClear;

class UIClearGoldOffer : public engine::Component {
public:
    // The multiplier gauge's clip.
    static constexpr const char* GAUGE_CLIP = "UI_ClearGauge";
    // The coin burst of the multiplied gold: GoldDoubleValue × 3 + 10 coins,
    // each landing within ±2.5 of the button.
    static constexpr int COINS_PER_MULTIPLIER = 3;
    static constexpr int COINS_BASE = 10;
    // The spread is in world units.
    static constexpr float COIN_SPREAD = 2.5f;

    // With the play screen: both layouts' offers hidden, nothing taken or paid.
    void Init();
    // The offer of the layout in use: the gauge and its button in the new
    // layout, the button with the multiplier as it stands in the old one.
    void Open();
    // A gauge event: the multiplier `value` unless the offer was taken.
    void AniEndEvent_Result(int value);
    // The offer's button, while the result buttons of `play` work.
    void ClearAddGoldReward_OnClick(const UIPlay& play);

    bool IsClearAddGoldGet() const { return isClearAddGoldGet; }
    bool IsClearGetGold() const { return isClearGetGold; }

    // Layout.
    engine::Ref<engine::Button> uiButtonClearAddGold;
    engine::Ref<engine::Button> uiButtonClearAddGold_Old;
    engine::Ref<engine::Animation> aniGauge;

private:
    // The clear screen this offer belongs to, or none.
    UIResultClear* Clear() const;
    bool IsNewLayout() const;
    int ClearGold() const;
    void OnClearAddGoldReward(int result);
    // The multiplied gold flies from the offer button, once per result.
    void PayClearAddGold(glm::vec3 from);

    bool isClearGetGold = false;
    bool isClearAddGoldGet = false;
};
