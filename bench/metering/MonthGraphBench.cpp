#include "support/Targets.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "metering/FEG1032.h"
#include "metering/MeterYear.h"
#include "support/Pairs.h"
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
// current year's and the previous years' twelve months) read to its last row: medians of
// alternating pairs, both ranges shown.
void BM_MonthGraphQueryAgainstAggregate(benchmark::State& state) {
    Metering::fiveYears();
    SettingsFile::writeLine(QStringLiteral("ENG_UNIT.TXT"), QStringLiteral("100"));
    TFEG1032_F screen;
    screen.findChild<MaskEdit*>(QStringLiteral("ME_ENG_YEAR1"))->setMaskText(QStringLiteral("2021"));
    screen.findChild<MaskEdit*>(QStringLiteral("ME_ENG_YEAR2"))->setMaskText(QStringLiteral("2025"));
    screen.findChild<QLineEdit*>(QStringLiteral("ED_ENG_MONTH"))->setText(QStringLiteral("3"));
    MonthGraph::Outcome outcome{};
    const Bench::Pairs p = Bench::alternate(
        state, [&] { outcome = screen.btnOk4Click(); },
        [] {
            QSqlQuery q = DM->newQuery();
            q.setForwardOnly(true);
            DM->OpenQuery(q, QStringLiteral("SELECT CASE WHEN ENG_YEAR = '2025' THEN 1 ELSE 0 END, ENG_MONTH, "
                                            "SUM(EPM_QTY) FROM TF_ENG_USE WHERE ENG_YEAR BETWEEN '2021' AND '2025' "
                                            "GROUP BY 1, ENG_MONTH"));
            int rows = 0;
            while (q.next())
                ++rows;
            benchmark::DoNotOptimize(rows);
        });
    if (outcome != MonthGraph::Outcome::Filled)
        state.SkipWithError("the graph was not filled");
    Bench::rangeCounters(state, p, "aggregate");
    Bench::atMostTimesPaired(state, "ratio", p, 2, "the hand-written aggregate", "aggregate_ms");
    Bench::atMostMs(state, "screen_ms", p.oursMedian(), 2000, "the hand-written aggregate", p.baselineMedian());
}
BENCHMARK(BM_MonthGraphQueryAgainstAggregate)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs(7));

} // namespace
