#pragma once
// A payout of gold as a burst of coins flying from a point of the canvas to
// the gold counter; the gold is credited as each coin lands.

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Random;
}

namespace coinflight {

// The canvas draws 100 reference pixels a world unit.
inline constexpr float CANVAS_PIXELS_PER_UNIT = 100.0f;

// The coin amounts of a payout of `total` in `coins` coins: equal shares,
// the first one also carrying the remainder.
std::vector<int> CoinAmounts(int total, int coins);

// `total` gold in `coins` coins from `from` (canvas pixels), each first
// thrown to a point within ±`spreadUnits` world units of it.
void Fly(engine::Random& random, glm::vec3 from, int total, int coins, float spreadUnits);

}  // namespace coinflight
