#pragma once
// Drives the start: the tables first, then each manager's load in a fixed
// order, counting completions; the last one hands over to the game driver.

#include <functional>
#include <vector>

#include "game/singleton/SceneSingleton.h"

class LoadingManager : public SceneSingleton<LoadingManager> {
public:
    int LoadCount() const { return loadCount; }

    void Start() override;

private:
    void LoadManagers();
    void LoadCompleted();

    int loadCount = 0;
    std::vector<std::function<void(std::function<void()>)>> loadList;
};
