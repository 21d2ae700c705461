#include "support/Pairs.h"
#include "support/Targets.h"
#include "common/base/ListModel.h"
#include "construction/FCT3021.h"
#include "construction/Works.h"
#include "core/DM.h"
#include "support/BenchEnv.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <benchmark/benchmark.h>
#include <memory>

// 10,000 construction works of 100 contractors with 20 progress payments each: 200,000 payments.
namespace {

const int Works = Bench::sized(10000, 200);
constexpr int PaymentsPerWork = 20;

struct PaymentBook {
    BenchEnv env;
    BenchKeptDir keep;
    TDM dm;
    PaymentBook() {
        dm.ensureConnected();
        QSqlQuery n = dm.newQuery();
        if (dm.OpenQuery(n, QStringLiteral("SELECT COUNT(*) FROM TF_RES_APPR")) && n.next() &&
            n.value(0).toInt() >= Works * PaymentsPerWork)
            return;
        Transaction t;
        QSqlQuery q = dm.newQuery();
        const bool ok = dm.ExecQuery(
            q, QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE j INTEGER; BEGIN "
                   "  WHILE (i < 100) DO BEGIN "
                   "    INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('C' || :i, '시공업체' || :i); i = i + 1; END "
                   "  i = 1; "
                   "  WHILE (i <= %1) DO BEGIN "
                   "    INSERT INTO TF_CST_MNGMT (CST_CODE, CST_NM, CUST_CD, RS_AMT, IN_DATE, OUT_DATE, CST_YEAR, CST_MONTH) "
                   "      VALUES ('CST-' || :i, '공사 ' || :i, 'C' || MOD(:i, 100), :i * 100000, '2024-01-01', "
                   "      '2024-12-31', '2024', '01'); "
                   "    j = 1; "
                   "    WHILE (j <= %2) DO BEGIN "
                   "      INSERT INTO TF_RES_APPR (CST_CODE, APPR_NO, CST_NM, CUST_CD, CNT_DATE, IN_DATE, OUT_DATE, "
                   "        RS_AMT, CAY_AMT, ADI_TAX, DEC_AMT, TOT_AMT, APPR_DATE, CAS_AMT, PRY_AMT, OTH_AMT, TAX_AMT, "
                   "        TOTAL_AMT, YET_AMT, CHN_DT, CHN_ID) "
                   "      VALUES ('CST-' || :i, :j, '공사 ' || :i, 'C' || MOD(:i, 100), '2024-01-01', '2024-01-01', "
                   "        '2024-12-31', :i * 100000, (:j - 1) * 1000, :i * 10000, 0, :i * 110000, '2024-02-01', "
                   "        :j * 500.5, 250.25, 0, 50.5, :j * 1000, :i * 110000 - :j * 1000, '2024-02-01 09:00:00', 'BENCH'); "
                   "      j = j + 1; END "
                   "    i = i + 1; END "
                   "END")
                   .arg(Works)
                   .arg(PaymentsPerWork));
        if (!ok || !t.commit())
            qFatal("payments: %s", qPrintable(dm.lastError()));
    }
};

PaymentBook& book() {
    PaymentBook& b = Bench::fixture<PaymentBook>();
    return b;
}

// Target: choosing a work on the payment screen (its fields, next number and payments listed)
// costs at most 4 statements and takes under 30 ms.
void BM_ChooseWork(benchmark::State& state) {
    book();
    TFCT3021_F screen;
    screen.show();
    screen.spAPPENDClick(1);
    QLineEdit* code = screen.findChild<QLineEdit*>(QStringLiteral("ED_CST_CODE"));
    int next = 1;
    quint64 statements = 0;
    qint64 ns = 0;
    for (auto _ : state) {
        const quint64 before = DM->statementCount();
        QElapsedTimer t;
        t.start();
        code->setText(QStringLiteral("CST-%1").arg(next));
        ns += t.nsecsElapsed();
        statements = DM->statementCount() - before;
        if (screen.registerList()->rowCount() != PaymentsPerWork || statements > 4) {
            state.SkipWithError(qPrintable(QStringLiteral("%1: %2 payments listed in %3 statements")
                                               .arg(code->text())
                                               .arg(screen.registerList()->rowCount())
                                               .arg(statements)));
            break;
        }
        state.PauseTiming();
        next = (next + 997) % Works + 1;
        state.ResumeTiming();
    }
    state.counters["statements"] = double(statements);
    Bench::atMostMs(state, "choose_ms", Bench::perIteration(ns, state), 30);
}
BENCHMARK(BM_ChooseWork)->Unit(benchmark::kMillisecond);

// The hand-written join with the total the payment query shows, in its best form: the work and
// the contractor matched in memory (their codes joined as expressions), the payments read work by
// work, each amount column's whole-won sum (halves to even) taken alone, as the screen takes it.
qint64 handSum() {
    QStringList each;
    for (const char* c : {"A.CAS_AMT", "A.PRY_AMT", "A.OTH_AMT", "A.TAX_AMT"})
        each << Works::wholeWonSumSql(QString::fromLatin1(c));
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, QStringLiteral("SELECT CAST(") + each.join(QStringLiteral(" + ")) +
                              QStringLiteral(" AS BIGINT) FROM TF_RES_APPR A "
                                             "JOIN TF_CST_MNGMT B ON A.CST_CODE = B.CST_CODE || '' "
                                             "JOIN TF_CUSTOM C ON A.CUST_CD = C.CUST_CD || ''")) ||
        !q.next())
        return -1;
    return q.value(0).toLongLong();
}

void BM_HandWrittenJoinSum(benchmark::State& state) {
    book();
    for (auto _ : state)
        benchmark::DoNotOptimize(handSum());
}
BENCHMARK(BM_HandWrittenJoinSum)->Unit(benchmark::kMillisecond);

// Target: the payment query over all 200,000 payments with its total, within 1.5 times the
// hand-written join with the same total and under 500 ms, in alternating pairs (median of the
// pairs' ratios, with their range). The clock stops when "확인" returns: the count, the first
// page and the total shown; the rest of the rows are read beside the window, and are read to
// their end before the next run of either side.
void BM_PaymentQueryWithTotal(benchmark::State& state) {
    book();
    TFCT3021_F screen;
    screen.show();
    screen.btnOk2Click(); // warms the page cache, as the hand-written join finds it
    auto* list = qobject_cast<ListModel*>(screen.queryList());
    const auto ours = [&] {
        screen.btnOk2Click();
        benchmark::DoNotOptimize(screen.queryList()->index(0, 0).data());
    };
    const auto readToEnd = [&] {
        if (list)
            list->readRest();
    };
    Bench::Pairs pairs;
    bool oursFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        readToEnd();
        if (!oursFirst)
            pairs.baseline.push_back(Bench::timedMs([] { handSum(); }));
        state.ResumeTiming();
        pairs.ours.push_back(Bench::timedMs(ours));
        state.PauseTiming();
        readToEnd();
        if (oursFirst)
            pairs.baseline.push_back(Bench::timedMs([] { handSum(); }));
        state.ResumeTiming();
        oursFirst = !oursFirst;
    }
    const QString shown = screen.totalLabel()->text();
    if (shown != QStringLiteral("결재금액합계 : ") + Works::groupedWhole(handSum()) + QStringLiteral("원"))
        state.SkipWithError(qPrintable(QStringLiteral("the total differs from the hand-written one: ") + shown));
    Bench::atMostTimesPaired(state, "vs_hand", pairs, 1.5, "the hand-written join with its total", "hand_ms");
    Bench::atMostMs(state, "ours_median_ms", pairs.oursMedian(), 500, "the hand-written join", pairs.baselineMedian());
}
BENCHMARK(BM_PaymentQueryWithTotal)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs());

} // namespace
