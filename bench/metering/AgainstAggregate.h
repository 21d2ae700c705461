#pragma once
#include "core/DM.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>

namespace Metering {

// A screen's "확인" against a hand-written aggregate of the same sums read to its last row, both
// timed in the same run: their means and ratio as counters; an error unless the screen filled.
template <class Outcome>
inline void againstAggregate(benchmark::State& state, const std::function<Outcome()>& query, Outcome filled,
                             const QString& aggregate) {
    QSqlQuery q = DM->newQuery();
    double screenMs = 0, handMs = 0;
    Outcome outcome{};
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        outcome = query();
        screenMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        DM->OpenQuery(q, aggregate);
        int rows = 0;
        while (q.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
        handMs += double(t.nsecsElapsed()) / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["screen_ms"] = screenMs / n;
    state.counters["aggregate_ms"] = handMs / n;
    state.counters["ratio"] = handMs > 0 ? screenMs / handMs : 0;
    if (outcome != filled)
        state.SkipWithError("the graph was not filled");
}

} // namespace Metering
