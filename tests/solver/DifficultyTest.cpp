// The difficulty figures: shares of the sample, by stars, with the clear
// share's 95 % interval.

#include <gtest/gtest.h>

#include "core/app/solver/Difficulty.h"

namespace {

// Feeds outcomes one at a time into the difficulty counter, then checks the interval and the text
// worked out from its totals. The interval cases include no clears and all clears, where the
// bounds must stay within 0 and 1 without shrinking to a point.
struct IntervalCase {
    int clears;
    int sampled;
    double low;
    double high;
};

TEST(DifficultyTest, TheClearShareCarriesItsWilsonInterval) {
    const IntervalCase cases[] = {
        {10, 100, 0.05523, 0.17437},
        {0, 2000, 0.0, 0.00192},  // nothing seen: the interval still bounds the share
        {2000, 2000, 0.99808, 1.0},
        {426, 2000, 0.19562, 0.23149},
    };
    for (const IntervalCase& c : cases) {
        solver::Difficulty difficulty;
        // The first c.clears calls count as clears and the rest as failures; the stars do not
        // matter to the interval.
        for (int i = 0; i < c.sampled; ++i) difficulty.Count(i < c.clears, 3);
        const auto [low, high] = difficulty.ClearInterval();
        EXPECT_NEAR(low, c.low, 1e-5) << c.clears << "/" << c.sampled;
        EXPECT_NEAR(high, c.high, 1e-5) << c.clears << "/" << c.sampled;
    }
}

TEST(DifficultyTest, ClearsAreCountedByTheirStars) {
    solver::Difficulty difficulty;
    // One, two and three clears at 3, 2 and 1 stars. With the 14 failures below that makes 20
    // samples, so the shares are 1/20, 2/20 and 3/20, adding up to 30%.
    for (int stars : {3, 2, 2, 1, 1, 1}) difficulty.Count(true, stars);
    for (int i = 0; i < 14; ++i) difficulty.Count(false, 0);
    EXPECT_EQ(difficulty.sampled, 20);
    EXPECT_EQ(difficulty.clears, 6);
    EXPECT_EQ(
        difficulty.Describe(),
        "30.00% of 20 sampled inputs clear (95% interval 14.55-51.90%): 3 stars 5.00%, 2 stars "
        "10.00%, 1 star 15.00%");
}

}  // namespace
