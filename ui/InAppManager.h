#pragma once
// In-app purchases through the store stand-in.

#include "core/singleton/SceneSingleton.h"

class InAppManager : public SceneSingleton<InAppManager> {
public:
    // Starts the purchasing service (the shop fills this in).
    void Init();
    bool IsInitialized() const { return isInitialized; }

private:
    bool isInitialized = false;
};
