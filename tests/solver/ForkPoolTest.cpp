// Worker processes: every job runs in a child of its own and hands back its
// result; what a job changes stays in its child, so the next job starts
// from this process as it is; a child that dies is reported without a result.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "core/app/solver/ForkPool.h"

namespace {

struct Result {
    int job;
    int seen;  // the shared value as the job found it
    pid_t pid;
};

int g_shared = 7;

TEST(ForkPoolTest, EachJobRunsInAChildOnAFreshCopyAndItsResultComesBack) {
    solver::ForkPool pool(3, sizeof(Result));
    std::vector<Result> results(10, Result{-1, -1, -1});
    pool.Run(
        10,
        [](int job, void* memory) {
            const Result result{job, g_shared, getpid()};
            g_shared = 1000 + job;  // lost with the child
            std::memcpy(memory, &result, sizeof(result));
        },
        [&](int job, const void* memory) {
            ASSERT_NE(memory, nullptr) << job;
            std::memcpy(&results[static_cast<size_t>(job)], memory, sizeof(Result));
        });
    EXPECT_EQ(g_shared, 7);
    for (int job = 0; job < 10; ++job) {
        const Result& r = results[static_cast<size_t>(job)];
        EXPECT_EQ(r.job, job);
        EXPECT_EQ(r.seen, 7) << job;
        EXPECT_NE(r.pid, getpid()) << job;
        EXPECT_GT(r.pid, 0) << job;
    }
}

TEST(ForkPoolTest, AChildThatDiesIsReportedWithoutAResult) {
    solver::ForkPool pool(2, sizeof(int));
    std::vector<int> reported(4, -2);
    pool.Run(
        4,
        [](int job, void* memory) {
            if (job == 1) _exit(3);
            std::memcpy(memory, &job, sizeof(job));
        },
        [&](int job, const void* memory) {
            int value = -1;
            if (memory) std::memcpy(&value, memory, sizeof(value));
            reported[static_cast<size_t>(job)] = value;
        });
    EXPECT_EQ(reported, (std::vector<int>{0, -1, 2, 3}));
}

}  // namespace
