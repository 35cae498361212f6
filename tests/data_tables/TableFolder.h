#pragma once
// A throw-away data folder for table tests: files written into a fresh temp
// folder that becomes the engine's data folder until the fixture ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/assets/DataFolder.h"

namespace tabletest {

class TableFolder {
public:
    TableFolder() : m_previous(engine::DataFolder()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "glimrath-tables-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot make a temp folder from " << pattern;
        m_root = pattern;
        engine::SetDataFolder(m_root);
    }
    ~TableFolder() {
        engine::SetDataFolder(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TableFolder(const TableFolder&) = delete;
    TableFolder& operator=(const TableFolder&) = delete;

    // Writes `bytes` exactly as given to the table `name` ("Table/Table_Ch").
    void Write(std::string_view name, std::string_view bytes) const {
        const std::filesystem::path path = m_root / (std::string(name) + ".csv");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_root;
};

}  // namespace tabletest
