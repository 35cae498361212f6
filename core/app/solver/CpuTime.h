#pragma once
// Processor time, user and system together: a measure of work that stays
// put when other programs share the processors (wall time does not).

namespace solver {

// What this process has used so far.
double ProcessCpuSeconds();
// What its children that have ended and been waited for used.
double ChildrenCpuSeconds();

}  // namespace solver
