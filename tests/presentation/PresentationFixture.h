/*
 * Each test's constructor resets the singletons, points the data folder at the shipped assets,
 * registers the loaders and clears the asset cache; the destructor puts the folder and the default
 * language back and clears again. Tests derive from PresentationTest, call SpawnManagers when they
 * need the managers, and move time forward with RunSeconds.
 */
#pragma once
// A headless engine on the shipped assets with the presentation managers
// configured as the start-up scene configures them (PresentationManagers.json
// holds those entries), a silent sound output, and fresh singletons per test.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "data/user/UserDataManager.h"
#include "engine/EngineFixture.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/app/Service.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudio.h"
#include "platform/render/RenderAssets.h"
#include "presentation/Localization.h"

namespace presentationtest {

inline std::filesystem::path SourceDir() {
    return GLIMRATH_SOURCE_DIR;
}
inline std::filesystem::path ShippedAssets() {
    return SourceDir() / "assets";
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a malformed or unreadable file gives a discarded value instead
    // of a throw, so callers have to check is_discarded() before using the result.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

class PresentationTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    // The old folder is saved in the initializer list, before the body replaces it, so that the
    // destructor can restore it.
    PresentationTest() : m_previousFolder(engine::DataFolder()) {
        singleton::ResetForNewRun();
        engine::SetDataFolder(ShippedAssets());
        engine::RegisterPrefabLoader();
        engine::RegisterTextureLoader();
        engine::RegisterAudioClipLoader();
        engine::AssetDatabase::Get().Clear();
    }
    ~PresentationTest() override {
        localization::SetDeviceLanguage(localization::DEFAULT_LANGUAGE);
        engine::AssetDatabase::Get().Clear();
        engine::SetDataFolder(m_previousFolder);
        singleton::ResetForNewRun();
    }

    // Spawns the effect, resource and sound managers with their shipped entries.
    engine::GameObject& SpawnManagers() {
        const auto document =
            ReadJson(SourceDir() / "tests" / "presentation" / "PresentationManagers.json");
        EXPECT_FALSE(document.is_discarded());
        auto root =
            engine::Instantiate(scene(), engine::PrefabAsset{"PresentationManagers", document});
        EXPECT_TRUE(root) << (root ? "" : root.error().message);
        return **root;
    }
    // Counts sixty frames to a second and rounds to the nearest whole frame: 0.1 s is 6 frames.
    void RunSeconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    static void SetSound(Setting setting) { UserDataManager::instance()->SaveSound(setting); }

    // Declared before audioService, which is built from it: members are destroyed in reverse
    // order, so the output outlives its registration.
    engine::NullAudio audio;
    engine::ScopedService<engine::Audio> audioService{audio};

private:
    std::filesystem::path m_previousFolder;
};

}  // namespace presentationtest
