#pragma once
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <string>

namespace Bench {

// Quick mode (ZOVEK_BENCH_QUICK set, as CI runs it): small data and one repetition, which shows
// that every benchmark still runs to its end without error; its figures mean nothing.
inline bool quick() {
    static const bool q = qEnvironmentVariableIsSet("ZOVEK_BENCH_QUICK");
    return q;
}

// The repetitions of a benchmark: `full` in a measuring run, one in quick mode.
inline int iterations(int full) {
    return quick() ? 1 : full;
}

// A data size: `full` in a measuring run, `small` in quick mode.
template <class T>
inline T sized(T full, T small) {
    return quick() ? small : full;
}

// A time or ratio target was missed: an error in a measuring run; in quick mode, where one pass
// on small data measures nothing, only a label.
inline void missedTarget(benchmark::State& state, const std::string& what) {
    if (quick())
        state.SetLabel("quick: " + what);
    else
        state.SkipWithError(what.c_str());
}

} // namespace Bench
