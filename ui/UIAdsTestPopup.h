#pragma once
// A debug stand-in for an interstitial: a panel with an OK button that
// answers a stored callback with 1, as a watched advert would. Nothing in
// the game shows it; the UI root keeps it hidden.

#include <functional>

#include "platform/scene/Component.h"

class UIAdsTestPopup : public engine::Component {
public:
    // Stores the callback only; showing the panel is the caller's business.
    void Show(std::function<void(int)> callback);
    // Answers the stored callback with 1, forgets it and hides the panel.
    void Ok_OnClick();

    void Awake() override;

private:
    std::function<void(int)> callbackIntertitial;
};
