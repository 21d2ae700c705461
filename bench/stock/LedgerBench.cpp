// The receipt and issue ledger on a store of 5,000 items and 200,860 movements over five years.
// Targets: the ledger statement at most 250 ms and at most twice a hand-written single GROUP BY
// over the rows from the period's start on ("ratio_to_group_by"), and within the best
// hand-written statement giving the same table ("ratio"), all in the same run; 확인 to the
// painted grid at most 600 ms.
#include "support/Targets.h"
#include "common/base/ListModel.h"
#include "common/base/Screens.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "stock/FRM4032.h"
#include "stock/InoutLedger.h"
#include "support/BenchEnv.h"
#include "support/MaterialStore.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlQueryModel>
#include <QTableView>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

double median(QList<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms.isEmpty() ? 0 : ms.at(ms.size() / 2);
}

bool prepare(benchmark::State& state, TDM& dm) {
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    if (dm.ensureConnected() && FillMaterialStore(dm))
        return true;
    state.SkipWithError(dm.lastError().toStdString().c_str());
    return false;
}

// A month early in the five years (the ledger reads four and a half years after it) and the
// last month.
const QList<std::pair<QString, QString>> Periods{{u"2021-07-01"_s, u"2021-07-31"_s},
                                                 {u"2025-12-01"_s, u"2025-12-31"_s}};

// Three statements giving the ledger's table, the best of which is the baseline: one scan of the
// movements from the start on summed per item in and after the period (the screen's statement
// that names no index), the period's sums joined with the sums after it, the item and the stock,
// and the period's sums with the stock, the later sums looked up only when anything moved later
// and the item's texts read by its record key after the sort, all written by hand.
QString handJoined() {
    return u"SELECT P.ITEM_CD, B.ITEM_NM, B.STD_GUE, "
           "D.QTY - COALESCE(L.LI, 0) + COALESCE(L.LO, 0) - COALESCE(P.PI, 0) + COALESCE(P.PO, 0) AS BASQTY, "
           "P.PI AS IN_QTY, COALESCE(L.LI, 0) AS AFTINQTY, P.PO AS OUT_QTY, COALESCE(L.LO, 0) AS AFTSIQTY, "
           "D.QTY - COALESCE(L.LI, 0) + COALESCE(L.LO, 0) AS ABASQTY, D.QTY AS CURQTY, CAST('' AS VARCHAR(1)) AS ETC_USE "
           "FROM (SELECT ITEM_CD, SUM(IN_QTY) AS PI, SUM(OUT_QTY) AS PO FROM TF_INOUT "
           "WHERE IOT_DATE >= :from AND IOT_DATE <= :to GROUP BY ITEM_CD) P "
           "LEFT JOIN (SELECT ITEM_CD, SUM(IN_QTY) AS LI, SUM(OUT_QTY) AS LO FROM TF_INOUT WHERE IOT_DATE > :to "
           "GROUP BY ITEM_CD) L ON L.ITEM_CD = P.ITEM_CD "
           "LEFT JOIN TF_RSU_ITEM B ON B.ITEM_CD = P.ITEM_CD LEFT JOIN TF_STOCK D ON D.ITEM_CD = P.ITEM_CD "
           "ORDER BY P.ITEM_CD"_s;
}
QString handLookedUp() {
    return u"SELECT X.ITEM_CD, (SELECT ITEM_NM FROM TF_RSU_ITEM WHERE RDB$DB_KEY = X.K) AS ITEM_NM, "
           "(SELECT STD_GUE FROM TF_RSU_ITEM WHERE RDB$DB_KEY = X.K) AS STD_GUE, "
           "X.QTY - X.LI + X.LO - COALESCE(X.PI, 0) + COALESCE(X.PO, 0) AS BASQTY, X.PI AS IN_QTY, X.LI AS AFTINQTY, "
           "X.PO AS OUT_QTY, X.LO AS AFTSIQTY, X.QTY - X.LI + X.LO AS ABASQTY, X.QTY AS CURQTY, "
           "CAST('' AS VARCHAR(1)) AS ETC_USE FROM (SELECT P.ITEM_CD, P.PI, P.PO, D.QTY, B.RDB$DB_KEY AS K, "
           "COALESCE(IIF(EXISTS (SELECT 1 FROM TF_INOUT WHERE IOT_DATE > :to), (SELECT SUM(IN_QTY) FROM TF_INOUT "
           "WHERE ITEM_CD = P.ITEM_CD AND IOT_DATE > :to), NULL), 0) AS LI, "
           "COALESCE(IIF(EXISTS (SELECT 1 FROM TF_INOUT WHERE IOT_DATE > :to), (SELECT SUM(OUT_QTY) FROM TF_INOUT "
           "WHERE ITEM_CD = P.ITEM_CD AND IOT_DATE > :to), NULL), 0) AS LO "
           "FROM (SELECT ITEM_CD, SUM(IN_QTY) AS PI, SUM(OUT_QTY) AS PO FROM TF_INOUT "
           "WHERE IOT_DATE >= :from AND IOT_DATE <= :to GROUP BY ITEM_CD) P "
           "LEFT JOIN TF_STOCK D ON D.ITEM_CD = P.ITEM_CD LEFT JOIN TF_RSU_ITEM B ON B.ITEM_CD = P.ITEM_CD) X "
           "ORDER BY X.ITEM_CD"_s;
}

// The hand statement with the period's days in the place of its names.
QString withDays(QString sql, const QString& from, const QString& to) {
    return sql.replace(u":from"_s, u"'"_s + from + u"'"_s).replace(u":to"_s, u"'"_s + to + u"'"_s);
}

void BM_LedgerStatement(benchmark::State& state) {
    Bench::releaseFixture(); // before this data module takes the connection
    BenchEnv env;
    TDM dm;
    if (!prepare(state, dm))
        return;
    const auto& [from, to] = Periods.at(state.range(0));
    QList<double> ledger, hand, groupBy;
    int rows = 0;
    // Each statement run and read to its last row, every column; its shape is asked once, as the
    // list asks it (the driver's catalogue statement per scaled column would otherwise weigh on
    // the eleven columns of the ledger and the hand statements against the three of the GROUP BY).
    const auto read = [&dm](QSqlQuery& q, bool ok) {
        int n = 0;
        if (ok) {
            // The shape as the screen's list takes it: asked of the driver once per statement.
            const int columns = ListModel::shapeOf(q).count();
            for (; q.next(); ++n)
                for (int c = 0; c < columns; ++c)
                    benchmark::DoNotOptimize(q.value(c));
        }
        return n;
    };
    const auto run = [&](const QString& sql, const QVariantList& binds) {
        QElapsedTimer e;
        e.start();
        QSqlQuery q = dm.newQuery();
        const int n = read(q, dm.OpenQuery(q, sql, binds));
        return std::make_pair(e.nsecsElapsed() / 1e6, n);
    };
    int handRows = -1;
    for (auto _ : state) {
        // The screen's statement is built (and asks what it needs) inside the time.
        QElapsedTimer e;
        e.start();
        QString sql;
        QVariantList binds;
        LedgerStatement({from, to}, &sql, &binds);
        QSqlQuery q = dm.newQuery();
        rows = read(q, dm.OpenQuery(q, sql, binds));
        ledger << e.nsecsElapsed() / 1e6;
        QString scan;
        QVariantList scanBinds;
        LedgerStatement({from, to}, &scan, &scanBinds, false);
        const auto single = run(scan, scanBinds);
        const auto joined = run(withDays(handJoined(), from, to), {});
        const auto lookedUp = run(withDays(handLookedUp(), from, to), {});
        hand << std::min({single.first, joined.first, lookedUp.first});
        handRows = single.second == joined.second && joined.second == lookedUp.second ? single.second : -1;
        groupBy << run(u"SELECT ITEM_CD, SUM(IN_QTY), SUM(OUT_QTY) FROM TF_INOUT WHERE IOT_DATE >= ? GROUP BY ITEM_CD"_s,
                       {QDate::fromString(from, Qt::ISODate)})
                       .first;
    }
    if (handRows != rows)
        state.SkipWithError("the hand statements do not give the ledger's rows");
    state.counters["rows"] = rows;
    state.counters["ledger_ms"] = median(ledger);
    state.counters["hand_ms"] = median(hand);
    state.counters["group_by_ms"] = median(groupBy);
    state.counters["ratio"] = median(ledger) / std::max(median(hand), 1e-6);
    state.counters["ratio_to_group_by"] = median(ledger) / std::max(median(groupBy), 1e-6);
    // The range of the iterations' own ratios (each iteration runs every statement in turn).
    QList<double> toGroupBy;
    for (qsizetype i = 0; i < ledger.size() && i < groupBy.size(); ++i)
        toGroupBy << ledger.at(i) / std::max(groupBy.at(i), 1e-6);
    if (!toGroupBy.isEmpty()) {
        state.counters["ratio_to_group_by_min"] = *std::min_element(toGroupBy.begin(), toGroupBy.end());
        state.counters["ratio_to_group_by_max"] = *std::max_element(toGroupBy.begin(), toGroupBy.end());
    }
    if (state.error_occurred())
        return;
    if (median(ledger) > 250)
        Bench::missedTarget(state, "over 250 ms: " + std::to_string(median(ledger)) + " ms");
    else if (median(ledger) > 2 * median(groupBy))
        Bench::missedTarget(state, "more than twice the GROUP BY: " + std::to_string(median(ledger)) + " against " +
                                       std::to_string(median(groupBy)) + " ms (the best hand statement " +
                                       std::to_string(median(hand)) + " ms)");
    Bench::atMostTimes(state, "ratio", median(ledger), median(hand), 1, "the best hand statement (median ms)");
}
BENCHMARK(BM_LedgerStatement)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(7));

void BM_OkToPaintedGrid(benchmark::State& state) {
    Bench::releaseFixture(); // before this data module takes the connection
    BenchEnv env;
    TDM dm;
    if (!prepare(state, dm))
        return;
    auto* s = qobject_cast<TFRM4032_F*>(Screens::showOrCreate(u"TFRM4032_F"_s));
    s->resize(1280, 800);
    const auto& [from, to] = Periods.at(0);
    s->findChild<QLineEdit*>(u"ME_Date1"_s)->setText(from);
    s->findChild<QLineEdit*>(u"ME_Date2"_s)->setText(to);
    QList<double> ms;
    for (auto _ : state) {
        QElapsedTimer e;
        e.start();
        s->btnOkClick();
        s->findChild<QTableView*>(u"DBGrid1"_s)->grab();
        ms << e.nsecsElapsed() / 1e6;
    }
    Bench::atMostMs(state, "ok_to_paint_ms", median(ms), 600);
    Screens::destroyNow(s);
}
BENCHMARK(BM_OkToPaintedGrid)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(5));

} // namespace
