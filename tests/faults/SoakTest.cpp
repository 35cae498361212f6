// A long soak: stages played again and again on their recorded winning
// inputs, headless, in one process; after a warm-up its resident memory
// must stay flat. A million frames take minutes of a release build, so the
// suite leaves it to `make faults` (GLIMRATH_SOAK_FRAMES=1000000).

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "FaultRun.h"
#include "core/app/StageRun.h"
#include "engine/TempFolder.h"
#include "platform/input/InputFile.h"
#include "platform/log/Log.h"

namespace faulttest {
namespace {

// Memory may grow by this much after the warm-up, no more.
constexpr long long FLAT_BYTES = 1 << 20;

// Resident memory once the allocator has handed its free pages back: each
// run loads and frees pictures of many megabytes, and how much of that
// freed memory glibc keeps for reuse at a given moment varies by megabytes
// without anything growing.
long long ResidentBytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(Soak, LoopingPlayKeepsMemoryFlat) {
    const char* asked = std::getenv("GLIMRATH_SOAK_FRAMES");
    if (!asked) GTEST_SKIP() << "the soak runs under make faults (GLIMRATH_SOAK_FRAMES)";
    const long long frames = std::atoll(asked);
    const long long warmUp = frames / 10;
    enginetest::TempFolder save("glimrath-soak");
    engine::log::Init(engine::log::Level::Error, {});

    long long played = 0;
    long long warm = -1;
    int clears = 0;
    for (int session = 0; played < frames; ++session) {
        const int stage = 1 + session % REPLAYED_STAGES;
        const std::string n = std::to_string(stage);
        auto input = engine::ReadInputFile(REPLAYS / "Mode_1" / ("Stage_" + n + ".json"));
        ASSERT_TRUE(input) << input.error().message;
        app::LaunchOptions options;
        options.headless = true;
        options.dataDir = ASSETS;
        options.saveDir = save.path();
        options.replay = app::StageAddress{1, stage};
        {
            app::StageRun run(options, std::move(input->events));
            while (!run.Ended() && run.frame() < app::REPLAY_DEFAULT_FRAMES) run.RunFrame();
            ASSERT_EQ(run.outcome(), app::StageRun::Outcome::Clear)
                << "stage " << stage << ": " << run.ResultLine();
            played += run.frame();
        }
        ++clears;
        if (warm < 0 && played >= warmUp) warm = ResidentBytes();
    }
    const long long growth = ResidentBytes() - warm;
    std::cout << "soak: " << played << " frames, " << clears << " clears, resident memory grew "
              << growth << " bytes after the warm-up\n";
    EXPECT_LT(growth, FLAT_BYTES);
}

}  // namespace
}  // namespace faulttest
