#pragma once
// The recorded winning inputs of the shipped stages (tests/replays), the
// stages the whole-run benchmarks play.

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct ShippedReplay {
    int mode = 0;
    int stage = 0;
    std::filesystem::path input;

    // "Mode_M/Stage_P", as the files are named.
    std::string Name() const;
};

// Every tests/replays/Mode_M/Stage_P.json, by mode and then stage.
std::vector<ShippedReplay> ShippedReplays();

}  // namespace bench
