#pragma once
// Real runs of the start-up scene from the shipped assets, headless, in a
// fresh save folder per test (kept across the runs of one test, so a second
// run is a returning player).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/GameRun.h"
#include "platform/log/Log.h"
#include "platform/services/AnalyticsJournal.h"
#include "platform/settings/BuildSettings.h"

namespace coretest {

// Replaces a build setting for the runs opened while it lives (through
// its environment variable, which every run reads when it opens).
class SettingOverride {
public:
    SettingOverride(const char* name, const std::string& value)
        : m_variable(engine::BuildSettings::OverrideVariable(name)) {
        setenv(m_variable.c_str(), value.c_str(), 1);
    }
    ~SettingOverride() { unsetenv(m_variable.c_str()); }
    SettingOverride(const SettingOverride&) = delete;
    SettingOverride& operator=(const SettingOverride&) = delete;

private:
    std::string m_variable;
};

class StartupRunTest : public ::testing::Test {
protected:
    StartupRunTest()
        : m_saveDir(
              std::filesystem::temp_directory_path() /
              // Named by process too: other checkouts may run the same test at once.
              ("glimrath-startup-" + std::to_string(getpid()) + "-" +
               std::string(
                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(m_saveDir);
    }
    ~StartupRunTest() override { std::filesystem::remove_all(m_saveDir); }

    // Opens a run and starts the start-up scene; nullptr (and a failed
    // expectation) when either fails.
    std::unique_ptr<app::GameRun> Start() {
        app::LaunchOptions options = m_options;
        options.headless = true;
        options.dataDir = m_dataDir;
        options.saveDir = m_saveDir;
        auto run = app::GameRun::Open(options);
        EXPECT_TRUE(run) << (run ? "" : run.error().message);
        if (!run) return nullptr;
        const engine::Status started = run.value()->Start("Prefab/Startup");
        EXPECT_TRUE(started) << (started ? "" : started.error().message);
        return started ? std::move(run.value()) : nullptr;
    }
    static void Frames(app::GameRun& run, int n) {
        for (int i = 0; i < n; ++i) run.engine().RunFrame();
    }

    // What the runs recorded in the save folder's analytics journal, from
    // entry `from` on.
    std::vector<engine::AnalyticsEvent> Recorded(size_t from = 0) const {
        std::vector<engine::AnalyticsEvent> events;
        const auto journal = engine::ReadAnalyticsJournal(m_saveDir);
        for (size_t i = from; i < journal.size(); ++i) events.push_back(journal[i].event);
        return events;
    }
    int CountRecorded(const std::string& service, const std::string& event, size_t from = 0) const {
        const auto events = Recorded(from);
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
            return e.service == service && e.event == event;
        }));
    }

    std::filesystem::path m_saveDir;
    app::LaunchOptions m_options;  // what a test sets beyond headless and the folders
    std::filesystem::path m_dataDir = std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
    engine::log::Capture m_capture;
};

}  // namespace coretest
