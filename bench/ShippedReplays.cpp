/*
 * Scans the replay folders, reads mode and stage out of the names, and returns the matches in
 * numeric order.
 */
#include "ShippedReplays.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace bench {

std::string ShippedReplay::Name() const {
    return "Mode_" + std::to_string(mode) + "/Stage_" + std::to_string(stage);
}

std::vector<ShippedReplay> ShippedReplays() {
    namespace fs = std::filesystem;
    std::vector<ShippedReplay> found;
    const fs::path root = fs::path(GLIMRATH_SOURCE_DIR) / "tests" / "replays";
    std::error_code error;
    // With the error code passed, a folder that cannot be opened gives an empty range instead of
    // throwing.
    for (const auto& modeDir : fs::directory_iterator(root, error)) {
        int mode = 0;
        if (std::sscanf(modeDir.path().filename().c_str(), "Mode_%d", &mode) != 1) continue;
        for (const auto& file : fs::directory_iterator(modeDir.path(), error)) {
            int stage = 0;
            // sscanf's count ignores literal text after the last conversion, so the final letter
            // is a conversion too: Stage_12.json gives 2, Stage_12.txt only 1.
            char tail = 0;
            if (std::sscanf(file.path().filename().c_str(), "Stage_%d.jso%c", &stage, &tail) == 2 &&
                tail == 'n')
                found.push_back({mode, stage, file.path()});
        }
    }
    // Directory order is unspecified; comparing numbers puts stage 10 after 9.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::tie(a.mode, a.stage) < std::tie(b.mode, b.stage);
    });
    return found;
}

}  // namespace bench
