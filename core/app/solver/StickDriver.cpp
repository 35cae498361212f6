#include "core/app/solver/StickDriver.h"

#include <utility>

namespace solver {

using Type = engine::PointerEvent::Type;

StickDriver::StickDriver(StickPlan plan, std::function<bool()> canLaunch)
    : m_plan(std::move(plan)), m_canLaunch(std::move(canLaunch)) {}

void StickDriver::Push(engine::Input& input, Type type, float angle) {
    engine::PointerEvent event;
    event.type = type;
    event.position = type == Type::Down ? STICK_HOME : StickPoint(angle);
    input.Push(event);
    m_events.push_back({m_frame, event});
}

void StickDriver::Poll(engine::Input& input, long long /*frame*/) {
    ++m_frame;
    if (Done()) return;
    const LaunchPlan& launch = m_plan[m_launch];
    switch (m_step) {
        case Step::Waiting:
            m_readyFrames = m_canLaunch() ? m_readyFrames + 1 : 0;
            if (m_readyFrames > launch.wait) {
                // The stick measures a drag from its base, not from the press.
                Push(input, Type::Down, 0.0f);
                ++m_presses;
                m_step = Step::Pressed;
            }
            return;
        case Step::Pressed:
            // The first drag past the launch threshold launches at its angle.
            m_knot = 0;
            m_knotStart = m_frame;
            Push(input, Type::Move, launch.knots[0].angle);
            m_step = Step::Steering;
            return;
        case Step::Steering:
            if (m_frame - m_knotStart < launch.knots[m_knot].hold) return;
            m_knotStart = m_frame;
            if (++m_knot < KNOTS) {
                Push(input, Type::Move, launch.knots[m_knot].angle);
                return;
            }
            // Let go: the fist flies on along its heading.
            Push(input, Type::Up, launch.knots[KNOTS - 1].angle);
            m_readyFrames = 0;
            m_step = Step::Waiting;
            ++m_launch;
            return;
    }
}

}  // namespace solver
