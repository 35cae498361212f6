#pragma once
// The rating prompt after the game's first clear: stars to choose, a submit
// button that sends four or five stars to the game's store page, and a
// thank-you panel. It is asked once, ever: submitting and closing both save
// that it was asked. Closing goes on to the clear's result screen.

#include <vector>

#include "platform/scene/Ref.h"
#include "ui/screens/UIScreen.h"

namespace engine {
class GameObject;
}  // namespace engine

class UIRatePopup : public UIScreen {
public:
    // Stars from which a rating goes to the store page.
    static constexpr int STORE_PAGE_STARS = 4;
    // The build setting of the game's store page.
    static constexpr const char* STORE_URL_SETTING = "store_url";

    void Awake() override;
    void OnEnable() override;

    // Star `rate` (1 to the number of stars) chosen.
    void RateSelect_OnClick(int rate);
    void Rate_OnClick();
    void Close_OnClick();

    int RateCount() const { return rateCount; }

    // Layout.
    std::vector<engine::Ref<engine::GameObject>> rates;
    engine::Ref<engine::GameObject> btn_Rate;
    engine::Ref<engine::GameObject> btn_Rate_Dis;
    engine::Ref<engine::GameObject> rate;
    engine::Ref<engine::GameObject> thanks;

private:
    int rateCount = 0;
};
