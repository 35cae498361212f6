// A stage clear saves its stars in the frame of the clear: the whole star
// map of the mode is rewritten and the store flushed to the disk. This is
// one such save on a mode with a hundred cleared stages.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Goal.h"
#include "data/user/UserDataManager.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/app/Service.h"
#include "platform/engine/Engine.h"
#include "platform/settings/BuildSettings.h"
#include "platform/store/KeyValueStore.h"

namespace {

constexpr int CLEARED_STAGES = 100;

void BM_SaveModeInfoWithFlush(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "glimrath-savebench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        std::ofstream(folder / "build.json")
            << R"({"save_key": "0123456789abcdef0123456789ABCDEF"})";
        auto settings = engine::BuildSettings::Load(folder / "build.json");
        auto store = engine::KeyValueStore::Open(folder / "save.db");
        if (!settings || !store) {
            state.SkipWithError("cannot set up the store");
            return;
        }
        engine::ScopedService<engine::BuildSettings> settingsService(*settings);
        engine::ScopedService<engine::KeyValueStore> storeService(**store);
        singleton::ResetForNewRun();
        engine::Engine engine(std::make_unique<engine::SimulatedClock>());
        UserDataManager* user = UserDataManager::instance();
        user->Load([] {});
        for (int stage = 1; stage <= CLEARED_STAGES; ++stage) user->SaveModeInfo(1, stage, 0);
        // The store skips a value that did not change, so every save raises
        // one stage of the one-star map: the text differs each time and each
        // save really commits and syncs.
        const OrderedIntMap oneStar = user->ModeDataInfos[1];

        // The mean hides a slow disk sync now and then; the median of single
        // saves is the figure the frame budget cares about.
        std::vector<double> micros;
        int stage = 0;
        for (auto _ : state) {
            user->ModeDataInfos[1] = oneStar;
            const auto start = std::chrono::steady_clock::now();
            user->SaveModeInfo(1, stage % CLEARED_STAGES + 1, 2);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(took.count());
            micros.push_back(took.count() * 1e6);
            ++stage;
        }
        if ((*store)->GetString("ModeInfo_1").find(":3&") == std::string::npos) {
            state.SkipWithError("the raised stars were not saved");
        }
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
        if (!micros.empty())
            bench::ReportGoal("save_flush_ms", "100 stages", micros[micros.size() / 2] / 1000.0);
        state.counters["p99_us"] = micros.empty() ? 0.0 : micros[micros.size() * 99 / 100];
    }
    // After the engine's quit handlers, so the next run may create managers again.
    singleton::ResetForNewRun();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_SaveModeInfoWithFlush)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
