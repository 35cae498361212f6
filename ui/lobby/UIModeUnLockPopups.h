#pragma once
// The popups after a clear that announce the next mode: offered for a
// rewarded ad (paying 200 gold besides) or already given, and their
// princess variants for mode 4. Playing goes to the lobby, which starts
// the mode at once; closing goes on with the popups after the clear.

#include "ui/screens/UIPopup.h"

class UIModeUnLockPopupBase : public UIPopup {
public:
    static constexpr int UNLOCK_GOLD = 200;

    void Awake() override;
    void OnBack() override { Close_OnClick(); }
    void PlayUnLockMode_OnClick();
    void PlayFreeUnLockMode_OnClick();
    void Close_OnClick();

    // The mode the popup announces: the one after the current, or princess.
    int NextMode() const;

protected:
    virtual bool Princess() const { return false; }
    // Given already: its play button plays without an ad.
    virtual bool Free() const { return false; }

private:
    void OnUnlockReward(int result);
    // To the lobby, which plays the announced mode.
    void PlayNextMode();
};

class UIModeUnLockPopup : public UIModeUnLockPopupBase {};

class UIModePrincessUnLockPopup : public UIModeUnLockPopupBase {
protected:
    bool Princess() const override { return true; }
};

class UIModeFreeUnLockPopup : public UIModeUnLockPopupBase {
protected:
    bool Free() const override { return true; }
};

class UIModeFreePrincessUnLockPopup : public UIModeUnLockPopupBase {
protected:
    bool Princess() const override { return true; }
    bool Free() const override { return true; }
};
