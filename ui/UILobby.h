#pragma once
// The home screen between stages: four tabs (modes, characters, punches,
// base room) whose highlight follows the open one, the settings and shop
// buttons (shown once those popups are registered), and the views that
// replace one another under the tabs: the mode list, a mode's stage list
// and the inventory; the debug list of test stages opens over them.
//
// Three one-shot requests wait for the next set-up of the mode list:
// open the stage list of the current mode (`gotoMod`, set when a stage is
// chosen from a list, so that leaving it comes back there), open the stage
// list of a given mode (`lobyGotoMode`), start playing a mode
// (`gotoPlayMode`, set by the unlock popups).

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/lobby/ModeType.h"
#include "ui/screens/UIScreen.h"

class UIInventoryPopup;
class UIStageGroupPopup;
class UIStageMode;
class UIStageTestPopup;

class UILobby : public UIScreen {
public:
    void Awake() override;

    // The mode list under the mode tab, every other view closed.
    void Init() override;
    // The back key: from a stage list or the inventory back to the mode
    // list; from the mode list the question whether to quit.
    void OnBack() override;
    void SetModeSelected(ModeType modeType);
    void AllOff();
    // The test-stage button: debug mode with the test mode switched on.
    void SetDebugMode();
    // The shop button: only where purchases are offered, and (outside
    // debug mode) until the all-in bundle is bought.
    void InAppOnOff();
    // The banner follows the purchases that remove it.
    void SetInAppProduct();

    // Buttons.
    void Mode_OnClick();
    void OpenSetting_OnClick();
    void InventoryCh_OnClick();
    void InventoryPunch_OnClick();
    void BaseRoom_OnClick();
    void Shop_OnClick();
    void TestMode_OnClick();
    // The stage after the mode's last cleared one (the first after the last).
    void ModePlay_OnClick(int mode);
    void ModeStage_OnClick(int mode);

    // The stage a mode's play goes to: one after the last cleared, 1 after the last.
    static int NextStageNo(int mode);

    UIStageMode* UiStageMode() const { return uiStageMode.Get(); }
    UIStageGroupPopup* UiStageGroupPopup() const { return uiStageGroupPopup.Get(); }
    UIInventoryPopup* UiInventoryPopup() const { return uiInventoryPopup.Get(); }
    UIStageTestPopup* UiStageTestPopup() const { return uiStageTestPopup.Get(); }
    int GotoMode() const { return gotoMod; }
    void GotoMode(int mode) { gotoMod = mode; }
    int LobyGotoMode() const { return lobyGotoMode; }
    void LobyGotoMode(int mode) { lobyGotoMode = mode; }
    int GotoPlayMode() const { return gotoPlayMode; }
    void GotoPlayMode(int mode) { gotoPlayMode = mode; }

    // Layout.
    engine::Ref<UIStageMode> uiStageMode;
    engine::Ref<UIStageGroupPopup> uiStageGroupPopup;
    engine::Ref<UIInventoryPopup> uiInventoryPopup;
    engine::Ref<UIStageTestPopup> uiStageTestPopup;
    std::vector<engine::Ref<engine::GameObject>> modeTypeSelected;
    engine::Ref<engine::GameObject> baseRoomUnlock;
    engine::Ref<engine::GameObject> removeAds;
    engine::Ref<engine::GameObject> btn_Setting;
    engine::Ref<engine::GameObject> btn_TestMode;

private:
    void BindButtons();
    // The settings popup's button shows once a settings popup is registered.
    void ShowSettingButton();
    bool InventoryOpen() const;

    int gotoMod = 0;
    int lobyGotoMode = 0;
    int gotoPlayMode = 0;
};
