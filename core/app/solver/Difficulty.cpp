/*
 * Count adds up one sampled input at a time, and the shares and the interval are worked out from
 * the tallies on demand.
 */
#include "core/app/solver/Difficulty.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace solver {

void Difficulty::Count(bool cleared, int stars) {
    ++sampled;
    if (!cleared) return;
    ++clears;
    ++clearsWithStars[static_cast<size_t>(std::clamp(stars, 0, 3))];
}

std::array<double, 2> Difficulty::ClearInterval() const {
    // Without samples the share could be anything, and the divisions by n below would fail.
    if (sampled == 0) return {0.0, 1.0};
    constexpr double Z = 1.959964;
    const double n = sampled;
    const double p = Share(clears);
    // Unlike a plain p ± error, this keeps some width at the extremes: 0 clears of 10 gives about
    // 0 to 0.28.
    const double centre = (p + Z * Z / (2 * n)) / (1 + Z * Z / n);
    const double half = Z * std::sqrt(p * (1 - p) / n + Z * Z / (4 * n * n)) / (1 + Z * Z / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::string Difficulty::Describe() const {
    const auto [low, high] = ClearInterval();
    return fmt::format(
        "{:.2f}% of {} sampled inputs clear (95% interval {:.2f}-{:.2f}%): 3 stars {:.2f}%, 2 "
        "stars "
        "{:.2f}%, 1 star {:.2f}%",
        100 * Share(clears), sampled, 100 * low, 100 * high, 100 * Share(clearsWithStars[3]),
        100 * Share(clearsWithStars[2]), 100 * Share(clearsWithStars[1]));
}

}  // namespace solver
