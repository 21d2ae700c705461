#include "support/Targets.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "metering/AgainstAggregate.h"
#include "metering/FEG1032.h"
#include "metering/MeterYear.h"
#include "platform/SettingsFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// Target: opening the monthly graph under 200 ms on five years of hourly readings of 50 points.
void BM_MonthGraphOpen(benchmark::State& state) {
    Metering::fiveYears();
    QElapsedTimer t;
    t.start();
    for (auto _ : state) {
        TFEG1032_F screen;
        benchmark::DoNotOptimize(&screen);
    }
    Bench::atMostMs(state, "open_ms", Bench::meanMs(t, state), 200);
}
BENCHMARK(BM_MonthGraphOpen)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(20));

// Target: "확인" under 2 s and within 2 times a hand-written aggregate of the same sums (the
// current year's and the previous years' twelve months) read to its last row.
void BM_MonthGraphQueryAgainstAggregate(benchmark::State& state) {
    Metering::fiveYears();
    SettingsFile::writeLine(QStringLiteral("ENG_UNIT.TXT"), QStringLiteral("100"));
    TFEG1032_F screen;
    screen.findChild<MaskEdit*>(QStringLiteral("ME_ENG_YEAR1"))->setMaskText(QStringLiteral("2021"));
    screen.findChild<MaskEdit*>(QStringLiteral("ME_ENG_YEAR2"))->setMaskText(QStringLiteral("2025"));
    screen.findChild<QLineEdit*>(QStringLiteral("ED_ENG_MONTH"))->setText(QStringLiteral("3"));
    Metering::againstAggregate<MonthGraph::Outcome>(
        state, [&] { return screen.btnOk4Click(); }, MonthGraph::Outcome::Filled,
        QStringLiteral("SELECT CASE WHEN ENG_YEAR = '2025' THEN 1 ELSE 0 END, ENG_MONTH, SUM(EPM_QTY) "
                       "FROM TF_ENG_USE WHERE ENG_YEAR BETWEEN '2021' AND '2025' GROUP BY 1, ENG_MONTH"));
    if (!state.error_occurred() && state.counters["ratio"] > 2)
        Bench::missedTarget(state, "more than twice the hand-written aggregate");
    else if (!state.error_occurred() && state.counters["screen_ms"] > 2000)
        Bench::missedTarget(state, "over 2 s (the hand-written aggregate " +
                                       std::to_string(int(state.counters["aggregate_ms"])) + " ms)");
}
BENCHMARK(BM_MonthGraphQueryAgainstAggregate)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(5));

} // namespace
