// One rebuild of a stage's liquid mesh: an 80 x 80 grid over 6 units and 64
// balls of radius 0.2 lying as a pool (8 x 8, 0.2 apart), the sampling of
// the field near every ball and the marching squares of every square it
// touched. Goal: at most 0.1 ms median on one core in an optimised build.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/render/MetaballField.h"

namespace {

void BM_MetaballRebuild(benchmark::State& state) {
    constexpr int GRID = 80;
    constexpr float WIDTH = 6.0f;
    constexpr int SIDE = 8;
    constexpr float SPACING = 0.2f;
    engine::Mesh mesh;
    engine::MetaballField field;
    field.Build({-3.0f, -2.0f}, WIDTH / GRID, GRID, GRID, mesh);
    std::vector<engine::MetaballField::Ball> balls;
    for (int i = 0; i < SIDE * SIDE; ++i) {
        // Every other row shifted by half a ball, as settled drops lie.
        const float shift = (i / SIDE) % 2 == 0 ? 0.0f : SPACING * 0.5f;
        balls.push_back({{-0.8f + static_cast<float>(i % SIDE) * SPACING + shift,
                          -1.5f + static_cast<float>(i / SIDE) * SPACING * 0.87f},
                         0.2f});
    }
    for (auto _ : state) {
        field.Rebuild(balls, 1.0f, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
}

}  // namespace

BENCHMARK(BM_MetaballRebuild)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
