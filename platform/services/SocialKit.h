#pragma once
// Local stand-in for the social network's kit: initialising it and reporting
// the app as activated are what its server hears, as events of the service
// "social". It is initialised as soon as it is asked (the real kit answers
// later, on the main thread; the game does not depend on when).
//
// The kit tells the game when the platform hides or shows it (a call
// screen, the app switcher); a desktop window reports neither by itself, so
// that only comes when something calls SetGameShown.

#include <functional>

namespace engine {

class SocialKit {
public:
    bool IsInitialized() const { return m_initialized; }
    // `onInitialized` once the kit is ready; `onHideUnity(isGameShown)` each
    // time the platform hides or shows the game afterwards.
    void Init(const std::function<void()>& onInitialized, std::function<void(bool)> onHideUnity);
    // Reports an app start; dropped before the kit is initialised.
    void ActivateApp();

    void SetGameShown(bool shown);

private:
    bool m_initialized = false;
    std::function<void(bool)> m_onHideUnity;
};

}  // namespace engine
