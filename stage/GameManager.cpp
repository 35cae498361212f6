/*
 * Drives the end of start-up and relays stick launches to the player. Start-up has two independent
 * halves: the ads kit's report leads to analytics being ready, and InitGame marks the saved data
 * as ready. LoadFinish waits for both, then opens a replay, the lobby or the first stage. Later
 * the same object serves the running game, checking and counting launches, limiting vibration and
 * holding the current player and carried person for other classes to read.
 */
#include "stage/GameManager.h"

#include "actors/Person.h"
#include "baseroom/BaseRoomManager.h"
#include "data/user/UserDataManager.h"
#include "game/GameMode.h"
#include "game/LaunchOptions.h"
#include "platform/app/Service.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Field.h"
#include "platform/services/AdsSdk.h"
#include "platform/services/Haptics.h"
#include "platform/services/PublisherKit.h"
#include "presentation/EffectManager.h"
#include "services/Analytics.h"
#include "services/InAppManager.h"
#include "services/NotificationManager.h"
#include "stage/CameraShake.h"
#include "stage/CameraZoomInOut.h"
#include "stage/Player.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"
#include "stage/StageScreens.h"

namespace {
const engine::TypeRegistration<GameManager> gameManagerRegistration("GameManager", [](auto& t) {
    t.Field("launchHead", &GameManager::launchHead);
    t.Field("isDebugMode", &GameManager::isDebugMode);
    t.Field("availableLanguages", &GameManager::availableLanguages);
    t.Field("availableLanguagesCN", &GameManager::availableLanguagesCN);
    t.Field("isChina", &GameManager::isChina);
    t.Field("isInApp", &GameManager::isInApp);
});

// Both parameters are taken by value so that the coroutine owns the action until the wait is over,
// long after the caller's scope has gone.
engine::Routine DelayRoutine(float time, std::function<void()> action) {
    co_await engine::WaitSeconds(time);
    action();
}

// Why the player turned a launch down, by the conditions it checks.
std::string LaunchRefusal(const Player& player) {
    const StageManager* stages = StageManager::instance();
    if (stages->StageResult()) return "the stage has its result";
    if (player.MissileMove()) return "the fist is still out";
    const Stage* stage = stages->CurrentStage();
    if (stage && stage->IsCheckResult()) return "the stage is waiting for its result";
    // None of the conditions above explains the refusal, so the reason stays general.
    return "the player turned it down";
}
}  // namespace

void GameManager::SubscribeStartHooks() {
    // LoadFinish waits for readyAnalytics, which is set only by way of this callback.
    if (auto* ads = engine::Service<engine::AdsSdk>::Get())
        ads->OnSdkInitialized(&GameManager::OnAdsInitialized);
    if (auto* kit = engine::Service<engine::PublisherKit>::Get()) {
        kit->OnInitialized([] { engine::log::Info("OrvaneStudios.OrvaneKit.OnInitialized"); });
    }
}

void GameManager::OnAdsInitialized() {
    engine::log::Info("GameManager: ads SDK initialised, starting analytics");
    Vantoro::Analytics* analytics = Vantoro::Analytics::instance();
    analytics->InitAttribution();
    analytics->InitEventAnalytics();
    analytics->InitSocialSdk();
    analytics->SetupOrvaneAnalyticFilter();
    // The callback is static and carries no object, so the driver is looked up here; it has to
    // exist by the time the ads kit reports.
    GameManager* self = instance();
    (void)self->Delay(0.5f, [self] { self->OnAnalyticsReady(); });
}

void GameManager::OnAnalyticsReady() {
    engine::log::Info("readyAnalytics true");
    // Raising the flag lets LoadFinish go on once the saved data is ready too.
    readyAnalytics = true;
    Vantoro::Analytics::instance()->SendGameStart();
}

void GameManager::Init() {
    SceneSingleton::Init();
    // Only the object that holds the singleton place offers itself as the build switches, so a
    // second driver cannot take over the service.
    if (m_Instance.Get() == this) engine::Service<const BuildSwitches>::Provide(this);
    // The command line can only turn debug mode on; without the option the scene's value stands.
    if (const auto* options = engine::Service<const app::LaunchOptions>::Get();
        options && options->debug) {
        isDebugMode = true;
    }
}

void GameManager::OnDestroy() {
    // The service is withdrawn only while it still points here, so destroying another driver
    // leaves the live one registered.
    if (engine::Service<const BuildSwitches>::Get() == this)
        engine::Service<const BuildSwitches>::Provide(nullptr);
    SceneSingleton::OnDestroy();
}

void GameManager::Start() {
    engine::Engine::Current().time().targetFrameRate = 60;
    if (engine::Camera* main = engine::Camera::Main(scene())) {
        cameraZoomInOut = main->gameObject().GetComponent<::CameraZoomInOut>();
        cameraShake = main->gameObject().GetComponent<::CameraShake>();
    }
    // InitGame applies the same rule, so in-app purchases end up off for this build whichever of
    // the two runs first.
    if (isChina) isInApp = false;
}

engine::RoutineHandle GameManager::Delay(float time, std::function<void()> action) {
    return StartRoutine(DelayRoutine(time, std::move(action)));
}

void GameManager::Vibrate() {
    if (UserDataManager::instance()->Vibration() != 1) return;
    const auto now = static_cast<float>(scene().time().realtimeSinceStartup);
    // Dropped calls do not move the stamp: after a vibration at 1.00 s, a call at 1.05 is ignored
    // and one at 1.12 goes through. The clock is real time, so a slowed or paused game does not
    // stretch the interval.
    if (now - m_prevVibrateTIme <= VIBRATE_INTERVAL) return;
    m_prevVibrateTIme = now;
    if (auto* haptics = engine::Service<engine::Haptics>::Get()) haptics->MediumImpact();
}

void GameManager::SetPlayer(::Player* p) {
    player = p;
}

void GameManager::SetPerson(::Person* p) {
    person = p;
}

void GameManager::Launcher(float _z) {
    StageManager* stages = StageManager::instance();
    ::Player* current = player.Get();
    if (stages->LaunchMissileCount() < 1 || stages->MissileCount() < 1 || !current) {
        // A missing player is reported first, even when the counts have run out as well.
        onLaunchRefused.Emit(_z, current ? "no launches are left" : "the stage has no player");
        return;
    }
    // The missile is used up only after the player has accepted, so a refused launch costs
    // nothing, and listeners hear of a launch once it is counted.
    if (current->LaunchJoystick(_z)) {
        stages->UseMissile();
        onLaunched.Emit(_z);
    } else {
        onLaunchRefused.Emit(_z, LaunchRefusal(*current));
    }
}

void GameManager::InitGame() {
    if (isChina) {
        isInApp = false;
    } else if (isInApp) {
        InAppManager::instance()->Init();
    }
    engine::Audio::SetMasterVolume(UserDataManager::instance()->Sound() == 1 ? 1.0f : 0.0f);
    readyLoadData = true;
    engine::log::Info("readyLoadData true");
    // InitGame may run again, for instance to apply the sound setting, but the end of start-up
    // must happen once.
    if (!finishStarted) {
        finishStarted = true;
        (void)StartRoutine(LoadFinish());
    }
}

engine::Routine GameManager::LoadFinish() {
    // The two flags may come up in either order.
    co_await engine::WaitUntil([this] { return readyLoadData && readyAnalytics; });
    (void)Delay(2.5f, [] {
        if (StageScreens* screens = StageScreens::Current()) screens->SetInAppProduct();
    });
    EffectManager::instance()->LoadeEffects();
    UserDataManager* user = UserDataManager::instance();
    const auto* options = engine::Service<const app::LaunchOptions>::Get();
    // A requested replay goes before the saved progress, so it plays the same stage for new and
    // returning players.
    if (options && options->replay) {
        engine::log::Info("start-up: replay of mode " + std::to_string(options->replay->mode) +
                          " stage " + std::to_string(options->replay->stage));
        GoStraightIntoStage(options->replay->mode, options->replay->stage);
    } else if (user->GetModeLastClearStageNo(ModeNo(GameMode::Eliminate)) != 0 ||
               user->PlayStage() != 0) {
        engine::log::Info("start-up: returning player, opening the lobby");
        if (StageScreens* screens = StageScreens::Current()) screens->LoadUI();
        BaseRoomManager* baseRoom = BaseRoomManager::instance();
        // Both ways into the base room need it unlocked. The launch option wins over a waiting
        // visitor; with neither, the player stays in the lobby.
        if (baseRoom->Unlock() && options && options->baseRoom) {
            baseRoom->Enter(BaseRoomEntry::Quiet);
        } else if (baseRoom->Unlock() && user->IsRemainVisitor()) {
            baseRoom->Enter(BaseRoomEntry::Visitor);
        }
    } else {
        engine::log::Info("start-up: first launch, going straight into stage 1");
        // This branch is reached only when PlayStage is 0, so the stage passed on is 1.
        GoStraightIntoStage(ModeNo(GameMode::Eliminate), user->PlayStage() + 1);
    }
    NotificationManager::instance()->SetNotification();
}

void GameManager::GoStraightIntoStage(int mode, int stageNo) {
    StageManager* stages = StageManager::instance();
    // The mode and stage number must be in place before LoadGame calls NextStage, which works from
    // them. For stage 1 the current number becomes 0, and the load then moves on to 1.
    stages->IsFirstGameStart(true);
    stages->CurrentModeNo(mode);
    // The load plays the position after the current one.
    stages->CurrentStageNo(stageNo - 1);
    (void)StartRoutine(LoadGame());
    if (StageScreens* screens = StageScreens::Current()) screens->SetPlay();
}

engine::Routine GameManager::LoadGame() {
    co_await engine::WaitSeconds(1.0);
    StageManager::instance()->NextStage(true);
}
