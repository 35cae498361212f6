// The reminder manager over the notification stand-in, on a calendar the
// test sets: the delay rule, the channels of its list, and each scheduling
// replacing the one before.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/TempDataFolder.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/app/Service.h"
#include "platform/assets/Prefab.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PublisherKit.h"
#include "platform/store/KeyValueStore.h"
#include "platform_services/TestSupport.h"
#include "services/NotificationManager.h"

namespace {

// Checks the reminder manager in two stages: first the pure delay calculation, then a manager
// built from a prefab whose list, strings, language and clock the fixture controls. Channels
// appear when the prefab is instantiated, while notifications appear only after the scheduling
// routine has run over several frames. Time of day comes from a manual clock in a fixed zone, so
// the expected fire times do not depend on the machine.
constexpr double HOUR = 3600.0;

NotificationData At(int addDay, int hour, int minute) {
    NotificationData data;
    data.addDay = addDay;
    data.notiHour = hour;
    data.notiMinute = minute;
    return data;
}

// The delay is the target's local time minus now, rounded up to a whole second, and is not clamped
// at zero. From 10:00:00.4 to 19:00 the next day is 118799.6 s, which becomes 118800; from 20:00
// to 19:00 the same day is -3600.
TEST(NotificationDelay, CountsWholeSecondsUpToTheLocalTimeOfTheDay) {
    // Fixes the local zone, because the hour and minute of a reminder are read as local time.
    platformtest::ScopedTimeZone zone("UTC0");
    struct Case {
        const char* name;
        double now;  // seconds into 1 May 2024
        NotificationData data;
        double expected;
    };
    const Case cases[] = {
        // 33 hours less 0.4 s, rounded up.
        {"tomorrow at 19:00 from 10:00:00.4", 10 * HOUR + 0.4, At(1, 19, 0), 118800.0},
        {"a whole second stays", 10 * HOUR, At(0, 10, 0), 0.0},
        {"an hour gone today is negative", 20 * HOUR, At(0, 19, 0), -HOUR},
        {"a week on", 0.0, At(7, 8, 30), 7 * 24 * HOUR + 8.5 * HOUR},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotificationManager::SecondsUntil(platformtest::May1st2024(c.now), c.data),
                  c.expected)
            << c.name;
    }
}

// A Korean player's reminders: one tomorrow evening, one whose text has no
// string, one due already today.
constexpr const char* MANAGER = R"({
  "name": "NotificationManager",
  "components": [ { "type": "NotificationManager", "notificationDatas": [
    { "id": 1, "name": "Reminder", "addDay": 1, "notiHour": 19, "notiMinute": 0,
      "keyword_Title": "NOTI_TITLE_1", "keyword_Desc": "NOTI_DESC_1", "color": "#FF8000FF" },
    { "id": 2, "name": "Missing", "addDay": 2, "notiHour": 9, "notiMinute": 15,
      "keyword_Title": "NO_SUCH_KEYWORD", "keyword_Desc": "NOTI_DESC_1", "smallIcon": "ic_stat" },
    { "id": 5, "name": "Gone", "addDay": 0, "notiHour": 8, "notiMinute": 0,
      "keyword_Title": "NOTI_TITLE_1", "keyword_Desc": "NOTI_DESC_1" } ] } ]
})";

// Member order matters here: members are destroyed in reverse, so the notification service goes
// before the object it provides, and that object before the store it was built on.
class NotificationManagerTest : public enginetest::EngineTest, public testing::Test {
protected:
    NotificationManagerTest() {
        // Clears singletons left by an earlier test, so that the manager created below is the one
        // in use.
        singleton::ResetForNewRun();
        data.WritePrefab("Notifications", MANAGER);
        std::ofstream(data.path() / "Strings.json") << R"({"columns": ["Key", "English", "Korean"],
            "rows": [["NOTI_TITLE_1", "Your fist is ready!", "주먹이 준비됐어요!"],
                     ["NOTI_DESC_1", "Come back", "돌아와요"]]})";
        // The fixture uses EXPECT because the ASSERT macros return from the function, which a
        // constructor does not allow. Tests therefore check the manager for null themselves.
        EXPECT_TRUE(kit.ParseStrings("Strings", {"English", "Korean"}));
        kit.SetLanguage("Korean");
        auto opened = engine::KeyValueStore::Open(save / "glimrath.db");
        EXPECT_TRUE(opened);
        store = std::move(opened.value());
        notifications = std::make_unique<engine::LocalNotifications>(*store, clock, nullptr);
        // Must come before the prefab is instantiated: the manager registers its channels at that
        // point and needs the service to receive them.
        notificationsService.emplace(*notifications);
        auto root = engine::Instantiate(scene(), "Prefab/Notifications");
        EXPECT_TRUE(root) << (root ? "" : root.error().message);
        manager = root ? (*root)->GetComponent<NotificationManager>() : nullptr;
    }
    // The destructor's body runs before the members are destroyed, so singletons are reset while
    // the services still exist.
    ~NotificationManagerTest() override { singleton::ResetForNewRun(); }

    // Runs the scheduling routine to its end (0.2 s and 0.01 s an entry).
    void Schedule() {
        manager->SetNotification();
        // Three entries take 0.2 + 3 * 0.01 = 0.23 s, which these frames must cover. A longer list
        // may need more of them.
        Frames(30);
    }

    platformtest::ScopedTimeZone zone{"UTC0"};
    enginetest::TempDataFolder data{"glimrath-notifications"};
    platformtest::TempFolder save;
    // Starts at 10:00, so the entry for 08:00 today is already two hours late.
    platformtest::ManualWallClock clock{platformtest::May1st2024(10 * HOUR)};
    engine::ScopedService<engine::WallClock> clockService{clock};
    engine::PublisherKit kit;
    engine::ScopedService<engine::PublisherKit> kitService{kit};
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::LocalNotifications> notifications;
    // Optional because the object it provides exists only once the constructor's body has opened
    // the store.
    std::optional<engine::ScopedService<engine::LocalNotifications>> notificationsService;
    NotificationManager* manager = nullptr;
};

TEST_F(NotificationManagerTest, ItsListGetsOneHighChannelEachWhenItRegisters) {
    ASSERT_NE(manager, nullptr);
    const auto& channels = notifications->channels();
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[0].id, "Channel_1");
    EXPECT_EQ(channels[0].name, "Reminder");
    // Channel ids come from the entry's id, not its position: the third entry has id 5.
    EXPECT_EQ(channels[2].id, "Channel_5");
    for (const engine::NotificationChannel& channel : channels) {
        EXPECT_EQ(channel.importance, NotificationManager::CHANNEL_IMPORTANCE);
        EXPECT_EQ(channel.description, "Generic notifications");
    }
}

TEST_F(NotificationManagerTest, SchedulingTwiceLeavesOneCopyOfEachInTheListsOrder) {
    ASSERT_NE(manager, nullptr);
    manager->SetNotification();
    Frames(5);
    EXPECT_TRUE(notifications->scheduled().empty()) << "0.2 s after cancelling";
    // Lets the first scheduling finish, so the second has three notifications to replace.
    Frames(25);
    clock.Advance(std::chrono::hours(2));  // later the same day
    Schedule();
    const auto& scheduled = notifications->scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    EXPECT_EQ(scheduled[0].channelId, "Channel_1");
    // The fire time stays at 19:00 on 2 May although the clock moved from 10:00 to 12:00: the
    // delay shrinks from 33 to 31 hours.
    EXPECT_EQ(scheduled[0].fireTime, platformtest::May1st2024(24 * HOUR + 19 * HOUR));
    EXPECT_EQ(scheduled[0].title, "주먹이 준비됐어요!");
    EXPECT_EQ(scheduled[0].body, "돌아와요");
    EXPECT_EQ(scheduled[0].intentData, "Reminder");
    EXPECT_EQ(scheduled[0].smallIcon, "") << "the platform's default";
    // The green byte of #FF8000FF is 0x80, or 128 of 255.
    EXPECT_NEAR(scheduled[0].color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(scheduled[1].title, "NO_SUCH_KEYWORD") << "what the lookup gives for no text";
    EXPECT_EQ(scheduled[1].smallIcon, "ic_stat");
    // 08:00 today is gone: still handed over, and the platform delivers it.
    EXPECT_EQ(scheduled[2].fireTime, platformtest::May1st2024(8 * HOUR));
    // Ending the frame delivers what is due: 08:00 is before the current 12:00, so that entry
    // leaves and the two later ones stay.
    notifications->EndFrame();
    EXPECT_EQ(notifications->scheduled().size(), 2u);
}

}  // namespace
