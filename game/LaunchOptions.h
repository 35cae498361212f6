#pragma once
// What the command line asked of this run.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A stage by mode number and 1-based position in that mode's list.
struct StageAddress {
    int mode = 1;
    int stage = 1;
};

struct LaunchOptions {
    bool headless = false;
    long long frames = -1;  // stop after this many frames; < 0 runs until quit
    std::filesystem::path dataDir;
    std::filesystem::path saveDir;  // empty: a temporary one, removed when the run ends
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> record;
    uint64_t seed = 1;
    std::string logLevel = "info";
    bool debug = false;
    std::string scene = "Prefab/Startup";
    std::optional<std::filesystem::path> screenshot;  // written after the last frame
    // The language texts are shown in (a column of the string file); the
    // device's when empty.
    std::string lang;
    // How the ads stand-in's ads behave: "fill", "nofill", "fail" or "skip".
    std::string ads = "fill";
    // The store stand-in's answer to a purchase when no player is asked
    // (headless runs): "approve", "cancel", "fail" or "pending".
    std::string store = "approve";
    // The answer to the ads kit's consent dialog when no player is asked
    // (headless runs): "accept" or "decline".
    std::string consent = "accept";
    // A popup of the UI root opened over the lobby when start-up brings it
    // up ("ShopPopup", "SettingPopup"), for screenshots and tests.
    std::string open;
    // A developer tool instead of the game: "tables", "save", "analytics",
    // "notifications" or "components".
    std::optional<std::string> inspect;
    // `inspect analytics`: only the events of this service and of this
    // name, when set.
    std::string inspectService;
    std::string inspectEvent;
    // `replay`: start-up goes straight into this stage, and the input file
    // counts its frames from the first frame the stage takes input.
    std::optional<StageAddress> replay;
    // Colliders, triggers, joints, terrain chains, the stick's direction and
    // the pointer's world position drawn over the picture.
    bool debugDraw = false;
    // A returning player whose base room is open starts in the room, with no
    // visitor at the door (leaving it goes to the lobby).
    bool baseRoom = false;
    // Progress is kept in memory and nothing is written to the save folder
    // (runs whose progress is thrown away, like the solver's attempts).
    bool progressInMemory = false;
    // `replay --trace`: print what happened, frame by frame.
    bool trace = false;
    // `replay --screenshot-at`: the frames (from the first playable frame)
    // whose pictures --screenshot saves.
    std::vector<long long> screenshotAt;
    // A developer tool that runs instead of the game (solve, check-content,
    // ...), set by its subcommand; returns the process exit code.
    std::function<int(const LaunchOptions&)> tool;
};

// Frames a replay runs at most when --frames is not given.
constexpr long long REPLAY_DEFAULT_FRAMES = 3600;

}  // namespace app
