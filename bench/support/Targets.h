#pragma once
#include "support/Quick.h"
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

// Stated targets checked in the run that measures them: the figure shown as a counter, a miss
// reported through missedTarget with the figure (and its baseline's) in the message.
namespace Bench {

inline std::string figure(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Mean milliseconds of one iteration, from a timer started just before the loop.
inline double meanMs(const QElapsedTimer& timer, const benchmark::State& state) {
    return double(timer.nsecsElapsed()) / 1e6 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// Mean milliseconds of one iteration, from nanoseconds summed over the timed parts.
inline double perIteration(qint64 ns, const benchmark::State& state) {
    return double(ns) / 1e6 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// `counter` (ms) at most `limitMs`; a run already in error is left as it is. A baseline measured
// beside it, when there is one, is named in the message.
inline void atMostMs(benchmark::State& state, const char* counter, double ms, double limitMs,
                     const std::string& baselineName = {}, double baselineMs = 0) {
    state.counters[counter] = ms;
    if (!state.error_occurred() && ms > limitMs)
        missedTarget(state, std::string(counter) + " " + figure(ms) + " ms, over " + figure(limitMs) + " ms" +
                                (baselineName.empty() ? std::string()
                                                      : " (" + baselineName + " " + figure(baselineMs) + " ms)"));
}

// `ours` at most `limit` times `baseline`, both measured in the same run (the ratio as `counter`).
inline void atMostTimes(benchmark::State& state, const char* counter, double ours, double baseline, double limit,
                        const std::string& baselineName) {
    const double ratio = ours / std::max(baseline, 1e-9);
    state.counters[counter] = ratio;
    if (!state.error_occurred() && ratio > limit)
        missedTarget(state, std::string(counter) + " " + figure(ratio) + ": " + figure(ours) + " against " +
                                figure(baseline) + " for " + baselineName + ", over " + figure(limit) + " times");
}

// Any other figure (a count, seconds, megabytes, a ratio) at most `limit`.
inline void atMost(benchmark::State& state, const char* counter, double count, double limit) {
    state.counters[counter] = count;
    if (!state.error_occurred() && count > limit)
        missedTarget(state, std::string(counter) + " " + figure(count) + ", over " + figure(limit));
}

} // namespace Bench
