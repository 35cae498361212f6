// The local notification stand-in: its schedule lives in the store, and
// what comes due is delivered once, on the desktop only while the game runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "platform/log/Log.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/LocalNotifications.h"
#include "platform/store/KeyValueStore.h"

namespace {

using engine::LocalNotification;
using engine::LocalNotifications;
using std::chrono::seconds;

// Records what it is asked to show. The fixture owns it, so the list carries on over a Reopen.
class ShownOnDesktop final : public engine::DesktopNotifier {
public:
    void Show(const std::string& title, const std::string& body) override {
        shown.emplace_back(title, body);
    }
    std::vector<std::pair<std::string, std::string>> shown;
};

// The order of the members matters: notifications is given the store, the clock and the desktop,
// so it is declared last and destroyed first. The capture comes before the store and hears its log
// lines from the first open on.
class LocalNotificationsTest : public testing::Test {
protected:
    // ASSERT needs a function that returns void, which a constructor cannot offer, so the opening
    // is done in Reopen.
    LocalNotificationsTest() { Reopen(); }

    // As a new run of the game: the store is closed and opened again.
    void Reopen() {
        // Goes before the store it was given, and the store has to be closed before the same file
        // is opened again.
        notifications.reset();
        store.reset();
        auto opened = engine::KeyValueStore::Open(folder / "glimrath.db");
        ASSERT_TRUE(opened) << opened.error().message;
        store = std::move(opened.value());
        notifications = std::make_unique<LocalNotifications>(*store, clock, &desktop);
    }
    // Fields not set here keep their defaults; the first test reads smallIcon back as empty.
    LocalNotification Reminder(std::string title, engine::WallTime fireTime) const {
        LocalNotification n;
        n.channelId = "Channel_1";
        n.title = std::move(title);
        n.body = "Come back";
        n.intentData = "Reminder";
        n.color = {1.0f, 0.5f, 0.0f, 1.0f};
        n.fireTime = fireTime;
        return n;
    }
    int Delivered() const {
        const auto lines = capture.Messages();
        // With position 0, rfind can match only at the very start, so a line that merely contains
        // the prefix does not count. The capture lasts for the whole test, so the count adds up
        // over all its runs.
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& m) {
            return m.rfind("notification delivered: ", 0) == 0;
        }));
    }

    platformtest::TempFolder folder;
    platformtest::ManualWallClock clock{platformtest::May1st2024()};
    ShownOnDesktop desktop;
    engine::log::Capture capture;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<LocalNotifications> notifications;
};

TEST_F(LocalNotificationsTest, ChannelsAndTheScheduleOutliveTheRun) {
    notifications->RegisterChannel({"Channel_1", "Reminder", 4, "Generic notifications"});
    notifications->Schedule(Reminder("Tomorrow", clock.Now() + std::chrono::hours(24)));
    store->Flush();
    Reopen();
    ASSERT_EQ(notifications->channels().size(), 1u);
    EXPECT_EQ(notifications->channels()[0].name, "Reminder");
    EXPECT_EQ(notifications->channels()[0].importance, 4);
    ASSERT_EQ(notifications->scheduled().size(), 1u);
    const LocalNotification& kept = notifications->scheduled()[0];
    EXPECT_EQ(kept.title, "Tomorrow");
    EXPECT_EQ(kept.intentData, "Reminder");
    EXPECT_EQ(kept.fireTime, clock.Now() + std::chrono::hours(24));
    // Allows an error of one step of an 8-bit channel: 0.5 * 255 is 127.5, so the nearest values
    // such a channel can hold are 127/255 (about 0.498) and 128/255 (about 0.502).
    EXPECT_NEAR(kept.color.g, 0.5f, 1.0f / 255.0f);
    EXPECT_EQ(kept.smallIcon, "") << "the platform's default icon";

    // Reads the schedule from the store alone, with no need of the notifications object. The clock
    // still stands at its start, so a day later is midnight on 2 May.
    const nlohmann::json described = LocalNotifications::Describe(*store);
    EXPECT_EQ(described["scheduled"][0]["fire_time"], "2024-05-02T00:00:00.000Z");
    EXPECT_EQ(described["scheduled"][0]["channel"], "Channel_1");
}

TEST_F(LocalNotificationsTest, WhatCameDueIsDeliveredOnceAndOnlyWhatCameDueWhileRunningIsShown) {
    notifications->RegisterChannel({"Channel_1", "Reminder", 4, "Generic notifications"});
    notifications->Schedule(Reminder("While away", clock.Now() + seconds(10)));
    notifications->Schedule(Reminder("Later", clock.Now() + seconds(100)));
    store->Flush();
    // Passes the due time of "While away" (10 s) but not that of "Later" (100 s). No EndFrame runs
    // before the Reopen, so the old run has no chance to deliver it.
    clock.Advance(seconds(60));
    Reopen();
    notifications->EndFrame();  // the first frame of the new run
    EXPECT_EQ(Delivered(), 1);
    EXPECT_TRUE(capture.Contains("\"While away\" on Channel_1, due 2024-05-01T00:00:10.000Z"));
    EXPECT_TRUE(desktop.shown.empty()) << "it came due while the game was not running";
    ASSERT_EQ(notifications->scheduled().size(), 1u);

    // The clock has not moved, so a second delivery here could only be the same notification
    // again.
    notifications->EndFrame();
    EXPECT_EQ(Delivered(), 1);
    // 60 + 40 = 100 seconds, exactly the due time of "Later": a notification is due at its moment,
    // not just after it.
    clock.Advance(seconds(40));
    notifications->EndFrame();
    EXPECT_EQ(Delivered(), 2);
    EXPECT_EQ(desktop.shown,
              (std::vector<std::pair<std::string, std::string>>{{"Later", "Come back"}}));
    EXPECT_TRUE(notifications->scheduled().empty());
    // Writes the now empty schedule out, so the next run shows whether the removal reached the
    // file.
    store->Flush();
    Reopen();
    EXPECT_TRUE(notifications->scheduled().empty()) << "a delivered one is gone for good";
}

TEST_F(LocalNotificationsTest, CancelAllEmptiesTheScheduleAndAnUnknownChannelIsRefused) {
    notifications->RegisterChannel({"Channel_1", "Reminder", 4, "Generic notifications"});
    notifications->Schedule(Reminder("One", clock.Now() + seconds(100)));
    LocalNotification stray = Reminder("Stray", clock.Now() + seconds(100));
    // Apart from its title, the channel is all that sets this one apart from the reminder accepted
    // above, so the refusal comes down to the channel.
    stray.channelId = "Channel_9";
    notifications->Schedule(stray);
    EXPECT_TRUE(capture.Contains("no channel Channel_9"));
    EXPECT_EQ(notifications->scheduled().size(), 1u);
    notifications->CancelAll();
    EXPECT_TRUE(notifications->scheduled().empty());
    EXPECT_EQ(notifications->channels().size(), 1u) << "channels stay";
}

}  // namespace
