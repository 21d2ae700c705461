/*
 * Times how long the monthly and daily point tables take to fill for a typed date range. Both
 * benchmarks load the year, set the range once and repeat the same click, so the means include the
 * first click as well as the later ones. The row count is checked before the time, because a table
 * that came up short could look fast.
 */
#include "support/Quick.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/StatGrid.h"
#include "core/DM.h"
#include "metering/MeterYear.h"
#include "metering/PointTables.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using Metering::year;

// Takes the base widget so both table screens can share it. The two masks are looked up by object
// name and used without a null check, so a screen passed here must have both.
void setRange(QWidget* screen, const char* from, const char* to) {
    screen->findChild<MaskEdit*>(QStringLiteral("ME_MT_DATE1"))->setMaskText(QString::fromLatin1(from));
    screen->findChild<MaskEdit*>(QStringLiteral("ME_MT_DATE2"))->setMaskText(QString::fromLatin1(to));
}

// Target: the monthly table of the year under 1 s, within 1.5 times a hand-written GROUP BY of
// the same sums (per point and month) read to its last row.
void BM_MonthlyTableAgainstGroupBy(benchmark::State& state) {
    year();
    TFEG1031_F screen;
    setRange(&screen, "2025-01-01", "2025-12-31");
    QSqlQuery q = DM->newQuery();
    double screenMs = 0;
    double groupMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        screen.btnOkClick();
        screenMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        DM->OpenQuery(q,
                      QStringLiteral("SELECT ENG_CODE, ENG_MONTH, SUM(EPM_QTY) FROM TF_ENG_USE "
                                     "WHERE MT_DATE BETWEEN ? AND ? GROUP BY ENG_CODE, ENG_MONTH"),
                      {QDate(2025, 1, 1), QDate(2025, 12, 31)});
        // Reading to the last row keeps the cost of fetching inside the baseline's time.
        int rows = 0;
        while (q.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
        groupMs += double(t.nsecsElapsed()) / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["screen_ms"] = screenMs / n;
    state.counters["group_by_ms"] = groupMs / n;
    state.counters["ratio"] = groupMs > 0 ? screenMs / groupMs : 0;
    // 52 is the 50 points plus two further rows. After that the one-second limit comes before the
    // ratio, so at most one target is reported. With 5 iterations, 2000 ms against 1600 ms in
    // total gives a 400 ms mean and a ratio of 1.25, which passes both.
    if (screen.grid()->rowCount() != 52)
        state.SkipWithError(("the table does not list the 50 points: " + std::to_string(screen.grid()->rowCount())).c_str());
    else if (screenMs / n > 1000)
        Bench::missedTarget(state, "the monthly table takes more than 1 s: " + std::to_string(screenMs / n) + " ms, " +
                                       std::to_string(screenMs / groupMs) + " times the GROUP BY");
    else if (groupMs > 0 && screenMs > 1.5 * groupMs)
        Bench::missedTarget(state, "the monthly table takes more than 1.5 times the GROUP BY: " +
                                       std::to_string(screenMs / groupMs));
}
BENCHMARK(BM_MonthlyTableAgainstGroupBy)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(5));

// Target: the daily table of one month under 150 ms.
void BM_DailyTableOfAMonth(benchmark::State& state) {
    year();
    TFEG1034_F screen;
    setRange(&screen, "2025-06-01", "2025-06-30");
    QElapsedTimer t;
    // One timer spans the whole loop and is divided by the iterations: 10 clicks in 1200 ms give
    // 120 ms.
    t.start();
    for (auto _ : state)
        screen.btnOkClick();
    const double ms = double(t.nsecsElapsed()) / 1e6 / double(state.iterations());
    if (screen.grid()->rowCount() != 52)
        state.SkipWithError(("the table does not list the 50 points: " + std::to_string(screen.grid()->rowCount())).c_str());
    else if (ms > 150)
        Bench::missedTarget(state, "the daily table takes more than 150 ms: " + std::to_string(ms));
}
BENCHMARK(BM_DailyTableOfAMonth)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(10));

} // namespace
