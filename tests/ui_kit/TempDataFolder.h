#pragma once
// The engine tests' data folder of its own, with what UI and animation
// tests also load from it: clips by path, and pictures as small blank
// textures (no picture files needed).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/TempDataFolder.h"
#include "platform/animation/AnimationClip.h"
#include "platform/render/Texture.h"

namespace uitest {

class TempDataFolder {
public:
    TempDataFolder()
        : m_folder(std::string("glimrath-ui-") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) {
        engine::RegisterAnimationClipLoader();
        engine::AssetDatabase::Get().RegisterLoader<engine::Texture>(
            [](const std::string&) -> engine::Expected<std::shared_ptr<engine::Texture>> {
                return engine::Texture::Create(8, 8, {});
            });
    }

    // Writes `json` as the asset at `path` ("Prefab/UI/Popup" → Prefab/UI/Popup.json).
    void Write(const std::string& path, const std::string& json) const {
        const std::filesystem::path file = m_folder.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    // Writes a prefab and returns why it does not load ("" when it does).
    std::string LoadError(engine::Scene& scene, const std::string& path,
                          const std::string& json) const {
        Write(path, json);
        auto loaded = engine::Instantiate(scene, path);
        return loaded ? std::string() : loaded.error().message;
    }

private:
    enginetest::TempDataFolder m_folder;
};

}  // namespace uitest
