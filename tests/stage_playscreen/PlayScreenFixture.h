#pragma once
// A headless engine on the shipped assets (without the stage assets, so
// that "next" and "retry" start a load that finds nothing to place) with the
// shipped UI root, which nests the shipped play screen, shown on its play
// screen; a main camera at the origin, saved progress over a store in a temp
// folder, a small stage table, the parsed string file, and the ads stand-in
// with the shipped settings (the ads manager only on request) and fresh
// singletons per test, as every ads test has them.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/table/CSVReader.h"
#include "data/table/TableManager.h"
#include "data/user/UserDataManager.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/animation/AnimationClip.h"
#include "platform/app/Service.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"
#include "platform/services/PublisherKit.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform_services/TestSupport.h"
#include "services/AdsFixture.h"
#include "services/AdsManager.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"
#include "ui/play/UIClearGoldOffer.h"
#include "ui/play/UIPlayHud.h"
#include "ui/play/UIResultChain.h"
#include "ui/play/UIResultClear.h"
#include "ui/play/UISpeechTexts.h"

namespace playscreentest {

inline std::filesystem::path ShippedAssets() {
    return std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
}

// Links everything of `from` into `to` but the entries named in `except`.
inline void LinkAllBut(const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::string& except) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        if (entry.path().filename() == except) continue;
        std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
    }
}

// Mode 1: twenty stages in groups of five; mode 2: ten; the challenge
// table (mode 3): two; mode 4: three.
inline std::string StageTable() {
    std::string csv = "Mode,Group,Index,TypeA,TypeB,Bg\n";
    const int counts[] = {20, 10, 2, 3};
    for (int mode = 1; mode <= 4; ++mode) {
        for (int stageNo = 1; stageNo <= counts[mode - 1]; ++stageNo) {
            csv += fmt::format("{},{},{},{},{},Bg_01\n", mode, (stageNo - 1) / 5 + 1, stageNo,
                               stageNo, stageNo);
        }
    }
    return csv;
}

class PlayScreenTest : public adstest::AdsTest {
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    // Gold of a clear by star count, as the stage manager is set in the test.
    static constexpr int GOLD_1 = 100;
    static constexpr int GOLD_2 = 200;
    static constexpr int GOLD_3 = 300;

    PlayScreenTest() : m_previousFolder(engine::DataFolder()) {
        LinkAllBut(ShippedAssets(), temp / "data", "Prefab");
        LinkAllBut(ShippedAssets() / "Prefab", temp / "data/Prefab", "Stage");
        engine::SetDataFolder(temp / "data");
        auto opened = engine::KeyValueStore::Open(temp / "save.db");
        EXPECT_TRUE(opened) << (opened ? "" : opened.error().message);
        if (opened) {
            store = std::move(opened.value());
            storeService.emplace(*store);
        }
        engine::RegisterPrefabLoader();
        engine::RegisterTextureLoader();
        engine::RegisterAnimationClipLoader();
        engine::AssetDatabase::Get().Clear();
        EXPECT_TRUE(kit.ParseStrings("Strings", {"English", "Korean"}));

        engine::GameObject& camera = scene().CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -10.0f));
        camera.AddComponent<engine::Camera>();

        TableManager::instance()->FillStageTable(CSVReader::ParseRows(StageTable()));
        UserDataManager::instance()->Load([] {});
        GameManager::instance();
        StageManager& stages = Stages();
        stages.getGoldAmount = {GOLD_1, GOLD_2, GOLD_3};
        stages.modeUnLockClearStageNo = {5, 5, 5, 5};
        stages.modeFreeUnLockClearStageNo = {10, 10, 10, 10};
        stages.GoldDoubleValue(StageManager::GOLD_DOUBLE_VALUE);
        At(1, 1);

        auto root = engine::Instantiate(scene(), "Prefab/UI/UIRoot");
        EXPECT_TRUE(root) << (root ? "" : root.error().message);
        ui = root ? (*root)->GetComponent<UIManager>() : nullptr;
        if (ui) {
            ui->Load([] {});
            ui->SetPlay();
            Frames(1);  // the screen switches at the frame's end
            // As the first stage's load uncovers the screen.
            if (engine::GameObject* cover = ui->StageLoading()) cover->SetActive(false);
            play = ui->UiPlay();
        }
        EXPECT_NE(play, nullptr) << "the UI root has no play screen";
    }
    ~PlayScreenTest() override {
        engine::AssetDatabase::Get().Clear();
        engine::SetDataFolder(m_previousFolder);
        singleton::ResetForNewRun();
    }

    static StageManager& Stages() { return *StageManager::instance(); }
    static UserDataManager& User() { return *UserDataManager::instance(); }
    static void At(int mode, int stageNo) {
        Stages().CurrentModeNo(mode);
        Stages().CurrentStageNo(stageNo);
        Stages().CurrentGroupNo(TableManager::instance()->ModeStageGroupNo(mode, stageNo));
    }

    double Now() { return scene().time().time; }
    // Runs frames until `done`, at most `seconds`; the time it came, or a negative time.
    template <class Done>
    double Until(Done done, double seconds) {
        for (int frame = 0; frame <= std::lround(seconds / FRAME); ++frame) {
            if (done()) return Now();
            Frames(1);
        }
        return -1.0;
    }

    // The ads manager with the kit initialised, both ads loaded, no pacing
    // and short ads.
    AdsManager& StartAds() {
        sdk.SetDisplaySeconds(0.2);
        AdsManager& ads = StartManager();
        NoPacing(ads);
        return ads;
    }

    // A widget of the play screen by its path in the layout.
    engine::GameObject& Widget(const std::string& path) const {
        engine::GameObject* object = play->gameObject().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : play->gameObject();
    }
    bool Shown(const std::string& path) const { return Widget(path).activeInHierarchy(); }
    void Press(const std::string& path) const {
        auto* button = Widget(path).GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }

    platformtest::ScopedEnv noKeyOverride{"GLIMRATH_SAVE_KEY", std::nullopt};
    platformtest::TempFolder temp;  // holds the linked data folder and the save
    std::unique_ptr<engine::KeyValueStore> store;
    std::optional<engine::ScopedService<engine::KeyValueStore>> storeService;
    engine::PublisherKit kit;
    engine::ScopedService<engine::PublisherKit> kitService{kit};
    UIManager* ui = nullptr;
    UIPlay* play = nullptr;

private:
    std::filesystem::path m_previousFolder;
};

// Layout paths the tests press or look at.
inline constexpr const char* CLEAR_SCREEN = "ResultClear";
inline constexpr const char* FAIL_SCREEN = "ResultFail";
inline constexpr const char* OLD_OFFER = "ResultClear/Panel/AddGoldOld";
inline constexpr const char* OLD_NEXT = "ResultClear/Panel/NextOld";
inline constexpr const char* OLD_RETRY = "ResultClear/Panel/RetryOld";
inline constexpr const char* NEW_GROUP = "ResultClear/Panel/AddGoldNew";
inline constexpr const char* FAIL_SKIP = "ResultFail/Panel/Skip";
inline constexpr const char* EXIT = "Hud/Exit";
inline constexpr const char* REPLAY = "Hud/RePlay";

}  // namespace playscreentest
