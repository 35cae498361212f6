/*
 * Passes calls on the play screen to part components that sit on the same object and are looked up
 * by type at each use. Button taps arrive through handlers bound once by name, and each goes to a
 * part or to the stage manager. StageResult clears what is on view, then opens the clear or the
 * fail screen through the screen manager. It also sets isClickClearUI, the shared flag that retry
 * and skip test before they act. Leaving a stage runs in a fixed order: cover, stage exit, lobby,
 * then Init to reset the parts.
 */
#include "ui/UIPlay.h"

#include "data/user/StageStars.h"
#include "game/GameMode.h"
#include "game/LayoutShow.h"
#include "platform/animation/Animation.h"
#include "platform/app/Service.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "platform/video/Video.h"
#include "presentation/Localization.h"
#include "presentation/SoundManager.h"
#include "stage/GameManager.h"
#include "stage/Player.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/play/PlayLookups.h"
#include "ui/play/UIClearGoldOffer.h"
#include "ui/play/UIPlayHud.h"
#include "ui/play/UIResultChain.h"
#include "ui/play/UIResultClear.h"
#include "ui/play/UIResultFail.h"
#include "ui/play/UISpeechTexts.h"
#include "ui/screens/ScreenNames.h"
#include "ui/screens/UIScreenManager.h"

namespace {
const engine::TypeRegistration<UIPlay> uiPlayRegistration("UIPlay", [](auto& t) {
    t.Field("labels", &UIPlay::labels);
});

using playlookups::Stages;
}  // namespace

// Looks the part up at each call and adds it when the object has none, so callers get a reference
// and need no null test. Even a const query such as ShownStars can therefore add a component to
// the object.
template <class T>
T& UIPlay::Part() const {
    if (T* part = gameObject().GetComponent<T>()) return *part;
    return *gameObject().AddComponent<T>();
}

UIPlayHud& UIPlay::Hud() const {
    return Part<UIPlayHud>();
}
UISpeechTexts& UIPlay::SpeechTexts() const {
    return Part<UISpeechTexts>();
}
UIResultClear& UIPlay::ResultClear() const {
    return Part<UIResultClear>();
}
UIResultFail& UIPlay::ResultFail() const {
    return Part<UIResultFail>();
}
UIResultChain& UIPlay::ResultChain() const {
    return Part<UIResultChain>();
}
UIClearGoldOffer& UIPlay::ClearGoldOffer() const {
    return Part<UIClearGoldOffer>();
}

// Null when there is no UIManager or when its layout names no screen manager, so callers test the
// result before they open or close a screen.
UIScreenManager* UIPlay::Screens() {
    return UIManager::IsInstance() ? UIManager::instance()->Screens() : nullptr;
}

void UIPlay::Awake() {
    BindButtons();
}

void UIPlay::BindButtons() {
    // Awake and Init both come here, and Init runs again on each exit to the lobby. The flag lets
    // only the first call bind, whichever of the two that is.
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
        // The handler holds a Ref and tests it at each tap, so a tap that comes after the screen
        // is gone does nothing. The member pointer is copied into the capture because the array it
        // comes from ends with this function.
        engine::BindHandler(root, name, [self = engine::Ref<UIPlay>(this), handler = handler] {
            if (self) (self.Get()->*handler)();
        });
    }
    Hud().BindSignals();
}

void UIPlay::Init() {
    BindButtons();
    // The screen of a new stage carries nothing of the last result.
    ResultClear().Init();
    ClearGoldOffer().Init();
    ResultChain().Init();
    ResultFail().Init();
    Hud().Init();
    SpeechTexts().RemoveInGameTexts();
    LocalizeLabels();
}

void UIPlay::Show() {
    UIScreen::Show();
    // The stage loads behind the cover now: the results' pictures and texts
    // are readied while nobody sees the frame, so the one that opens a
    // result only draws.
    if (engine::Video* video = engine::Service<engine::Video>::Get()) {
        video->Prepare(ResultClear().gameObject());
        video->Prepare(ResultFail().gameObject());
    }
}

// Looks every keyword up again on each Init. A label whose text reference is unset is skipped.
void UIPlay::LocalizeLabels() {
    for (const PlayScreenLabel& label : labels) {
        if (label.text) label.text->text = localization::Text(label.keyword);
    }
}

// --- The HUD ---

void UIPlay::SetDrawJoystick(bool enable) {
    Hud().SetDrawJoystick(enable);
}
void UIPlay::OnJoystickInfo(bool enable) {
    Hud().OnJoystickInfo(enable);
}
void UIPlay::SetMissileCount(int count) {
    Hud().SetMissileCount(count);
}
void UIPlay::SetMissiles(int count) {
    Hud().SetMissiles(count);
}
void UIPlay::ShowButtonSkipStage(bool show) {
    Hud().ShowButtonSkipStage(show);
}
Joystick* UIPlay::GetJoystick() const {
    return Hud().GetJoystick();
}
engine::GameObject* UIPlay::UIItem() const {
    return Hud().uiItem.Get();
}

// --- Speech texts ---

void UIPlay::SetLocalizeInGameText(LocalizeUITextType textType, engine::GameObject* parent,
                                   const std::string& keyword, glm::vec3 pos) {
    SpeechTexts().SetLocalizeInGameText(textType, parent, keyword, pos);
}

void UIPlay::SetLocalizeInGameTextOff(engine::GameObject* parent) {
    SpeechTexts().SetLocalizeInGameTextOff(parent);
}

// --- The result ---

void UIPlay::StageResult(bool _clear, int rating) {
    // Only a clear turns the launches left into a star rating, which depends on the current mode.
    // On a fail the number stays as passed in and is only logged.
    if (_clear) rating = stagestars::ClearRating(Stages().CurrentModeNo(), rating);
    engine::log::Info("StageResult _clear : {}, rating : {}", _clear ? "True" : "False", rating);
    SpeechTexts().RemoveInGameTexts();
    Hud().HideForResult();
    // Both screens close before one opens, so a result of the other kind from an earlier call
    // cannot stay up beside the new one.
    HideResultScreens();
    // HideResultScreens closes just the two named screens, so the reward info is hidden by its own
    // call.
    layoutshow::Show(ResultChain().m_uiClearRewardInfo, false);
    ResultClear().SetResultLayout();
    if (UIManager::IsInstance()) UIManager::instance()->ShowGold(true);
    UIScreenManager* screens = Screens();
    if (_clear) {
        // From here retry and skip ignore taps, since both test this flag. That lasts until the
        // flag is set again, by a fail result or through the IsClickClearUI setter.
        isClickClearUI = false;
        SoundManager::instance()->Play(SoundType::Win);
        if (screens) screens->Open(screen::RESULT_CLEAR);
        ResultClear().StartRating(*this, rating);
    } else {
        // A fail has no chain of popups to wait for, so retry and skip can be used as soon as no
        // flight is out.
        isClickClearUI = true;
        SoundManager::instance()->Play(SoundType::Fail);
        if (screens) screens->Open(screen::RESULT_FAIL);
    }
}

void UIPlay::OffGameResult() {
    HideResultScreens();
}

void UIPlay::HideResultScreens() {
    if (UIScreenManager* screens = Screens()) {
        screens->Close(screen::RESULT_CLEAR);
        screens->Close(screen::RESULT_FAIL);
    }
}

// The unlock flag wins over the shop flag, which counts only when the first is false: (true, true)
// starts at ModeUnlock, (false, false) at GroupClear and (false, true) at GoldOffer.
void UIPlay::SetClickClearUI(bool isUnLodk, bool isShop) {
    ResultChain().StartAt(isUnLodk  ? ResultLink::ModeUnlock
                          : !isShop ? ResultLink::GroupClear
                                    : ResultLink::GoldOffer);
}

void UIPlay::ShowUnLockPopup() {
    ResultChain().StartAt(ResultLink::ModeUnlock);
}
void UIPlay::ShowClearGroupPopup() {
    ResultChain().StartAt(ResultLink::GroupClear);
}
void UIPlay::AniEndEvent_Result(int value) {
    ClearGoldOffer().AniEndEvent_Result(value);
}
engine::GameObject* UIPlay::UiRatePopup() const {
    return ResultClear().uiRatePopup.Get();
}

engine::GameObject* UIPlay::UiClearRewardInfo() const {
    return ResultChain().m_uiClearRewardInfo.Get();
}

// --- Buttons ---

bool UIPlay::IsMissileIdle() {
    // A missing player counts as idle too. Retry accepts that case, while skip asks for a player
    // separately.
    const ::Player* player = GameManager::instance()->Player();
    return !player || !player->MissileMove();
}

// Does nothing without a cover in the layout. A cover that has no Animation is still switched on,
// just with no clip played.
void UIPlay::ShowLoadingCover() {
    engine::GameObject* cover =
        UIManager::IsInstance() ? UIManager::instance()->StageLoading() : nullptr;
    if (!cover) return;
    cover->SetActive(true);
    if (auto* animation = cover->GetComponent<engine::Animation>()) {
        animation->Play(StageManager::UNCOVER_CLIP);
    }
}

// The cover goes up first so that the stage's exit and the change to the lobby happen behind it.
// Init comes last and clears the results, the HUD and the speech texts, which would otherwise stay
// on the parts until the next Init.
void UIPlay::OnPlayExit() {
    ShowLoadingCover();
    Stages().ExitStage();
    if (UIManager::IsInstance()) UIManager::instance()->SetLobby();
    Init();
}

void UIPlay::PlayExit_OnClick() {
    Hud().PlayExit(*this);
}
void UIPlay::NextStage_OnClick() {
    ResultClear().NextStage(*this);
}
void UIPlay::ClearAddGoldReward_OnClick() {
    ClearGoldOffer().ClearAddGoldReward_OnClick(*this);
}

void UIPlay::RetryStage_OnClick() {
    // A tap that fails either test is dropped, not kept for later: the player has to tap again
    // once the flight has ended.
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
    // The result screens close whatever value the callback brings. The Ref is tested because the
    // screen may be gone by the time the callback runs.
    Stages().SkipStage([self = engine::Ref<UIPlay>(this)](int /*result*/) {
        if (self) self->HideResultScreens();
    });
}

// --- What the replay command reads ---

bool UIPlay::IsResultShown() const {
    return IsClearShown() || ResultFail().IsShown();
}
bool UIPlay::IsClearShown() const {
    // The first clear shows the rating prompt before its result screen.
    const engine::GameObject* rate = UiRatePopup();
    // With no rating prompt in the layout, the result screen alone decides.
    return ResultClear().IsShown() || (rate && rate->activeSelf());
}
int UIPlay::ShownStars() const {
    return ResultClear().ShownStars();
}
