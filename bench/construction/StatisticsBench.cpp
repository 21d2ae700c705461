#include "support/Targets.h"
#include "common/base/MaskEdit.h"
#include "construction/FCT3101.h"
#include "construction/FCT3102.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "support/BenchEnv.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

// 200,000 construction works of 100 contractors over 2023 and 2024, of twenty work types.
// Targets: the monthly counts per work type over both years cost at most 2 statements and at
// most 1.3 times the hand-written GROUP BY of the same counts (the contractor is joined by its
// key, so the works alone give the same table), under 300 ms; the year-against-year query at
// most twice one hand-written aggregate over both years, under 300 ms.
namespace {

const int Works = Bench::sized(200000, 4000);

struct WorkBook {
    BenchEnv env;
    BenchKeptDir keep;
    TDM dm;
    WorkBook() {
        Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
        dm.ensureConnected();
        QSqlQuery q = dm.newQuery();
        if (dm.OpenQuery(
                q, QStringLiteral("SELECT COUNT(*) FROM TF_CST_MNGMT WHERE CST_CODE STARTING WITH 'ST-'")) &&
            q.next() && q.value(0).toInt() >= Works)
            return;
        // One statement looping in the server, past the data module's lock watch, which would
        // cancel a write of this length.
        Transaction t;
        const bool ok = q.exec(QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE d DATE; BEGIN "
                   "  WHILE (i < 20) DO BEGIN "
                   "    INSERT INTO TF_CSTMNG_TY (MNG_CODE, MNG_NM) VALUES ('MNG-' || (:i + 1), '공종' || "
                   "(:i + 1)); "
                   "    i = i + 1; END "
                   "  i = 0; "
                   "  WHILE (i < 100) DO BEGIN "
                   "    INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('SC' || :i, '업체' || :i); i = i + "
                   "1; END "
                   "  i = 0; "
                   "  WHILE (i < %1) DO BEGIN "
                   "    d = DATEADD(DAY, MOD(:i, 730), DATE '2023-01-01'); "
                   "    INSERT INTO TF_CST_MNGMT (CST_CODE, CST_NM, CUST_CD, MNG_CODE, IN_DATE, RS_AMT, "
                   "CST_YEAR, "
                   "      CST_MONTH) VALUES ('ST-' || :i, '공사 ' || MOD(:i, 500), 'SC' || MOD(:i, 100), "
                   "      'MNG-' || (MOD(:i, 20) + 1), CAST(:d AS VARCHAR(10)), MOD(:i, 1000) * 10000, "
                   "      EXTRACT(YEAR FROM :d), LPAD(EXTRACT(MONTH FROM :d), 2, '0')); "
                   "    i = i + 1; END "
                   "END")
                   .arg(Works));
        if (!ok || !t.commit())
            qFatal("works: %s", qPrintable(q.lastError().text()));
    }
};

WorkBook& book() {
    WorkBook& b = Bench::fixture<WorkBook>();
    DM = &b.dm;
    return b;
}

int handCounts() {
    QSqlQuery q = DM->newQuery();
    int rows = 0;
    if (DM->OpenQuery(q,
                      QStringLiteral("SELECT CST_MONTH, MNG_CODE, COUNT(*) FROM TF_CST_MNGMT "
                                     "WHERE IN_DATE BETWEEN ? AND ? GROUP BY CST_MONTH, MNG_CODE"),
                      {QStringLiteral("2023-01-01"), QStringLiteral("2024-12-31")}))
        while (q.next())
            ++rows;
    return rows;
}

int handYears() {
    QSqlQuery q = DM->newQuery();
    int rows = 0;
    if (DM->OpenQuery(q,
                      QStringLiteral("SELECT CST_YEAR, CST_MONTH, COUNT(*), SUM(RS_AMT) FROM TF_CST_MNGMT "
                                     "WHERE CST_YEAR IN (?, ?) GROUP BY CST_YEAR, CST_MONTH"),
                      {QStringLiteral("2023"), QStringLiteral("2024")}))
        while (q.next())
            ++rows;
    return rows;
}

struct Means {
    double oursMs, handMs;
};

// Runs `ours` and the hand-written statement in turn; the ratio and statement count as counters.
template <class Ours, class Hand> Means compare(benchmark::State& state, Ours ours, Hand hand) {
    double mine = 0, theirs = 0;
    quint64 statements = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const quint64 before = DM->statementCount();
        ours();
        statements = DM->statementCount() - before;
        mine += double(t.nsecsElapsed());
        state.PauseTiming();
        t.restart();
        benchmark::DoNotOptimize(hand());
        theirs += double(t.nsecsElapsed());
        state.ResumeTiming();
    }
    state.counters["statements"] = double(statements);
    state.counters["vs_hand"] = theirs > 0 ? mine / theirs : 0;
    return {Bench::perIteration(qint64(mine), state), Bench::perIteration(qint64(theirs), state)};
}

void BM_MonthlyCountsPerWorkType(benchmark::State& state) {
    book();
    TFCT3101_F screen;
    screen.show();
    screen.findChild<MaskEdit*>(QStringLiteral("ME_QCST_DT1"))->setMaskText(QStringLiteral("2023-01-01"));
    screen.findChild<MaskEdit*>(QStringLiteral("ME_QCST_DT2"))->setMaskText(QStringLiteral("2024-12-31"));
    const Means m = compare(
        state, [&] { screen.btnOkClick(); }, handCounts);
    if (screen.grid()->rowCount() != 14)
        state.SkipWithError("the twelve months and the totals were not counted");
    else if (state.counters["statements"] > 2)
        state.SkipWithError("more than the titles and the counts were run");
    else if (state.counters["vs_hand"] > 1.3)
        Bench::missedTarget(state, "more than 1.3 times the hand-written GROUP BY");
    Bench::atMostMs(state, "ours_ms", m.oursMs, 300, "the hand-written GROUP BY", m.handMs);
}
// Each iteration runs both statements in turn: several even out a busy moment of the machine.
BENCHMARK(BM_MonthlyCountsPerWorkType)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(5));

void BM_YearAgainstYear(benchmark::State& state) {
    book();
    TFCT3102_F screen;
    screen.show();
    screen.findChild<MaskEdit*>(QStringLiteral("ED_CONS_YEAR1"))->setMaskText(QStringLiteral("2023"));
    screen.findChild<MaskEdit*>(QStringLiteral("ED_CONS_YEAR2"))->setMaskText(QStringLiteral("2024"));
    screen.findChild<QLineEdit*>(QStringLiteral("ED_CONS_MONTH"))->setText(QStringLiteral("03"));
    const Means m = compare(
        state, [&] { benchmark::DoNotOptimize(screen.btnOk4Click()); }, handYears);
    Bench::atMostTimes(state, "vs_hand", m.oursMs, m.handMs, 2, "the hand-written aggregate");
    Bench::atMostMs(state, "ours_ms", m.oursMs, 300, "the hand-written aggregate", m.handMs);
}
BENCHMARK(BM_YearAgainstYear)->Unit(benchmark::kMillisecond);

} // namespace
