#pragma once
// Runs jobs in worker processes forked from this one, at most `workers` at
// a time. The engine keeps its scene, services and signals in process-wide
// state, so games cannot run side by side on threads; a forked process
// instead starts with a private copy of everything this process holds (the
// loaded stage, for the solver) and throws it away when its job is done.
//
// A job runs in its child and fills a result of `resultSize` bytes, which
// goes back through memory shared with this process; the child then ends at
// once, without running any destructor or flushing any buffer of this
// process. Results are handed to `done` here as the children end (in no
// fixed order: callers that need one index them).

#include <cstddef>
#include <functional>

namespace solver {

class ForkPool {
public:
    // The job's result, or nullptr when its process died without one.
    using Done = std::function<void(int job, const void* result)>;
    using Job = std::function<void(int job, void* result)>;

    ForkPool(int workers, size_t resultSize);
    ~ForkPool();
    ForkPool(const ForkPool&) = delete;
    ForkPool& operator=(const ForkPool&) = delete;

    int workers() const { return m_workers; }
    // Runs jobs 0 .. count - 1; returns when every one has ended.
    void Run(int count, const Job& job, const Done& done);

private:
    int m_workers;
    size_t m_resultSize;
    void* m_shared = nullptr;
};

// The processors this process may run on.
int AvailableProcessors();

}  // namespace solver
