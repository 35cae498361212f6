// One crater of radius 1 unit in a 20 x 12 unit terrain at 32 cells per unit
// (640 x 384 cells, chunks of 64 cells), and what it costs to bring the
// collision outline up to date. After each crater the cut cells are put back
// and the world takes a step (untimed), so every crater cuts the same solid
// ground and Box2D's broad phase is flushed as it is in the game, where steps
// run between cuts.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/terrain/Stamp.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainCollider.h"

namespace {

using namespace engine::terrain;
using engine::Expected;

constexpr float CELLS_PER_UNIT = 32.0f;
constexpr int WIDTH = 20 * 32;
constexpr int HEIGHT = 12 * 32;
constexpr float GROUND_TOP = 8.0f;  // units

// Ground up to y = 8; the picture is opaque there.
RgbaImage GroundPicture() {
    RgbaImage picture(WIDTH, HEIGHT);
    const int groundRows = static_cast<int>(GROUND_TOP * CELLS_PER_UNIT);
    for (int row = HEIGHT - groundRows; row < HEIGHT; ++row) {
        for (int x = 0; x < WIDTH; ++x) picture.Pixel(x, row)[3] = 255;
    }
    return picture;
}

struct Physics {
    b2World world{b2Vec2(0.0f, -10.0f)};
    b2Body* ground;
    Physics() {
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }
    void Step() { world.Step(0.02f, 8, 3); }
};

// Craters centred on a corner shared by four chunks, buried in the ground and
// cut into its surface.
const CircleStamp BURIED{{10.0f, 6.0f}, 1.0f};
const CircleStamp AT_SURFACE{{10.0f, GROUND_TOP}, 1.0f};

// Stamp plus collider rebuild of the chunks it touched.
void BM_CraterOutlineRebuild(benchmark::State& state, CircleStamp crater) {
    Physics physics;
    Expected<TerrainMask> mask =
        TerrainMask::FromAlpha(GroundPicture(), 1, 128, CELLS_PER_UNIT, {0.0f, 0.0f});
    TerrainMask& cells = *mask;
    TerrainCollider collider(physics.ground, cells, {});
    int chunks = 0;
    for (auto _ : state) {
        const CellRect changed = StampCircle(cells, crater);
        chunks = collider.Rebuild(changed);
        state.PauseTiming();
        physics.Step();
        cells.Fill(changed, CellFill::Solid);
        cells.Fill({0, static_cast<int>(GROUND_TOP * CELLS_PER_UNIT), WIDTH, HEIGHT},
                   CellFill::Empty);
        collider.Rebuild(changed);
        physics.Step();
        state.ResumeTiming();
    }
    state.counters["chunks"] = chunks;
}
BENCHMARK_CAPTURE(BM_CraterOutlineRebuild, Buried, BURIED)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CraterOutlineRebuild, AtSurface, AT_SURFACE)->Unit(benchmark::kMicrosecond);

// The whole cut as the game makes it: stamp, picture, collider and the search
// for loose regions, then the next world step, which pays for the broad-phase
// pairs of the new chain edges.
void BM_CraterFullCut(benchmark::State& state, CircleStamp crater) {
    Physics physics;
    TerrainSettings settings;
    settings.cellsPerUnit = CELLS_PER_UNIT;
    Expected<std::unique_ptr<Terrain>> made =
        Terrain::FromPicture(physics.ground, GroundPicture(), settings);
    Terrain& terrain = **made;
    for (auto _ : state) {
        const CutResult cut = terrain.Stamp(crater);
        benchmark::DoNotOptimize(cut.splits.size());
        physics.Step();
        state.PauseTiming();
        terrain.Mask().Fill(cut.changed, CellFill::Solid);
        terrain.Mask().Fill({0, static_cast<int>(GROUND_TOP * CELLS_PER_UNIT), WIDTH, HEIGHT},
                            CellFill::Empty);
        terrain.Refresh(cut.changed);
        physics.Step();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_CraterFullCut, Buried, BURIED)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CraterFullCut, AtSurface, AT_SURFACE)->Unit(benchmark::kMicrosecond);

}  // namespace
