#include "support/Targets.h"

#include <benchmark/benchmark.h>

// Misses two targets in its first repetition only and meets them in the later ones.
static void BM_FirstRepetitionMisses(benchmark::State& state) {
    static int repetition = 0;
    const bool first = repetition++ == 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(repetition);
    Bench::atMostMs(state, "took_ms", first ? 1500 : 10, 1000);
    Bench::atMostTimes(state, "ratio", first ? 3 : 1, 1, 1.2, "the probe's baseline");
}
BENCHMARK(BM_FirstRepetitionMisses)->Iterations(1)->Repetitions(3);

// Runs after it: a miss ends no run.
static void BM_AfterTheMiss(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
    Bench::atMostMs(state, "took_ms", 10, 1000);
}
BENCHMARK(BM_AfterTheMiss)->Iterations(1);
