#pragma once
// A run of the game's saved progress against a real store file in a temp
// folder: build settings with a test key, small game tables, the scene
// values the progress rules read, and "restarts" (a fresh engine and fresh
// managers over the same store).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ModeManager.h"
#include "data/table/CSVReader.h"
#include "data/table/TableManager.h"
#include "data/user/RecordJson.h"
#include "data/user/SaveEnvelope.h"
#include "data/user/UserDataManager.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/app/Service.h"
#include "platform/engine/Engine.h"
#include "platform/settings/BuildSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "platform_services/TestSupport.h"

namespace savetest {

inline constexpr std::string_view TEST_KEY = "0123456789abcdef0123456789ABCDEF";

// Mode 1: eight stages in two groups; mode 2: two stages; mode 3 (the
// challenge stages): group 1 with indexes 101 to 103, group 2 with 104, 105.
inline constexpr std::string_view STAGES =
    "Mode,Group,Index,TypeA,TypeB,Bg\n"
    "1,1,1,1,1,Bg_01\n1,1,2,2,2,Bg_01\n1,1,3,3,3,Bg_01\n1,1,4,4,4,Bg_01\n"
    "1,2,5,5,5,Bg_02\n1,2,6,6,6,Bg_02\n1,2,7,7,7,Bg_02\n1,2,8,8,8,Bg_02\n"
    "2,1,1,1,1,Bg_03\n2,1,2,2,2,Bg_03\n"
    "3,1,101,1,1,Bg_04\n3,1,102,2,2,Bg_04\n3,1,103,3,3,Bg_04\n"
    "3,2,104,4,4,Bg_05\n3,2,105,5,5,Bg_05\n"
    "4,1,1,1,1,Bg_06\n";
// A gold step first, then a character, a punch and a base-room sub item.
inline constexpr std::string_view REWARDS =
    "Index,ItemType,Id,GetStep\n"
    "1,1,100,3\n2,2,2,3\n3,3,2,3\n4,4,1,3\n";
inline constexpr std::string_view CHARACTERS =
    "Id,Name,Image,GetType,PriceType,Price\n"
    "1,Player_01,Ch_01,1,0,0\n2,Player_02,Ch_02,2,0,0\n3,Player_03,Ch_03,3,1,500\n";
inline constexpr std::string_view PUNCHES =
    "Id,Name,PunchName,Image,GetType,PriceType,Price\n"
    "1,Missile_01,Punch_01,Punch_01,1,0,0\n2,Missile_02,Punch_02,Punch_02,2,0,0\n";
inline constexpr std::string_view VISITORS =
    "Id,Name,Image,RewardGold\n"
    "1,Chef,Visitor_01,100\n2,Pirate,Visitor_02,150\n3,Knight,Visitor_03,200\n";

class SaveTest : public testing::Test {
protected:
    SaveTest() {
        const std::filesystem::path settingsFile = folder.path() / "build.json";
        std::ofstream(settingsFile) << R"({"save_key": ")" << TEST_KEY << R"("})";
        auto loaded = engine::BuildSettings::Load(settingsFile);
        if (!loaded) ADD_FAILURE() << loaded.error().message;
        settings = std::make_unique<engine::BuildSettings>(std::move(loaded.value()));
        settingsService.emplace(*settings);
        OpenStore();
        NewRun();
    }

    // The engine's quit handlers stop singletons from being created, so the
    // reset comes after it is gone.
    ~SaveTest() override {
        runEngine.reset();
        singleton::ResetForNewRun();
    }

    // A restart: a new engine with new managers, over the same store.
    void NewRun() {
        runEngine.reset();
        singleton::ResetForNewRun();
        runEngine = std::make_unique<engine::Engine>(std::make_unique<engine::SimulatedClock>());
        TableManager* tables = TableManager::instance();
        tables->FillStageTable(CSVReader::ParseRows(stageTable));
        tables->FillRewardTable(CSVReader::ParseRows(rewardTable));
        tables->FillChTable(CSVReader::ParseRows(CHARACTERS));
        tables->FillPunchTable(CSVReader::ParseRows(PUNCHES));
        tables->FillVisitorTable(CSVReader::ParseRows(VISITORS));
        ModeManager::instance()->challengeModeInfo = {
            1, 5, {ItemType::Gold, ItemType::Ch, ItemType::Punch}, {500, 3, 2}};
    }

    // Closes the store file (which commits it) and opens it again.
    void ReopenStore() {
        storeService.reset();
        store.reset();
        OpenStore();
    }

    // Loads the progress as start-up does; the completion must come exactly once.
    UserDataManager& Load() {
        int completions = 0;
        User().Load([&completions] { ++completions; });
        EXPECT_EQ(completions, 1);
        return User();
    }

    UserDataManager& User() { return *UserDataManager::instance(); }

    std::vector<std::string> Keys() const { return store->Keys(); }

    // A record's JSON text as stored under `key`, decrypted with the test key.
    std::string OpenRecord(const std::string& key) const {
        auto json = Envelope().Open(store->GetString(key));
        EXPECT_TRUE(json.ok()) << key << ": " << (json ? "" : json.error().message);
        return json ? *json : std::string();
    }

    // Stores `json` under `key` as the game would have written it.
    void PutRecord(const std::string& key, std::string_view json) const {
        auto sealed = Envelope().Seal(json);
        ASSERT_TRUE(sealed.ok());
        store->SetString(key, *sealed);
    }

    static SaveEnvelope Envelope() { return SaveEnvelope::FromKey(std::string(TEST_KEY)).value(); }

    std::filesystem::path StoreFile() const { return folder.path() / "save.db"; }

    // The environment could replace the key; these tests bring their own.
    platformtest::ScopedEnv noKeyOverride{"GLIMRATH_SAVE_KEY", std::nullopt};
    platformtest::TempFolder folder;
    std::unique_ptr<engine::BuildSettings> settings;
    std::optional<engine::ScopedService<engine::BuildSettings>> settingsService;
    std::unique_ptr<engine::KeyValueStore> store;
    std::optional<engine::ScopedService<engine::KeyValueStore>> storeService;
    std::unique_ptr<engine::Engine> runEngine;
    std::string stageTable{STAGES};
    std::string rewardTable{REWARDS};

private:
    void OpenStore() {
        auto opened = engine::KeyValueStore::Open(StoreFile());
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        store = std::move(opened.value());
        storeService.emplace(*store);
    }
};

}  // namespace savetest
