// The benchmarks' own main: Google Benchmark's, then the summary of the goals
// the benchmarks reported figures for.

#include <benchmark/benchmark.h>

#include "Goal.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::PrintGoalSummary();
    return 0;
}
