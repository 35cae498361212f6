// Scripted sessions on one persistent save folder, the game SIGKILLed at
// random moments of them, again and again: after every kill the store
// opens undamaged, every saved record still decrypts, and nothing the game
// had shown the player as saved is lost (a clear's stars once the result
// showed them; gold never goes back).
//
// GLIMRATH_KILLS sets the number of kills (the suite's 100; `make faults`
// asks for 1,000).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "FaultRun.h"
#include "data/user/PairList.h"
#include "data/user/SaveEnvelope.h"
#include "data/user/SaveKeys.h"
#include "data/user/UserBaseItemData.h"
#include "data/user/UserData.h"
#include "data/user/UserItemData.h"
#include "data/user/UserRewardStepData.h"
#include "engine/TempFolder.h"
#include "platform/settings/BuildSettings.h"
#include "platform/store/KeyValueStore.h"

namespace faulttest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int DEFAULT_KILLS = 100;

int KillCount() {
    const char* asked = std::getenv("GLIMRATH_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : DEFAULT_KILLS;
}

// What the store holds of mode 1's progress.
struct Progress {
    std::map<int, int> stars;  // stage -> stars
    int gold = 0;
};

// Reads the store as the next launch would, failing the test where it is
// damaged in any way.
std::optional<Progress> ReadProgress(const fs::path& file, const SaveEnvelope& envelope, int kill) {
    auto store = engine::KeyValueStore::Open(file);
    EXPECT_TRUE(store) << "kill " << kill << ": " << store.error().message;
    if (!store) return std::nullopt;
    EXPECT_TRUE(store.value()->damagedCopy().empty())
        << "kill " << kill << ": the file was damaged";
    for (const std::string& key : store.value()->Keys())
        EXPECT_FALSE(key.ends_with(savekey::DAMAGED_SUFFIX)) << "kill " << kill << ": " << key;
    Progress progress;
    for (const char* record :
         {SaveRecord<UserData>::KEY, SaveRecord<UserItemData>::KEY,
          SaveRecord<UserRewardStepData>::KEY, SaveRecord<UserBaseItemData>::KEY}) {
        if (!store.value()->HasKey(record)) continue;
        const auto opened = envelope.Open(store.value()->GetString(record));
        EXPECT_TRUE(opened) << "kill " << kill << ": " << record << " does not decrypt";
        if (!opened) continue;
        const auto json = nlohmann::json::parse(opened.value(), nullptr, false);
        EXPECT_TRUE(json.is_object()) << "kill " << kill << ": " << record << ": " << *opened;
        if (record == std::string(SaveRecord<UserData>::KEY) && json.is_object())
            progress.gold = json.value("gold", 0);
    }
    const auto stars =
        ParsePairList(store.value()->GetString(savekey::ModeInfo(1)), RepeatedKey::LastWins);
    EXPECT_TRUE(stars) << "kill " << kill << ": " << stars.error().message;
    if (stars) {
        for (const auto& entry : stars.value()) progress.stars[entry.first] = entry.second;
    }
    return progress;
}

std::vector<std::string> ReplayArguments(const fs::path& save, int stage) {
    const std::string n = std::to_string(stage);
    return {"replay",
            "--mode",
            "1",
            "--stage",
            n,
            "--input",
            (REPLAYS / "Mode_1" / ("Stage_" + n + ".json")).string(),
            "--save-dir",
            save.string(),
            "--data-dir",
            ASSETS.string(),
            "--log-level",
            "error"};
}

// The stars of the clear the run printed, which it prints on the frame the
// result screen first shows.
std::optional<int> ShownStars(const std::string& output) {
    static const std::regex CLEAR("result: clear stars=([0-9]+)");
    std::smatch match;
    if (!std::regex_search(output, match, CLEAR)) return std::nullopt;
    return std::stoi(match[1]);
}

struct Session {
    std::string output;  // what it printed
    int status = -1;     // as waitpid gives it
};

// Plays a session to its end, or SIGKILLs it at `killAt` if it still runs then.
Session PlaySession(const std::vector<std::string>& arguments, const fs::path& scratch,
                    std::optional<Clock::time_point> killAt) {
    Session session;
    int out = -1;
    const pid_t game = StartGame(arguments, scratch / "output.txt", &out, /*toBeKilled=*/true);
    if (game <= 0) return session;
    bool ended = false;
    while (!ended && (!killAt || Clock::now() < *killAt)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Drain(out, session.output);
        ended = waitpid(game, &session.status, WNOHANG) == game;
    }
    if (!ended) {
        kill(game, SIGKILL);
        waitpid(game, &session.status, 0);
    }
    Drain(out, session.output);
    close(out);
    return session;
}

TEST(Kills, NoKillDamagesTheStoreOrLosesWhatTheGameShowedAsSaved) {
    enginetest::TempFolder scratch("glimrath-kills");
    const fs::path save = scratch / "save";
    auto settings = engine::BuildSettings::Load(ASSETS / "settings" / "build.json");
    ASSERT_TRUE(settings) << settings.error().message;
    auto envelope = SaveEnvelope::FromKey(settings->GetString("save_key"));
    ASSERT_TRUE(envelope) << envelope.error().message;

    // One whole session of each stage first: how long it takes bounds the
    // moments the kills fall at.
    std::map<int, Clock::duration> length;
    std::map<int, int> shown;
    for (int stage = 1; stage <= REPLAYED_STAGES; ++stage) {
        const auto start = Clock::now();
        const Session whole = PlaySession(ReplayArguments(save, stage), scratch.path(), {});
        length[stage] = Clock::now() - start;
        ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0) << whole.output;
        ASSERT_TRUE(ShownStars(whole.output)) << whole.output;
        shown[stage] = *ShownStars(whole.output);
    }
    int gold = ReadProgress(save / "glimrath.db", *envelope, 0).value_or(Progress{}).gold;

    std::mt19937 random(1017);
    const int kills = KillCount();
    int killed = 0;
    for (int session = 0; killed < kills && session < 3 * kills; ++session) {
        const int stage = 1 + session % REPLAYED_STAGES;
        const auto lengthMs = std::chrono::duration_cast<std::chrono::milliseconds>(length[stage]);
        std::uniform_int_distribution<long long> at(0, lengthMs.count() * 11 / 10);
        const auto started = Clock::now();
        const Session run = PlaySession(ReplayArguments(save, stage), scratch.path(),
                                        started + std::chrono::milliseconds(at(random)));
        ASSERT_NE(run.status, -1) << "the game did not start";
        if (WIFSIGNALED(run.status)) {
            ++killed;
        } else {
            // The first session of a stage also made the save, and the
            // machine's load changes: the kills fall within the quickest
            // whole session seen.
            length[stage] = std::min(length[stage], Clock::now() - started);
        }
        if (const auto stars = ShownStars(run.output))
            shown[stage] = std::max(shown[stage], *stars);

        const auto progress = ReadProgress(save / "glimrath.db", *envelope, killed);
        ASSERT_TRUE(progress);
        for (const auto& [shownStage, shownStars] : shown) {
            const auto kept = progress->stars.find(shownStage);
            ASSERT_NE(kept, progress->stars.end())
                << "kill " << killed << ": stage " << shownStage << "'s clear is lost";
            EXPECT_GE(kept->second, shownStars) << "kill " << killed << ", stage " << shownStage;
        }
        EXPECT_GE(progress->gold, gold) << "kill " << killed << ": gold went back";
        gold = std::max(gold, progress->gold);
    }
    EXPECT_EQ(killed, kills) << "sessions that ended before their kill are not counted";
}

}  // namespace
}  // namespace faulttest
