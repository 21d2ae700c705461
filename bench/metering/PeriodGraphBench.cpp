/*
 * Measures the "확인" click of two graph screens against hand-written grouped sums, and checks that
 * an idle clock tick stays off the database. Each benchmark loads its readings before it builds
 * the screen; the two graph queries then type their periods into masks found by object name. The
 * shared helper receives the click, the outcome that counts as success and the baseline statement.
 */
#include "support/Targets.h"
#include "common/alarms/AlarmClock.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "metering/AgainstAggregate.h"
#include "metering/FEG1033.h"
#include "metering/FEG1035.h"
#include "metering/MeterYear.h"

#include <benchmark/benchmark.h>

namespace {

// Target: "확인" (the readings probe, the sums, the grid and the chart) at most twice the
// hand-written aggregate of the same sums.
void BM_HourGraphQuery(benchmark::State& state) {
    Metering::fiveYears();
    TFEG1035_F screen;
    screen.findChild<MaskEdit*>(QStringLiteral("ME_MT_Date1"))->setMaskText(QStringLiteral("2024-06-15"));
    screen.findChild<MaskEdit*>(QStringLiteral("ME_MT_Date2"))->setMaskText(QStringLiteral("2025-06-15"));
    // The dates in the statement are the two typed above, so both sides sum the same days; change
    // them together.
    Metering::againstAggregate<HourGraph::Outcome>(
        state, [&] { return screen.btnOk4Click(); }, HourGraph::Outcome::Filled,
        QStringLiteral("SELECT MT_DATE, ENG_TIME, SUM(EPM_QTY) FROM TF_ENG_USE "
                       "WHERE MT_DATE IN ('2025-06-15', '2024-06-15') GROUP BY MT_DATE, ENG_TIME"));
    // The ratio is judged only when no error was recorded. For example, 50 ms against 20 ms gives
    // 2.5 and misses the target.
    if (!state.error_occurred() && state.counters["ratio"] > 2)
        Bench::missedTarget(state, "more than twice the hand-written aggregate");
}
BENCHMARK(BM_HourGraphQuery)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(10));

void BM_DayGraphQuery(benchmark::State& state) {
    Metering::fiveYears();
    TFEG1033_F screen;
    screen.findChild<MaskEdit*>(QStringLiteral("ME_ENG_YRMH1"))->setMaskText(QStringLiteral("2024-06"));
    screen.findChild<MaskEdit*>(QStringLiteral("ME_ENG_YRMH2"))->setMaskText(QStringLiteral("2025-06"));
    Metering::againstAggregate<DayGraph::Outcome>(
        state, [&] { return screen.btnOk4Click(); }, DayGraph::Outcome::Filled,
        QStringLiteral("SELECT ENG_YRMH, ENG_DAY, SUM(EPM_QTY) FROM TF_ENG_USE "
                       "WHERE ENG_YRMH IN ('2025-06', '2024-06') GROUP BY ENG_YRMH, ENG_DAY"));
}
BENCHMARK(BM_DayGraphQuery)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(10));

// A clock tick with nothing due runs no statement.
void BM_HourGraphIdleTick(benchmark::State& state) {
    Metering::year();
    AlarmClock::setClock([] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)); });
    TFEG1035_F screen;
    // Taken after the screen is built, so statements run by its construction do not count against
    // the ticks.
    const quint64 before = DM->statementCount();
    for (auto _ : state)
        screen.advice()->tick();
    state.counters["statements"] = double(DM->statementCount() - before);
    if (DM->statementCount() != before)
        state.SkipWithError("an idle tick ran statements");
    // The clock is set through a static call and outlives this function, so the fixed 10:30 is
    // dropped before returning.
    AlarmClock::setClock({});
}
BENCHMARK(BM_HourGraphIdleTick);

} // namespace
