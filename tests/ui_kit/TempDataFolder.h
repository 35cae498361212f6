#pragma once
// A data folder of its own for one test: prefabs and clips are written into
// it, pictures load as small blank textures, and the previous folder and an
// empty asset cache are put back afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/render/Texture.h"

namespace uitest {

class TempDataFolder {
public:
    TempDataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("glimrath-ui-") + info->test_suite_name() + "-" + info->name();
        // Parameterised tests name themselves with slashes.
        std::replace(name.begin(), name.end(), '/', '_');
        m_dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_previous = engine::DataFolder();
        engine::SetDataFolder(m_dir);
        engine::AssetDatabase::Get().Clear();
        engine::RegisterPrefabLoader();
        engine::RegisterAnimationClipLoader();
        engine::AssetDatabase::Get().RegisterLoader<engine::Texture>(
            [](const std::string&) -> engine::Expected<std::shared_ptr<engine::Texture>> {
                return engine::Texture::Create(8, 8, {});
            });
    }
    ~TempDataFolder() {
        engine::AssetDatabase::Get().Clear();
        engine::SetDataFolder(m_previous);
        std::filesystem::remove_all(m_dir);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // Writes `json` as the asset at `path` ("Prefab/UI/Popup" → Prefab/UI/Popup.json).
    void Write(const std::string& path, const std::string& json) const {
        const std::filesystem::path file = m_dir / (path + ".json");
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
    std::filesystem::path m_dir;
    std::filesystem::path m_previous;
};

}  // namespace uitest
