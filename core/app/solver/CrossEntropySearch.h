#pragma once
// The solver's search over points of the unit cube, each scored by a black
// box (higher is better):
//  1. random restarts' pool: `sample` points drawn uniformly from the cube,
//     scored SAMPLE_BATCH at a time;
//  2. cross-entropy refinement from each start point in turn (the pool's
//     best first; once a point reaches `solvedScore`, every other restart
//     starts again from the best point so far): a Gaussian with one spread
//     per value is sampled `population` points a generation; the `elites`
//     best points this restart has seen (its start point included) set the
//     next mean and spreads, blended with the old by `smoothing`. A restart
//     that has not bettered its best for `restartAfter` generations gives
//     way to the next.
// The search ends after `maxAttempts` points, or once a point reached
// `solvedScore` and `stopAfter` generations in a row have not bettered the
// best. Only the seed decides which points are tried, since scores come
// back in the order the points were asked for.

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace solver {

using Point = std::vector<double>;

struct SearchSettings {
    static constexpr int SAMPLE_BATCH = 128;

    int dimensions = 1;
    // Values that wrap around at 1 (angles) rather than reflect off the cube's faces.
    std::vector<bool> circular;
    int sample = 2000;
    int maxAttempts = 12000;
    int population = 48;
    int elites = 6;
    double spread = 0.08;
    double minSpread = 0.002;
    double smoothing = 0.7;
    int restartAfter = 6;
    int stopAfter = 12;
    double solvedScore = 0.0;
    uint64_t seed = 1;
};

class CrossEntropySearch {
public:
    // The scores of `points`, in their order.
    using Evaluate = std::function<std::vector<double>(const std::vector<Point>& points)>;

    explicit CrossEntropySearch(SearchSettings settings);
    void Run(const Evaluate& evaluate);

    int attempts() const { return m_attempts; }
    int restarts() const { return m_restarts; }
    int generations() const { return m_generations; }
    bool solved() const { return m_bestScore >= m_settings.solvedScore; }
    double bestScore() const { return m_bestScore; }
    const Point& best() const { return m_best; }

private:
    struct Scored {
        double score;
        Point point;
    };

    double Uniform();
    double Normal();
    Point UniformPoint();
    // Scores the points and keeps the best one seen.
    std::vector<double> Score(const std::vector<Point>& points, const Evaluate& evaluate);
    void Sample(const Evaluate& evaluate, std::vector<Scored>& pool);
    // One restart from `start`; false once the whole search should end.
    bool Refine(const Scored& start, const Evaluate& evaluate);
    bool Finished() const;

    SearchSettings m_settings;
    std::mt19937_64 m_random;
    int m_attempts = 0;
    int m_restarts = 0;
    int m_generations = 0;
    int m_staleGenerations = 0;
    double m_bestScore;
    Point m_best;
};

}  // namespace solver
