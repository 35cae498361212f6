// Start-up reads the six shipped tables before anything else can load; this
// is the whole of that work: reading the files, parsing and filling records.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "data/table/TableManager.h"
#include "game/singleton/SingletonSupport.h"
#include "platform/assets/DataFolder.h"
#include "platform/engine/Engine.h"

namespace {

void BM_LoadShippedTables(benchmark::State& state) {
    singleton::ResetForNewRun();
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): SetDataFolder replaces it
    std::filesystem::path previous = engine::DataFolder();
    engine::SetDataFolder(std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets");
    {
        engine::Engine engine(std::make_unique<engine::SimulatedClock>());
        int stages = 0;
        for (auto _ : state) {
            TableManager tables;
            tables.LoadGameTable([&] { stages = tables.GetModeStageCount(1); });
            benchmark::DoNotOptimize(stages);
        }
        if (stages != 30) state.SkipWithError("the shipped stage table did not load");
    }
    engine::SetDataFolder(previous);
    singleton::ResetForNewRun();
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMillisecond);

}  // namespace
