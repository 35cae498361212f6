#pragma once
// Everything one run of the game stands on: the platform services the
// launch options ask for, provided to the game, and the engine. The game
// binary and the start-up tests build runs the same way. The calendar is the
// system's unless a WallClock is provided already (a test's simulated one).

#include <memory>
#include <optional>
#include <string>

#include "core/app/SaveNotice.h"
#include "core/app/StoreCommitter.h"
#include "game/LaunchOptions.h"
#include "platform/app/Service.h"
#include "platform/assets/SceneList.h"
#include "platform/audio/Audio.h"
#include "platform/base/Expected.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsDebugView.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/AdsSdk.h"
#include "platform/services/AnalyticsJournal.h"
#include "platform/services/AttributionKit.h"
#include "platform/services/GameAnalyticsKit.h"
#include "platform/services/Haptics.h"
#include "platform/services/LibnotifyNotifier.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PublisherKit.h"
#include "platform/services/PurchaseStore.h"
#include "platform/services/SocialKit.h"
#include "platform/services/Toast.h"
#include "platform/services/UrlOpener.h"
#include "platform/settings/BuildSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiOverlay.h"
#include "platform/video/Video.h"

namespace app {

class GameRun {
public:
    // Reads the settings, opens the store and the video, builds the engine.
    static engine::Expected<std::unique_ptr<GameRun>> Open(const LaunchOptions& options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Starts the kits and opens the scene prefab (as the build's scene of
    // that path, when it lists it).
    engine::Status Start(const std::string& scenePath);
    // Ends the run: the engine, then the store's last flush, which is an
    // error when progress the game made could not be written (the store
    // locked by another program to the end). The destructor closes too.
    engine::Status Close();

    engine::Engine& engine() { return *m_engine; }
    engine::Video& video() { return *m_video; }
    engine::KeyValueStore& store() { return *m_store; }
    engine::Haptics& haptics() { return m_haptics; }
    engine::SceneList& scenes() { return m_scenes; }
    const SaveNotice& saveNotice() const { return *m_saveNotice; }
    const LaunchOptions& options() const { return m_options; }
    // Frames the run plays at most (< 0: until quit): --frames, or the length
    // of the recorded session it plays.
    long long frameLimit() const { return m_frameLimit; }

private:
    // The store stand-in with its dialog and the toast, after the save's commit.
    void AddStore();
    // The ads kit's consent dialog in the window.
    void AddConsentDialog();
    // Colliders, triggers, joints, chains, the pointer and the stick over the picture.
    void AddDebugView();
    GameRun(LaunchOptions options, engine::BuildSettings settings, engine::SceneList scenes,
            std::unique_ptr<engine::KeyValueStore> store, std::unique_ptr<engine::Video> video,
            std::unique_ptr<engine::Audio> audio);

    LaunchOptions m_options;
    bool m_closed = false;
    long long m_frameLimit;
    engine::BuildSettings m_settings;
    engine::SceneList m_scenes;
    std::unique_ptr<engine::KeyValueStore> m_store;
    std::unique_ptr<SaveNotice> m_saveNotice;
    std::unique_ptr<engine::Video> m_video;
    std::unique_ptr<engine::Audio> m_audio;
    engine::Haptics m_haptics;
    engine::PublisherKit m_publisherKit;
    engine::AttributionKit m_attributionKit;
    engine::GameAnalyticsKit m_gameAnalyticsKit;
    engine::SocialKit m_socialKit;
    engine::SystemWallClock m_systemClock;
    std::optional<engine::ScopedService<engine::WallClock>> m_clockService;
    engine::ScopedService<const LaunchOptions> m_optionsService{m_options};
    engine::ScopedService<engine::BuildSettings> m_settingsService{m_settings};
    engine::ScopedService<engine::SceneList> m_scenesService{m_scenes};
    engine::ScopedService<engine::KeyValueStore> m_storeService{*m_store};
    engine::ScopedService<engine::Video> m_videoService{*m_video};
    engine::ScopedService<engine::Audio> m_audioService{*m_audio};
    engine::ScopedService<engine::Haptics> m_hapticsService{m_haptics};
    engine::ScopedService<engine::PublisherKit> m_publisherService{m_publisherKit};
    engine::ScopedService<engine::AttributionKit> m_attributionService{m_attributionKit};
    engine::ScopedService<engine::GameAnalyticsKit> m_gameAnalyticsService{m_gameAnalyticsKit};
    engine::ScopedService<engine::SocialKit> m_socialService{m_socialKit};
    // Desktop notifications only when the build turns them on, in a window.
    std::unique_ptr<engine::LibnotifyNotifier> m_desktopNotifier;
    std::unique_ptr<engine::LocalNotifications> m_notifications;
    std::optional<engine::ScopedService<engine::LocalNotifications>> m_notificationsService;
    // The engine goes first: its scene's handlers still reach the services.
    std::unique_ptr<engine::Engine> m_engine;
    // Join the engine's frame and its scene; go before them.
    std::unique_ptr<engine::PhysicsWorld> m_physics;
    std::unique_ptr<engine::UiInput> m_uiInput;
    std::unique_ptr<engine::UiOverlay> m_uiOverlay;
    std::unique_ptr<engine::PhysicsDebugView> m_debugView;  // with --debug-draw
    std::unique_ptr<engine::AdsSdk> m_ads;
    std::optional<engine::ScopedService<engine::AdsSdk>> m_adsService;
    std::unique_ptr<StoreCommitter> m_committer;
    std::unique_ptr<engine::PurchaseStore> m_purchases;
    std::optional<engine::ScopedService<engine::PurchaseStore>> m_purchasesService;
    std::optional<engine::ScopedService<engine::Toast>> m_toastService;
    std::unique_ptr<engine::UrlOpener> m_urls;
    std::optional<engine::ScopedService<engine::UrlOpener>> m_urlsService;
    std::unique_ptr<engine::AnalyticsJournal> m_journal;
    std::optional<engine::ScopedService<engine::AnalyticsRecorder>> m_journalService;
};

}  // namespace app
