#include "ui/UIPlay.h"

#include <algorithm>
#include <functional>
#include <type_traits>

#include "game/GameMode.h"
#include "baseroom/BaseRoomManager.h"
#include "stage/GameManager.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "platform/animation/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "presentation/Localization.h"
#include "presentation/SoundManager.h"
#include "presentation/VantoroLocalizeText.h"
#include "services/AdsManager.h"
#include "game/CommonFunc.h"
#include "stage/Joystick.h"
#include "stage/Player.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UITextManager.h"

namespace {
const engine::TypeRegistration<UIPlay> registration("UIPlay", [](auto& t) {
    t.Field("m_gameResultClear", &UIPlay::m_gameResultClear);
    t.Field("m_gameResultFail", &UIPlay::m_gameResultFail);
    t.Field("m_gameResultStar", &UIPlay::m_gameResultStar);
    t.Field("image_MissileBg", &UIPlay::image_MissileBg);
    t.Field("m_missiles", &UIPlay::m_missiles);
    t.Field("m_imgMissiles", &UIPlay::m_imgMissiles);
    t.Field("m_joystick", &UIPlay::m_joystick);
    t.Field("m_fingerTutorial", &UIPlay::m_fingerTutorial);
    t.Field("m_joystickText", &UIPlay::m_joystickText);
    t.Field("m_Item", &UIPlay::m_Item);
    t.Field("trInGameText", &UIPlay::trInGameText);
    t.Field("item_InGameText", &UIPlay::item_InGameText);
    t.Field("item_InGameTextBubble", &UIPlay::item_InGameTextBubble);
    t.Field("uiButtonSkipStage", &UIPlay::uiButtonSkipStage);
    t.Field("uiButtonSkipStageResult", &UIPlay::uiButtonSkipStageResult);
    t.Field("uiButtonClearAddGold", &UIPlay::uiButtonClearAddGold);
    t.Field("uiButtonRePlayStage", &UIPlay::uiButtonRePlayStage);
    t.Field("uiButtonClearAddGold_Old", &UIPlay::uiButtonClearAddGold_Old);
    t.Field("uiClearAddGoldType_New", &UIPlay::uiClearAddGoldType_New);
    t.Field("uiClearRetryType_New", &UIPlay::uiClearRetryType_New);
    t.Field("uiClearRetryType_Old", &UIPlay::uiClearRetryType_Old);
    t.Field("uiClearNextType_Old", &UIPlay::uiClearNextType_Old);
    t.Field("uiButtonNext", &UIPlay::uiButtonNext);
    t.Field("uiButtonContinue", &UIPlay::uiButtonContinue);
    t.Field("uiRatePopup", &UIPlay::uiRatePopup);
    t.Field("m_uiClearRewardInfo", &UIPlay::m_uiClearRewardInfo);
    t.Field("uiGroupClearPopup", &UIPlay::uiGroupClearPopup);
    t.Field("uiModeUnLockPopup", &UIPlay::uiModeUnLockPopup);
    t.Field("uiModeFreeUnLockPopup", &UIPlay::uiModeFreeUnLockPopup);
    t.Field("uiModePrincessUnLockPopup", &UIPlay::uiModePrincessUnLockPopup);
    t.Field("uiModeFreePrincessUnLockPopup", &UIPlay::uiModeFreePrincessUnLockPopup);
    t.Field("uiChallengeModeFreeUnLockPopup", &UIPlay::uiChallengeModeFreeUnLockPopup);
    t.Field("uiBaseUnlockPopup", &UIPlay::uiBaseUnlockPopup);
    t.Field("uiItem", &UIPlay::uiItem);
    t.Field("uiItemPopup", &UIPlay::uiItemPopup);
    t.Field("aniGauge", &UIPlay::aniGauge);
    t.Field("labels", &UIPlay::labels);
});

constexpr const char* UNLOCK_FEATURE = "Levels";

template <class T>
void Show(const engine::Ref<T>& target, bool show) {
    if (!target) return;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        target->SetActive(show);
    } else {
        target->gameObject().SetActive(show);
    }
}
template <class T>
void ShowFirst(const std::vector<engine::Ref<T>>& list, int count) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) Show(list[i], i < count);
}
template <class T>
bool IsShown(const engine::Ref<T>& target) {
    return target && target->activeSelf();
}

StageManager& Stages() {
    return *StageManager::instance();
}
UserDataManager& Progress() {
    return *UserDataManager::instance();
}
UITextManager* Texts() {
    return UIManager::IsInstance() ? UIManager::instance()->GetUITextManager() : nullptr;
}
void IgnoreResult(int /*result*/) {}

// The mode whose unlock follows a clear of `mode`: rescue leads to princess.
int NextMode(int mode) {
    return mode == ModeNo(GameMode::Rescue) ? ModeNo(GameMode::Princess) : mode + 1;
}
}  // namespace

void UIPlay::Awake() {
    BindButtons();
}

void UIPlay::BindButtons() {
    if (m_buttonsBound) return;
    m_buttonsBound = true;
    const engine::GameObject& root = gameObject();
    const std::pair<const char*, void (UIPlay::*)()> handlers[] = {
        {"PlayExit_OnClick", &UIPlay::PlayExit_OnClick},
        {"NextStage_OnClick", &UIPlay::NextStage_OnClick},
        {"RetryStage_OnClick", &UIPlay::RetryStage_OnClick},
        {"RePlayStage_OnClick", &UIPlay::RePlayStage_OnClick},
        {"SkipStage_OnClick", &UIPlay::SkipStage_OnClick},
        {"ClearAddGoldReward_OnClick", &UIPlay::ClearAddGoldReward_OnClick},
    };
    for (const auto& [name, handler] : handlers) {
        engine::BindHandler(root, name, [self = engine::Ref<UIPlay>(this), handler] {
            if (self) (self.Get()->*handler)();
        });
    }
    if (Joystick* joystick = m_joystick.Get()) {
        m_joystickInfo = joystick->onJoystickInfo.Connect([this](bool enable) { OnJoystickInfo(enable); });
    }
    m_missileCount = StageManager::onMissileCountChanged.Connect([this](int count) { SetMissiles(count); });
}

void UIPlay::Init() {
    BindButtons();
    // The screen of a new stage carries nothing of the last result: a
    // result sequence still waiting would open its buttons or offer here.
    StopAllRoutines();
    isClearAddGoldGet = false;
    isClearGetGold = false;
    HideResultScreens();
    for (const auto* button :
         {&uiButtonSkipStage, &uiButtonSkipStageResult, &uiButtonClearAddGold, &uiButtonRePlayStage,
          &uiButtonClearAddGold_Old, &uiButtonNext, &uiButtonContinue}) {
        Show(*button, false);
    }
    for (const auto* object :
         {&uiRatePopup, &m_uiClearRewardInfo, &uiGroupClearPopup, &uiModeUnLockPopup,
          &uiModeFreeUnLockPopup, &uiModePrincessUnLockPopup, &uiModeFreePrincessUnLockPopup,
          &uiChallengeModeFreeUnLockPopup, &uiBaseUnlockPopup, &uiItemPopup,
          &uiClearAddGoldType_New, &uiClearRetryType_New, &uiClearRetryType_Old,
          &uiClearNextType_Old}) {
        Show(*object, false);
    }
    Show(m_joystick, false);
    Show(uiItem, true);
    RemoveInGameTexts();
    LocalizeLabels();
}

void UIPlay::LocalizeLabels() {
    for (const PlayScreenLabel& label : labels) {
        if (label.text) label.text->text = localization::Text(label.keyword);
    }
}

void UIPlay::SetDrawJoystick(bool enable) {
    Show(m_joystick, enable);
    OnJoystickInfo(enable);
}

void UIPlay::OnJoystickInfo(bool enable) {
    Show(m_fingerTutorial, enable && Stages().CurrentStageNo() == 1);
    Show(m_joystickText, enable);
}

void UIPlay::SetMissileCount(int count) {
    ShowFirst(m_missiles, Stages().CurrentModeNo() == ModeNo(GameMode::Challenge) ? 1 : count);
    SetMissiles(count);
    if (image_MissileBg) {
        const float width = count == 5   ? MISSILE_BG_WIDTH_5
                            : count == 4 ? MISSILE_BG_WIDTH_4
                                         : MISSILE_BG_WIDTH;
        image_MissileBg->SetSize({width, image_MissileBg->rect().size.y});
    }
}

void UIPlay::SetMissiles(int count) {
    ShowFirst(m_imgMissiles, count);
}

void UIPlay::ShowButtonSkipStage(bool show) {
    Show(uiButtonSkipStage, show);
    Show(uiButtonRePlayStage, show);
}

// --- Speech texts ---

void UIPlay::SetLocalizeInGameText(LocalizeUITextType textType, engine::GameObject* parent,
                                   const std::string& keyword, glm::vec3 pos) {
    const engine::Canvas* canvas = UIManager::IsInstance() && UIManager::instance()->Canvas()
                                       ? UIManager::instance()->Canvas()
                                       : engine::CanvasOf(gameObject());
    if (!canvas || !trInGameText) {
        engine::log::Error("UIPlay: no canvas or text holder for the speech text " + keyword);
        return;
    }
    const std::optional<glm::vec2> point = CommonFunc::WorldToUIWorldSpace(*canvas, pos, 0.0f);
    if (!point) return;
    const auto& prefab =
        textType == LocalizeUITextType::Text_Bubble ? item_InGameTextBubble : item_InGameText;
    if (!prefab) {
        engine::log::Error("UIPlay: no template for the speech text " + keyword);
        return;
    }
    auto spawned = engine::Instantiate(scene(), *prefab.asset, trInGameText.Get());
    if (!spawned) {
        engine::log::Error("UIPlay: cannot spawn {}: {}", prefab.path, spawned.error().message);
        return;
    }
    engine::GameObject& text = **spawned;
    text.transform().SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = text.GetComponent<engine::RectTransform>()) rect->SetCanvasPosition(*point);
    auto* localized = text.GetComponent<VantoroLocalizeText>();
    if (!localized) {
        engine::log::Error("UIPlay: the speech text {} has no VantoroLocalizeText", prefab.path);
        return;
    }
    localized->parent = parent;
    localized->Localize(keyword);
    inGameTextList.emplace_back(localized);
}

void UIPlay::SetLocalizeInGameTextOff(engine::GameObject* parent) {
    for (const auto& text : inGameTextList) {
        if (text && text->parent.Get() == parent) text->gameObject().SetActive(false);
    }
}

void UIPlay::RemoveInGameTexts() {
    if (trInGameText) {
        for (const auto& child : trInGameText->children()) scene().Destroy(*child);
    }
    inGameTextList.clear();
}

// --- Result ---

ResultLayout UIPlay::LayoutFor(int rvTestCase, int stageNo) {
    constexpr int OLD_CASE = 1;
    constexpr int NEW_CASE = 2;
    constexpr int BY_POSITION_CASE = 3;
    if (rvTestCase == BY_POSITION_CASE) {
        rvTestCase = stageNo % NEW_LAYOUT_STEP == 0 ? NEW_CASE : OLD_CASE;
    }
    switch (rvTestCase) {
        case OLD_CASE:
            return ResultLayout::Old;
        case NEW_CASE:
            return ResultLayout::New;
        default:
            return ResultLayout::None;
    }
}

void UIPlay::SetResultLayout() {
    isClearTypeNew = true;
    switch (LayoutFor(Progress().RvTest_Case(), Stages().CurrentStageNo())) {
        case ResultLayout::Old:
            Show(uiClearRetryType_Old, true);
            Show(uiClearNextType_Old, true);
            isClearTypeNew = false;
            break;
        case ResultLayout::New:
            Show(uiClearAddGoldType_New, true);
            Show(uiClearRetryType_New, true);
            Show(uiButtonNext, true);
            break;
        case ResultLayout::None:
            break;
    }
}

void UIPlay::StageResult(bool _clear, int rating) {
    if (Stages().CurrentModeNo() == ModeNo(GameMode::Challenge) && _clear) rating = 2;
    engine::log::Info("StageResult _clear : {}, rating : {}", _clear ? "True" : "False", rating);
    RemoveInGameTexts();
    Show(m_Item, false);
    HideResultScreens();
    ShowButtonSkipStage(false);
    Show(m_uiClearRewardInfo, false);
    SetResultLayout();
    if (UIManager::IsInstance()) UIManager::instance()->ShowGold(true);
    if (_clear) {
        isClickClearUI = false;
        SoundManager::instance()->Play(SoundType::Win);
        Show(m_gameResultClear, true);
        (void)StartRoutine(RatingSequence(rating));
    } else {
        isClickClearUI = true;
        SoundManager::instance()->Play(SoundType::Fail);
        Show(m_gameResultFail, true);
        Show(uiButtonSkipStageResult, true);
    }
}

engine::Routine UIPlay::RatingSequence(int rating) {
    if (UITextManager* texts = Texts()) texts->InitClearGoldValue(0);
    ShowFirst(m_gameResultStar, 0);
    if (Progress().GetRewardIndex() == 0) Progress().ClearUnLockRewardIndex();
    co_await engine::WaitSeconds(RESULT_START_WAIT);

    // The clear gold is known before the chain starts: a chain with nothing
    // to show opens the offer at once, and the offer multiplies this gold.
    const int stars = std::clamp(rating, 0, STAR_COUNT - 1);
    const std::vector<int>& goldAmount = Stages().GetGoldAmount();
    const int gold = stars < static_cast<int>(goldAmount.size()) ? goldAmount[stars] : 0;
    clearGetGoldValue = gold;

    if (Progress().GetRewardIndex() != 0) {
        (void)StartRoutine(ClearRewardRoutine());
    } else {
        Show(m_uiClearRewardInfo, false);
        (void)StartRoutine(UnLockRoutine());
    }

    if (UITextManager* texts = Texts()) {
        texts->SetClearGoldValue(gold);
        texts->AddGold(gold);
    } else {
        Progress().AddGoldDrop(gold);
    }

    for (int i = 0; i <= stars && i < static_cast<int>(m_gameResultStar.size()); ++i) {
        Show(m_gameResultStar[i], true);
        if (stars >= 1) co_await engine::WaitSeconds(STAR_WAIT);
    }
    Stages().AnalyticLevelCompleteEvent(stars + 1, gold);

    co_await engine::WaitSeconds(CLICK_OPEN_WAIT);
    isClickClearUI = true;
}

// --- The popup chain ---

engine::Routine UIPlay::ClearRewardRoutine() {
    co_await engine::WaitSeconds(CLEAR_REWARD_WAIT);
    if (m_uiClearRewardInfo) {
        Show(m_uiClearRewardInfo, true);
        co_return;
    }
    (void)StartRoutine(UnLockRoutine());
}

void UIPlay::ShowUnLockPopup() {
    (void)StartRoutine(UnLockRoutine());
}

void UIPlay::ShowClearGroupPopup() {
    (void)StartRoutine(GroupRoutine());
}

engine::Routine UIPlay::UnLockRoutine() {
    const int mode = Stages().CurrentModeNo();
    const int next = NextMode(mode);
    int unlock = Progress().CheckNextModeUnLock(mode, Stages().modeUnLockClearStageNo,
                                                Stages().modeFreeUnLockClearStageNo);
    if (TableManager::instance()->GetModeStageCount(next) == 0) unlock = 0;
    if (mode == ModeNo(GameMode::Test) || mode == ModeNo(GameMode::Challenge)) unlock = 0;
    constexpr int UNLOCK_OFFER = 1;
    constexpr int UNLOCK_FREE = 3;
    if ((unlock == UNLOCK_OFFER || unlock == UNLOCK_FREE) && Progress().GetUnLockMode(next) == 0) {
        engine::log::Info("isNextModeLock false{}", mode);
        engine::log::Info("_isUnLockPopup true");
        co_await engine::WaitSeconds(POPUP_WAIT);
        engine::GameObject* popup = nullptr;
        if (unlock == UNLOCK_FREE) {
            Progress().SaveUnLockMode(next);
            Stages().AnalyticFeatureUnlockEvent(next, UNLOCK_FEATURE);
            popup = mode == ModeNo(GameMode::Rescue) ? uiModeFreePrincessUnLockPopup.Get()
                                        : uiModeFreeUnLockPopup.Get();
        } else {
            popup = mode == ModeNo(GameMode::Rescue) ? uiModePrincessUnLockPopup.Get() : uiModeUnLockPopup.Get();
        }
        if (popup) {
            popup->SetActive(true);
            co_return;
        }
    }
    (void)StartRoutine(GroupRoutine());
}

engine::Routine UIPlay::GroupRoutine() {
    const int mode = Stages().CurrentModeNo();
    const int group = Stages().CurrentGroupNo();
    if (mode != ModeNo(GameMode::Test) && mode != ModeNo(GameMode::Challenge) &&
        Progress().ClearCurrentGroup(mode, group, Stages().CurrentStageNo()) &&
        Progress().GetModeGroupClear(mode, group) == 0) {
        co_await engine::WaitSeconds(POPUP_WAIT);
        Progress().SaveModeGroupClear(mode, group);
        if (uiGroupClearPopup) {
            Show(uiGroupClearPopup, true);
            co_return;
        }
    }
    (void)StartRoutine(ShopRoutine());
}

engine::Routine UIPlay::ShopRoutine() {
    const int stageNo = Stages().CurrentStageNo();
    const bool shopStage =
        std::find(std::begin(SHOP_STAGES), std::end(SHOP_STAGES), stageNo) != std::end(SHOP_STAGES);
    if (Progress().BuyAllBundle() == 0 && GameManager::instance()->IsInApp() &&
        Stages().CurrentModeNo() == ModeNo(GameMode::Eliminate) && shopStage) {
        co_await engine::WaitSeconds(POPUP_WAIT);
        engine::GameObject* shop =
            UIManager::IsInstance() ? UIManager::instance()->UiShopPopup() : nullptr;
        if (shop) {
            shop->SetActive(true);
            co_return;
        }
    }
    SetClickClearUI(false, true);
}

void UIPlay::SetClickClearUI(bool isUnLodk, bool isShop) {
    if (isUnLodk) {
        (void)StartRoutine(UnLockRoutine());
    } else if (!isShop) {
        (void)StartRoutine(GroupRoutine());
    } else {
        isClickClearUI = true;
        OpenClearAddGold();
    }
}

// --- The gold-multiplying offer ---

void UIPlay::OpenClearAddGold() {
    if (isClearTypeNew) {
        if (aniGauge) aniGauge->Play(GAUGE_CLIP);
        Show(uiButtonClearAddGold, true);
    } else {
        // No gauge writes the old layout's amount: it offers the multiplier as it stands.
        if (UITextManager* texts = Texts()) {
            texts->SetClearAddGoldValue(clearGetGoldValue * Stages().GoldDoubleValue());
        }
        Show(uiButtonClearAddGold_Old, true);
    }
}

void UIPlay::AniEndEvent_Result(int value) {
    if (isClearAddGoldGet) return;
    Stages().GoldDoubleValue(value);
    if (UITextManager* texts = Texts()) texts->SetClearAddGoldValue(clearGetGoldValue * value);
}

void UIPlay::ClearAddGoldReward_OnClick() {
    if (!isClickClearUI || isClearAddGoldGet) return;
    if (isClearTypeNew && aniGauge) aniGauge->Stop();
    isClearAddGoldGet = true;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::log::Warning("UIPlay: no ads service for the gold offer");
        OnClearAddGoldReward(0);
        return;
    }
    ads->SetRVReward(AnalyticsReward::Currency("coins", "coins",
                                               clearGetGoldValue * Stages().GoldDoubleValue()));
    ads->ShowReward(AdsType::RvClearAddGold, [self = engine::Ref<UIPlay>(this)](int result) {
        if (self) self->OnClearAddGoldReward(result);
    });
}

void UIPlay::OnClearAddGoldReward(int result) {
    if (result != 1) {
        isClearAddGoldGet = false;
        if (isClearTypeNew && aniGauge) aniGauge->Play(GAUGE_CLIP);
        return;
    }
    const engine::Ref<engine::Button>& button =
        isClearTypeNew ? uiButtonClearAddGold : uiButtonClearAddGold_Old;
    const auto* rect =
        button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const glm::vec2 from = rect ? rect->canvasPosition() : glm::vec2(0.0f);
    PayClearAddGold({from, 0.0f});
    if (isClearTypeNew) {
        Show(uiButtonClearAddGold, false);
        Show(uiButtonNext, false);
        Show(uiButtonContinue, true);
    } else {
        Show(uiButtonClearAddGold_Old, false);
    }
}

std::vector<int> UIPlay::CoinAmounts(int total, int coins) {
    if (coins <= 0) return {};
    std::vector<int> amounts(static_cast<size_t>(coins), total / coins);
    amounts.front() += total % coins;
    return amounts;
}

void UIPlay::PayClearAddGold(glm::vec3 from) {
    if (isClearGetGold) return;
    isClearGetGold = true;
    const int multiplier = Stages().GoldDoubleValue();
    const std::vector<int> amounts =
        CoinAmounts(clearGetGoldValue * multiplier, multiplier * COINS_PER_MULTIPLIER + COINS_BASE);
    if (!UIManager::IsInstance()) return;
    const float spread = COIN_SPREAD * CANVAS_PIXELS_PER_UNIT;
    engine::Random& random = scene().random();
    for (int i = 0; i < static_cast<int>(amounts.size()); ++i) {
        const glm::vec3 to =
            from + glm::vec3(random.Range(-spread, spread), random.Range(-spread, spread), 0.0f);
        UIManager::instance()->DropItem(ItemType::Gold, from, to, amounts[i], i, true);
    }
}

// --- Buttons ---

bool UIPlay::IsMissileIdle() const {
    const ::Player* player = GameManager::instance()->Player();
    return !player || !player->MissileMove();
}

void UIPlay::ShowLoadingCover() {
    engine::GameObject* cover =
        UIManager::IsInstance() ? UIManager::instance()->StageLoading() : nullptr;
    if (!cover) return;
    cover->SetActive(true);
    if (auto* animation = cover->GetComponent<engine::Animation>()) {
        animation->Play(StageManager::UNCOVER_CLIP);
    }
}

void UIPlay::OnPlayExit() {
    ShowLoadingCover();
    Stages().ExitStage();
    if (UIManager::IsInstance()) UIManager::instance()->SetLobby();
    Init();
}

void UIPlay::PlayExit_OnClick() {
    if (!IsMissileIdle()) return;
    const int mode = Stages().CurrentModeNo();
    const int stageNo = Stages().CurrentStageNo();
    ShowLoadingCover();
    if (mode != ModeNo(GameMode::Test)) Stages().AnalyticLevelAbandonEvent();
    Stages().ExitStage();
    if (UIManager::IsInstance()) UIManager::instance()->SetLobby();
    Init();
    if (mode == ModeNo(GameMode::Test)) return;

    ++playExitClickCount;
    const int step = Stages().ShowStepExitVisitRoomPopup();
    if (step != 0 && playExitClickCount % step == 0) {
        playExitClickCount = 0;
        BaseRoomManager* baseRoom = BaseRoomManager::instance();
        if (baseRoom->Unlock() && Progress().IsRemainVisitor() && mode != ModeNo(GameMode::Challenge)) {
            baseRoom->Enter(BaseRoomEntry::Visitor);
            return;
        }
    }
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowInter(AdsType::InterExitStage, stageNo, IgnoreResult);
    }
}

void UIPlay::NextStage_OnClick() {
    if (!isClickClearUI) return;
    const int mode = Stages().CurrentModeNo();
    const int stageNo = Stages().CurrentStageNo();
    if (mode == ModeNo(GameMode::Challenge)) {
        HideResultScreens();
        OnPlayExit();
        if (AdsManager* ads = AdsManager::Instance()) {
            ads->ShowInter(AdsType::InterClearNextChallenge, stageNo, IgnoreResult);
        }
        return;
    }
    if (mode == ModeNo(GameMode::Eliminate) || mode == ModeNo(GameMode::Rescue) || mode == ModeNo(GameMode::Princess)) {
        HideResultScreens();
        if (stageNo >= TableManager::instance()->GetModeStageCount(mode)) {
            OnPlayExit();
            return;
        }
    }
    if (mode == ModeNo(GameMode::Test)) HideResultScreens();
    Stages().NextStage(false);
}

void UIPlay::RetryStage_OnClick() {
    if (!isClickClearUI || !IsMissileIdle()) return;
    Stages().RetryStage();
}

void UIPlay::RePlayStage_OnClick() {
    RetryStage_OnClick();
}

void UIPlay::SkipStage_OnClick() {
    if (!isClickClearUI || !Stages().CurrentStage() || !GameManager::instance()->Player() ||
        !IsMissileIdle()) {
        return;
    }
    Stages().SkipStage([self = engine::Ref<UIPlay>(this)](int /*result*/) {
        if (self) self->HideResultScreens();
    });
}

void UIPlay::OffGameResult() {
    HideResultScreens();
}

void UIPlay::HideResultScreens() {
    Show(m_gameResultClear, false);
    Show(m_gameResultFail, false);
}

// --- What the replay command reads ---

bool UIPlay::IsResultShown() const {
    return IsShown(m_gameResultClear) || IsShown(m_gameResultFail);
}

bool UIPlay::IsClearShown() const {
    return IsShown(m_gameResultClear);
}

int UIPlay::ShownStars() const {
    if (!IsClearShown()) return 0;
    return static_cast<int>(std::count_if(m_gameResultStar.begin(), m_gameResultStar.end(),
                                          [](const auto& star) { return IsShown(star); }));
}
