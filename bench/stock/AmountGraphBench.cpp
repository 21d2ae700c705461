#include "support/Targets.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/YearCompareGraph.h"
#include "platform/AppSettings.h"
#include "core/DM.h"
#include "stock/AmountInputs.h"
#include "stock/FRM4036.h"
#include "stock/FRM4037.h"
#include "support/BenchEnv.h"
#include "support/Pairs.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <algorithm>
#include <benchmark/benchmark.h>

// 200,000 movements of 100 items and 10 suppliers over five years (2020 to 2024), receipts and
// issues alternating.
// Targets: the receipt-and-issue graph's 확인 over the five years under 200 ms; its sums one
// statement within 2x the best hand-written statement giving the same twelve months of both
// amounts ("ratio" of BM_RangeSums); the yearly amount graph's 확인 under 150 ms; the graph
// report's layout under 1 s.
namespace {

using namespace Qt::StringLiterals;

struct Movements {
    BenchEnv env;
    BenchKeptDir keep; // keeps the filled database between runs
    TDM dm;

    Movements() {
        dm.ensureConnected();
        QSqlQuery n = dm.newQuery();
        if (dm.OpenQuery(n, u"SELECT COUNT(*) FROM TF_INOUT"_s) && n.next() && n.value(0).toInt() >= Bench::sized(200000, 5000))
            return;
        // The filling block runs for longer than a save may wait for a row.
        AppSettings::setValue(AppSettings::DbLockTimeoutMs, QStringLiteral("600000"));
        Transaction t;
        // The rows are made by the database itself: one statement instead of 200,000.
        bool made = dm.ExecQuery(uR"(EXECUTE BLOCK AS
            DECLARE I INTEGER = 1;
            BEGIN
              WHILE (I <= 10) DO BEGIN
                INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST' || LPAD(:I, 4, '0'), '업체' || :I);
                I = I + 1;
              END
              I = 1;
              WHILE (I <= 100) DO BEGIN
                INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, CUST_CD) VALUES ('ELC' || LPAD(:I, 3, '0'), '품목' || :I,
                                                                            'CST0001');
                I = I + 1;
              END
            END)"_s);
        made = made && dm.ExecQuery(uR"(EXECUTE BLOCK AS
            DECLARE I INTEGER = 0;
            DECLARE D DATE;
            BEGIN
              WHILE (I < %1) DO BEGIN
                D = DATEADD(MOD(I, 1827) DAY TO DATE '2020-01-01');
                INSERT INTO TF_INOUT (IOT_DATE, SEQ_NO, INOUT, CUST_CD, ITEM_CD, IN_AMT, OUT_AMT, IOT_YEAR, IOT_MONTH)
                VALUES (:D, :I, IIF(MOD(:I, 2) = 0, '입고', '출고'), 'CST' || LPAD(MOD(:I, 10) + 1, 4, '0'),
                        'ELC' || LPAD(MOD(:I, 100) + 1, 3, '0'), IIF(MOD(:I, 2) = 0, MOD(:I, 997) * 10, NULL),
                        IIF(MOD(:I, 2) = 1, MOD(:I, 991) * 10, NULL), EXTRACT(YEAR FROM :D),
                        LPAD(EXTRACT(MONTH FROM :D), 2, '0'));
                I = I + 1;
              END
            END)"_s.arg(Bench::sized(200000, 5000)));
        if (!made)
            qFatal("the movements could not be made: %s", qPrintable(dm.lastError()));
        t.commit();
        AppSettings::setValue(AppSettings::DbLockTimeoutMs,
                              QString::fromLatin1(AppSettings::DbLockTimeoutMs.defaultValue));
    }
};

class NoRows : public Report::DataSource {
public:
    int rowCount() const override { return 0; }
    QVariant value(int, const QString&) const override { return {}; }
};

double median(QList<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms.isEmpty() ? 0 : ms.at(ms.size() / 2);
}

Movements& movements() {
    Movements& m = Bench::fixture<Movements>();
    return m;
}

void years(QWidget& screen, const QString& first, const QString& last) {
    screen.findChild<MaskEdit*>(u"ME_IOT_YEAR1"_s)->setMaskText(first);
    screen.findChild<MaskEdit*>(u"ME_IOT_YEAR2"_s)->setMaskText(last);
}

// The best hand-written statement giving the twelve months of both amounts of 2020 to 2024:
// one branch per month through the month-first index.
QString handRangeSums(QVariantList* binds) {
    QString hand;
    for (int month = 1; month <= 12; ++month) {
        hand += (month > 1 ? u" UNION ALL "_s : QString()) +
                u"SELECT %1, SUM(IN_AMT), SUM(OUT_AMT) FROM TF_INOUT WHERE IOT_MONTH = ? AND IOT_YEAR >= ? AND "
                "IOT_YEAR <= ? PLAN (TF_INOUT INDEX (TF_INOUT_MONTH_YEAR))"_s.arg(month);
        *binds << u"%1"_s.arg(month, 2, 10, QChar(u'0')) << u"2020"_s << u"2024"_s;
    }
    return hand;
}

// The best hand-written sums of the months of a year range: one branch per year and month, each
// reading its own rows through the year-and-month index.
QString handMonthSums(const QString& column, int firstYear, int lastYear, QVariantList* binds) {
    QStringList branches;
    for (int y = firstYear; y <= lastYear; ++y)
        for (int m = 1; m <= 12; ++m) {
            branches << u"SELECT %1, %2, SUM(%3) FROM TF_INOUT WHERE IOT_YEAR = ? AND IOT_MONTH = ?"_s.arg(y).arg(m).arg(
                column);
            *binds << QString::number(y) << u"%1"_s.arg(m, 2, 10, QChar(u'0'));
        }
    return branches.join(u" UNION ALL "_s);
}

// The 확인 of a graph screen, warmed once, in alternating pairs with a hand-written statement read
// to its last row: the median under `limitMs`, both ranges shown.
template <class Screen>
void query(benchmark::State& state, Screen& screen, double limitMs, const QString& hand, const QVariantList& binds) {
    Movements& m = movements();
    screen.btnOk4Click();
    quint64 statements = 0;
    const Bench::Pairs p = Bench::alternate(
        state,
        [&] {
            const quint64 before = m.dm.statementCount();
            if (!screen.btnOk4Click())
                state.SkipWithError("no amounts");
            statements = m.dm.statementCount() - before;
        },
        [&] {
            QSqlQuery q = m.dm.newQuery();
            q.setForwardOnly(true);
            if (!m.dm.OpenQuery(q, hand, binds))
                qFatal("the hand-written sums failed: %s", qPrintable(m.dm.lastError()));
            while (q.next())
                benchmark::DoNotOptimize(q.value(2));
        });
    state.counters["pairs"] = double(p.ours.size());
    state.counters["hand_ms"] = p.baselineMedian();
    state.counters["ratio"] = p.ratioMedian();
    Bench::rangeCounters(state, p, "hand");
    Bench::atMostMs(state, "query_ms", p.oursMedian(), limitMs, "the hand-written sums", p.baselineMedian());
    state.counters["statements"] = double(statements);
}

void BM_ReceiptsAgainstIssues(benchmark::State& state) {
    movements();
    TFRM4036_F screen;
    years(screen, u"2020"_s, u"2024"_s);
    screen.findChild<QLineEdit*>(u"ED_IOT_MONTH"_s)->setText(u"3"_s);
    QVariantList binds;
    const QString hand = handRangeSums(&binds);
    query(state, screen, 200, hand, binds);
}
BENCHMARK(BM_ReceiptsAgainstIssues)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs());

// The sums alone (one statement) against the best hand-written statement giving the same
// twelve months of both amounts, and against a plain scan summing both amounts of the range
// without months, each run in turn in the same iteration.
void BM_RangeSums(benchmark::State& state) {
    Movements& m = movements();
    QVariantList binds;
    const QString hand = handRangeSums(&binds);
    const auto timed = [&m](const QString& sql, const QVariantList& values) {
        QElapsedTimer e;
        e.start();
        QSqlQuery q = m.dm.newQuery();
        m.dm.OpenQuery(q, sql, values);
        while (q.next())
            benchmark::DoNotOptimize(q.value(1));
        return e.nsecsElapsed() / 1e6;
    };
    QList<double> sums, byHand, scan;
    quint64 statements = 0;
    for (auto _ : state) {
        const quint64 before = m.dm.statementCount();
        QElapsedTimer e;
        e.start();
        YearSums out;
        if (!RangeAmountSums(u"2020"_s, u"2024"_s, {}, &out))
            state.SkipWithError("no sums");
        sums << e.nsecsElapsed() / 1e6;
        statements = m.dm.statementCount() - before;
        byHand << timed(hand, binds);
        scan << timed(u"SELECT SUM(IN_AMT), SUM(OUT_AMT) FROM TF_INOUT WHERE IOT_YEAR >= ? AND IOT_YEAR <= ?"_s,
                      {u"2020"_s, u"2024"_s});
    }
    state.counters["statements"] = double(statements);
    state.counters["sums_ms"] = median(sums);
    state.counters["hand_ms"] = median(byHand);
    state.counters["scan_ms"] = median(scan);
    if (statements != 1)
        state.SkipWithError("the sums took more than one statement");
    Bench::atMostTimes(state, "ratio", median(sums), median(byHand), 2, "the best hand-written statement (median ms)");
    state.counters["ratio_to_scan"] = median(sums) / std::max(median(scan), 1e-6);
}
BENCHMARK(BM_RangeSums)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(7));

void BM_YearReceipts(benchmark::State& state) {
    movements();
    TFRM4037_F screen;
    years(screen, u"2023"_s, u"2024"_s);
    QVariantList binds;
    const QString hand = handMonthSums(u"IN_AMT"_s, 2023, 2024, &binds);
    query(state, screen, 150, hand, binds);
}
BENCHMARK(BM_YearReceipts)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs());

void BM_GraphReportLayout(benchmark::State& state) {
    movements();
    TFRM4036_F screen;
    years(screen, u"2020"_s, u"2024"_s);
    screen.findChild<QLineEdit*>(u"ED_IOT_MONTH"_s)->setText(u"3"_s);
    screen.btnOk4Click();
    const YearGraphReport r = screen.graphReport();
    QElapsedTimer t;
    t.start();
    for (auto _ : state) {
        const Report::Layout layout =
            YearGraphReportDocument(r, u"회사"_s, QDateTime::currentDateTime()).layout(NoRows());
        benchmark::DoNotOptimize(layout.pages.size());
    }
    Bench::atMostMs(state, "layout_ms", Bench::meanMs(t, state), 1000);
}
BENCHMARK(BM_GraphReportLayout)->Unit(benchmark::kMillisecond);

} // namespace
