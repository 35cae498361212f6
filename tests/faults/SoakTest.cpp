// A long soak: stages played again and again on their recorded winning
// inputs, headless, in one process; after a warm-up its resident memory
// must stay flat, and so must the bytes it holds allocated (what grows
// there is the game's, what grows only in the resident memory is the
// allocator's keeping). A million frames take minutes of a release build, so the
// suite leaves it to `make faults` (GLIMRATH_SOAK_FRAMES=1000000).

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own allocator, which glibc's statistics do not see (GCC
// ships its runtime without the interface headers).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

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

// The bytes the program holds allocated now.
long long LiveBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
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
    long long warmLive = -1;
    int clears = 0;
    // Each stage leaves its own pictures and prefabs cached until the next
    // one loads, megabytes apart: memory is compared at the same point of the
    // loop, each time the last stage has just been played.
    bool cycleEnd = false;
    for (int session = 0; played < frames || !cycleEnd; ++session) {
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
        cycleEnd = stage == REPLAYED_STAGES;
        if (warm < 0 && played >= warmUp && cycleEnd) {
            warm = ResidentBytes();
            warmLive = LiveBytes();
        }
    }
    const long long growth = ResidentBytes() - warm;
    const long long liveGrowth = LiveBytes() - warmLive;
    std::cout << "soak: " << played << " frames, " << clears << " clears; after the warm-up "
              << "resident memory grew " << growth << " bytes, allocated bytes " << liveGrowth
              << "\n";
    EXPECT_LT(liveGrowth, FLAT_BYTES);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory out of use on purpose.
    EXPECT_LT(growth, FLAT_BYTES);
#endif
}

}  // namespace
}  // namespace faulttest
