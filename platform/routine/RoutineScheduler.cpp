/*
 * Starts, resumes and tears down routines through shared records. Start steps a new record at
 * once, and Resume steps those whose wait is over. Step destroys a record that finished or was
 * asked to stop while running. Destroying only empties the record's top handle; Resume and StopAll
 * later erase such records from the list.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/time/Time.h"

namespace engine {

namespace {
// Frame times are sums of float steps; a wait of exactly N frames must not
// miss its frame by a rounding error.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

// Coroutine handles do not free their frames, so the remaining ones are destroyed here.
RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto record = std::make_shared<RoutineRecord>();
    record->top = routine.Release();
    // A moved-from routine has no frame to run, so the caller gets an empty handle.
    if (!record->top) return {};
    // Must be set before Step: the first wait looks the record up and terminates the program
    // without it.
    record->top.promise().record = record.get();
    record->leaf = record->top;
    record->owner = owner;
    record->ownerKey = owner;
    record->scheduler = this;
    m_records.push_back(record);
    Step(record);
    return RoutineHandle(record);
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineRecord>& record) {
    // Cleared before resuming, because the routine stores its next wait during resume().
    record->wait = {};
    // While this is set, Stop only leaves a request; destroying a coroutine that is executing is
    // undefined behaviour.
    record->running = true;
    record->leaf.resume();
    record->running = false;
    if (record->finished || record->stopRequested) Destroy(*record);
}

bool RoutineScheduler::IsDue(const RoutineRecord& record) const {
    const RoutineWait& wait = record.wait;
    // Checked before the kind, so a condition is not called again in the frame its wait began.
    if (m_time.frameCount <= wait.afterFrame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::GameTime:
            // A wait until 1.0 is due at 0.9999995, since the epsilon lifts that to 1.0000005.
            return m_time.time + TIME_EPSILON >= wait.until;
        case RoutineWait::Kind::RealTime:
            return m_time.realtimeSinceStartup + TIME_EPSILON >= wait.until;
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::Condition:
            return wait.condition();
        case RoutineWait::Kind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume() {
    // Routines started while resuming wait for the next frame.
    const size_t count = m_records.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: the routine may call Start, which can reallocate the list.
        std::shared_ptr<RoutineRecord> record = m_records[i];
        if (!record->top || record->finished) continue;
        // An empty owner with a key set means the owner has gone; a routine started without an
        // owner has no key and carries on.
        if (!record->owner && record->ownerKey) {
            Destroy(*record);
            continue;
        }
        if (IsDue(*record)) Step(record);
    }
    std::erase_if(m_records, [](const auto& r) { return !r->top; });
}

void RoutineScheduler::Destroy(RoutineRecord& record) {
    if (!record.top) return;
    // Destroying the top frame destroys the awaited routines it holds.
    record.top.destroy();
    // The empty top marks the record as dead for Resume, StopOwnedBy and a second Destroy.
    record.top = {};
    record.leaf = {};
    record.finished = true;
}

void RoutineScheduler::Stop(RoutineRecord& record) {
    if (record.running) {
        // A routine that stops itself is torn down when it next suspends.
        record.stopRequested = true;
        return;
    }
    Destroy(record);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (const auto& record : m_records) {
        // Compares addresses only, so the owner is not dereferenced.
        if (record->ownerKey == owner && record->top) Stop(*record);
    }
}

void RoutineScheduler::StopAll() {
    for (const auto& record : m_records) Stop(*record);
    std::erase_if(m_records, [](const auto& r) { return !r->top; });
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(m_records.begin(), m_records.end(),
                                          [](const auto& r) { return r->top && !r->finished; }));
}

}  // namespace engine
