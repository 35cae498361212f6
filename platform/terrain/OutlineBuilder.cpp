/*
 * Traced loops are simplified, filtered by area, and then checked against each other until a whole
 * pass finds no crossing. `loops`, `sources` and `steps` are parallel: for each surviving loop
 * they hold its current shape, the trace it came from and its place in TOLERANCE_STEPS. The traces
 * stay untouched in `m_traced` during a build, because every retry starts from them.
 */
#include "platform/terrain/OutlineBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/terrain/LoopCrossings.h"
#include "platform/terrain/LoopSimplifier.h"

namespace engine::terrain {
namespace {

// A loop that still crosses after simplification is simplified again at the
// next of these fractions of the tolerance; at 0 only collinear points go.
constexpr std::array<double, 3> TOLERANCE_STEPS = {1.0, 0.5, 0.0};

bool ReachesWindowEdge(const LatticeLoop& loop, const CellRect& window) {
    return std::any_of(loop.begin(), loop.end(),
                       [&](LatticePoint p) { return OnWindowEdge(p, window); });
}

}  // namespace

std::vector<LatticeLoop> OutlineBuilder::Build(const SolidGrid& grid, const CellRect& window) {
    m_traced.clear();
    m_tracer.Trace(grid, window, m_traced);

    const double tolerance = m_settings.tolerance * LATTICE_PER_CELL;
    const double minSpacing = m_settings.minSpacing * LATTICE_PER_CELL;
    auto simplify = [&](const LatticeLoop& traced, std::size_t step) {
        return SimplifyLoop(traced, window, {tolerance * TOLERANCE_STEPS[step], minSpacing});
    };

    std::vector<LatticeLoop> loops;
    std::vector<std::size_t> sources;
    for (std::size_t i = 0; i < m_traced.size(); ++i) {
        LatticeLoop loop = simplify(m_traced[i], 0);
        if (loop.empty()) continue;
        // Holes have negative area, so the size is compared without its sign.
        if (std::abs(AreaInCells(loop)) < m_settings.minLoopArea &&
            !ReachesWindowEdge(loop, window)) {
            continue;
        }
        loops.push_back(std::move(loop));
        sources.push_back(i);
    }

    std::vector<std::size_t> steps(loops.size(), 0);
    // Every change calls for a new check of the whole set, since a reshaped loop may now meet one
    // that was fine before. The loop ends because each flagged outline either moves to its next
    // step or is dropped.
    for (;;) {
        const std::vector<char> crossing = LoopsThatCross(loops);
        bool retried = false;
        for (std::size_t i = 0; i < loops.size(); ++i) {
            if (!crossing[i]) continue;
            if (steps[i] + 1 < TOLERANCE_STEPS.size()) {
                // With the default tolerance of 0.45 cells, the tries use 0.9, 0.45 and 0 lattice
                // units.
                loops[i] = simplify(m_traced[sources[i]], ++steps[i]);
            } else {
                engine::log::Warning("terrain outline of {} points still crosses; dropped",
                                     loops[i].size());
                loops[i].clear();
            }
            retried = true;
        }
        if (!retried) break;
        // Loops that became empty leave the set before the next check.
        std::size_t kept = 0;
        // All three vectors are compacted together, otherwise a later retry would pick up another
        // loop's trace or step.
        for (std::size_t i = 0; i < loops.size(); ++i) {
            if (loops[i].empty()) continue;
            if (kept != i) loops[kept] = std::move(loops[i]);
            sources[kept] = sources[i];
            steps[kept] = steps[i];
            ++kept;
        }
        loops.resize(kept);
        sources.resize(kept);
        steps.resize(kept);
    }
    return loops;
}

}  // namespace engine::terrain
