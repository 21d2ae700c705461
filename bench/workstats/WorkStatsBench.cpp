#include "support/Pairs.h"
#include "support/Targets.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/YearCompareGraph.h"
#include "core/DM.h"
#include "support/BenchEnv.h"
#include "workstats/FWK2041.h"
#include "workstats/FWK2043.h"
#include "workstats/FWK2046.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

// Work orders of 50 departments over three years (2022 to 2024), spread over the eighteen work
// types and the placeholder type, at 10,000, 100,000 and 1,000,000 orders. Each screen's 확인 is
// timed in alternating pairs with a hand-written GROUP BY of the same counts (at least seven
// pairs, medians). Targets: the department counts' 확인 within 1.2x the hand-written GROUP BY at
// every size, in at most 2 statements; the year graph's 확인 within 2x one hand-written GROUP BY
// scan of the two years; the monthly counts' 확인 (with the month compared) likewise within 2x;
// each under 300 ms up to 100,000 orders. The year graph's presence probe under 5 ms.
// With ZOVEK_BENCH_DIR set, the filled databases are kept there, one folder per size.
namespace {

using namespace Qt::StringLiterals;

// Points the program folder at a folder of its own per size under ZOVEK_BENCH_DIR, when set.
struct KeptPerSize {
    explicit KeptPerSize(int rows) {
        if (!qEnvironmentVariableIsSet("ZOVEK_BENCH_DIR"))
            return;
        const QString dir = QDir(qEnvironmentVariable("ZOVEK_BENCH_DIR")).filePath(u"workorders-%1"_s.arg(rows));
        QDir().mkpath(dir);
        qputenv("ZOVEK_PROGRAM_DIR", dir.toUtf8());
    }
};

struct OrderBook {
    BenchEnv env;
    KeptPerSize keep;
    TDM dm;

    explicit OrderBook(int rows) : keep(rows) {
        dm.ensureConnected();
        QSqlQuery q = dm.newQuery();
        if (dm.OpenQuery(q, u"SELECT COUNT(*) FROM TF_WK_INOUT"_s) && q.next() && q.value(0).toInt() >= rows)
            return;
        // The rows are made by the database itself, in statements looping in the server: past the
        // data module's lock watch, which would cancel a write of this length.
        Transaction t;
        bool made = q.exec(uR"(EXECUTE BLOCK AS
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
        made = made && q.exec(uR"(EXECUTE BLOCK AS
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
            END)"_s.arg(rows));
        if (!made || !t.commit())
            qFatal("the orders could not be made: %s", qPrintable(q.lastError().text()));
    }
};

template <int Rows> struct OrdersOf : OrderBook {
    OrdersOf() : OrderBook(Rows) {}
};

// The orders of a size, made (or found kept) when a benchmark of that size first runs; the
// benchmarks are registered size by size, so each database is made once.
OrderBook& orders(int rows) {
    switch (rows) {
    case 10000:
        return Bench::fixture<OrdersOf<10000>>();
    case 100000:
        return Bench::fixture<OrdersOf<100000>>();
    case 1000000:
        return Bench::fixture<OrdersOf<1000000>>();
    default:
        return Bench::fixture<OrdersOf<2000>>();
    }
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

// A hand-written statement read to its end.
void byHand(OrderBook& o, const QString& sql, const QVariantList& binds) {
    QSqlQuery q = o.dm.newQuery();
    o.dm.OpenQuery(q, sql, binds);
    int n = 0;
    while (q.next())
        ++n;
    benchmark::DoNotOptimize(n);
}

// The absolute limit holds up to 100,000 orders; beyond, the ratio alone is the target.
void underMs(benchmark::State& state, int rows, const Bench::Pairs& p, const std::string& baselineName) {
    if (rows <= 100000)
        Bench::atMostMs(state, "query_ms", p.oursMedian(), 300, baselineName, p.baselineMedian());
}

void BM_DepartmentCounts(benchmark::State& state, int rows) {
    OrderBook& o = orders(rows);
    TFWK2041_F screen;
    period(screen, "ME_ACCP_DATE1", "ME_ACCP_DATE2", u"2022-01-01"_s, u"2024-12-31"_s);
    // Both warmed once: the page cache as either finds it.
    screen.btnOkClick();
    byHand(o, DepartmentSql, DepartmentBinds);
    quint64 statements = 0;
    const Bench::Pairs p = Bench::alternate(
        state,
        [&] {
            const quint64 before = o.dm.statementCount();
            screen.btnOkClick();
            statements = o.dm.statementCount() - before;
        },
        [&] { byHand(o, DepartmentSql, DepartmentBinds); });
    state.counters["statements"] = double(statements);
    if (screen.grid()->rowCount() != 52)
        state.SkipWithError("expected 50 departments");
    else if (statements > 2)
        state.SkipWithError("more than 2 statements");
    Bench::atMostTimesPaired(state, "vs_hand", p, 1.2, "the hand-written GROUP BY", "hand_ms");
    underMs(state, rows, p, "the hand-written GROUP BY");
}

// A hand-written statement of the same counts on its own.
void countByHand(benchmark::State& state, int rows, const QString& sql, const QVariantList& binds) {
    OrderBook& o = orders(rows);
    for (auto _ : state)
        byHand(o, sql, binds);
}

void BM_DepartmentCountsByHand(benchmark::State& state, int rows) {
    countByHand(state, rows, DepartmentSql, DepartmentBinds);
}

// The 확인 of a year graph screen over 2023 and 2024, warmed once, in pairs with the
// hand-written scan `sql`: at most twice it.
template <class Screen> void yearGraph(benchmark::State& state, int rows, Screen& screen, const QString& sql) {
    OrderBook& o = orders(rows);
    period(screen, "Ed_ACCP_YEAR1", "Ed_ACCP_YEAR2", u"2023"_s, u"2024"_s);
    screen.btnOk4Click();
    byHand(o, sql, YearBinds);
    quint64 statements = 0;
    bool counted = true;
    const Bench::Pairs p = Bench::alternate(
        state,
        [&] {
            const quint64 before = o.dm.statementCount();
            counted = screen.btnOk4Click() && counted;
            statements = o.dm.statementCount() - before;
        },
        [&] { byHand(o, sql, YearBinds); });
    state.counters["statements"] = double(statements);
    if (!counted)
        state.SkipWithError("no counts");
    Bench::atMostTimesPaired(state, "vs_hand", p, 2, "the hand-written GROUP BY scan", "hand_ms");
    underMs(state, rows, p, "the hand-written GROUP BY scan");
}

void BM_YearCounts(benchmark::State& state, int rows) {
    orders(rows);
    TFWK2043_F screen;
    yearGraph(state, rows, screen, YearSql);
}

void BM_YearCountsByHand(benchmark::State& state, int rows) { countByHand(state, rows, YearSql, YearBinds); }

void BM_YearProbe(benchmark::State& state, int rows) {
    orders(rows);
    const QString source = WorkYearGraph::presenceSource();
    QElapsedTimer t;
    t.start();
    for (auto _ : state)
        if (!YearCompareGraph::exists(source))
            state.SkipWithError("no order");
    Bench::atMostMs(state, "probe_ms", Bench::meanMs(t, state), 5);
}

void BM_MonthCounts(benchmark::State& state, int rows) {
    orders(rows);
    TFWK2046_F screen;
    screen.findChild<QLineEdit*>(u"ED_ACCP_MONTH"_s)->setText(u"3"_s);
    yearGraph(state, rows, screen, MonthSql);
}

void BM_MonthCountsByHand(benchmark::State& state, int rows) { countByHand(state, rows, MonthSql, YearBinds); }

// Size by size, so that each size's orders are made once.
[[maybe_unused]] const bool registered = [] {
    const QList<int> sizes = Bench::quick() ? QList<int>{2000} : QList<int>{10000, 100000, 1000000};
    for (const int rows : sizes) {
        const std::string n = "/" + std::to_string(rows);
        auto paired = [&n, rows](const char* name, void (*run)(benchmark::State&, int)) {
            benchmark::RegisterBenchmark((name + n).c_str(), run, rows)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(Bench::pairs());
        };
        auto alone = [&n, rows](const char* name, void (*run)(benchmark::State&, int), benchmark::TimeUnit unit) {
            benchmark::RegisterBenchmark((name + n).c_str(), run, rows)->Unit(unit);
        };
        paired("BM_DepartmentCounts", BM_DepartmentCounts);
        alone("BM_DepartmentCountsByHand", BM_DepartmentCountsByHand, benchmark::kMillisecond);
        paired("BM_YearCounts", BM_YearCounts);
        alone("BM_YearCountsByHand", BM_YearCountsByHand, benchmark::kMillisecond);
        alone("BM_YearProbe", BM_YearProbe, benchmark::kMicrosecond);
        paired("BM_MonthCounts", BM_MonthCounts);
        alone("BM_MonthCountsByHand", BM_MonthCountsByHand, benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
