/*
 * Draws the mode cards from the state that ModeCardStateOf works out of progress and tables, and
 * turns their clicks into calls on the lobby. Init sets locks, labels and next stages, then
 * SetModeInfo writes stars and gauges and ends by serving the requests left with the lobby, so a
 * return from play runs through the same methods as a click. A click notes the card's title before
 * the lobby acts on it. Challenge clicks are only signalled to listeners.
 */
#include "ui/lobby/UIStageMode.h"

#include <fmt/format.h>

#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "game/LayoutShow.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "presentation/Localization.h"
#include "services/AdsManager.h"
#include "stage/StageManager.h"
#include "ui/UILobby.h"
#include "ui/lobby/LobbyRules.h"
#include "ui/lobby/LobbyWidgets.h"

namespace {
const engine::TypeRegistration<UIStageMode> uiStageModeRegistration("UIStageMode", [](auto& t) {
    t.Field("modeCards", &UIStageMode::modeCards);
    t.Field("image_Gauges", &UIStageMode::image_Gauges);
    t.Field("text_StarCounts", &UIStageMode::text_StarCounts);
    t.Field("text_Mode_Titles", &UIStageMode::text_Mode_Titles);
    t.Field("modeLocks", &UIStageMode::modeLocks);
    t.Field("mode_LockTextList", &UIStageMode::mode_LockTextList);
    t.Field("mode_UnLockTextList", &UIStageMode::mode_UnLockTextList);
    t.Field("text_NextStages", &UIStageMode::text_NextStages);
});

// The modes of the list with a card of their own here.
constexpr int MODE_LIST_MODES[] = {ModeNo(GameMode::Eliminate), ModeNo(GameMode::Rescue),
                                   ModeNo(GameMode::Princess)};

template <class T>
T* ModeSlot(const std::vector<engine::Ref<T>>& list, int mode) {
    // Mode 1 is slot 0. Mode 0 would wrap to a huge index, which the checks below turn into null,
    // as they do a mode past the end of the list; an empty slot gives null too.
    const auto index = static_cast<size_t>(mode - 1);
    return mode >= 1 && index < list.size() ? list[index].Get() : nullptr;
}

template <class T>
void ShowModeSlot(const std::vector<engine::Ref<T>>& list, int mode, bool show) {
    if (T* item = ModeSlot(list, mode)) item->SetActive(show);
}

// Takes the mode being unlocked, where the popups' PopupRewardName takes the mode being played:
// Rescue gives hostages here, Eliminate does there.
std::string ModeListRewardName(int mode) {
    if (IsMode(mode, GameMode::Rescue)) return "hostages";
    if (IsMode(mode, GameMode::Princess)) return "princess";
    return "unknown";
}
}  // namespace

void UIStageMode::Awake() {
    // Runs over the slots, not MODE_LIST_MODES, so the challenge card gets its buttons bound as
    // well.
    for (int mode = 1; mode <= static_cast<int>(modeCards.size()); ++mode) {
        const engine::GameObject* card = ModeSlot(modeCards, mode);
        if (!card) continue;
        const std::pair<const char*, void (UIStageMode::*)(int)> handlers[] = {
            {"ModePlay_OnClick", &UIStageMode::ModePlay_OnClick},
            {"ModeStage_OnClick", &UIStageMode::ModeStage_OnClick},
            {"UnLockMode_OnClick", &UIStageMode::UnLockMode_OnClick},
        };
        for (const auto& [name, handler] : handlers) {
            // Only a card that can be locked has the button that unlocks it.
            if (handler == &UIStageMode::UnLockMode_OnClick && !ModeSlot(modeLocks, mode)) continue;
            // The name is bound on the card, so the cards can share handler names; the copied mode
            // tells the shared method which card was clicked.
            engine::BindHandler(*card, name,
                                [self = engine::Ref<UIStageMode>(this), handler = handler, mode] {
                                    if (self) (self.Get()->*handler)(mode);
                                });
        }
    }
}

UILobby* UIStageMode::Lobby() const {
    return gameObject().GetComponentInParent<UILobby>();
}

void UIStageMode::Init() {
    const UserDataManager& user = *UserDataManager::instance();
    const StageManager& stages = *StageManager::instance();
    const bool debug = lobbywidgets::DebugMode();
    for (int mode : MODE_LIST_MODES) {
        const ModeCardState card = ModeCardStateOf(user, *TableManager::instance(), mode,
                                                   stages.modeUnLockClearStageNo, debug);
        // The two hints exclude each other: one flag shows one and hides the other.
        ShowModeSlot(mode_LockTextList, mode, !card.unlockLabel);
        ShowModeSlot(mode_UnLockTextList, mode, card.unlockLabel);
        ShowModeSlot(modeLocks, mode, card.lockShown);
        if (engine::Text* next = ModeSlot(text_NextStages, mode)) {
            next->text =
                fmt::format("{} {}", localization::Text("STAGE_TITLE"), UILobby::NextStageNo(mode));
        }
    }
    // This also serves the lobby's requests, which may leave the list for a stage, so the cards
    // are set up before it.
    SetModeInfo();
    SetChallengeMode();
}

void UIStageMode::SetModeInfo() {
    for (int mode : MODE_LIST_MODES) {
        // Worked out afresh with the debug flag off, and used only for stars; locks and labels are
        // Init's part. Calling this alone therefore leaves the locks as they were.
        const ModeCardState card =
            ModeCardStateOf(*UserDataManager::instance(), *TableManager::instance(), mode,
                            StageManager::instance()->modeUnLockClearStageNo, false);
        // With 30 stars earned of 120 possible the text reads 30/120.
        if (engine::Text* count = ModeSlot(text_StarCounts, mode))
            count->text = fmt::format("{}/{}", card.earnedStars, card.possibleStars);
        if (engine::Image* gauge = ModeSlot(image_Gauges, mode))
            gauge->fillAmount = StarShare(card);
    }
    ServeRequests();
}

void UIStageMode::ServeRequests() {
    // Zero means no request. Each one found is reset after it is handled, or the next Init would
    // serve it again. They are checked in turn, so two left together are both served.
    UILobby* lobby = Lobby();
    if (!lobby) return;
    if (lobby->GotoMode() != 0) {
        // The stored value only says that a return is wanted; the list opened is that of the mode
        // StageManager holds now. The next request, in contrast, carries its own mode.
        ModeStage_OnClick(StageManager::instance()->CurrentModeNo());
        lobby->GotoMode(0);
    }
    if (const int mode = lobby->LobyGotoMode(); mode != 0) {
        ModeStage_OnClick(mode);
        lobby->LobyGotoMode(0);
    }
    // The unlock popups leave their mode here: a 2 plays mode 2 just as its card's play button
    // would.
    if (const int mode = lobby->GotoPlayMode(); mode != 0) {
        ModePlay_OnClick(mode);
        lobby->GotoPlayMode(0);
    }
}

void UIStageMode::SetTitle(int mode) {
    const engine::Text* title = ModeSlot(text_Mode_Titles, mode);
    // Read back from the card's own Text, so the list's title matches the card. A mode without a
    // title text clears the old title.
    modeTitle = title ? title->text : std::string{};
}

void UIStageMode::ModeStage_OnClick(int mode) {
    // Returns before SetTitle, so the title noted last stays.
    if (IsMode(mode, GameMode::Challenge)) {
        onChallengePlay.Emit();
        return;
    }
    // The title has to be noted before the lobby acts, because the stage list reads it through
    // ModeTitle when it opens.
    SetTitle(mode);
    if (UILobby* lobby = Lobby()) lobby->ModeStage_OnClick(mode);
}

void UIStageMode::ModePlay_OnClick(int mode) {
    if (IsMode(mode, GameMode::Challenge)) {
        onChallengePlay.Emit();
        return;
    }
    SetTitle(mode);
    if (UILobby* lobby = Lobby()) lobby->ModePlay_OnClick(mode);
}

void UIStageMode::UnLockMode_OnClick(int mode) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The reward is the item alone; unlike the unlock popup, this path pays no gold.
    ads->SetRVReward(AnalyticsReward::Item(ModeListRewardName(mode), "unlock", 1));
    ads->ShowReward(AdsType::RvUnLockGameMode,
                    [self = engine::Ref<UIStageMode>(this), mode](int result) {
                        if (self) self->OnUnlockReward(mode, result);
                    });
}

void UIStageMode::OnUnlockReward(int mode, int result) {
    engine::log::Info("UnLockMode_OnClick ShowRewardAd result : {}", result);
    // Any result but 1 leaves the mode locked.
    if (result != 1) return;
    UserDataManager::instance()->SaveUnLockMode(mode);
    StageManager::instance()->AnalyticFeatureUnlockEvent(mode, "RV");
    // Init reads the lock state from the saved progress, so it must come after the save for the
    // card to show as unlocked.
    Init();
}

void UIStageMode::SetChallengeMode() {
    // Nothing is drawn here; filling the challenge card is up to the listeners.
    onChallengeInfo.Emit();
}
