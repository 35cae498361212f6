/*
 * Moves randomly picked positions from one list to another, so each appears exactly once in the
 * result.
 */
#include "data/user/ShuffleIndex.h"

#include <numeric>

#include "platform/engine/Engine.h"

std::vector<int> ShuffleIndex(int count) {
    if (count <= 0) return {};
    std::vector<int> remaining(static_cast<std::size_t>(count));
    std::iota(remaining.begin(), remaining.end(), 0);
    engine::Random& random = engine::Engine::Current().scene().random();
    std::vector<int> order;
    order.reserve(remaining.size());
    while (!remaining.empty()) {
        // The pick must stay below the size: with three positions left it may be 0, 1 or 2.
        const auto pick =
            static_cast<std::size_t>(random.Range(0, static_cast<int>(remaining.size())));
        order.push_back(remaining[pick]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return order;
}
