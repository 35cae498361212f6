#pragma once
// The game's one random generator, seeded per run so that a recorded input
// replays the same. Distributions are our own so results do not depend on
// the standard library's implementation.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : m_engine(seed) {}
    void Seed(uint64_t seed) { m_engine.seed(seed); }

    // Uniform in [0, 1).
    double Value() { return static_cast<double>(m_engine() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const auto span = static_cast<uint64_t>(maxExclusive - minInclusive);
        return minInclusive + static_cast<int>(m_engine() % span);
    }
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        return minInclusive + static_cast<float>(Value()) * (maxInclusive - minInclusive);
    }

private:
    std::mt19937_64 m_engine;
};

}  // namespace engine
