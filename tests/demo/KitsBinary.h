#pragma once
// The demo scene's own component types, and a binary's headless run of the
// demo scene: the demo binary plays it, the game, which does not link those
// types, refuses it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace demotest {

inline constexpr std::array<const char*, 5> DEMO_TYPES = {
    "CrateDropper", "CraterStamper", "CurveMover", "GroundPainter", "TriggerTint"};

struct KitsRunResult {
    int exitCode = -1;
    std::string output;  // what the binary wrote, both streams
};

// Runs `binary` headless on the demo scene for a few frames, from the
// shipped assets, on a save folder of its own.
inline KitsRunResult RunKitsHeadless(const std::string& binary) {
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() /
        (std::string("glimrath-kits-") +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    const std::string command = "\"" + binary +
                                "\" --headless --data-dir \"" GLIMRATH_SOURCE_DIR
                                "/assets\" --scene Prefab/Demo/Kits --frames 30 "
                                "--log-level warning --save-dir \"" +
                                save.string() + "\" 2>&1";
    KitsRunResult result;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
            result.output += buffer.data();
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::remove_all(save);
    return result;
}

}  // namespace demotest
