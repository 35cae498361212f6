/*
 * Joins three views of the stages: the rows the table manager holds, the lines of the CSV file
 * itself, and the asset files on disk. ListStages lists the table's stages and then the test
 * stages, giving each its asset path, the place it is listed and whether its file exists. Then it
 * walks the stage folder and reports the stage files that match no listed path. The manager's rows
 * and the file's lines meet only through the pair of mode and position, so both sides must count
 * the rows of a mode alike.
 */
#include "core/content/StageListing.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "data/table/TableManager.h"
#include "platform/assets/DataFolder.h"
#include "stage/StageManager.h"

namespace content {

namespace {

namespace fs = std::filesystem;

constexpr const char* STAGE_TABLE = "Table/Table_Stage.csv";

// The line of each row, by mode and position: the table lists a mode's
// stages in file order.
std::map<std::pair<int, int>, int> RowLines() {
    std::map<std::pair<int, int>, int> lines;
    std::map<int, int> rowsOfMode;
    std::ifstream in(engine::DataFolder() / STAGE_TABLE);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1) continue;  // the header
        const std::string first = line.substr(0, line.find(','));
        // A row counts only if its first cell holds nothing but digits, spaces or a carriage
        // return, with at least one digit. A blank or worded cell takes no position, so it does
        // not shift the rows after it.
        if (first.empty() || first.find_first_not_of(" 0123456789\r") != std::string::npos ||
            first.find_first_of("0123456789") == std::string::npos) {
            continue;
        }
        const int mode = std::stoi(first);
        lines[{mode, ++rowsOfMode[mode]}] = number;
    }
    return lines;
}

bool Built(const std::string& path) {
    return fs::exists(engine::DataFolder() / (path + ".json"));
}

}  // namespace

StageListing ListStages(const TableManager& tables, int testStages,
                        const std::string& testCountPlace) {
    StageListing listing;
    const auto lines = RowLines();
    for (const auto& [mode, rows] : tables.ModeInfos()) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const TableStageInfo& row = rows[i];
            const int position = static_cast<int>(i) + 1;
            ListedStage stage;
            stage.mode = mode;
            stage.position = position;
            stage.path = StageManager::StagePath(mode, row.group, row.stageNoB);
            const auto line = lines.find({mode, position});
            stage.listedAt = std::string(STAGE_TABLE) +
                             (line == lines.end() ? "" : ": line " + std::to_string(line->second));
            stage.built = Built(stage.path);
            listing.stages.push_back(std::move(stage));
        }
    }
    for (int position = 1; position <= testStages; ++position) {
        const std::string path = StageManager::TestStagePath(position);
        listing.stages.push_back({0, position, path, testCountPlace, Built(path)});
    }

    std::set<std::string> listed;
    for (const ListedStage& stage : listing.stages) listed.insert(stage.path + ".json");
    // Stage assets are Mode_M/Group_G/Stage_N.json and Mode_Test/Stage_N.json;
    // shared pieces may sit beside them.
    const std::regex stageFile(
        "Prefab/Stage/(Mode_[0-9]+/Group_[0-9]+|Mode_Test)/Stage_[0-9]+\\.json");
    const fs::path root = engine::DataFolder() / "Prefab" / "Stage";
    std::set<std::string> found;
    // Iterating over a folder that is not there would throw, so a missing one just means no files
    // found.
    if (fs::is_directory(root)) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string relative =
                fs::relative(entry.path(), engine::DataFolder()).generic_string();
            if (std::regex_match(relative, stageFile) && !listed.contains(relative))
                found.insert(relative);
        }
    }
    for (const std::string& file : found) {
        const bool test = file.find("/Mode_Test/") != std::string::npos;
        listing.unlisted.push_back(
            {file, test ? "no test stage: it is past the test stage count (" + testCountPlace + ")"
                        : "no row of " + std::string(STAGE_TABLE) +
                              " lists this stage, so the game never loads it"});
    }
    return listing;
}

}  // namespace content
