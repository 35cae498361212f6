#pragma once
// The UI root: the three full screens (lobby, play, base room) and the shop
// popup, the gold counter, the stage-loading cover, the error and ads-test
// popups, the pools of HP bars and flying coins other parts borrow, and the
// debug buttons. Exactly one full screen is up at a time: the screens are
// registered by name with the screen manager of the layout, which switches
// them at the end of the frame that asks (UIScreenManager).
//
// The lobby, base-room and shop screens are optional layout references:
// when the layout has none, the operations that show or hide them skip them
// (the screen manager logs a switch to a screen it does not know).

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "actors/HpBar.h"
#include "data/table/GameEnums.h"
#include "game/singleton/SceneSingleton.h"
#include "platform/assets/Prefab.h"
#include "platform/scene/Field.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "presentation/LocalizeUITextHost.h"
#include "presentation/PresentationEnums.h"
#include "stage/StageScreens.h"
#include "ui/ErrorType.h"
#include "ui/Item_Hp.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine
class Item_Drop;
class UIAdsTestPopup;
class UIErrorPopup;
class UILobby;
class UIPlay;
class UIScreen;
class UIScreenManager;
class UITextManager;

// It serves the stage world's requests of the screens, lends the actors
// their HP bars and shows the stage's texts, as the services it provides
// while it lives.
class UIManager : public SceneSingleton<UIManager>,
                  public StageScreens,
                  public HpBarHost,
                  public LocalizeUITextHost {
public:
    static constexpr int DROP_POOL_SIZE = 25;
    static constexpr int HP_POOL_SIZE = 5;
    // Seconds a debug stage step waits before it asks the stage manager.
    static constexpr float DEBUG_STAGE_DELAY = 0.5f;
    // Title taps that turn debug mode on.
    static constexpr int DEBUG_CLICK_COUNT = 7;

    // Start-up: fills the coin pool, hides the screens, shows the loading cover.
    void Init() override;
    void OnDestroy() override;
    // Start-up: fills the HP bar pool and writes the counters, then `action`.
    void Load(std::function<void()> action) override;
    // The end of start-up for a returning player: the lobby.
    void LoadUI() override;
    void SetLobby();
    void SetPlay() override;
    void SetBaseRoom();
    // The lobby alone, shown or hidden.
    void SetLobby(bool enable);
    void ShowGold(bool enable) override;
    // Shows the shop's products on the lobby.
    void SetInAppProduct() override;
    // The play screen's rating prompt over a clear; false when the layout has none.
    bool ShowRatePopup() override;

    // The play screen's parts the stage world drives.
    void OnPlayExit() override;
    void RefreshStageNo() override;
    void SetDrawJoystick(bool enable) override;
    void SetMissileCount(int count) override;
    void ShowButtonSkipStage(bool show) override;
    void StageResult(bool clear, int rating) override;
    void OffGameResult() override;

    // A coin from `p1` through `p2` to the gold counter (gold) or the origin
    // (anything else); world points unless `isUI`. `index` staggers a burst.
    void DropItem(ItemType itemType, glm::vec3 p1, glm::vec3 p2, int addGold, int index, bool isUI);
    void ReturnDropItem(Item_Drop* item);
    // The bar following `target` (one per target), showing `ratio`.
    Item_Hp* ShowHP(engine::GameObject* target, float ratio) override;
    void ReturnHP(int instanceID, HpBar* item) override;
    // The canvas rectangles of the HUD's shown widgets and the gold counter:
    // what an HP bar must keep clear of.
    std::vector<engine::UiRect> HudCovers() const;

    void SetErrorPopup(ErrorType errorType);
    // The inventory badges follow the saved new-item marks.
    void CheckInventoryNoti();
    // Speech texts over the stage, placed by the play screen.
    void SetLocalizeUITextOn(LocalizeUITextType textType, engine::GameObject& parent,
                             const std::string& keyword, glm::vec3 pos) override;
    void SetLocalizeUITextOff(engine::GameObject& parent) override;

    // Debug buttons.
    void DebugPrevStage_OnClick();
    void DebugNextStage_OnClick();
    void UIOnOff();
    void ShowMediationDebugger_OnClick();
    void ShowOrvaneDebugger_OnClick();
    void AdsOnOff_OnClick();
    void TestModeOnOff_OnClick();
    void ResetData_OnClick();
    // Debug mode is on exactly when the settings title was tapped 7 times.
    void SetDebug();
    void SetDebugBtns();

    bool IsUIOn() const { return isUIOn; }
    bool IsAdsOn() const { return isAdsOn; }
    bool IsTestModeOn() const { return isTestModeOn; }
    bool IsClickDebugStage() const { return isClickDebubStage; }
    engine::Canvas* Canvas() const { return m_uiCanvas.Get(); }
    ::UITextManager* GetUITextManager() const { return uiTextManager.Get(); }
    UIPlay* UiPlay() const { return m_uiPlay.Get(); }
    engine::GameObject* UiLobby() const { return m_uiLobby.Get(); }
    // The lobby screen of the layout, or none.
    UILobby* Lobby() const;
    engine::GameObject* UiBaseRoom() const { return m_uiBaseRoom.Get(); }
    engine::GameObject* UiShopPopup() const { return m_uiShopPopup.Get(); }
    engine::GameObject* UiSettingPopup() const { return m_uiSettingPopup.Get(); }
    engine::GameObject* StageLoading() const override { return m_stageLoading.Get(); }
    UIScreenManager* Screens() const { return m_screens.Get(); }
    engine::GameObject* Gold() const { return m_gold.Get(); }
    UIErrorPopup* ErrorPopup() const { return m_uiErrorPopup.Get(); }
    UIAdsTestPopup* AdsTestPopup() const { return m_uiAdsTestPopup.Get(); }
    // Pool sizes: free coins, free bars, bars in use.
    int FreeDropCount() const { return static_cast<int>(m_dropItemList.size()); }
    int FreeHpCount() const { return static_cast<int>(m_hpList.size()); }
    int ShownHpCount() const { return static_cast<int>(m_showHpDictionary.size()); }

    // Layout.
    engine::Ref<engine::Canvas> m_uiCanvas;
    engine::Ref<engine::Canvas> m_uiCanvasAds;
    engine::Ref<engine::GameObject> m_itemTransform;
    // The HP bars' container, first on the canvas: every screen, the HUD
    // and the results draw over the bars.
    engine::Ref<engine::GameObject> m_hpTransform;
    engine::Asset<engine::PrefabAsset> m_hpItem;
    engine::Ref<engine::GameObject> m_trGold;
    engine::Asset<engine::PrefabAsset> m_dropItem;
    engine::Ref<UIPlay> m_uiPlay;
    engine::Ref<engine::GameObject> m_uiLobby;
    engine::Ref<engine::GameObject> m_uiBaseRoom;
    engine::Ref<engine::GameObject> m_uiShopPopup;
    engine::Ref<engine::GameObject> m_uiSettingPopup;
    engine::Ref<engine::GameObject> m_gold;
    engine::Ref<engine::GameObject> m_stageLoading;
    engine::Ref<UIErrorPopup> m_uiErrorPopup;
    engine::Ref<UIAdsTestPopup> m_uiAdsTestPopup;
    engine::Ref<::UITextManager> uiTextManager;
    engine::Ref<engine::GameObject> m_getChNoti;
    engine::Ref<engine::GameObject> m_getHammerNoti;
    std::vector<engine::Ref<engine::GameObject>> m_debugBtns;
    engine::Ref<engine::Text> text_AdsOnOff;
    engine::Ref<engine::Text> text_TestModeOnOff;
    engine::Ref<UIScreenManager> m_screens;

private:
    enum class StageStep { Prev, Next };

    void CreateDropItem();
    void CreateHP();
    // A pool's template and the container its items live under.
    struct PoolSource {
        const engine::Asset<engine::PrefabAsset>& prefab;
        const engine::Ref<engine::GameObject>& container;
    };
    PoolSource DropSource() const { return {m_dropItem, m_itemTransform}; }
    PoolSource HpSource() const { return {m_hpItem, m_hpTransform}; }
    // Spawns `count` items of `source` into `pool`; logs once when the
    // layout lacks the template or the container.
    template <class Item>
    void FillPool(const PoolSource& source, int count, std::vector<engine::Ref<Item>>& pool);
    // Spawns one more item, hidden, into `pool`.
    template <class Item>
    void CreateItem(const PoolSource& source, std::vector<engine::Ref<Item>>& pool);
    // The first free item of `pool`, spawning one when none is free.
    template <class Item>
    Item* TakeFree(const PoolSource& source, std::vector<engine::Ref<Item>>& pool);
    // A copy of the template under its container; none, logged, when it fails.
    engine::GameObject* SpawnItem(const PoolSource& source);
    void BindButtons();
    void DebugStage(StageStep step);
    engine::Routine DebugStageRoutine(StageStep step);
    static void Show(const engine::Ref<engine::GameObject>& panel, bool show);
    // The layout's screens, hidden until switched to.
    void RegisterScreens();
    void RegisterScreen(const char* name, UIScreen* screen);
    // The full screen `name` at the end of the frame.
    void SwitchTo(const char* name);
    // The popup the command line asked for (--open), over the lobby.
    engine::Routine OpenOverLobby(std::string name);

    std::vector<engine::Ref<Item_Hp>> m_hpList;
    std::map<int, engine::Ref<Item_Hp>> m_showHpDictionary;
    std::vector<engine::Ref<Item_Drop>> m_dropItemList;
    // Where the play screen's stick lived while the UI is switched off.
    engine::Ref<engine::GameObject> m_joystickParent;
    bool isUIOn = true;
    bool isAdsOn = false;
    bool isTestModeOn = false;
    bool isClickDebubStage = false;
    bool m_initialized = false;
};
