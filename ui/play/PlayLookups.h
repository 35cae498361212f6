#pragma once
// The managers the play screen's parts read at every step.

#include "data/user/UserDataManager.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UITextManager.h"

namespace playlookups {

inline StageManager& Stages() {
    return *StageManager::instance();
}

inline UserDataManager& Progress() {
    return *UserDataManager::instance();
}

// The counters of the UI root, or none without one.
inline UITextManager* Texts() {
    return UIManager::IsInstance() ? UIManager::instance()->GetUITextManager() : nullptr;
}

}  // namespace playlookups
