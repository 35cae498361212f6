// The solver's search on made-up scores: the same seed tries the same
// points, refinement climbs to a peak the uniform sample does not reach,
// circular values wrap across the seam, and the budget and the stop rule hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/app/solver/CrossEntropySearch.h"

namespace {

using solver::CrossEntropySearch;
using solver::Point;
using solver::SearchSettings;

constexpr double SOLVED = 0.98;

// 1 at `target`, falling off with the distance (around the circle for the
// circular values).
struct Peak {
    Point target;
    std::vector<bool> circular;

    double Distance(const Point& point) const {
        double sum = 0.0;
        for (size_t d = 0; d < target.size(); ++d) {
            double gap = std::abs(point[d] - target[d]);
            if (circular[d]) gap = std::min(gap, 1.0 - gap);
            sum += gap * gap;
        }
        return std::sqrt(sum);
    }
    double Score(const Point& point) const { return 1.0 - Distance(point); }
};

SearchSettings SettingsFor(const Peak& peak, uint64_t seed) {
    SearchSettings settings;
    settings.dimensions = static_cast<int>(peak.target.size());
    settings.circular = peak.circular;
    settings.sample = 256;
    settings.maxAttempts = 6000;
    settings.solvedScore = SOLVED;
    settings.seed = seed;
    return settings;
}

struct Trace {
    std::vector<Point> points;
    std::vector<size_t> batchSizes;
};

// Runs the search on `score`, keeping every point it asked about.
Trace Search(CrossEntropySearch& search, const std::function<double(const Point&)>& score) {
    Trace trace;
    search.Run([&](const std::vector<Point>& points) {
        trace.batchSizes.push_back(points.size());
        std::vector<double> scores;
        for (const Point& point : points) {
            trace.points.push_back(point);
            scores.push_back(score(point));
        }
        return scores;
    });
    return trace;
}

const Peak SIX_VALUES{{0.31, 0.72, 0.05, 0.93, 0.5, 0.12},
                      {false, false, true, true, false, false}};

TEST(SearchTest, TheSameSeedTriesTheSamePoints) {
    const auto score = [](const Point& p) { return SIX_VALUES.Score(p); };
    CrossEntropySearch first(SettingsFor(SIX_VALUES, 7));
    CrossEntropySearch again(SettingsFor(SIX_VALUES, 7));
    CrossEntropySearch other(SettingsFor(SIX_VALUES, 8));
    const Trace a = Search(first, score);
    const Trace b = Search(again, score);
    const Trace c = Search(other, score);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(first.best(), again.best());
    EXPECT_NE(a.points.front(), c.points.front());
}

TEST(SearchTest, RefinementReachesAPeakTheSampleMisses) {
    CrossEntropySearch search(SettingsFor(SIX_VALUES, 1));
    const Trace trace = Search(search, [](const Point& p) { return SIX_VALUES.Score(p); });
    double bestSampled = -1.0;
    for (size_t i = 0; i < 256; ++i)
        bestSampled = std::max(bestSampled, SIX_VALUES.Score(trace.points[i]));
    EXPECT_LT(bestSampled, SOLVED);
    EXPECT_TRUE(search.solved());
    EXPECT_LT(SIX_VALUES.Distance(search.best()), 1.0 - SOLVED);
    // It stopped by its rule, well inside the budget.
    EXPECT_LT(search.attempts(), 6000);
    EXPECT_GT(search.restarts(), 0);
}

TEST(SearchTest, CircularValuesWrapAcrossTheSeamAndOthersStayInTheCube) {
    const Peak seam{{0.995, 0.002}, {true, false}};
    CrossEntropySearch search(SettingsFor(seam, 3));
    const Trace trace = Search(search, [&](const Point& p) { return seam.Score(p); });
    EXPECT_TRUE(search.solved());
    bool crossed = false;
    for (const Point& point : trace.points) {
        ASSERT_GE(point[0], 0.0);
        ASSERT_LT(point[0], 1.0);
        ASSERT_GE(point[1], 0.0);
        ASSERT_LE(point[1], 1.0);
        // Refinement around 0.995 tries points on both sides of the seam.
        if (point[0] < 0.01 && seam.Distance(point) < 0.05) crossed = true;
    }
    EXPECT_TRUE(crossed);
}

TEST(SearchTest, UnsolvableScoresUseTheWholeBudgetInBatches) {
    SearchSettings settings = SettingsFor(SIX_VALUES, 1);
    settings.maxAttempts = 1000;
    settings.solvedScore = 2.0;
    CrossEntropySearch search(settings);
    const Trace trace = Search(search, [](const Point& p) { return SIX_VALUES.Score(p); });
    EXPECT_EQ(search.attempts(), 1000);
    EXPECT_EQ(trace.points.size(), 1000u);
    EXPECT_FALSE(search.solved());
    // The sample goes in batches; refinement a population at a time.
    EXPECT_EQ(trace.batchSizes[0], static_cast<size_t>(SearchSettings::SAMPLE_BATCH));
    EXPECT_EQ(trace.batchSizes[2], static_cast<size_t>(settings.population));
}

TEST(SearchTest, StopsOnceSolvedAndNoLongerImproving) {
    SearchSettings settings = SettingsFor(SIX_VALUES, 1);
    settings.sample = 100;
    CrossEntropySearch search(settings);
    // Every point is as good as the first: solved at once, never bettered.
    Search(search, [](const Point&) { return 1.0; });
    EXPECT_EQ(search.attempts(), settings.sample + settings.stopAfter * settings.population);
}

}  // namespace
