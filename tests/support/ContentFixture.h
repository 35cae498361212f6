#pragma once
// A small data folder for one test: the shipped assets, linked, except the
// stage table and the stages (Prefab/Stage/Mode_M), which the test writes
// itself; and a folder of recorded winning inputs of its own. Stages start as copies of
// the shipped stage 1 with its winning input, changed by the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace devtools {

namespace fs = std::filesystem;

inline const fs::path SHIPPED = fs::path(GLIMRATH_SOURCE_DIR) / "assets";

inline nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The shipped stage 1 of mode 1 and its recorded winning input.
inline nlohmann::json ShippedStage() {
    return ReadJson(SHIPPED / "Prefab/Stage/Mode_1/Group_1/Stage_1.json");
}
inline nlohmann::json ShippedInput() {
    return ReadJson(fs::path(GLIMRATH_SOURCE_DIR) / "tests/replays/Mode_1/Stage_1.json");
}

class ContentFixture {
public:
    // Named by process too: other checkouts may run the same test at once.
    explicit ContentFixture(const std::string& name)
        : m_root(fs::temp_directory_path() /
                 ("glimrath-content-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(m_root);
        fs::create_directories(data() / "Prefab" / "Stage");
        fs::create_directories(data() / "Table");
        fs::create_directories(replays());
        LinkAllBut(SHIPPED, data(), {"Prefab", "Table"});
        LinkAllBut(SHIPPED / "Prefab", data() / "Prefab", {"Stage"});
        // The pieces stages share (a liquid's drop) stay; the stages go.
        for (const auto& entry : fs::directory_iterator(SHIPPED / "Prefab" / "Stage")) {
            if (entry.is_regular_file())
                fs::create_symlink(entry.path(),
                                   data() / "Prefab" / "Stage" / entry.path().filename());
        }
        LinkAllBut(SHIPPED / "Table", data() / "Table", {"Table_Stage.csv"});
    }
    ~ContentFixture() { fs::remove_all(m_root); }
    ContentFixture(const ContentFixture&) = delete;
    ContentFixture& operator=(const ContentFixture&) = delete;

    fs::path data() const { return m_root / "assets"; }
    fs::path replays() const { return m_root / "replays"; }

    // The stage table: one CSV row a line after the header, such as "1,1,1,1,1,Bg_01".
    void Table(const std::string& rows) const {
        Write(data() / "Table/Table_Stage.csv", "Mode,Group,Index,TypeA,TypeB,Bg\n" + rows);
    }
    // A stage asset, "Mode_1/Group_1/Stage_1".
    void Stage(const std::string& path, const nlohmann::json& document) const {
        Write(data() / "Prefab/Stage" / (path + ".json"), document.dump(2));
    }
    // The list of the tags the game's rules read (settings/tags.json), in
    // place of the shipped one.
    void Tags(const nlohmann::json& document) const {
        const fs::path settings = data() / "settings";
        if (fs::is_symlink(settings)) {
            fs::remove(settings);
            fs::create_directories(settings);
            LinkAllBut(SHIPPED / "settings", settings, {"tags.json"});
        }
        Write(settings / "tags.json", document.dump());
    }
    // Every shipped stage of every mode, as shipped.
    void ShippedStages() const {
        for (const auto& entry : fs::directory_iterator(SHIPPED / "Prefab" / "Stage")) {
            if (entry.is_directory())
                fs::create_symlink(entry.path(),
                                   data() / "Prefab" / "Stage" / entry.path().filename());
        }
    }
    // The shipped stage table's rows, one a line, without its header.
    static std::string ShippedTableRows() {
        std::ifstream in(SHIPPED / "Table/Table_Stage.csv");
        std::string header;
        std::getline(in, header);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A recorded input, "Mode_1/Stage_1".
    void Input(const std::string& path, const nlohmann::json& input) const {
        Write(replays() / (path + ".json"), input.dump());
    }

private:
    static void LinkAllBut(const fs::path& from, const fs::path& to,
                           std::initializer_list<std::string> own) {
        for (const auto& entry : fs::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            if (std::find(own.begin(), own.end(), name) == own.end())
                fs::create_symlink(entry.path(), to / name);
        }
    }
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    fs::path m_root;
};

}  // namespace devtools
