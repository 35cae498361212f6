// Reminders in real start-ups of the game on a calendar the test moves: each
// start schedules the scene's list again, counting from itself, with the
// texts of the string file in the player's language.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "core/StartupRun.h"
#include "platform/app/Service.h"
#include "platform/services/LocalNotifications.h"
#include "platform_services/TestSupport.h"
#include "services/NotificationManager.h"

namespace {

constexpr double HOUR = 3600.0;
constexpr double DAY = 24 * HOUR;

// The time zone is fixed to UTC, so a reminder's hour and minute mean the same instant whatever
// the machine's own zone. The clock begins at 10:00 on 1 May 2024 and moves only when a test moves
// it.
class NotificationStartupTest : public coretest::StartupRunTest {
protected:
    // Starts a run at the clock's time and plays through start-up; the
    // schedule it leaves, and the scene's list.
    std::vector<engine::LocalNotification> StartAndSchedule(
        std::vector<NotificationData>* list = nullptr) {
        // The run is local and ends on return, so each call is one complete start of the game; the
        // list and the schedule are copied out while the run still stands.
        auto run = Start();
        EXPECT_TRUE(run);
        if (!run) return {};
        Frames(*run, 240);
        if (list) *list = NotificationManager::instance()->notificationDatas;
        return engine::Service<engine::LocalNotifications>::Get()->scheduled();
    }
    int Delivered() const {
        const auto messages = m_capture.Messages();
        // Counts over the whole capture, so deliveries from earlier starts stay in the number.
        // Searching from position 0 matches only at the beginning of a message.
        return static_cast<int>(std::count_if(
            messages.begin(), messages.end(),
            [](const std::string& m) { return m.rfind("notification delivered: ", 0) == 0; }));
    }

    platformtest::ScopedTimeZone zone{"UTC0"};
    platformtest::ManualWallClock clock{platformtest::May1st2024(10 * HOUR)};
    engine::ScopedService<engine::WallClock> clockService{clock};
};

TEST_F(NotificationStartupTest, EachStartReplacesTheScheduleCountingFromItself) {
    std::vector<NotificationData> list;
    const auto first = StartAndSchedule(&list);
    ASSERT_EQ(list.size(), 3u) << "the scene's reminders";
    ASSERT_EQ(first.size(), list.size());

    clock.Advance(std::chrono::hours(24));
    const auto second = StartAndSchedule();
    // Three again rather than six: the old reminders were replaced, and the zero deliveries below
    // rule out that they left by coming due.
    ASSERT_EQ(second.size(), list.size()) << "the first start's reminders are gone";
    EXPECT_EQ(Delivered(), 0) << "none was due yet";
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].name);
        const double timeOfDay = list[i].notiHour * HOUR + list[i].notiMinute * 60.0;
        // For a reminder with addDay 1 at 9:30, the first start gives 86400 + 34200 = 120600
        // seconds past midnight of 1 May, the second 207000. The schedule must keep the list's
        // order, since both are read by the same index.
        EXPECT_EQ(first[i].fireTime, platformtest::May1st2024(list[i].addDay * DAY + timeOfDay));
        EXPECT_EQ(second[i].fireTime,
                  platformtest::May1st2024((list[i].addDay + 1) * DAY + timeOfDay));
        EXPECT_EQ(second[i].channelId, "Channel_" + std::to_string(list[i].id));
        EXPECT_EQ(second[i].intentData, list[i].name);
    }

    // A start after the second start's first reminder came due.
    clock.Set(second[0].fireTime + std::chrono::minutes(1));
    const auto third = StartAndSchedule();
    // The first start's copy of this reminder was due a day earlier; had it survived, the count
    // would be two.
    EXPECT_EQ(Delivered(), 1);
    EXPECT_TRUE(m_capture.Contains("notification delivered: \"" + second[0].title + "\""));
    EXPECT_EQ(third.size(), list.size());
}

// The string file's text of `keyword` in the column `language`.
std::string StringFileText(const std::string& keyword, const std::string& language) {
    std::ifstream in(std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets/Strings.json");
    const auto file = nlohmann::json::parse(in);
    const auto& columns = file["columns"];
    // The language's position among the columns is the index into each row, so the language must
    // be listed there.
    const auto column = std::find(columns.begin(), columns.end(), language) - columns.begin();
    for (const auto& row : file["rows"]) {
        if (row[0] == keyword) return row[column].get<std::string>();
    }
    return "";
}

TEST_F(NotificationStartupTest, TitlesAndTextsComeFromTheStringFileInThePlayersLanguage) {
    for (const std::string language : {"English", "Korean"}) {
        SCOPED_TRACE(language);
        m_options.lang = language;
        std::vector<NotificationData> list;
        const auto schedule = StartAndSchedule(&list);
        ASSERT_EQ(schedule.size(), list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string title = StringFileText(list[i].keyword_Title, language);
            // An unknown keyword yields an empty text, which could equal an empty title in the
            // schedule and hide the mistake.
            ASSERT_FALSE(title.empty()) << list[i].keyword_Title;
            EXPECT_EQ(schedule[i].title, title);
            EXPECT_EQ(schedule[i].body, StringFileText(list[i].keyword_Desc, language));
        }
    }
}

}  // namespace
