#pragma once
// The game driver: the build's and the running game's global switches, the
// end of start-up (lobby or first stage), and small shared services: a
// delayed call, a rate-limited vibration and the launch from the stick.

#include <functional>
#include <string>
#include <vector>

#include "game/BuildSwitches.h"
#include "game/singleton/SceneSingleton.h"
#include "platform/base/Signal.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

class CameraShake;
class CameraZoomInOut;
class Person;
class Player;

class GameManager : public SceneSingleton<GameManager>, public BuildSwitches {
public:
    static constexpr float VIBRATE_INTERVAL = 0.1f;

    // Each launch the stick asks for, at its angle: flown (and counted), or
    // refused with the reason. The replay's trace prints them.
    static inline engine::Signal<float> onLaunched;
    static inline engine::Signal<float, const std::string&> onLaunchRefused;

    // Once per run, before the start-up scene loads: listens for the ads
    // kit's and the publisher kit's initialised reports.
    static void SubscribeStartHooks();

    bool LaunchHead() const { return launchHead; }
    bool IsDebugMode() const { return isDebugMode; }
    void IsDebugMode(bool on) { isDebugMode = on; }
    const std::vector<std::string>& AvailableLanguages() const { return availableLanguages; }
    const std::vector<std::string>& AvailableLanguagesCN() const { return availableLanguagesCN; }
    bool IsChina() const override { return isChina; }
    bool IsInApp() const { return isInApp; }
    int DebugClickCount() const { return debugClickCount; }
    void DebugClickCount(int count) { debugClickCount = count; }
    ::Player* Player() const { return player.Get(); }
    // The main camera's controllers, found when the driver starts.
    ::CameraZoomInOut* CameraZoomInOut() const { return cameraZoomInOut.Get(); }
    ::CameraShake* CameraShake() const { return cameraShake.Get(); }
    void SetPlayer(::Player* p);
    // The hostage a grabbing hand is carrying back, or none.
    ::Person* PersonHeld() const { return person.Get(); }
    void SetPerson(::Person* p);
    bool ReadyAnalytics() const { return readyAnalytics; }
    bool ReadyLoadData() const { return readyLoadData; }

    // Calls `action` after `time` seconds of scaled game time.
    [[nodiscard]] engine::RoutineHandle Delay(float time, std::function<void()> action);
    void Vibrate();
    // The stick's launch: only with launches and missiles left and a player
    // that accepts it; the launch is then counted.
    void Launcher(float _z);
    void InitGame();

    void Start() override;
    void OnDestroy() override;

protected:
    // Also takes the command line's debug switch.
    void Init() override;

public:
    // Scene values.
    bool launchHead = false;
    bool isDebugMode = false;
    std::vector<std::string> availableLanguages;
    std::vector<std::string> availableLanguagesCN;
    bool isChina = false;
    bool isInApp = true;

private:
    static void OnAdsInitialized();
    void OnAnalyticsReady();
    engine::Routine LoadFinish();
    // The first launch and replays skip the lobby: the play screen at once,
    // the stage a second later.
    void GoStraightIntoStage(int mode, int stageNo);
    engine::Routine LoadGame();

    float m_prevVibrateTIme = 0.0f;
    int debugClickCount = 0;
    engine::Ref<::Player> player;
    engine::Ref<::Person> person;
    engine::Ref<::CameraZoomInOut> cameraZoomInOut;
    engine::Ref<::CameraShake> cameraShake;
    bool readyAnalytics = false;
    bool readyLoadData = false;
    bool finishStarted = false;
};
