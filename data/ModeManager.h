#pragma once
// Holds the challenge mode's unlock rule and prize tiers, set in the scene.

#include "data/table/ChallengeModeInfo.h"
#include "game/singleton/SceneSingleton.h"

class ModeManager : public SceneSingleton<ModeManager> {
public:
    const ::ChallengeModeInfo& ChallengeModeInfo() const { return challengeModeInfo; }

    ::ChallengeModeInfo challengeModeInfo;
};
