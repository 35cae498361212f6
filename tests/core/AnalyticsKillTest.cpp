// The game binary killed at random moments of start-up and play, again and
// again on one save folder: the analytics journal never holds a torn line
// and the store always opens with the progress in it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/user/UserData.h"
#include "platform/services/AnalyticsJournal.h"
#include "platform/store/KeyValueStore.h"
#include "platform_services/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts the game headless on `saveDir`; its output goes nowhere.
pid_t StartGame(const fs::path& saveDir, const std::string& frames) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        const std::string save = saveDir.string();
        execl(GLIMRATH_BINARY, GLIMRATH_BINARY, "--headless", "--frames", frames.c_str(),
              "--save-dir", save.c_str(), "--data-dir", GLIMRATH_SOURCE_DIR "/assets", nullptr);
        _exit(127);
    }
    return pid;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every line of the file is a whole event, the last one ended too.
void ExpectWholeLines(const fs::path& file, int kill) {
    const std::string text = ReadFile(file);
    if (text.empty()) return;
    EXPECT_EQ(text.back(), '\n') << "kill " << kill << ": a torn last line";
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const auto event = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(event.is_discarded())
            << "kill " << kill << ", line " << number << ": " << line;
        if (event.is_discarded()) continue;
        EXPECT_TRUE(event.contains("service") && event.contains("event") &&
                    event.contains("parameters") && event.contains("frame") &&
                    event.contains("wall_time"))
            << line;
    }
}

TEST(AnalyticsKill, AKilledGameLeavesWholeJournalLinesAndAnIntactStore) {
    platformtest::TempFolder save;
    const fs::path journal = save / std::string(engine::AnalyticsJournal::FILE_NAME);
    std::mt19937 random(16);
    std::uniform_int_distribution<int> afterFirstLine(0, 1500);
    constexpr int KILLS = 12;
    for (int kill = 1; kill <= KILLS; ++kill) {
        const pid_t game = StartGame(save.path(), "1000000");
        ASSERT_GT(game, 0);
        // Kill it somewhere between its first events and well into the first stage.
        const size_t before = fs::exists(journal) ? fs::file_size(journal) : 0;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while ((!fs::exists(journal) || fs::file_size(journal) <= before) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(afterFirstLine(random)));
        ASSERT_EQ(::kill(game, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the game ended by itself";

        ExpectWholeLines(journal, kill);
        auto store = engine::KeyValueStore::Open(save / "glimrath.db");
        ASSERT_TRUE(store) << "kill " << kill << ": " << store.error().message;
        EXPECT_TRUE(store.value()->HasKey(SaveRecord<UserData>::KEY)) << "kill " << kill;
    }
    const auto events = engine::ReadAnalyticsJournal(save.path());
    EXPECT_GE(events.size(), static_cast<size_t>(KILLS)) << "every run recorded something";

    // A last run that ends by itself goes on from there.
    const pid_t last = StartGame(save.path(), "120");
    int status = 0;
    ASSERT_EQ(waitpid(last, &status, 0), last);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ExpectWholeLines(journal, KILLS + 1);
    EXPECT_GT(engine::ReadAnalyticsJournal(save.path()).size(), events.size());
}

}  // namespace
