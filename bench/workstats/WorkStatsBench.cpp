#include "support/Targets.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/YearCompareGraph.h"
#include "core/DM.h"
#include "support/BenchEnv.h"
#include "workstats/FWK2041.h"
#include "workstats/FWK2043.h"
#include "workstats/FWK2046.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

// 200,000 work orders of 50 departments over three years (2022 to 2024), spread over the
// eighteen work types and the placeholder type.
// Targets: the department counts' 확인 within 2x a hand-written GROUP BY of the same counts and
// under 300 ms, in at most 2 statements; the year graph's 확인 within 2x one hand-written
// GROUP BY scan of the two years and under 300 ms; its presence probe under 5 ms. The monthly
// counts' 확인 (with the month compared) likewise within 2x one GROUP BY scan, under 300 ms; it
// shares the year graph's probe.
namespace {

using namespace Qt::StringLiterals;

struct Orders {
    BenchEnv env;
    BenchKeptDir keep; // keeps the filled database between runs
    TDM dm;

    Orders() {
        dm.ensureConnected();
        QSqlQuery n = dm.newQuery();
        if (dm.OpenQuery(n, u"SELECT COUNT(*) FROM TF_WK_INOUT"_s) && n.next() && n.value(0).toInt() >= Bench::sized(200000, 5000))
            return;
        Transaction t;
        // The rows are made by the database itself: one statement instead of 200,000.
        bool made = dm.ExecQuery(uR"(EXECUTE BLOCK AS
            DECLARE I INTEGER = 1;
            BEGIN
              WHILE (I <= 50) DO BEGIN
                INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO) VALUES ('RPI-' || :I, '부서' || :I, '1' || :I);
                I = I + 1;
              END
              I = 1;
              WHILE (I <= 18) DO BEGIN
                INSERT INTO TF_EQUIP_JOB (EQJOB_CD, EQJOB_TY) VALUES ('EQJOB-' || :I, '공종' || :I);
                I = I + 1;
              END
              INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-1', '전기실');
            END)"_s);
        made = made && dm.ExecQuery(uR"(EXECUTE BLOCK AS
            DECLARE I INTEGER = 0;
            DECLARE D DATE;
            BEGIN
              WHILE (I < %1) DO BEGIN
                D = DATEADD(MOD(I, 1096) DAY TO DATE '2022-01-01');
                INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, RPI_CODE, PART_CD, EQJOB_CD, DLY_CODE, ACCP_NM,
                                         PROC_NM, ACCP_MEMO, REQ_DT, ACCP_YEAR, ACCP_MONTH, ACCP_DAY)
                VALUES (:D, :I, 'RPI-' || (MOD(:I, 50) + 1), 'PART-1', 'EQJOB-' || MOD(:I / 7, 19), '0',
                        IIF(MOD(:I, 3) = 0, '민원접수', '작업지시'), IIF(MOD(:I, 5) = 0, '미처리', '완료'),
                        '작업 ' || MOD(:I, 40), MOD(:I, 9) * 0.5, EXTRACT(YEAR FROM :D),
                        LPAD(EXTRACT(MONTH FROM :D), 2, '0'), LPAD(EXTRACT(DAY FROM :D), 2, '0'));
                I = I + 1;
              END
            END)"_s.arg(Bench::sized(200000, 5000)));
        if (!made)
            qFatal("the orders could not be made: %s", qPrintable(dm.lastError()));
        t.commit();
    }
};

Orders& orders() {
    static Orders o;
    return o;
}

// Sets a screen's period and empties its state filter.
void period(QWidget& screen, const char* from, const char* to, const QString& first, const QString& last) {
    screen.findChild<MaskEdit*>(QString::fromLatin1(from))->setMaskText(first);
    screen.findChild<MaskEdit*>(QString::fromLatin1(to))->setMaskText(last);
    screen.findChild<QComboBox*>(u"CB_PROC_NM"_s)->setEditText({});
}

// The hand-written statements of the same counts the screens are set against.
const QString DepartmentSql = u"SELECT RPI_CODE, EQJOB_CD, COUNT(*) FROM TF_WK_INOUT WHERE ACCP_DATE BETWEEN ? AND ? "
                              u"GROUP BY RPI_CODE, EQJOB_CD"_s;
const QVariantList DepartmentBinds = {QDate(2022, 1, 1), QDate(2024, 12, 31)};
const QString YearSql = u"SELECT ACCP_YEAR, EQJOB_CD, COUNT(*) FROM TF_WK_INOUT WHERE ACCP_YEAR IN (?, ?) "
                        u"GROUP BY ACCP_YEAR, EQJOB_CD"_s;
const QString MonthSql = u"SELECT ACCP_YEAR, ACCP_MONTH, COUNT(*) FROM TF_WK_INOUT WHERE ACCP_YEAR IN (?, ?) "
                         u"GROUP BY ACCP_YEAR, ACCP_MONTH"_s;
const QVariantList YearBinds = {u"2024"_s, u"2023"_s};

// A hand-written statement read to its end: its time in ms.
double handMs(const QString& sql, const QVariantList& binds) {
    QElapsedTimer t;
    t.start();
    Orders& o = orders();
    QSqlQuery q = o.dm.newQuery();
    o.dm.OpenQuery(q, sql, binds);
    int n = 0;
    while (q.next())
        ++n;
    benchmark::DoNotOptimize(n);
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_DepartmentCounts(benchmark::State& state) {
    Orders& o = orders();
    TFWK2041_F screen;
    period(screen, "ME_ACCP_DATE1", "ME_ACCP_DATE2", u"2022-01-01"_s, u"2024-12-31"_s);
    screen.btnOkClick(); // warms the page cache, as the hand-written statement finds it
    quint64 statements = 0;
    qint64 oursNs = 0;
    double hand = 0;
    for (auto _ : state) {
        const quint64 before = o.dm.statementCount();
        QElapsedTimer took;
        took.start();
        screen.btnOkClick();
        oursNs += took.nsecsElapsed();
        statements = o.dm.statementCount() - before;
        state.PauseTiming();
        hand += handMs(DepartmentSql, DepartmentBinds);
        state.ResumeTiming();
    }
    const double ms = Bench::perIteration(oursNs, state);
    hand /= double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["statements"] = double(statements);
    if (screen.grid()->rowCount() != 52)
        state.SkipWithError("expected 50 departments");
    else if (statements > 2)
        state.SkipWithError("more than 2 statements");
    else if (ms > 300)
        Bench::missedTarget(state, "over 300 ms: " + std::to_string(int(ms)) + " ms (the hand-written GROUP BY " +
                                       std::to_string(int(hand)) + " ms)");
    Bench::atMostTimes(state, "vs_hand", ms, hand, 2, "the hand-written GROUP BY (ms)");
}
BENCHMARK(BM_DepartmentCounts)->Unit(benchmark::kMillisecond);

// A hand-written statement of the same counts, read to its end.
void countByHand(benchmark::State& state, const QString& sql, const QVariantList& binds) {
    orders();
    for (auto _ : state)
        handMs(sql, binds);
}

void BM_DepartmentCountsByHand(benchmark::State& state) {
    countByHand(state, DepartmentSql, DepartmentBinds);
}
BENCHMARK(BM_DepartmentCountsByHand)->Unit(benchmark::kMillisecond);

// The 확인 of a year graph screen over 2023 and 2024, warmed once, with the hand-written scan
// `sql` run beside it untimed: at most twice it and under 300 ms.
template <class Screen> void yearGraph(benchmark::State& state, Screen& screen, const QString& sql) {
    Orders& o = orders();
    period(screen, "Ed_ACCP_YEAR1", "Ed_ACCP_YEAR2", u"2023"_s, u"2024"_s);
    screen.btnOk4Click();
    quint64 statements = 0;
    qint64 oursNs = 0;
    double hand = 0;
    for (auto _ : state) {
        const quint64 before = o.dm.statementCount();
        QElapsedTimer took;
        took.start();
        if (!screen.btnOk4Click())
            state.SkipWithError("no counts");
        oursNs += took.nsecsElapsed();
        statements = o.dm.statementCount() - before;
        state.PauseTiming();
        hand += handMs(sql, YearBinds);
        state.ResumeTiming();
    }
    state.counters["statements"] = double(statements);
    const double ms = Bench::perIteration(oursNs, state);
    hand /= double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    Bench::atMostTimes(state, "vs_hand", ms, hand, 2, "the hand-written GROUP BY scan (ms)");
    Bench::atMostMs(state, "query_ms", ms, 300, "the hand-written GROUP BY scan", hand);
}

void BM_YearCounts(benchmark::State& state) {
    orders();
    TFWK2043_F screen;
    yearGraph(state, screen, YearSql);
}
BENCHMARK(BM_YearCounts)->Unit(benchmark::kMillisecond);

void BM_YearCountsByHand(benchmark::State& state) {
    countByHand(state, YearSql, YearBinds);
}
BENCHMARK(BM_YearCountsByHand)->Unit(benchmark::kMillisecond);

void BM_YearProbe(benchmark::State& state) {
    orders();
    const QString source = WorkYearGraph::presenceSource();
    QElapsedTimer t;
    t.start();
    for (auto _ : state)
        if (!YearCompareGraph::exists(source))
            state.SkipWithError("no order");
    Bench::atMostMs(state, "probe_ms", Bench::meanMs(t, state), 5);
}
BENCHMARK(BM_YearProbe)->Unit(benchmark::kMicrosecond);

void BM_MonthCounts(benchmark::State& state) {
    orders();
    TFWK2046_F screen;
    screen.findChild<QLineEdit*>(u"ED_ACCP_MONTH"_s)->setText(u"3"_s);
    yearGraph(state, screen, MonthSql);
}
BENCHMARK(BM_MonthCounts)->Unit(benchmark::kMillisecond);

void BM_MonthCountsByHand(benchmark::State& state) {
    countByHand(state, MonthSql, YearBinds);
}
BENCHMARK(BM_MonthCountsByHand)->Unit(benchmark::kMillisecond);


} // namespace
