/*
 * Runs the root of the game's UI: it registers screens by name, switches between lobby, play and
 * base room, and forwards stage events to the play screen. Init publishes the manager as three
 * services, fills the pool of drops and registers the screens. Load fills the pool of HP bars, and
 * LoadUI takes the loading cover away and switches to the lobby. Drops and bars leave their pools
 * through TakeFree and come back through ReturnDropItem and ReturnHP. The debug buttons follow
 * GameManager's debug mode, and their toggles keep their state here.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <utility>

#include "data/user/UserDataManager.h"
#include "game/LaunchOptions.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "services/AdsManager.h"
#include "stage/GameManager.h"
#include "stage/Joystick.h"
#include "stage/StageManager.h"
#include "ui/Item_Drop.h"
#include "ui/Item_Hp.h"
#include "ui/UIAdsTestPopup.h"
#include "ui/UIErrorPopup.h"
#include "ui/UILobby.h"
#include "ui/UIPlay.h"
#include "ui/UITextManager.h"
#include "ui/play/UIResultClear.h"
#include "ui/play/UIResultFail.h"
#include "ui/screens/ScreenNames.h"
#include "ui/screens/UIPopup.h"
#include "ui/screens/UIScreen.h"
#include "ui/screens/UIScreenManager.h"

namespace {
const engine::TypeRegistration<UIManager> uiManagerRegistration("UIManager", [](auto& t) {
    t.Field("m_uiCanvas", &UIManager::m_uiCanvas);
    t.Field("m_uiCanvasAds", &UIManager::m_uiCanvasAds);
    t.Field("m_itemTransform", &UIManager::m_itemTransform);
    t.Field("m_hpTransform", &UIManager::m_hpTransform);
    t.Field("m_hpItem", &UIManager::m_hpItem);
    t.Field("m_trGold", &UIManager::m_trGold);
    t.Field("m_dropItem", &UIManager::m_dropItem);
    t.Field("m_uiPlay", &UIManager::m_uiPlay);
    t.Field("m_uiLobby", &UIManager::m_uiLobby);
    t.Field("m_uiBaseRoom", &UIManager::m_uiBaseRoom);
    t.Field("m_uiShopPopup", &UIManager::m_uiShopPopup);
    t.Field("m_uiSettingPopup", &UIManager::m_uiSettingPopup);
    t.Field("m_gold", &UIManager::m_gold);
    t.Field("m_stageLoading", &UIManager::m_stageLoading);
    t.Field("m_uiErrorPopup", &UIManager::m_uiErrorPopup);
    t.Field("m_uiAdsTestPopup", &UIManager::m_uiAdsTestPopup);
    t.Field("uiTextManager", &UIManager::uiTextManager);
    t.Field("m_getChNoti", &UIManager::m_getChNoti);
    t.Field("m_getHammerNoti", &UIManager::m_getHammerNoti);
    t.Field("m_debugBtns", &UIManager::m_debugBtns);
    t.Field("text_AdsOnOff", &UIManager::text_AdsOnOff);
    t.Field("text_TestModeOnOff", &UIManager::text_TestModeOnOff);
    t.Field("m_screens", &UIManager::m_screens);
});

void SetLabel(const engine::Ref<engine::Text>& label, const char* text) {
    if (label) label->text = text;
}

const char* AdsLabel(bool on) {
    return on ? "Ads On" : "Ads Off";
}
const char* TestModeLabel(bool on) {
    return on ? "Test Mode On" : "Test Mode Off";
}
}  // namespace

// Accepts an empty reference, so callers can pass optional layout parts without testing them.
void UIManager::Show(const engine::Ref<engine::GameObject>& panel, bool show) {
    if (panel) panel->SetActive(show);
}

void UIManager::Init() {
    SceneSingleton::Init();
    // Init runs again when the instance getter meets a manager not yet
    // awake; the set-up belongs to the registered instance, once.
    if (m_initialized || m_Instance.Get() != this) return;
    m_initialized = true;
    // Other code can reach the manager through these interfaces without knowing its class.
    // OnDestroy withdraws them again.
    engine::Service<StageScreens>::Provide(this);
    engine::Service<HpBarHost>::Provide(this);
    engine::Service<LocalizeUITextHost>::Provide(this);
    BindButtons();
    // Drops are pooled here, while the HP bars wait for Load.
    FillPool(DropSource(), DROP_POOL_SIZE, m_dropItemList);
    RegisterScreens();
    Show(m_uiShopPopup, false);
    Show(m_uiSettingPopup, false);
    if (m_uiPlay) m_uiPlay->Init();
    if (m_uiErrorPopup) {
        // The popup's root stays active and only its panels are switched: Init hides them, and
        // SetErropType later activates a single one.
        m_uiErrorPopup->gameObject().SetActive(true);
        m_uiErrorPopup->Init();
    }
    if (m_uiAdsTestPopup) m_uiAdsTestPopup->gameObject().SetActive(false);
    Show(m_stageLoading, true);
    SetDebugBtns();
}

void UIManager::OnDestroy() {
    // Each service is withdrawn only if it still points here, so a manager that has registered
    // itself since then keeps its place.
    if (engine::Service<StageScreens>::Get() == this)
        engine::Service<StageScreens>::Provide(nullptr);
    if (engine::Service<HpBarHost>::Get() == this) engine::Service<HpBarHost>::Provide(nullptr);
    if (engine::Service<LocalizeUITextHost>::Get() == this)
        engine::Service<LocalizeUITextHost>::Provide(nullptr);
    SceneSingleton::OnDestroy();
}

// Runs `action` before returning, once the pool and the texts are ready. It must hold a function,
// since calling an empty std::function throws.
void UIManager::Load(std::function<void()> action) {
    FillPool(HpSource(), HP_POOL_SIZE, m_hpList);
    if (uiTextManager) {
        uiTextManager->RefreshGold();
        uiTextManager->RefreshBaseRoomUnlock();
    }
    action();
}

void UIManager::RegisterScreens() {
    if (!m_screens) {
        engine::log::Error("UIManager: the layout has no screen manager; no screen will switch");
        return;
    }
    // Gives null for an empty reference as well as for an object without a UIScreen;
    // RegisterScreen then skips it.
    const auto screenOf = [](const engine::Ref<engine::GameObject>& object) {
        return object ? object->GetComponent<UIScreen>() : nullptr;
    };
    RegisterScreen(screen::LOBBY, screenOf(m_uiLobby));
    RegisterScreen(screen::BASE_ROOM, screenOf(m_uiBaseRoom));
    RegisterScreen(screen::SHOP_POPUP, screenOf(m_uiShopPopup));
    RegisterScreen(screen::SETTING_POPUP, screenOf(m_uiSettingPopup));
    // The two result screens belong to the play screen, so they can be registered only when the
    // layout has one.
    if (UIPlay* play = m_uiPlay.Get()) {
        RegisterScreen(screen::PLAY, play);
        RegisterScreen(screen::RESULT_CLEAR, &play->ResultClear());
        RegisterScreen(screen::RESULT_FAIL, &play->ResultFail());
    }
    // Further popups register themselves by the name set in their layout. Inactive ones are
    // searched too, since a popup is normally hidden at this point, and one with an empty name is
    // left out.
    if (m_uiCanvas) {
        for (UIPopup* popup : m_uiCanvas->gameObject().GetComponentsInChildren<UIPopup>(
                 engine::GameObject::Inactive::Include)) {
            if (!popup->screenName.empty()) RegisterScreen(popup->screenName.c_str(), popup);
        }
    }
}

void UIManager::RegisterScreen(const char* name, UIScreen* screen) {
    // A screen that is not registered cannot be found by name, which is how the lobby knows to
    // hide its settings and shop buttons. m_screens is used unchecked here, so RegisterScreens
    // tests it first.
    if (screen) m_screens->Register(name, *screen);
}

void UIManager::SwitchTo(const char* name) {
    if (m_screens) m_screens->Switch(name);
}

void UIManager::LoadUI() {
    engine::log::Info("UIManager: LoadUI (lobby)");
    SetDebugBtns();
    Show(m_stageLoading, false);
    SwitchTo(screen::LOBBY);
    const auto* options = engine::Service<const app::LaunchOptions>::Get();
    // The launch options may name a screen to open on top of the lobby. That has to wait a frame,
    // so it runs as a routine.
    if (options && !options->open.empty()) (void)StartRoutine(OpenOverLobby(options->open));
}

// The name is taken by value so that the coroutine owns its copy across the wait.
engine::Routine UIManager::OpenOverLobby(std::string name) {
    // Once the switch to the lobby, which takes every other screen down, is made.
    co_await engine::NextFrame();
    if (m_screens) m_screens->Open(name);
}

void UIManager::SetLobby() {
    // Also refreshes the lobby's shop and test-stage buttons, so they match the current state when
    // the lobby appears.
    SetDebugBtns();
    SwitchTo(screen::LOBBY);
    Show(m_gold, true);
}

void UIManager::SetPlay() {
    engine::log::Info("UIManager: SetPlay (play screen)");
    SwitchTo(screen::PLAY);
    Show(m_gold, false);
}

void UIManager::SetBaseRoom() {
    SwitchTo(screen::BASE_ROOM);
    Show(m_gold, true);
}

// Opens or closes the lobby alone, without switching screens and without touching the gold
// display, unlike the overload with no argument.
void UIManager::SetLobby(bool enable) {
    if (!m_screens) return;
    if (enable) {
        m_screens->Open(screen::LOBBY);
    } else {
        m_screens->Close(screen::LOBBY);
    }
}

void UIManager::ShowGold(bool enable) {
    Show(m_gold, enable);
}

void UIManager::SetInAppProduct() {
    engine::log::Info("UIManager: SetInAppProduct");
    if (UILobby* lobby = Lobby()) lobby->SetInAppProduct();
}

UILobby* UIManager::Lobby() const {
    return m_uiLobby ? m_uiLobby->GetComponent<UILobby>() : nullptr;
}

// Returns false when the layout has no such popup, so the caller can tell that nothing was shown.
bool UIManager::ShowRatePopup() {
    engine::GameObject* popup = m_uiPlay ? m_uiPlay->UiRatePopup() : nullptr;
    if (popup) popup->SetActive(true);
    return popup != nullptr;
}

void UIManager::OnPlayExit() {
    if (m_uiPlay) m_uiPlay->OnPlayExit();
}

void UIManager::RefreshStageNo() {
    if (uiTextManager) uiTextManager->StageNo();
}

void UIManager::SetDrawJoystick(bool enable) {
    if (m_uiPlay) m_uiPlay->SetDrawJoystick(enable);
}

void UIManager::SetMissileCount(int count) {
    if (m_uiPlay) m_uiPlay->SetMissileCount(count);
}

void UIManager::ShowButtonSkipStage(bool show) {
    if (m_uiPlay) m_uiPlay->ShowButtonSkipStage(show);
}

void UIManager::StageResult(bool clear, int rating) {
    if (m_uiPlay) m_uiPlay->StageResult(clear, rating);
}

void UIManager::OffGameResult() {
    if (m_uiPlay) m_uiPlay->OffGameResult();
}

engine::GameObject* UIManager::SpawnItem(const PoolSource& source) {
    // A layout without the template or the container was reported once
    // when its pool was filled.
    if (!source.prefab || !source.container) return nullptr;
    auto spawned = engine::Instantiate(scene(), *source.prefab.asset, source.container.Get());
    if (!spawned) {
        engine::log::Error("UIManager: cannot spawn {}: {}", source.prefab.path,
                           spawned.error().message);
        return nullptr;
    }
    return *spawned;
}

// Tries `count` times to add an item; a failed spawn just leaves the pool smaller. A missing
// template or container is logged here once instead of at each spawn.
template <class Item>
void UIManager::FillPool(const PoolSource& source, int count,
                         std::vector<engine::Ref<Item>>& pool) {
    if (!source.prefab || !source.container) {
        engine::log::Error("UIManager: no item container or no template {}",
                           source.prefab.path.empty() ? "(none)" : source.prefab.path);
        return;
    }
    for (int i = 0; i < count; ++i) CreateItem(source, pool);
}

template <class Item>
void UIManager::CreateItem(const PoolSource& source, std::vector<engine::Ref<Item>>& pool) {
    engine::GameObject* object = SpawnItem(source);
    auto* item = object ? object->GetComponent<Item>() : nullptr;
    if (!item) return;
    // The item is initialised while its object is still active, then hidden, so whatever sits in
    // the pool is ready to show.
    item->Initialize(m_uiCanvas.Get());
    object->SetActive(false);
    pool.emplace_back(item);
}

// Hands out the item at the front and removes it from the pool, so the receiver's item must come
// back through a Return call to be used again. Returned items join the back: taking A from [A, B]
// leaves [B], and returning it gives [B, A].
template <class Item>
Item* UIManager::TakeFree(const PoolSource& source, std::vector<engine::Ref<Item>>& pool) {
    // Items destroyed while pooled leave empty references, which are dropped first so that the
    // front one is usable. An empty pool then grows by one item, and null comes back only if that
    // spawn fails too.
    std::erase_if(pool, [](const engine::Ref<Item>& item) { return !item; });
    if (pool.empty()) CreateItem(source, pool);
    if (pool.empty()) return nullptr;
    Item* item = pool.front().Get();
    pool.erase(pool.begin());
    return item;
}

void UIManager::CreateDropItem() {
    CreateItem(DropSource(), m_dropItemList);
}

void UIManager::DropItem(ItemType itemType, glm::vec3 p1, glm::vec3 p2, int addGold, int index,
                         bool isUI) {
    Item_Drop* item = TakeFree(DropSource(), m_dropItemList);
    if (!item) return;
    // Only gold has a place on the canvas to fly to, the position of m_trGold. Other items, or a
    // layout without that object, pass (0, 0).
    glm::vec2 end(0.0f);
    if (itemType == ItemType::Gold && m_trGold) {
        if (auto* rect = m_trGold->GetComponent<engine::RectTransform>())
            end = rect->canvasPosition();
    }
    item->Show(itemType, p1, p2, end, addGold, index, isUI);
}

void UIManager::ReturnDropItem(Item_Drop* item) {
    if (!item) return;
    item->gameObject().SetActive(false);
    m_dropItemList.emplace_back(item);
}

void UIManager::CreateHP() {
    CreateItem(HpSource(), m_hpList);
}

Item_Hp* UIManager::ShowHP(engine::GameObject* target, float ratio) {
    if (!target) return nullptr;
    const int key = target->GetInstanceID();
    // A target has one bar, keyed by its instance ID, so a repeated call updates the bar already
    // shown. If that bar has been destroyed, the reference is empty and the code below replaces
    // the entry with a new one.
    if (auto shown = m_showHpDictionary.find(key);
        shown != m_showHpDictionary.end() && shown->second) {
        shown->second->Show(target, ratio);
        return shown->second.Get();
    }
    Item_Hp* item = TakeFree(HpSource(), m_hpList);
    if (!item) return nullptr;
    item->Show(target, ratio);
    m_showHpDictionary[key] = item;
    return item;
}

// Collects the canvas rectangles the HUD takes up at this moment: the direct children of "Hud" and
// the gold display. Widgets hidden by themselves or by a parent are left out, so the result holds
// only for the current state.
std::vector<engine::UiRect> UIManager::HudCovers() const {
    std::vector<engine::UiRect> covers;
    const auto cover = [&covers](const engine::GameObject& widget) {
        if (widget.activeInHierarchy() && widget.GetComponent<engine::RectTransform>())
            covers.push_back(engine::SpaceOf(widget).CanvasBounds());
    };
    if (const UIPlay* play = m_uiPlay.Get()) {
        if (const engine::GameObject* hud = play->gameObject().Find("Hud")) {
            for (const auto& widget : hud->children()) cover(*widget);
        }
    }
    if (const engine::GameObject* gold = m_gold.Get()) cover(*gold);
    return covers;
}

void UIManager::ReturnHP(int instanceID, HpBar* bar) {
    // A null bar or another kind of HpBar fails the cast and is not pooled. The entry is erased
    // either way, so the next ShowHP for this ID takes a bar from the pool.
    if (auto* item = dynamic_cast<Item_Hp*>(bar)) {
        item->gameObject().SetActive(false);
        m_hpList.emplace_back(item);
    }
    m_showHpDictionary.erase(instanceID);
}

void UIManager::SetErrorPopup(ErrorType errorType) {
    if (m_uiErrorPopup) m_uiErrorPopup->SetErropType(errorType);
}

void UIManager::CheckInventoryNoti() {
    const UserDataManager* user = UserDataManager::instance();
    if (!user) return;
    // Each badge is up exactly while its list of new items has entries, so calling this again
    // after the lists change is enough to update both.
    Show(m_getChNoti, !user->ChNotiList().empty());
    Show(m_getHammerNoti, !user->PunchNotiList().empty());
}

void UIManager::SetLocalizeUITextOn(LocalizeUITextType textType, engine::GameObject& parent,
                                    const std::string& keyword, glm::vec3 pos) {
    if (m_uiPlay) m_uiPlay->SetLocalizeInGameText(textType, &parent, keyword, pos);
}

void UIManager::SetLocalizeUITextOff(engine::GameObject& parent) {
    if (m_uiPlay) m_uiPlay->SetLocalizeInGameTextOff(&parent);
}

void UIManager::BindButtons() {
    // The debug handlers live on the debug buttons alone; a root without
    // them (a bare manager) binds nothing.
    const std::pair<const char*, void (UIManager::*)()> handlers[] = {
        {"DebugPrevStage_OnClick", &UIManager::DebugPrevStage_OnClick},
        {"DebugNextStage_OnClick", &UIManager::DebugNextStage_OnClick},
        {"UIOnOff", &UIManager::UIOnOff},
        {"ShowMediationDebugger_OnClick", &UIManager::ShowMediationDebugger_OnClick},
        {"ShowOrvaneDebugger_OnClick", &UIManager::ShowOrvaneDebugger_OnClick},
        {"AdsOnOff_OnClick", &UIManager::AdsOnOff_OnClick},
        {"TestModeOnOff_OnClick", &UIManager::TestModeOnOff_OnClick},
        {"ResetData_OnClick", &UIManager::ResetData_OnClick},
    };
    // Each debug object gets the whole table, so a button may sit under any of them.
    for (const auto& buttons : m_debugBtns) {
        if (!buttons) continue;
        for (const auto& [name, handler] : handlers) {
            engine::BindHandler(*buttons, name, [this, handler = handler] { (this->*handler)(); });
        }
    }
}

void UIManager::DebugPrevStage_OnClick() {
    DebugStage(StageStep::Prev);
}
void UIManager::DebugNextStage_OnClick() {
    DebugStage(StageStep::Next);
}

void UIManager::DebugStage(StageStep step) {
    // A step is refused while the lobby is up or an earlier step is still pending, so quick clicks
    // during the delay count as one.
    if ((m_uiLobby && m_uiLobby->activeInHierarchy()) || isClickDebubStage) return;
    isClickDebubStage = true;
    (void)StartRoutine(DebugStageRoutine(step));
}

engine::Routine UIManager::DebugStageRoutine(StageStep step) {
    co_await engine::WaitSeconds(DEBUG_STAGE_DELAY);
    if (StageManager* stages = StageManager::instance()) {
        if (step == StageStep::Prev) {
            stages->DebugPrevStage();
        } else {
            stages->DebugNextStage();
        }
    }
    // Cleared even when there is no StageManager; otherwise DebugStage would refuse every later
    // click.
    isClickDebubStage = false;
}

void UIManager::UIOnOff() {
    isUIOn = !isUIOn;
    // The canvases are drawn over the world by the UI overlay; switching the
    // main canvas off hides it while its screens keep running.
    if (m_uiCanvas) m_uiCanvas->SetEnabled(isUIOn);
    Joystick* stick = m_uiPlay ? m_uiPlay->GetJoystick() : nullptr;
    if (!stick) return;
    engine::GameObject& stickObject = stick->gameObject();
    if (!isUIOn) {
        // The joystick would vanish with the main canvas, so it moves to the adverts' canvas and
        // its old parent is remembered for the way back. Keeping the local transform leaves its
        // offsets unchanged in both moves.
        m_joystickParent = stickObject.parent();
        if (m_uiCanvasAds)
            stickObject.SetParent(&m_uiCanvasAds->gameObject(), engine::GameObject::Keep::Local);
    } else if (m_joystickParent) {
        stickObject.SetParent(m_joystickParent.Get(), engine::GameObject::Keep::Local);
    }
}

void UIManager::ShowMediationDebugger_OnClick() {
    // The local ads stand-in has no debugger screen of its own.
    engine::log::Info("AdsSdk: ShowMediationDebugger");
}

void UIManager::ShowOrvaneDebugger_OnClick() {}

void UIManager::AdsOnOff_OnClick() {
    // The flag and label change even without an adverts service; only the banner calls depend on
    // it.
    isAdsOn = !isAdsOn;
    SetLabel(text_AdsOnOff, AdsLabel(isAdsOn));
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    if (isAdsOn) {
        ads->ShowBannerAd();
    } else {
        ads->HIdeBannerAd();
    }
}

void UIManager::TestModeOnOff_OnClick() {
    isTestModeOn = !isTestModeOn;
    SetLabel(text_TestModeOnOff, TestModeLabel(isTestModeOn));
    // The lobby's test-stage button depends on this flag, so it is refreshed at once.
    if (UILobby* lobby = Lobby()) lobby->SetDebugMode();
}

void UIManager::ResetData_OnClick() {
    if (UserDataManager* user = UserDataManager::instance()) user->ResetItemData();
}

void UIManager::SetDebug() {
    GameManager* game = GameManager::instance();
    if (!game) return;
    // Needs the exact count: one click more or fewer switches debug mode off. The counter then
    // returns to zero, so the next attempt starts afresh.
    game->IsDebugMode(game->DebugClickCount() == DEBUG_CLICK_COUNT);
    game->DebugClickCount(0);
    SetDebugBtns();
}

// Brings all that depends on debug mode into line with it, and can be called at any time. The
// labels are written only while the buttons are visible, and the lobby's two buttons are refreshed
// in both cases because they also have to disappear when debug mode ends.
void UIManager::SetDebugBtns() {
    const GameManager* game = GameManager::instance();
    const bool debug = game && game->IsDebugMode();
    for (const auto& button : m_debugBtns) Show(button, debug);
    if (debug) {
        SetLabel(text_AdsOnOff, AdsLabel(isAdsOn));
        SetLabel(text_TestModeOnOff, TestModeLabel(isTestModeOn));
    }
    if (UILobby* lobby = Lobby()) {
        lobby->InAppOnOff();
        lobby->SetDebugMode();
    }
}
