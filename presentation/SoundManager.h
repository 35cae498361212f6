#pragma once
// Pooled sound players for the game's short sounds.

#include "core/singleton/SceneSingleton.h"

class SoundManager : public SceneSingleton<SoundManager> {
};
