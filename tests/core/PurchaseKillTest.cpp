// The game binary killed after the store has charged a purchase and before
// the game saved what it grants: the next start delivers it, once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/ChildProcess.h"
#include "platform/services/PurchaseLedger.h"
#include "platform_services/TestSupport.h"
#include "services/InAppManager.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The bundle's buy button of the shop, in reference pixels.
constexpr int BUY_BUNDLE_X = 790;
constexpr int BUY_BUNDLE_Y = 858;

pid_t StartGame(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {GLIMRATH_BINARY, "--headless", "--data-dir",
                                    GLIMRATH_SOURCE_DIR "/assets"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const pid_t pid = fork();
    if (pid == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : all) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(GLIMRATH_BINARY, argv.data());
        _exit(127);
    }
    return pid;
}

int Finish(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json GameData(const fs::path& save) {
    const std::string out = enginetest::CommandOutput(
        std::string(GLIMRATH_BINARY) + " inspect save --save-dir " + save.string() +
        " --data-dir " GLIMRATH_SOURCE_DIR "/assets 2>/dev/null");
    const auto document = nlohmann::json::parse(out, nullptr, false);
    if (document.is_discarded()) return {};
    return document["records"]["GameData"];
}

bool Charged(const fs::path& save) {
    const engine::PurchaseLedger ledger(save);
    for (const auto& transaction : ledger.transactions()) {
        if (transaction.state == engine::TransactionState::Purchased) return true;
    }
    return false;
}

// The store answers the game a second of play after it charged, and a
// headless game plays that second in a fraction of a real one: a busy machine
// can keep the killer waiting past it. Such a round proves nothing, so it is
// played again from a fresh save, a few times at most.
constexpr int KILL_ROUNDS = 5;

TEST(PurchaseKill, APurchaseKilledBeforeItsGrantWasSavedIsDeliveredOnceAtTheNextStart) {
    platformtest::TempFolder save;
    const std::string folder = save.path().string();
    int goldBefore = -1;
    bool killedInTime = false;
    for (int round = 1; round <= KILL_ROUNDS && !killedInTime; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove_all(save.path());
        fs::create_directories(save.path());
        // A returning player, so start-up ends in the lobby, where the shop opens.
        ASSERT_EQ(Finish(StartGame({"replay", "--mode", "1", "--stage", "1", "--input",
                                    GLIMRATH_SOURCE_DIR "/tests/replays/Mode_1/Stage_1.json",
                                    "--save-dir", folder})),
                  0);
        goldBefore = GameData(save.path()).value("gold", -1);
        ASSERT_GE(goldBefore, 0);

        const fs::path clicks = save / "buy.json";
        std::ofstream(clicks) << nlohmann::json{{"events",
                                                 {{{"frame", 240},
                                                   {"type", "down"},
                                                   {"x", BUY_BUNDLE_X},
                                                   {"y", BUY_BUNDLE_Y},
                                                   {"id", 0}},
                                                  {{"frame", 246},
                                                   {"type", "up"},
                                                   {"x", BUY_BUNDLE_X},
                                                   {"y", BUY_BUNDLE_Y},
                                                   {"id", 0}}}}};
        const pid_t buyer =
            StartGame({"--save-dir", folder, "--open", "ShopPopup", "--input", clicks.string(),
                       "--frames", "100000", "--store", "approve"});
        ASSERT_GT(buyer, 0);
        // Kill between the charge and the game's hearing of it.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!Charged(save.path()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(::kill(buyer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(buyer, &status, 0), buyer);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself";
        ASSERT_TRUE(Charged(save.path())) << "the purchase never reached the store";
        const nlohmann::json killed = GameData(save.path());
        killedInTime = killed.value("buyAllBundle", -1) == 0;
        if (killedInTime) {
            EXPECT_EQ(killed.value("gold", -1), goldBefore);
        }
    }
    ASSERT_TRUE(killedInTime) << "every kill came after the grant was saved";

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ASSERT_EQ(Finish(StartGame({"--save-dir", folder, "--frames", "240"})), 0);
        const nlohmann::json data = GameData(save.path());
        EXPECT_EQ(data.value("buyAllBundle", -1), 1);
        EXPECT_EQ(data.value("gold", -1), goldBefore + InAppManager::BUNDLE_GOLD);
        const auto transactions = engine::PurchaseLedger(save.path()).transactions();
        ASSERT_EQ(transactions.size(), 1u);
        EXPECT_TRUE(transactions.front().acknowledged);
    }
}

}  // namespace
