#pragma once
// In-app purchases through the store stand-in.

#include "game/singleton/SceneSingleton.h"

class InAppManager : public SceneSingleton<InAppManager> {
public:
    // Starts the purchasing service (the shop fills this in). Also the
    // singleton's set-up, which runs first.
    void Init() override;
    bool IsInitialized() const { return isInitialized; }

    // Creation only registers the manager: purchases start when the game
    // driver asks for them.
    void Awake() override { SceneSingleton::Init(); }

private:
    bool isInitialized = false;
};
