#pragma once
// Plays a stick plan into a running stage the way a finger would, and keeps
// what it pressed as a replay's input. It watches the stage: each launch
// waits until the stage would take it (`canLaunch`: the fist is home and
// launches are left), then its plan's wait, so no press is wasted on a fist
// still out. The frames it counts start at its first poll, which the solver
// makes the stage's first playable frame, as a replay counts them.

#include <functional>
#include <vector>

#include "core/app/solver/StickPlan.h"
#include "platform/input/InputFile.h"

namespace solver {

class StickDriver final : public engine::InputSource {
public:
    StickDriver(StickPlan plan, std::function<bool()> canLaunch);
    void Poll(engine::Input& input, long long frame) override;

    // Every launch of the plan was pressed and let go.
    bool Done() const { return m_launch >= m_plan.size(); }
    // Launches pressed so far.
    int Presses() const { return m_presses; }
    const std::vector<engine::RecordedEvent>& Events() const { return m_events; }

private:
    enum class Step { Waiting, Pressed, Steering };
    void Push(engine::Input& input, engine::PointerEvent::Type type, float angle);

    StickPlan m_plan;
    std::function<bool()> m_canLaunch;
    std::vector<engine::RecordedEvent> m_events;
    long long m_frame = -1;
    size_t m_launch = 0;
    Step m_step = Step::Waiting;
    int m_readyFrames = 0;
    int m_knot = 0;
    long long m_knotStart = 0;
    int m_presses = 0;
};

}  // namespace solver
