#pragma once
// Runs the routines of one scene. Each started routine is a record holding
// its coroutine stack, its owner and what it waits for.

#include <memory>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

namespace engine {

class Component;
struct Time;

struct RoutineRecord {
    Routine::Handle top;           // owns the coroutine stack
    std::coroutine_handle<> leaf;  // the innermost suspended routine
    RoutineWait wait;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;  // for stopping by owner after death
    class RoutineScheduler* scheduler = nullptr;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : m_time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    [[nodiscard]] RoutineHandle Start(Component* owner, Routine routine);
    // Resumes every routine whose wait is over (once per frame).
    void Resume();
    void StopOwnedBy(const Component* owner);
    void Stop(RoutineRecord& record);
    void StopAll();

    const Time& time() const { return m_time; }
    int RunningCount() const;

private:
    void Step(const std::shared_ptr<RoutineRecord>& record);
    bool IsDue(const RoutineRecord& record) const;
    void Destroy(RoutineRecord& record);

    const Time& m_time;
    std::vector<std::shared_ptr<RoutineRecord>> m_records;
};

}  // namespace engine
