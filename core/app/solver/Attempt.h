#pragma once
// One attempt of the solver: a stick plan played into a stage that has just
// become playable, until the stage shows its result, or until the plan is
// used up and nothing more happens. What came of it is a plain record, so a
// worker process can hand it over through shared memory.

#include <array>
#include <cstdint>
#include <vector>

#include "core/app/solver/StickPlan.h"
#include "platform/input/InputFile.h"

namespace engine {
class Engine;
}

namespace solver {

// Once its plan is used up and the fist is home, an attempt waits for the
// stage to decide a clear: SETTLE_FRAMES at most (the stage counts a launch
// as finished after this long), or until the stage has stood still (every
// body as slow as the stage's own rest check wants it) for REST_FRAMES.
inline constexpr int SETTLE_FRAMES = 180;
inline constexpr int REST_FRAMES = 30;
// No attempt plays longer than a replay does by default.
inline constexpr int MAX_ATTEMPT_FRAMES = 3600;
// Each launch presses, moves the stick through its knots and lets go.
inline constexpr int MAX_ATTEMPT_EVENTS = MAX_PLAN_LAUNCHES * (KNOTS + 2);

struct AttemptResult {
    enum class Outcome : int32_t { None, Clear, Fail, Crashed };
    Outcome outcome = Outcome::Crashed;
    int32_t stars = 0;
    int32_t launches = 0;  // launches the stage counted
    int32_t frames = 0;    // from the first playable frame to the result screen (or the end)
    int32_t enemies = 0;
    int32_t enemiesDead = 0;
    int32_t hostages = 0;
    int32_t hostagesHome = 0;
    // The nearest the flying fist came to one of the enemies still alive or
    // hostages not yet home at the end (world units).
    float closest = 1e9f;
    // The play's wall time and its processor time.
    float playSeconds = 0.0f;
    float playCpuSeconds = 0.0f;
    int32_t eventCount = 0;
    struct Event {
        int32_t frame;
        int32_t type;  // engine::PointerEvent::Type
        float x;
        float y;
    };
    std::array<Event, MAX_ATTEMPT_EVENTS> events{};

    bool cleared() const { return outcome == Outcome::Clear; }
    // The input that was pressed, frames from the first playable frame.
    std::vector<engine::RecordedEvent> Input() const;
};

// Plays `plan` in the running game, whose stage is playable now.
AttemptResult PlayAttempt(engine::Engine& engine, const StickPlan& plan);

// The stars a clear shows: one more than the launches left, at most three;
// a challenge clear always has three.
int ClearStars();

}  // namespace solver
