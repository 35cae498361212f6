#pragma once
// A headless engine on a data folder of its own holding the shipped UI
// assets (the root's layout, the play screen it nests, templates, clips) with
// blank pictures, a main camera, and fresh singletons per test.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/EngineFixture.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/assets/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "ui/UIManager.h"
#include "ui_kit/TempDataFolder.h"

namespace uiroottest {

inline const std::filesystem::path& ShippedAssets() {
    static const std::filesystem::path assets =
        std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
    return assets;
}

class UiRootTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    UiRootTest() {
        singleton::ResetForNewRun();
        CopyShipped("Prefab/UI");
        CopyShipped("Animation/UI");
        engine::GameObject& camera = scene().CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -10.0f));
        camera.AddComponent<engine::Camera>();
    }
    ~UiRootTest() override { singleton::ResetForNewRun(); }

    // Spawns the UI root (its creation runs Init) and runs the start-up
    // load; none, with a failed expectation, when the layout does not load.
    UIManager* SpawnRoot() {
        auto root = engine::Instantiate(scene(), "Prefab/UI/UIRoot");
        EXPECT_TRUE(root) << (root ? "" : root.error().message);
        UIManager* ui = root ? (*root)->GetComponent<UIManager>() : nullptr;
        if (ui) ui->Load([] {});
        return ui;
    }
    void RunSeconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    uitest::TempDataFolder data;

private:
    void CopyShipped(const std::string& folder) const {
        const auto from = ShippedAssets() / folder;
        if (!std::filesystem::exists(from)) return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const auto relative = std::filesystem::relative(entry.path(), ShippedAssets());
            std::string path = relative.string();
            path.resize(path.size() - std::string(".json").size());
            data.Write(path, ReadFile(entry.path()));
        }
    }
};

}  // namespace uiroottest
