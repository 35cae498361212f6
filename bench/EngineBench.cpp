// The engine core's costs: spawning and destroying prefab copies, resuming
// many routines, and one frame of an empty scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Field.h"

namespace {

// Holds plain numbers, a vector and an object reference, so copying the prefab has to handle each
// of these kinds of field.
struct BenchPart : engine::Component {
    float speed = 0;
    int count = 0;
    glm::vec3 offset{0.0f};
    engine::Ref<engine::GameObject> target;
};
const engine::TypeRegistration<BenchPart> benchPart("BenchPart", [](auto& t) {
    t.Field("speed", &BenchPart::speed);
    t.Field("count", &BenchPart::count);
    t.Field("offset", &BenchPart::offset);
    t.Field("target", &BenchPart::target);
});

// A prefab of ten components spread over a root and two children.
std::string WritePrefab() {
    const auto dir = std::filesystem::temp_directory_path() / "glimrath-bench";
    std::filesystem::create_directories(dir / "Prefab");
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before anything loads it.
    std::ofstream(dir / "Prefab" / "Ten.json") << R"({"name": "Ten", "components": [
        {"type": "BenchPart", "speed": 1, "target": "A"}, {"type": "BenchPart", "count": 2},
        {"type": "BenchPart", "offset": [1, 2, 3]}, {"type": "BenchPart"}],
      "children": [
        {"name": "A", "components": [{"type": "BenchPart", "target": "."}, {"type": "BenchPart"},
                                     {"type": "BenchPart"}]},
        {"name": "B", "components": [{"type": "BenchPart", "target": "A"}, {"type": "BenchPart"},
                                     {"type": "BenchPart", "speed": 4}]}]})";
    // The returned asset path is relative to this folder, so the folder must be set before the
    // prefab is loaded.
    engine::SetDataFolder(dir);
    engine::RegisterPrefabLoader();
    return "Prefab/Ten";
}

void BM_SpawnAndDestroy1000(benchmark::State& state) {
    const std::string path = WritePrefab();
    engine::Engine e(std::make_unique<engine::SimulatedClock>());
    // Loaded once outside the timed loop, so the figure covers copying the prefab and not reading
    // or parsing its file.
    auto prefab = engine::AssetDatabase::Get().Load<engine::PrefabAsset>(path);
    for (auto _ : state) {
        std::vector<engine::GameObject*> spawned;
        spawned.reserve(1000);
        for (int i = 0; i < 1000; ++i) spawned.push_back(*engine::Instantiate(e.scene(), **prefab));
        for (engine::GameObject* o : spawned) e.scene().Destroy(*o);
        // The frame is timed with the rest, so work that destruction leaves for the frame is
        // counted too.
        e.RunFrame();
    }
    // One iteration handles 1000 copies, so 2 ms an iteration reads as 500,000 items a second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SpawnAndDestroy1000)->Unit(benchmark::kMillisecond);

// Never finishes by itself: each resume adds one to the caller's counter and waits again. The
// pointer is kept across frames, so the counter must outlive the last resume.
engine::Routine Ticker(int* ticks) {
    for (;;) {
        co_await engine::NextFrame();
        ++*ticks;
    }
}

void BM_Resume1000Routines(benchmark::State& state) {
    engine::Engine e(std::make_unique<engine::SimulatedClock>());
    auto& owner = *e.scene().CreateObject("owner").AddComponent<engine::Component>();
    int ticks = 0;
    for (int i = 0; i < 1000; ++i) (void)owner.StartRoutine(Ticker(&ticks));
    // An iteration is one whole frame, so 50 µs here means about 50 ns for each of the 1000
    // routines, the frame's fixed cost included.
    for (auto _ : state) e.RunFrame();
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_Resume1000Routines)->Unit(benchmark::kMicrosecond);

// The fixed cost of a frame with no objects created, a baseline to set against the routine
// benchmark above.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine e(std::make_unique<engine::SimulatedClock>());
    for (auto _ : state) e.RunFrame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
