// Damaged and hostile store files and a store another program holds
// locked (SaveFolderTest has the folders that cannot be written): the game
// starts (or says clearly why not),
// keeps a damaged file under a new name with its bytes, and never writes
// over progress.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "FaultRun.h"
#include "data/user/UserData.h"
#include "engine/TempFolder.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace faulttest {
namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

constexpr int SAVED_KEYS = 40;

// What the store of SavedStoreBytes holds at `key`; empty for a key it has not.
std::string SavedValue(const std::string& key) {
    for (int i = 0; i < SAVED_KEYS; ++i) {
        if (key == "Key" + std::to_string(i))
            return std::string(300, static_cast<char>('a' + i % 26));
    }
    return {};
}

// A store of a few pages, the way a player's looks after some play, as bytes.
std::string SavedStoreBytes(const fs::path& folder) {
    const fs::path file = folder / "whole.db";
    {
        auto store = KeyValueStore::Open(file);
        EXPECT_TRUE(store) << store.error().message;
        for (int i = 0; i < SAVED_KEYS; ++i) {
            const std::string key = "Key" + std::to_string(i);
            store.value()->SetString(key, SavedValue(key));
        }
    }  // closing the last connection moves the log into the file
    return ReadText(file);
}

struct Damage {
    std::string name;
    // Puts the damaged thing at `file`, given a whole store's bytes.
    std::function<void(const fs::path& file, const std::string& whole)> make;
    // Whether some of the records must still be read back from it.
    bool salvagesSome = false;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class DamagedStoreTest : public testing::TestWithParam<Damage> {
protected:
    enginetest::TempFolder folder{"glimrath-damaged"};
    fs::path file = folder / "glimrath.db";
};

TEST_P(DamagedStoreTest, IsMovedAsideIntactReportedOnceAndAFreshStoreOpens) {
    const std::string whole = SavedStoreBytes(folder.path());
    ASSERT_GT(whole.size(), 8192u);
    GetParam().make(file, whole);
    const bool wasFile = fs::is_regular_file(file);
    const std::string damagedBytes = wasFile ? ReadText(file) : "";

    const engine::log::Capture log;
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store) << store.error().message;
    const fs::path aside = store.value()->damagedCopy();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.parent_path(), folder.path());
    if (wasFile) {
        EXPECT_EQ(ReadText(aside), damagedBytes) << "the damaged bytes are kept as they were";
    } else {
        EXPECT_TRUE(fs::exists(aside / "inside.txt")) << "what stood there is kept, contents too";
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("kept as " + aside.string())) << log.Lines().front();

    // The fresh store holds what could still be read of the old one, each
    // record as it was written, and keeps what the game writes from now on.
    const std::vector<std::string> salvaged = store.value()->Keys();
    for (const std::string& key : salvaged)
        EXPECT_EQ(store.value()->GetString(key), SavedValue(key)) << key;
    if (GetParam().salvagesSome) {
        EXPECT_FALSE(salvaged.empty()) << "the undamaged pages still read";
    }
    store.value()->SetInt("Gold", 7);
    store.value()->Flush();
    store.value().reset();
    auto reopened = KeyValueStore::Open(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened.value()->GetInt("Gold"), 7);
    for (const std::string& key : salvaged)
        EXPECT_EQ(reopened.value()->GetString(key), SavedValue(key)) << "salvage is written";
    EXPECT_TRUE(reopened.value()->damagedCopy().empty()) << "reported once, not at every launch";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    testing::Values(Damage{"TruncatedTo1K",
                           [](const fs::path& file, const std::string& whole) {
                               WriteBytes(file, whole.substr(0, 1024));
                           }},
                    // Opens with no rows and no error: only reading every page shows it.
                    Damage{"TruncatedTo4097Bytes",
                           [](const fs::path& file, const std::string& whole) {
                               WriteBytes(file, whole.substr(0, 4097));
                           }},
                    Damage{"TruncatedMidway",
                           [](const fs::path& file, const std::string& whole) {
                               WriteBytes(file, whole.substr(0, whole.size() / 2 + 1));
                           }},
                    // Its neighbours on both sides still read.
                    Damage{"MiddleLeafOverwritten",
                           [](const fs::path& file, const std::string& whole) {
                               std::string bytes = whole;
                               std::fill(bytes.begin() + 3 * 4096 + 8, bytes.begin() + 4 * 4096,
                                         '\x5A');
                               WriteBytes(file, bytes);
                           },
                           true},
                    Damage{"Garbage",
                           [](const fs::path& file, const std::string&) {
                               std::mt19937 random(17);
                               std::string bytes(8192, '\0');
                               for (char& c : bytes) c = static_cast<char>(random());
                               WriteBytes(file, bytes);
                           }},
                    Damage{"PagesOverwritten",
                           [](const fs::path& file, const std::string& whole) {
                               std::string bytes = whole;
                               std::fill(bytes.begin() + 4096 + 8, bytes.begin() + 3 * 4096,
                                         '\x5A');
                               WriteBytes(file, bytes);
                           }},
                    Damage{"ADirectoryInItsPlace",
                           [](const fs::path& file, const std::string&) {
                               fs::create_directory(file);
                               WriteBytes(file / "inside.txt", "kept");
                           }}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// A file of no bytes is what a first launch makes before SQLite writes to
// it (and what a crash can leave with the commits still in the log): it is
// an empty store, not a damaged one.
TEST(StoreFiles, AZeroLengthFileIsAnEmptyStoreNotADamagedOne) {
    enginetest::TempFolder folder("glimrath-empty");
    WriteBytes(folder / "glimrath.db", "");
    const engine::log::Capture log;
    auto store = KeyValueStore::Open(folder / "glimrath.db");
    ASSERT_TRUE(store) << store.error().message;
    EXPECT_TRUE(store.value()->damagedCopy().empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3)
        << "the file, its log and its index: nothing moved aside";
}

// Another program holding the write lock: a short hold is waited out; one
// held past the quit is an error the flush at quit names, with progress
// still in memory rather than written over anything.
TEST(StoreFiles, ALockIsWaitedOutWhenShortAndReportedAtQuitWhenItOutlastsTheRun) {
    enginetest::TempFolder folder("glimrath-locked");
    const fs::path file = folder / "glimrath.db";
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);

    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const engine::log::Capture shortHold;
    store.value()->SetInt("Gold", 1);
    store.value()->EndFrame();
    release.join();
    EXPECT_FALSE(store.value()->HasUnwritten());
    EXPECT_TRUE(shortHold.Lines().empty());

    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const engine::log::Capture longHold;
    store.value()->SetInt("Gold", 2);
    store.value()->EndFrame();
    const engine::Status quit = store.value()->FlushAtQuit();
    ASSERT_FALSE(quit.ok());
    EXPECT_NE(quit.error().message.find("could not be written before quitting"), std::string::npos)
        << quit.error().message;
    EXPECT_TRUE(longHold.Contains(quit.error().message));
    EXPECT_EQ(store.value()->GetInt("Gold"), 2);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store.value()->FlushAtQuit().ok()) << "the lock gone, the change lands";
}

class GameOnDamagedSave : public testing::Test {
protected:
    GameExit Play(const std::string& frames = "30") {
        return RunGame({"--headless", "--frames", frames, "--save-dir", save.string(), "--data-dir",
                        ASSETS.string()},
                       scratch.path());
    }
    enginetest::TempFolder scratch{"glimrath-game-damaged"};
    fs::path save = scratch / "save";
    fs::path file = save / "glimrath.db";
};

TEST_F(GameOnDamagedSave, AGarbageSaveIsKeptAsideAndTheGameStartsFresh) {
    fs::create_directories(save);
    const std::string garbage(5000, '\x7F');
    WriteBytes(file, garbage);
    const GameExit run = Play();
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("the game starts with a fresh one"), std::string::npos) << run.output;
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(save)) {
        if (entry.path().filename().string().starts_with("glimrath.db.damaged-")) {
            ++kept;
            EXPECT_EQ(ReadText(entry.path()), garbage);
        }
    }
    EXPECT_EQ(kept, 1);
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store) << store.error().message;
    EXPECT_TRUE(store.value()->HasKey(SaveRecord<UserData>::KEY)) << "the fresh save is written";
}

TEST_F(GameOnDamagedSave, AStoreLockedForTheWholeRunEndsInAnErrorAtQuit) {
    {
        auto made = KeyValueStore::Open(file);  // an empty store, as a first launch leaves it
        ASSERT_TRUE(made);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const GameExit run = Play();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("could not be written before quitting"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("toast: Your progress could not be saved just now"),
              std::string::npos)
        << "the player is told too: " << run.output;
}

}  // namespace
}  // namespace faulttest
