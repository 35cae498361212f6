#pragma once
// How hard a stage is for a random player: of the inputs drawn from the
// solver's sampling distribution, the share that clear, and the shares that
// clear with 3, 2 and 1 stars.

#include <array>
#include <string>

namespace solver {

struct Difficulty {
    int sampled = 0;
    int clears = 0;
    std::array<int, 4> clearsWithStars{};  // index: stars

    void Count(bool cleared, int stars);
    double Share(int count) const {
        return sampled > 0 ? static_cast<double>(count) / sampled : 0.0;
    }
    // The Wilson score interval (95 %) of the clear share.
    std::array<double, 2> ClearInterval() const;
    // "1.25% of 2000 sampled inputs clear (95% interval 0.84-1.85%): 3 stars 0.10%, ..."
    std::string Describe() const;
};

}  // namespace solver
