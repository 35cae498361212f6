#pragma once
// The ads fixture's headless engine (the ads stand-in, the shipped build
// settings, the log) with the managers the stage flow talks to: saved
// progress over a store in a temp folder, small game tables, the game
// driver, the stage manager with its holder and a physics world without
// gravity; the ads manager only on request. The
// stages are small prefabs written into a data folder of the test's own:
// a player, two enemies, a hostage, two used-up pickups (a hand and a
// drill) and a crate whose speed a test sets.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Person.h"
#include "data/table/CSVReader.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "engine/TempDataFolder.h"
#include "platform/app/Service.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/store/KeyValueStore.h"
#include "platform_services/TestSupport.h"
#include "services/AdsFixture.h"
#include "services/AdsManager.h"
#include "stage/GameManager.h"
#include "stage/Player.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"

namespace stageflowtest {

// Mode 1: three stages, the third one in group 2; mode 2: two stages; the
// challenge table (mode 3): two; mode 4: one.
inline constexpr std::string_view STAGES =
    "Mode,Group,Index,TypeA,TypeB,Bg\n"
    "1,1,1,1,1,Bg_01\n1,1,2,2,2,Bg_01\n1,2,3,1,1,Bg_02\n"
    "2,1,1,1,1,Bg_03\n2,1,2,2,2,Bg_03\n"
    "3,1,101,1,1,Bg_04\n3,1,102,2,2,Bg_04\n"
    "4,1,1,1,1,Bg_05\n";
inline constexpr std::string_view CHARACTERS =
    "Id,Name,Image,GetType,PriceType,Price\n"
    "1,Player_01,Ch_01,1,0,0\n";
inline constexpr std::string_view PUNCHES =
    "Id,Name,PunchName,Image,GetType,PriceType,Price\n"
    "1,Missile_01,Punch_01,Punch_01,1,0,0\n";

// The stage of one position: its root is named after its path, so a test
// sees which asset was placed.
inline std::string StagePrefab(const std::string& name, int missileCount) {
    return fmt::format(R"({{
  "name": "{}",
  "components": [ {{ "type": "Stage", "missileCount": {}, "player": "Player" }} ],
  "children": [
    {{ "name": "Player", "tag": "Player", "components": [ {{ "type": "Player" }} ] }},
    {{ "name": "Enemy_A", "tag": "Enemy", "transform": {{ "position": [-3, 0] }},
       "components": [ {{ "type": "Enemy" }} ] }},
    {{ "name": "Enemy_B", "tag": "Enemy", "transform": {{ "position": [3, 0] }},
       "components": [ {{ "type": "Enemy" }} ] }},
    {{ "name": "Hostage", "tag": "Person", "transform": {{ "position": [0, 3] }},
       "components": [ {{ "type": "Person" }} ] }},
    {{ "name": "Pickup_Hand", "active": false, "components": [ {{ "type": "Weapon", "weaponType": "Hand" }} ] }},
    {{ "name": "Pickup_Drill", "active": false, "components": [ {{ "type": "Weapon", "weaponType": "Drill" }} ] }},
    {{ "name": "Crate", "transform": {{ "position": [0, -3] }},
       "components": [ {{ "type": "RigidBody2D", "bodyType": 1, "gravityScale": 0 }} ] }}
  ]
}})",
                       name, missileCount);
}

class StageFlowTest : public adstest::AdsTest {
protected:
    // Frames of 1/60 s; two of them are the slack of a timed wait.
    static constexpr double FRAME = 1.0 / 60.0;

    StageFlowTest() {
        physics.SetGravity({0.0f, 0.0f});
        auto opened = engine::KeyValueStore::Open(saveFolder / "save.db");
        EXPECT_TRUE(opened) << (opened ? "" : opened.error().message);
        if (opened) {
            store = std::move(opened.value());
            storeService.emplace(*store);
        }
        TableManager* tables = TableManager::instance();
        tables->FillStageTable(CSVReader::ParseRows(STAGES));
        tables->FillChTable(CSVReader::ParseRows(CHARACTERS));
        tables->FillPunchTable(CSVReader::ParseRows(PUNCHES));
        UserDataManager::instance()->Load([] {});
        GameManager::instance();

        StageManager& stages = Stages();
        stages.tr_Stage = &scene().CreateObject("StageRoot");
        stages.checkClearWaitTime = {1.0f, 1.0f, 1.0f, 1.0f};
        stages.getGoldAmount = {50, 75, 100};
        stages.stageNoZoomInOut = 0;

        std::filesystem::create_directories(data.path() / "Prefab/Character");
        data.WritePrefab("Character/Player_01", R"({"name": "Player_01", "tag": "Player",
                                                   "components": [ { "type": "Player" } ]})");
        for (int mode = 1; mode <= 4; ++mode) {
            const int tableMode = StageManager::TableMode(mode);
            for (int stageNo = 1; stageNo <= tables->GetModeStageCount(tableMode); ++stageNo) {
                WriteStage(StageManager::StagePath(tableMode,
                                                   tables->ModeStageGroupNo(tableMode, stageNo),
                                                   tables->ModeStageNo(tableMode, stageNo)));
            }
        }
    }
    ~StageFlowTest() override { singleton::ResetForNewRun(); }

    static StageManager& Stages() { return *StageManager::instance(); }
    static UserDataManager& User() { return *UserDataManager::instance(); }

    void WriteStage(const std::string& path, int missileCount = 3) const {
        const std::string name = path.substr(std::string_view("Prefab/").size());
        std::filesystem::create_directories((data.path() / path).parent_path());
        data.WritePrefab(name, StagePrefab(path, missileCount));
    }

    // Runs frames until `done`, at most `seconds`; whether it came.
    template <class Done>
    bool Until(Done done, double seconds = 5.0) {
        for (int frame = 0; frame < std::lround(seconds / FRAME); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // Plays position `stageNo` of `mode` and waits until the stage is
    // placed and its opening is over; the placed stage or none.
    Stage* Play(int mode, int stageNo) {
        Stages().CurrentModeNo(mode);
        Stages().SetStageNo(stageNo);
        return WaitForStage();
    }
    Stage* WaitForStage() {
        EXPECT_TRUE(Until([] { return Stages().CurrentStage() && Stages().StagePlay(); }))
            << "no playable stage";
        Seconds(1.0);
        return Stages().CurrentStage();
    }

    // The path of the stage asset placed last, from its log line.
    std::string LastStagePath() const {
        std::string path;
        for (const std::string& message : capture.Messages()) {
            if (message.rfind(SET_STAGE_LINE, 0) == 0) path = message.substr(SET_STAGE_LINE.size());
        }
        return path;
    }
    // The ads manager with the kit initialised, both ads loaded, no pacing
    // and short ads.
    void StartAds() {
        sdk.SetDisplaySeconds(0.2);
        NoPacing(StartManager());
    }

    // The stage's enemies die the way an enemy reports its death.
    static void KillEnemies(Stage& stage) {
        for (const engine::Ref<Enemy>& enemy : stage.Enemies()) {
            enemy->isDie = true;
            stage.CheckClear();
        }
    }
    static void RescueHostages(Stage& stage) {
        for (const engine::Ref<Person>& person : stage.PersonList()) {
            person->isRescue = true;
            stage.CheckClearPersonRescue();
        }
    }
    static engine::RigidBody2D& Crate(const Stage& stage) {
        return *stage.gameObject().Find("Crate")->GetComponent<engine::RigidBody2D>();
    }
    // One flight made and ended: the launch the driver counts, then the stage's check.
    static void FlightEnded(Stage& stage) {
        Stages().UseMissile();
        stage.CheckMissile();
    }
    double Now() { return scene().time().time; }

    inline static const std::string SET_STAGE_LINE = "SetStage _path : ";

    platformtest::ScopedEnv noKeyOverride{"GLIMRATH_SAVE_KEY", std::nullopt};
    enginetest::TempDataFolder data{"glimrath-stageflow"};
    platformtest::TempFolder saveFolder;
    std::unique_ptr<engine::KeyValueStore> store;
    std::optional<engine::ScopedService<engine::KeyValueStore>> storeService;
    engine::PhysicsWorld physics{engine};
};

}  // namespace stageflowtest
