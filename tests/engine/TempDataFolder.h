#pragma once
// A data folder of its own for one test: prefabs written into it load by
// path, and the previous folder and asset cache come back afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"

namespace enginetest {

class TempDataFolder {
public:
    // The data folder is "data" inside a folder of the test's own, so files a
    // test puts beside it ("../elsewhere") stay its own too.
    explicit TempDataFolder(const std::string& prefix)
        : m_root(prefix), m_dir(m_root.path() / "data"), m_previous(engine::DataFolder()) {
        std::filesystem::create_directories(m_dir / "Prefab");
        engine::SetDataFolder(m_dir);
        engine::RegisterPrefabLoader();
        engine::AssetDatabase::Get().Clear();
    }
    ~TempDataFolder() {
        engine::AssetDatabase::Get().Clear();
        engine::SetDataFolder(m_previous);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // Writes Prefab/<name>.json.
    void WritePrefab(const std::string& name, const std::string& json) const {
        std::ofstream(m_dir / "Prefab" / (name + ".json")) << json;
    }
    const std::filesystem::path& path() const { return m_dir; }

private:
    TempFolder m_root;
    std::filesystem::path m_dir;
    std::filesystem::path m_previous;
};

}  // namespace enginetest
