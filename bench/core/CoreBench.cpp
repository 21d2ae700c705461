#include "support/Targets.h"
#include "core/DM.h"
#include "core/Stock.h"
#include "support/BenchEnv.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

// First start on an empty folder: the database file is created and the data module connects.
// Target: under 1 s.
static void BM_FirstStart(benchmark::State& state) {
    qint64 ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto env = std::make_unique<BenchEnv>();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        {
            TDM dm;
            if (!dm.ensureConnected())
                state.SkipWithError(dm.lastError().toStdString().c_str());
        }
        ns += t.nsecsElapsed();
        state.PauseTiming();
        env.reset();
        state.ResumeTiming();
    }
    Bench::atMostMs(state, "start_ms", Bench::perIteration(ns, state), 1000);
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(3));

// OpenQuery of 10,000 rows, read to the end. Target: under 100 ms.
static void BM_OpenQuery10k(benchmark::State& state) {
    BenchEnv env;
    TDM dm;
    dm.ensureConnected();
    dm.ExecQuery("create table B_ROWS (ID INTEGER NOT NULL PRIMARY KEY, NM VARCHAR(40), AMT NUMERIC(10,2))");
    {
        Transaction t;
        QSqlQuery ins = dm.newQuery();
        ins.prepare("insert into B_ROWS values (?, ?, ?)");
        for (int i = 0; i < 10000; ++i) {
            ins.addBindValue(i);
            ins.addBindValue(QStringLiteral("품목 %1").arg(i));
            ins.addBindValue(QString::number(i * 1.5, 'f', 2));
            ins.exec();
        }
        t.commit();
    }
    QElapsedTimer took;
    took.start();
    for (auto _ : state) {
        QSqlQuery q = dm.newQuery();
        q.setForwardOnly(true);
        dm.OpenQuery(q, "select ID, NM, AMT from B_ROWS");
        int n = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(1));
            ++n;
        }
        if (n != 10000)
            state.SkipWithError("row count");
    }
    Bench::atMostMs(state, "query_ms", Bench::meanMs(took, state), 100);
}
BENCHMARK(BM_OpenQuery10k)->Unit(benchmark::kMillisecond);

// 1,000 receipts through the stock rule, each on its own, against 1,000 runs of a prepared bare
// UPDATE of the same rows, each in its own transaction (counter "ratio", target at most 1.2).
static void BM_StockRuleRatio(benchmark::State& state) {
    BenchEnv env;
    TDM dm;
    dm.ensureConnected();
    if (!dm.tableExists("TF_STOCK"))
        dm.ExecQuery("create table TF_STOCK (ITEM_CD VARCHAR(20) NOT NULL, QTY NUMERIC(7,2), PRIMARY KEY (ITEM_CD))");
    // Every item has its row: the rule updates it, as the bare statement does.
    for (int i = 0; i < 200; ++i)
        PostStockMovement(StockReceipt, {{StockPost, QStringLiteral("I%1").arg(i), QStringLiteral("1")}});
    const int moves = Bench::sized(1000, 100);
    double ruleSeconds = 0, plainSeconds = 0;
    QSqlDatabase db = dm.Database1;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < moves; ++i)
            PostStockMovement(StockReceipt, {{StockPost, QStringLiteral("I%1").arg(i % 200), QStringLiteral("1")}});
        ruleSeconds += t.nsecsElapsed() / 1e9;
        t.restart();
        {
            QSqlQuery q(db);
            q.setNumericalPrecisionPolicy(QSql::HighPrecision);
            q.prepare("UPDATE TF_STOCK SET QTY = QTY + CAST(? AS NUMERIC(18,2)) WHERE ITEM_CD = ?");
            for (int i = 0; i < moves; ++i) {
                q.bindValue(0, QStringLiteral("1"));
                q.bindValue(1, QStringLiteral("I%1").arg(i % 200));
                if (!q.exec())
                    state.SkipWithError(q.lastError().text().toStdString().c_str());
            }
        }
        plainSeconds += t.nsecsElapsed() / 1e9;
    }
    state.counters["rule_us"] = ruleSeconds * 1e6 / moves / double(state.iterations());
    state.counters["update_us"] = plainSeconds * 1e6 / moves / double(state.iterations());
    Bench::atMostTimes(state, "ratio", ruleSeconds, plainSeconds, 1.2, "the bare UPDATE (seconds)");
}
BENCHMARK(BM_StockRuleRatio)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(2));
