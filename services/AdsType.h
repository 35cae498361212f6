#pragma once
// The ad placements. The name of a value is the placement text the ads kit
// and the analytics reports carry ("RvSkipStage"); values are fixed.

#include <array>
#include <string_view>

enum class AdsType {
    None = 0,
    RvAdsFail = 1,
    InterAdsFail = 2,
    RvSkipStage = 3,
    RvBoxOpen = 4,
    RvClearRewardGet = 5,
    RvClearAddGold = 6,
    InterClearNext = 7,
    InterReplay = 8,
    RvPunchGet = 9,
    RvCharacterGet = 10,
    InterExitStage = 11,
    RvUnLockGameMode = 12,
    RvUnLockGameModePopup = 13,
    RvUnLockBasePopup = 14,
    RvInviteCharacterPopup = 15,
    RvDrillGet = 16,
    RvBaseMainGet = 17,
    RvSkipChallengeStage = 18,
    RvUnLockChallengeMode = 19,
    InterStageEnd = 20,
    InterClearNextChallenge = 21,
};

inline constexpr int ADS_TYPE_COUNT = 22;

// Which kind of ad a placement asks for; the first four values name no
// request the game makes.
enum class AdsKind { NotRequested, Rewarded, Interstitial };

struct AdsPlacement {
    std::string_view name;
    AdsKind kind;
};

inline constexpr std::array<AdsPlacement, ADS_TYPE_COUNT> ADS_PLACEMENTS{{
    {"None", AdsKind::NotRequested},
    {"RvAdsFail", AdsKind::NotRequested},
    {"InterAdsFail", AdsKind::NotRequested},
    {"RvSkipStage", AdsKind::Rewarded},
    {"RvBoxOpen", AdsKind::NotRequested},
    {"RvClearRewardGet", AdsKind::Rewarded},
    {"RvClearAddGold", AdsKind::Rewarded},
    {"InterClearNext", AdsKind::Interstitial},
    {"InterReplay", AdsKind::Interstitial},
    {"RvPunchGet", AdsKind::Rewarded},
    {"RvCharacterGet", AdsKind::Rewarded},
    {"InterExitStage", AdsKind::Interstitial},
    {"RvUnLockGameMode", AdsKind::Rewarded},
    {"RvUnLockGameModePopup", AdsKind::Rewarded},
    {"RvUnLockBasePopup", AdsKind::Rewarded},
    {"RvInviteCharacterPopup", AdsKind::Rewarded},
    {"RvDrillGet", AdsKind::Rewarded},
    {"RvBaseMainGet", AdsKind::Rewarded},
    {"RvSkipChallengeStage", AdsKind::Rewarded},
    {"RvUnLockChallengeMode", AdsKind::Rewarded},
    {"InterStageEnd", AdsKind::Interstitial},
    {"InterClearNextChallenge", AdsKind::Interstitial},
}};

// The placement of a value; None's for a value outside the enumeration.
inline constexpr const AdsPlacement& PlacementOf(AdsType type) {
    const int index = static_cast<int>(type);
    return ADS_PLACEMENTS[index >= 0 && index < ADS_TYPE_COUNT ? index : 0];
}
inline constexpr std::string_view AdsTypeName(AdsType type) {
    return PlacementOf(type).name;
}
inline constexpr AdsKind AdsTypeKind(AdsType type) {
    return PlacementOf(type).kind;
}
