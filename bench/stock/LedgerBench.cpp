// The receipt and issue ledger on a store of 5,000 items and 200,860 movements over five years.
// Targets: the ledger statement at most 250 ms and at most twice a hand-written single GROUP BY
// over the rows it reads (the period and after it) in the same run ("ratio"); 확인 to the
// painted grid at most 600 ms.
#include "support/Quick.h"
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

void BM_LedgerStatement(benchmark::State& state) {
    Bench::releaseFixture(); // before this data module takes the connection
    BenchEnv env;
    TDM dm;
    if (!prepare(state, dm))
        return;
    const auto& [from, to] = Periods.at(state.range(0));
    QList<double> ledger, hand;
    int rows = 0;
    for (auto _ : state) {
        // Each statement run and read to its last row, every column.
        const auto run = [&](const QString& sql, const QVariantList& binds) {
            QElapsedTimer e;
            e.start();
            QSqlQuery q = dm.newQuery();
            int n = 0;
            if (dm.OpenQuery(q, sql, binds)) {
                const int columns = q.record().count(); // the record is built anew on every call
                for (; q.next(); ++n)
                    for (int c = 0; c < columns; ++c)
                        benchmark::DoNotOptimize(q.value(c));
            }
            return std::make_pair(e.nsecsElapsed() / 1e6, n);
        };
        QString sql;
        QVariantList binds;
        LedgerStatement({from, to}, &sql, &binds);
        const auto [ms, n] = run(sql, binds);
        ledger << ms;
        rows = n;
        hand << run(u"SELECT ITEM_CD, SUM(IN_QTY), SUM(OUT_QTY) FROM TF_INOUT WHERE IOT_DATE >= ? GROUP BY ITEM_CD"_s,
                    {QDate::fromString(from, Qt::ISODate)})
                    .first;
    }
    state.counters["rows"] = rows;
    state.counters["ledger_ms"] = median(ledger);
    state.counters["group_by_ms"] = median(hand);
    state.counters["ratio"] = median(ledger) / std::max(median(hand), 1e-6);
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
    state.counters["ok_to_paint_ms"] = median(ms);
    Screens::destroyNow(s);
}
BENCHMARK(BM_OkToPaintedGrid)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(5));

} // namespace
