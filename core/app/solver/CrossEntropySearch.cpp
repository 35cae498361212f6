/*
 * Run first has Sample draw and score a pool, then hands start points one at a time to Refine
 * until the search is finished. Every point tried goes through Score, which alone counts attempts
 * and updates the best point, so the budget and the solved test span the sampling and all
 * restarts. The points of a batch are drawn before evaluate is called, so the random sequence does
 * not depend on how the caller computes scores.
 */
#include "core/app/solver/CrossEntropySearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace solver {

namespace {

// Into [0, 1]: wrapped for a circular value, reflected off the ends otherwise.
double IntoCube(double value, bool circular) {
    // -0.1 wraps to 0.9 here. Reflected below, it becomes 0.1, and 1.2 becomes 0.8.
    if (circular) return value - std::floor(value);
    const double folded = std::fmod(std::abs(value), 2.0);
    return folded > 1.0 ? 2.0 - folded : folded;
}

// The signed way from `from` to `to` on a circle of length 1.
double CircularOffset(double from, double to) {
    // From 0.9 to 0.1 the plain difference is -0.8, which becomes +0.2: the short way across the
    // wrap.
    double offset = std::fmod(to - from, 1.0);
    if (offset > 0.5) offset -= 1.0;
    if (offset < -0.5) offset += 1.0;
    return offset;
}

}  // namespace

CrossEntropySearch::CrossEntropySearch(SearchSettings settings)
    : m_settings(std::move(settings)),
      m_random(m_settings.seed),
      m_bestScore(-std::numeric_limits<double>::infinity()) {
    // Values the caller did not mark are taken as not circular. The two lower limits below keep
    // Refine from averaging over no elites or drawing empty generations.
    m_settings.circular.resize(static_cast<size_t>(m_settings.dimensions), false);
    m_settings.elites = std::max(1, m_settings.elites);
    m_settings.population = std::max(1, m_settings.population);
}

double CrossEntropySearch::Uniform() {
    // 53 random bits: the same numbers from every standard library.
    return static_cast<double>(m_random() >> 11) * 0x1.0p-53;
}

double CrossEntropySearch::Normal() {
    // Box-Muller, with the first uniform kept off 0.
    const double u = 1.0 - Uniform();
    const double v = Uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

Point CrossEntropySearch::UniformPoint() {
    Point point(static_cast<size_t>(m_settings.dimensions));
    for (double& value : point) value = Uniform();
    return point;
}

bool CrossEntropySearch::Finished() const {
    // The budget ends the search solved or not; stale generations end it only once a point has
    // reached solvedScore.
    return m_attempts >= m_settings.maxAttempts ||
           (solved() && m_staleGenerations >= m_settings.stopAfter);
}

std::vector<double> CrossEntropySearch::Score(const std::vector<Point>& points,
                                              const Evaluate& evaluate) {
    std::vector<double> scores = evaluate(points);
    // A point without a returned score gets minus infinity, so it cannot become the best. On equal
    // scores the earlier point stays.
    scores.resize(points.size(), -std::numeric_limits<double>::infinity());
    m_attempts += static_cast<int>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (scores[i] > m_bestScore) {
            m_bestScore = scores[i];
            m_best = points[i];
        }
    }
    return scores;
}

void CrossEntropySearch::Sample(const Evaluate& evaluate, std::vector<Scored>& pool) {
    // The pool spends the same budget as the refinement: 2000 samples out of 12000 attempts leave
    // 10000. They go out as 15 batches of 128 and a last one of 80.
    const int count = std::min(m_settings.sample, m_settings.maxAttempts);
    while (m_attempts < count) {
        std::vector<Point> batch;
        for (int i = 0; i < std::min(SearchSettings::SAMPLE_BATCH, count - m_attempts); ++i)
            batch.push_back(UniformPoint());
        const std::vector<double> scores = Score(batch, evaluate);
        // The points can be moved out because Score has already copied the best one.
        for (size_t i = 0; i < batch.size(); ++i) pool.push_back({scores[i], std::move(batch[i])});
    }
    std::stable_sort(pool.begin(), pool.end(),
                     [](const Scored& a, const Scored& b) { return a.score > b.score; });
}

void CrossEntropySearch::Run(const Evaluate& evaluate) {
    std::vector<Scored> pool;
    Sample(evaluate, pool);
    size_t nextStart = 0;
    while (!Finished()) {
        Scored start;
        // The parity of m_restarts alternates the two sources: after an odd number of restarts the
        // best point is used, and the pool keeps its place in nextStart meanwhile.
        if (solved() && m_restarts % 2 == 1) {
            start = {m_bestScore, m_best};
        } else if (nextStart < pool.size()) {
            start = pool[nextStart++];
        } else {
            // Every pool point was a start already: a fresh one.
            const std::vector<Point> fresh{UniformPoint()};
            start = {Score(fresh, evaluate)[0], fresh[0]};
        }
        ++m_restarts;
        if (!Refine(start, evaluate)) break;
    }
}

bool CrossEntropySearch::Refine(const Scored& start, const Evaluate& evaluate) {
    const auto dims = static_cast<size_t>(m_settings.dimensions);
    Point mean = start.point;
    std::vector<double> spread(dims, m_settings.spread);
    // With the start among the elites, a poor first generation cannot lose it.
    std::vector<Scored> elites{start};
    double restartBest = start.score;
    int stale = 0;
    while (stale < m_settings.restartAfter) {
        if (Finished()) return false;
        std::vector<Point> population;
        // Finished was false just above, so at least one attempt is left and the last generation
        // is merely smaller.
        const int size = std::min(m_settings.population, m_settings.maxAttempts - m_attempts);
        for (int i = 0; i < size; ++i) {
            Point point(dims);
            for (size_t d = 0; d < dims; ++d)
                point[d] = IntoCube(mean[d] + spread[d] * Normal(), m_settings.circular[d]);
            population.push_back(std::move(point));
        }
        const double bestBefore = m_bestScore;
        const std::vector<double> scores = Score(population, evaluate);
        ++m_generations;
        // This counter compares with the best of the whole search and carries over between
        // restarts; `stale` below compares only with this restart's own best.
        m_staleGenerations = m_bestScore > bestBefore ? 0 : m_staleGenerations + 1;
        for (size_t i = 0; i < population.size(); ++i)
            elites.push_back({scores[i], std::move(population[i])});
        // The new points compete with the elites kept from earlier generations, so the front score
        // never drops within a restart.
        std::stable_sort(elites.begin(), elites.end(),
                         [](const Scored& a, const Scored& b) { return a.score > b.score; });
        elites.resize(std::min(elites.size(), static_cast<size_t>(m_settings.elites)));
        stale = elites.front().score > restartBest ? 0 : stale + 1;
        restartBest = std::max(restartBest, elites.front().score);

        const double weight = 1.0 / static_cast<double>(elites.size());
        for (size_t d = 0; d < dims; ++d) {
            const bool circular = m_settings.circular[d];
            // Offsets are taken from the old mean so that circular values average across the wrap:
            // with the mean at 0.95, elites at 0.9 and 0.1 lie at -0.05 and +0.15, a shift of 0.05
            // towards 0 instead of a jump to 0.5.
            const auto offset = [&](const Scored& e) {
                return circular ? CircularOffset(mean[d], e.point[d]) : e.point[d] - mean[d];
            };
            double shift = 0.0;
            for (const Scored& e : elites) shift += weight * offset(e);
            double variance = 0.0;
            for (const Scored& e : elites)
                variance += weight * (offset(e) - shift) * (offset(e) - shift);
            const double a = m_settings.smoothing;
            // The mean moves only after shift and variance are summed, since offset reads it by
            // reference.
            mean[d] = IntoCube(mean[d] + a * shift, circular);
            spread[d] =
                std::max(m_settings.minSpread, a * std::sqrt(variance) + (1.0 - a) * spread[d]);
        }
    }
    return true;
}

}  // namespace solver
