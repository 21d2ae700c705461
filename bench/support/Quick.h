#pragma once
#include <QtGlobal>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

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

// How a run shows its missed targets: the counter holds how many it missed, the label what each
// missed by (after the prefix, separated by kMissSeparator).
inline constexpr const char* kMissedCounter = "missed";
inline constexpr const char* kMissedLabel = "missed: ";
inline constexpr const char* kMissSeparator = " || ";

// Every miss of the process, in order (the label of a run joins its own, which are the last ones).
inline std::vector<std::string>& missesSoFar() {
    static std::vector<std::string> misses;
    return misses;
}

// A time or ratio target was missed. In a measuring run the run goes on and keeps its figures:
// the miss is counted on it and written in its label, and the program lists every miss at its
// end and fails (BenchMain). An error (SkipWithError) would not do: the library's statistics over
// repetitions crash when an early repetition is in error and a later one is not. In quick mode,
// where one pass on small data measures nothing, the miss is only a label.
inline void missedTarget(benchmark::State& state, const std::string& what) {
    if (quick()) {
        state.SetLabel("quick: " + what);
        return;
    }
    benchmark::Counter& missed = state.counters[kMissedCounter];
    missed.value += 1;
    std::vector<std::string>& all = missesSoFar();
    all.push_back(what);
    std::string label = kMissedLabel;
    const std::size_t ofThisRun = std::size_t(missed.value);
    for (std::size_t i = all.size() - std::min(ofThisRun, all.size()); i < all.size(); ++i) {
        if (label.size() > std::char_traits<char>::length(kMissedLabel))
            label += kMissSeparator;
        label += all[i];
    }
    state.SetLabel(label);
}

} // namespace Bench
