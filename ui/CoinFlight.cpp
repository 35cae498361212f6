/*
 * Splits a gold total into whole coin amounts and asks the UI root for one drop per coin, doing
 * nothing when there is no root.
 */
#include "ui/CoinFlight.h"

#include "data/table/GameEnums.h"
#include "platform/util/Random.h"
#include "ui/UIManager.h"

namespace coinflight {

std::vector<int> CoinAmounts(int total, int coins) {
    if (coins <= 0) return {};
    std::vector<int> amounts(static_cast<size_t>(coins), total / coins);
    // Keeps the sum exact: 10 in 3 coins gives 4, 3, 3, and 2 in 5 gives 2, 0, 0, 0, 0.
    amounts.front() += total % coins;
    return amounts;
}

void Fly(engine::Random& random, glm::vec3 from, int total, int coins, float spreadUnits) {
    if (!UIManager::IsInstance()) return;
    const std::vector<int> amounts = CoinAmounts(total, coins);
    const float spread = spreadUnits * CANVAS_PIXELS_PER_UNIT;
    for (int i = 0; i < static_cast<int>(amounts.size()); ++i) {
        const glm::vec3 to =
            from + glm::vec3(random.Range(-spread, spread), random.Range(-spread, spread), 0.0f);
        // The index staggers the landings.
        UIManager::instance()->DropItem(ItemType::Gold, from, to, amounts[static_cast<size_t>(i)],
                                        i, true);
    }
}

}  // namespace coinflight
