// The order the search climbs: any clear above anything else, fewer
// launches and then an earlier result above more; short of a clear, more
// enemies down or hostages home, then a nearer pass of the fist; a worker
// that died lowest of all.

#include <gtest/gtest.h>

#include "core/app/solver/Solver.h"

namespace {

using solver::AttemptResult;
using Outcome = AttemptResult::Outcome;

AttemptResult Clear(int launches, int frames) {
    AttemptResult r;
    r.outcome = Outcome::Clear;
    r.launches = launches;
    r.frames = frames;
    return r;
}

AttemptResult Short(int down, int of, float closest, int hostagesHome = 0, int hostages = 0) {
    AttemptResult r;
    r.outcome = Outcome::Fail;
    r.enemiesDead = down;
    r.enemies = of;
    r.hostagesHome = hostagesHome;
    r.hostages = hostages;
    r.closest = closest;
    r.launches = solver::MAX_PLAN_LAUNCHES;
    r.frames = solver::MAX_ATTEMPT_FRAMES;
    return r;
}

TEST(ScoreTest, EachResultScoresAboveTheNext) {
    const AttemptResult best_first[] = {
        Clear(1, 100),
        Clear(1, 400),
        Clear(2, 50),
        Clear(solver::MAX_PLAN_LAUNCHES, solver::MAX_ATTEMPT_FRAMES),
        Short(2, 2, 0.0f),  // every enemy down, yet no clear showed
        Short(1, 2, 0.0f, 1, 1),
        Short(1, 2, 0.0f),
        Short(1, 2, 3.0f),
        Short(0, 2, 0.5f),
        Short(0, 2, 1e9f),
        AttemptResult{},  // the worker died
    };
    for (size_t i = 0; i + 1 < std::size(best_first); ++i) {
        EXPECT_GT(solver::AttemptScore(best_first[i]), solver::AttemptScore(best_first[i + 1]))
            << i;
    }
    EXPECT_GE(solver::AttemptScore(best_first[3]), solver::CLEAR_SCORE);
    EXPECT_LT(solver::AttemptScore(best_first[4]), solver::CLEAR_SCORE);
}

}  // namespace
