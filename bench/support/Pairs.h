#pragma once
#include "support/Targets.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

// Ours against a baseline in alternating pairs within one run: each iteration times one of each,
// the one that goes first changing from pair to pair, so that a busy moment of the machine falls
// on both alike. The figures are medians: of each side, and of the ratios of the pairs. Register
// such a benchmark with ->Iterations(Bench::pairs()) so that a measuring run takes enough pairs.
namespace Bench {

inline double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The least number of pairs a measuring run takes.
inline constexpr int kLeastPairs = 7;

// The pairs of a run: `full` (at least kLeastPairs) in a measuring run, one in quick mode.
inline int pairs(int full = 9) {
    return quick() ? 1 : std::max(full, kLeastPairs);
}

struct Pairs {
    std::vector<double> ours, baseline; // ms, pair by pair

    double oursMedian() const { return median(ours); }
    double baselineMedian() const { return median(baseline); }
    std::vector<double> ratios() const {
        std::vector<double> r;
        for (std::size_t i = 0; i < ours.size() && i < baseline.size(); ++i)
            r.push_back(ours[i] / std::max(baseline[i], 1e-9));
        return r;
    }
    double ratioMedian() const { return median(ratios()); }
};

inline double timedMs(const std::function<void()>& run) {
    QElapsedTimer t;
    t.start();
    run();
    return double(t.nsecsElapsed()) / 1e6;
}

// Runs `a` and `b`, `a` first when `aFirst`, and turns `aFirst` for the next pair.
inline void inTurn(bool& aFirst, const std::function<void()>& a, const std::function<void()>& b) {
    if (aFirst) {
        a();
        b();
    } else {
        b();
        a();
    }
    aFirst = !aFirst;
}

// One pair per iteration of the state; only ours counts in the benchmark's own time.
inline Pairs alternate(benchmark::State& state, const std::function<void()>& ours,
                       const std::function<void()>& baseline) {
    Pairs p;
    bool oursFirst = true;
    for (auto _ : state) {
        if (!oursFirst) {
            state.PauseTiming();
            p.baseline.push_back(timedMs(baseline));
            state.ResumeTiming();
        }
        p.ours.push_back(timedMs(ours));
        if (oursFirst) {
            state.PauseTiming();
            p.baseline.push_back(timedMs(baseline));
            state.ResumeTiming();
        }
        oursFirst = !oursFirst;
    }
    return p;
}

// The range of each side (ours_min_ms, ours_max_ms, `prefix`_min_ms, `prefix`_max_ms) as counters.
inline void rangeCounters(benchmark::State& state, const Pairs& p, const std::string& prefix = "baseline") {
    const auto [oursMin, oursMax] = std::minmax_element(p.ours.begin(), p.ours.end());
    const auto [baseMin, baseMax] = std::minmax_element(p.baseline.begin(), p.baseline.end());
    if (oursMin == p.ours.end() || baseMin == p.baseline.end())
        return;
    state.counters["ours_min_ms"] = *oursMin;
    state.counters["ours_max_ms"] = *oursMax;
    state.counters[prefix + "_min_ms"] = *baseMin;
    state.counters[prefix + "_max_ms"] = *baseMax;
}

// The medians as counters (ours_ms, `baselineCounter`, the number of pairs, and the median ratio
// of the pairs as `counter`, their least and greatest as `counter`_min and _max); that ratio at
// most `limit`, a miss naming both medians.
inline void atMostTimesPaired(benchmark::State& state, const char* counter, const Pairs& p, double limit,
                              const std::string& baselineName, const char* baselineCounter = "baseline_ms") {
    state.counters["ours_ms"] = p.oursMedian();
    state.counters[baselineCounter] = p.baselineMedian();
    state.counters["pairs"] = double(p.ours.size());
    const double ratio = p.ratioMedian();
    state.counters[counter] = ratio;
    if (const std::vector<double> r = p.ratios(); !r.empty()) {
        state.counters[std::string(counter) + "_min"] = *std::min_element(r.begin(), r.end());
        state.counters[std::string(counter) + "_max"] = *std::max_element(r.begin(), r.end());
    }
    if (!state.error_occurred() && ratio > limit)
        missedTarget(state, std::string(counter) + " " + figure(ratio) + " (median of " +
                                std::to_string(p.ours.size()) + " pairs): ours " + figure(p.oursMedian()) +
                                " ms against " + figure(p.baselineMedian()) + " ms for " + baselineName +
                                ", over " + figure(limit) + " times");
}

} // namespace Bench
