#include "support/Targets.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "equipment/FEM5031.h"
#include "equipment/FEM5033.h"
#include "equipment/FEM5035.h"
#include "platform/Dialogs.h"
#include "support/BenchEnv.h"

#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

// 1,000,000 A/S rows over five years (2020 to 2024) of 2,000 equipment in 10 departments, the
// work types JOB-0 to JOB-12, every other row completed, ten memos, fractional amounts.
// Targets: the monthly two-year screen's 확인 (counts, amounts, month comparison and its
// analysis record) within 2x a hand-written GROUP BY AS_YEAR, AS_MONTH of the same two years,
// and under 1.5 s. The per-equipment counts' 확인 over one year within 2x a hand-written GROUP BY
// of the same counts, and the two-year work-type graph's 확인 within 2x a hand-written GROUP BY
// AS_YEAR, JOB_CODE, each under 1 s.
// Run on its own (--benchmark_filter=Service): it keeps its own database.
namespace {

using namespace Qt::StringLiterals;

const int Rows = Bench::sized(1000000, 5000);

struct Services {
    BenchEnv env;
    BenchKeptDir keep;
    TDM dm;
    Services() {
        Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
        dm.ensureConnected();
        QSqlQuery q = dm.newQuery();
        if (dm.OpenQuery(q, u"SELECT COUNT(*) FROM TF_EQM_CAD"_s) && q.next() && q.value(0).toInt() >= Rows)
            return;
        // Loops in the server: far quicker than a million round trips, and past the data
        // module's lock watch, which would cancel a write of this length.
        Transaction t;
        bool made = q.exec(uR"(EXECUTE BLOCK AS
            DECLARE I INTEGER = 0;
            BEGIN
              WHILE (I < 10) DO BEGIN
                UPDATE OR INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-' || :I, '부서' || :I) MATCHING (PART_CD);
                I = I + 1;
              END
              I = 0;
              WHILE (I <= 12) DO BEGIN
                UPDATE OR INSERT INTO TF_JOB_TY (JOB_CODE, JOB_TY) VALUES ('JOB-' || :I, '공종' || :I) MATCHING (JOB_CODE);
                I = I + 1;
              END
              I = 0;
              WHILE (I < 2000) DO BEGIN
                INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, FEQ_DV, PART_CD)
                VALUES ('EQ-' || :I, '장비' || MOD(:I, 200), '분류' || MOD(:I, 7), 'PART-' || MOD(:I, 10));
                I = I + 1;
              END
            END)"_s);
        made = made && q.exec(uR"(EXECUTE BLOCK AS
            DECLARE I INTEGER = 0;
            DECLARE D DATE;
            BEGIN
              WHILE (I < %1) DO BEGIN
                D = DATEADD(MOD(I, 1827) DAY TO DATE '2020-01-01');
                INSERT INTO TF_EQM_CAD (AS_DATE, AS_SEQ, INSP_MEMO, PART_CD, FEQ_CODE, JOB_CODE, TRANS_DIV, AS_MEMO,
                                        AS_AMT, AS_YEAR, AS_MONTH, ASQTY)
                VALUES (:D, :I, '점검', 'PART-' || MOD(:I, 10), 'EQ-' || MOD(:I, 2000), 'JOB-' || MOD(:I / 3, 13),
                        IIF(MOD(:I, 2) = 0, '완료', '미처리'), '메모' || MOD(:I, 10), MOD(:I, 1000) * 10.5,
                        EXTRACT(YEAR FROM :D), LPAD(CAST(EXTRACT(MONTH FROM :D) AS VARCHAR(2)), 2, '0'), 1);
                I = I + 1;
              END
            END)"_s.arg(Rows));
        if (!made || !t.commit())
            qFatal("the services could not be made: %s", qPrintable(q.lastError().text()));
    }
};

Services& services() {
    return Bench::fixture<Services>();
}

// The hand-written GROUP BYs the screens are set against.
const QString YearMonthSql = u"SELECT AS_YEAR, AS_MONTH, COUNT(*), SUM(AS_AMT) FROM TF_EQM_CAD WHERE AS_YEAR IN (?, ?) "
    u"AND TRANS_DIV = ? GROUP BY AS_YEAR, AS_MONTH"_s;
const QVariantList YearMonthBinds = {u"2023"_s, u"2024"_s, u"완료"_s};
const QString EquipmentSql = u"SELECT B.FEQ_CODE, B.FEQ_NM, A.JOB_CODE, COUNT(*) FROM TF_EQM_CAD A JOIN TF_EQM_STD B "
    u"ON B.FEQ_CODE = A.FEQ_CODE WHERE A.AS_DATE BETWEEN ? AND ? AND A.TRANS_DIV = ? "
    u"GROUP BY B.FEQ_CODE, B.FEQ_NM, A.JOB_CODE"_s;
const QVariantList EquipmentBinds = {QDate(2024, 1, 1), QDate(2024, 12, 31), u"완료"_s};
const QString YearJobSql = u"SELECT AS_YEAR, JOB_CODE, COUNT(*) FROM TF_EQM_CAD WHERE AS_YEAR IN (?, ?) AND TRANS_DIV = ? "
    u"GROUP BY AS_YEAR, JOB_CODE"_s;
const QVariantList YearJobBinds = {u"2023"_s, u"2024"_s, u"완료"_s};

// A hand-written statement read to its end: the number of rows.
int handRows(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = DM->newQuery();
    DM->OpenQuery(q, sql, binds);
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

// A screen's 확인 under the timer, with the statements it cost; false from it stops the run. The
// hand-written statement runs beside it in each iteration, untimed: at most twice it, under
// `limitMs`.
void timedQuery(benchmark::State& state, const std::function<bool()>& query, const QString& sql,
                const QVariantList& binds, double limitMs) {
    quint64 statements = 0;
    qint64 oursNs = 0, handNs = 0;
    for (auto _ : state) {
        const quint64 before = DM->statementCount();
        QElapsedTimer t;
        t.start();
        if (!query())
            state.SkipWithError("query stopped");
        oursNs += t.nsecsElapsed();
        statements = DM->statementCount() - before;
        state.PauseTiming();
        t.restart();
        handRows(sql, binds);
        handNs += t.nsecsElapsed();
        state.ResumeTiming();
    }
    state.counters["statements"] = double(statements);
    const double ours = Bench::perIteration(oursNs, state), hand = Bench::perIteration(handNs, state);
    Bench::atMostTimes(state, "vs_hand", ours, hand, 2, "the hand-written GROUP BY (ms)");
    Bench::atMostMs(state, "query_ms", ours, limitMs, "the hand-written GROUP BY", hand);
}

// The two years compared: 2023 against 2024.
void years(QWidget& screen) {
    screen.findChild<MaskEdit*>(u"Ed_AS_YEAR1"_s)->setMaskText(u"2023"_s);
    screen.findChild<MaskEdit*>(u"Ed_AS_YEAR2"_s)->setMaskText(u"2024"_s);
}

// A hand-written statement read to its end.
void byHand(benchmark::State& state, const QString& sql, const QVariantList& binds) {
    services();
    for (auto _ : state)
        if (handRows(sql, binds) == 0)
            state.SkipWithError("no groups");
}

} // namespace

// 확인 on the monthly two-year screen: 2023 against 2024, March, completed rows.
static void BM_ServiceMonthQuery(benchmark::State& state) {
    services();
    TFEM5035_F screen;
    years(screen);
    screen.findChild<QLineEdit*>(u"ED_AS_MONTH"_s)->setText(u"03"_s);
    timedQuery(state, [&screen] { return screen.btnOk4Click(); }, YearMonthSql, YearMonthBinds, 1500);
}

// The same counts and amounts by hand: one GROUP BY of the two years, every row fetched.
static void BM_ServiceHandWrittenYearMonth(benchmark::State& state) {
    byHand(state, YearMonthSql, YearMonthBinds);
}

BENCHMARK(BM_ServiceMonthQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServiceHandWrittenYearMonth)->Unit(benchmark::kMillisecond);

// 확인 on the per-equipment counts: the completed rows of 2024.
static void BM_ServiceEquipmentCounts(benchmark::State& state) {
    services();
    TFEM5031_F screen;
    screen.findChild<MaskEdit*>(u"Ed_AS_DATE1"_s)->setMaskText(u"2024-01-01"_s);
    screen.findChild<MaskEdit*>(u"ED_AS_DATE2"_s)->setMaskText(u"2024-12-31"_s);
    timedQuery(state, [&screen] {
        screen.btnOkClick();
        return screen.grid()->rowCount() > 2;
    }, EquipmentSql, EquipmentBinds, 1000);
}

static void BM_ServiceEquipmentCountsByHand(benchmark::State& state) {
    byHand(state, EquipmentSql, EquipmentBinds);
}

// 확인 on the two-year work-type graph: 2023 against 2024, completed rows.
static void BM_ServiceYearGraph(benchmark::State& state) {
    services();
    TFEM5033_F screen;
    years(screen);
    timedQuery(state, [&screen] { return screen.btnOk4Click(); }, YearJobSql, YearJobBinds, 1000);
}

static void BM_ServiceYearGraphByHand(benchmark::State& state) {
    byHand(state, YearJobSql, YearJobBinds);
}

BENCHMARK(BM_ServiceEquipmentCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServiceEquipmentCountsByHand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServiceYearGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServiceYearGraphByHand)->Unit(benchmark::kMillisecond);
