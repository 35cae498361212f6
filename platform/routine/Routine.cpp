/*
 * Passes control between nested routines and the scheduler. Awaiting a routine links it to its
 * parent and shares the parent's record; when it ends, control goes back to that parent. The wait
 * types store what they wait for, and the handle to resume, in the same record. Control then
 * returns to whoever resumed the routine.
 */
#include "platform/routine/Routine.h"

#include <cstdio>
#include <exception>

#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // Returning the parent's handle resumes it directly, so long chains of awaits do not deepen
    // the call stack.
    if (auto parent = h.promise().continuation) return parent;
    // Only a routine without a parent gets here, so an inner routine ending does not finish the
    // record.
    if (RoutineRecord* record = h.promise().record) record->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; an exception here is a programming error.
    std::fputs("routine raised an exception\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old frame is freed before the handle is overwritten, or it would leak.
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    m_handle.promise().continuation = parent;
    // The child learns its record only now, which is early enough because it starts suspended.
    m_handle.promise().record = parent.promise().record;
    return m_handle;
}

namespace {
RoutineRecord& RecordOf(Routine::Handle h) {
    RoutineRecord* record = h.promise().record;
    if (!record) {
        // Awaiting outside a started routine cannot be resumed by anyone.
        std::fputs("a routine was awaited without being started\n", stderr);
        std::terminate();
    }
    return *record;
}

void Suspend(Routine::Handle h, RoutineWait wait) {
    RoutineRecord& record = RecordOf(h);
    // Replaces the 0 the callers pass: a wait begun in frame 10 is due in frame 11 at the
    // earliest, even WaitSeconds(0).
    wait.afterFrame = record.scheduler->time().frameCount;
    record.wait = std::move(wait);
    // The scheduler resumes this innermost routine, not the top one, which is still suspended on
    // its await.
    record.leaf = h;
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    const double now = RecordOf(h).scheduler->time().time;
    Suspend(h, {RoutineWait::Kind::GameTime, now + seconds, 0, {}});
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    const double now = RecordOf(h).scheduler->time().realtimeSinceStartup;
    Suspend(h, {RoutineWait::Kind::RealTime, now + seconds, 0, {}});
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, {RoutineWait::Kind::Frame, 0.0, 0, {}});
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    Suspend(h, {RoutineWait::Kind::Condition, 0.0, 0, condition});
}

bool RoutineHandle::IsRunning() const {
    auto record = m_record.lock();
    // An expired record counts as ended, and a requested stop counts at once, though the routine
    // may still be running to its next suspension.
    return record && !record->finished && !record->stopRequested;
}

void RoutineHandle::Stop() {
    if (auto record = m_record.lock()) record->scheduler->Stop(*record);
}

}  // namespace engine
