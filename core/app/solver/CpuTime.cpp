/*
 * Both totals come from getrusage as user plus system seconds since the start, so a caller
 * measures a stretch by subtracting two readings.
 */
#include "core/app/solver/CpuTime.h"

#include <sys/resource.h>

namespace solver {

namespace {
double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}
double Used(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}
}  // namespace

double ProcessCpuSeconds() {
    return Used(RUSAGE_SELF);
}

double ChildrenCpuSeconds() {
    return Used(RUSAGE_CHILDREN);
}

}  // namespace solver
