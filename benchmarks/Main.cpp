// The benchmark program's entry point (every benchmarks/*.cpp registers into it).
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
