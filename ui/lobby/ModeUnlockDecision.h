#pragma once
// Which unlock popup follows a clear: the next mode's unlock offered for a
// rewarded ad, or given for free once the player is far enough; rescue
// leads to princess, which has its own pair of popups.

enum class UnlockPopup { None, Offer, OfferPrincess, Free, FreePrincess };

// The mode whose unlock follows a clear of `mode`.
int NextModeAfter(int mode);

// `unlockAnswer` is UserDataManager::CheckNextModeUnLock's answer for
// `mode`. Never in the test and challenge modes, toward a mode without
// stages or one already unlocked.
UnlockPopup ModeUnlockPopupFor(int mode, int unlockAnswer, bool nextUnlocked, bool nextHasStages);

inline bool IsFreeUnlock(UnlockPopup popup) {
    return popup == UnlockPopup::Free || popup == UnlockPopup::FreePrincess;
}
