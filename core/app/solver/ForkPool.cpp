/*
 * Run gives each worker slot its own stretch of the shared mapping. It forks children into the
 * free slots, blocks until one ends, passes that job's memory to done and frees the slot for the
 * next job. The memory is reused after that, so done must copy whatever it wants to keep.
 */
#include "core/app/solver/ForkPool.h"

#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace solver {

namespace {

struct Running {
    pid_t pid = -1;
    int job = -1;
};

}  // namespace

ForkPool::ForkPool(int workers, size_t resultSize)
    : m_workers(std::max(1, workers)), m_resultSize(std::max<size_t>(1, resultSize)) {
    // The mapping has to be shared: in private memory a child's writes would stay in its own copy.
    m_shared = mmap(nullptr, m_resultSize * static_cast<size_t>(m_workers), PROT_READ | PROT_WRITE,
                    MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (m_shared == MAP_FAILED) m_shared = nullptr;
}

ForkPool::~ForkPool() {
    if (m_shared) munmap(m_shared, m_resultSize * static_cast<size_t>(m_workers));
}

void ForkPool::Run(int count, const Job& job, const Done& done) {
    std::vector<Running> slots(static_cast<size_t>(m_workers));
    int next = 0;
    int running = 0;
    const auto slotMemory = [this](size_t slot) {
        return static_cast<char*>(m_shared) + slot * m_resultSize;
    };
    while (next < count || running > 0) {
        for (size_t slot = 0; slot < slots.size() && next < count && m_shared; ++slot) {
            if (slots[slot].pid > 0) continue;
            // Clears the previous job's result before the fork, so the child starts from zeroes.
            std::memset(slotMemory(slot), 0, m_resultSize);
            const pid_t pid = fork();
            if (pid == 0) {
                job(next, slotMemory(slot));
                _exit(0);
            }
            if (pid < 0) {
                // A job whose fork failed is reported at once and not tried again.
                done(next++, nullptr);
                continue;
            }
            slots[slot] = {pid, next++};
            ++running;
        }
        if (running == 0) {
            // No shared memory or no process could be made: nothing runs.
            while (next < count) done(next++, nullptr);
            break;
        }
        int status = 0;
        // This waits for any child of the process, so one that holds no slot may turn up; it is
        // skipped below.
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0 && errno == EINTR) continue;
        if (ended < 0) {
            // The children are gone without a word (someone else reaped them).
            for (Running& r : slots) {
                if (r.pid > 0) done(r.job, nullptr);
                r = Running{};
            }
            running = 0;
            continue;
        }
        const auto slot = std::find_if(slots.begin(), slots.end(),
                                       [ended](const Running& r) { return r.pid == ended; });
        if (slot == slots.end()) continue;
        // A child ended by a signal or with another exit code yields nullptr, even if it had
        // written part of its result.
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        done(slot->job, finished ? slotMemory(static_cast<size_t>(slot - slots.begin())) : nullptr);
        *slot = Running{};
        --running;
    }
}

int AvailableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

}  // namespace solver
