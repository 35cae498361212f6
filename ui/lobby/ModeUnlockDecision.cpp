#include "ui/lobby/ModeUnlockDecision.h"

#include "game/GameMode.h"

namespace {
// UserDataManager::CheckNextModeUnLock's answers that bring a popup: the
// unlock stage was just reached, or the free stage passed.
constexpr int UNLOCK_OFFER = 1;
constexpr int UNLOCK_FREE = 3;
}  // namespace

int NextModeAfter(int mode) {
    return IsMode(mode, GameMode::Rescue) ? ModeNo(GameMode::Princess) : mode + 1;
}

UnlockPopup ModeUnlockPopupFor(int mode, int unlockAnswer, bool nextUnlocked, bool nextHasStages) {
    if (IsMode(mode, GameMode::Test) || IsMode(mode, GameMode::Challenge)) return UnlockPopup::None;
    if (nextUnlocked || !nextHasStages) return UnlockPopup::None;
    const bool princess = IsMode(mode, GameMode::Rescue);
    if (unlockAnswer == UNLOCK_FREE)
        return princess ? UnlockPopup::FreePrincess : UnlockPopup::Free;
    if (unlockAnswer == UNLOCK_OFFER)
        return princess ? UnlockPopup::OfferPrincess : UnlockPopup::Offer;
    return UnlockPopup::None;
}
