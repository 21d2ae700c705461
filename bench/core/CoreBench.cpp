#include "support/Targets.h"
#include "support/Pairs.h"
#include "core/DM.h"
#include "core/Schema.h"
#include "core/Stock.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "support/BenchEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// The same first start written by hand: the schema's statements run straight on a connection of
// their own, in the best form the engine allows (a new file with forced writes off, every table
// and index in one transaction, the fixed rows in a second), then forced writes on, the file on
// the disk and moved into place (the folder's new name on the disk too), and a connection to it.
static bool handFirstStart(QString* error) {
    const QString user = AppSettings::value(AppSettings::DbUser);
    const QString password = AppSettings::value(AppSettings::DbPassword);
    QDir().mkpath(Paths::dataDir());
    const QString file = Paths::databaseFile();
    const QString building = file + QStringLiteral(".new");
    if (!Firebird::createDatabase(building, user, password, error, false))
        return false;
    const auto open = [&](const QString& name, const QString& target) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        db.setDatabaseName(target);
        db.setUserName(user);
        db.setPassword(password);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open())
            *error = db.lastError().text();
        return db;
    };
    bool ok = true;
    {
        QSqlDatabase db = open(QStringLiteral("hand"), building);
        ok = db.isOpen() && db.transaction();
        QSqlQuery q(db);
        for (const TableDef* t : Schema::tables()) {
            ok = ok && q.exec(Schema::createTableSql(*t));
            for (const QString& sql : Schema::createIndexSql(*t))
                ok = ok && q.exec(sql);
        }
        ok = ok && db.commit() && db.transaction();
        for (const Schema::SeedRow& row : Schema::seedRows()) {
            ok = ok && q.prepare(Schema::insertSql(row));
            for (const QVariant& v : row.values)
                q.addBindValue(v);
            ok = ok && q.exec();
        }
        ok = ok && db.commit();
        if (!ok && error->isEmpty())
            *error = q.lastError().text() + db.lastError().text();
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hand"));
    ok = ok && Firebird::setForcedWrites(building, user, password, true, error);
    const auto sync = [](const QString& path) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        return synced;
    };
    ok = ok && sync(building) && QFile::rename(building, file) && sync(Paths::dataDir());
    if (ok) {
        QSqlDatabase db = open(QStringLiteral("hand"), file);
        ok = db.isOpen();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hand"));
    return ok;
}

// First start on an empty folder: the database file is created with its schema and the data
// module connects, against the same schema made by hand-written statements in the same run.
// Targets (median of the starts): under 1 s, and at most 1.2 times the hand-written start.
static void BM_FirstStart(benchmark::State& state) {
    // The engine's own start-up, once a process, is no part of either.
    {
        BenchEnv warm;
        QString error;
        if (!handFirstStart(&error))
            state.SkipWithError(("by hand: " + error).toStdString().c_str());
    }
    std::vector<double> ours, hand;
    int round = 0;
    for (auto _ : state) {
        // Each on a folder of its own, in turn first, so that both meet the same load.
        for (int turn = 0; turn < 2; ++turn) {
            const bool oursNow = (turn == 0) == (round % 2 == 0);
            state.PauseTiming();
            auto env = std::make_unique<BenchEnv>();
            state.ResumeTiming();
            QElapsedTimer t;
            t.start();
            if (oursNow) {
                TDM dm;
                if (!dm.ensureConnected())
                    state.SkipWithError(dm.lastError().toStdString().c_str());
            } else {
                QString error;
                if (!handFirstStart(&error))
                    state.SkipWithError(("by hand: " + error).toStdString().c_str());
            }
            (oursNow ? ours : hand).push_back(double(t.nsecsElapsed()) / 1e6);
            state.PauseTiming();
            env.reset();
            state.ResumeTiming();
        }
        ++round;
    }
    // Medians: a moment of the machine's other work weighs on one start, not on the figure.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["hand_ms"] = median(hand);
    Bench::atMostMs(state, "start_ms", median(ours), 1000, "by hand", median(hand));
    Bench::atMostTimes(state, "ratio", median(ours), median(hand), 1.2, "the start by hand (median ms)");
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(9));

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

// Receipts through the stock rule, each on its own, against as many runs of a prepared bare
// UPDATE of the same rows, each in its own transaction: 300 of each a pair, in alternating pairs
// (which goes first changing from pair to pair, as each commit waits for the shared disk), the
// ratio the median of the pairs' (counter "ratio", target at most 1.2), its range beside it.
static void BM_StockRuleRatio(benchmark::State& state) {
    BenchEnv env;
    TDM dm;
    dm.ensureConnected();
    if (!dm.tableExists("TF_STOCK"))
        dm.ExecQuery("create table TF_STOCK (ITEM_CD VARCHAR(20) NOT NULL, QTY NUMERIC(7,2), PRIMARY KEY (ITEM_CD))");
    // Every item has its row: the rule updates it, as the bare statement does.
    for (int i = 0; i < 200; ++i)
        PostStockMovement(StockReceipt, {{StockPost, QStringLiteral("I%1").arg(i), QStringLiteral("1")}});
    const int moves = Bench::sized(300, 100);
    QSqlDatabase db = dm.Database1;
    const auto rule = [&] {
        for (int i = 0; i < moves; ++i)
            PostStockMovement(StockReceipt, {{StockPost, QStringLiteral("I%1").arg(i % 200), QStringLiteral("1")}});
    };
    // A failure is kept and told after the pairs: the library refuses an error while its clock
    // is paused.
    QString failure;
    const auto plain = [&] {
        // Prepared for each run: the client library starts the statement's transaction with it.
        QSqlQuery bare(db);
        bare.setNumericalPrecisionPolicy(QSql::HighPrecision);
        bare.prepare("UPDATE TF_STOCK SET QTY = QTY + CAST(? AS NUMERIC(18,2)) WHERE ITEM_CD = ?");
        for (int i = 0; i < moves; ++i) {
            bare.bindValue(0, QStringLiteral("1"));
            bare.bindValue(1, QStringLiteral("I%1").arg(i % 200));
            if (!bare.exec() && failure.isEmpty())
                failure = bare.lastError().text();
        }
    };
    const Bench::Pairs p = Bench::alternate(state, rule, plain);
    if (!failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < p.ours.size(); ++i)
        ratios.push_back(p.ours[i] / std::max(p.baseline[i], 1e-9));
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    state.counters["rule_us"] = p.oursMedian() * 1e3 / moves;
    state.counters["update_us"] = p.baselineMedian() * 1e3 / moves;
    state.counters["ratio_min"] = ratios.empty() ? 0 : *low;
    state.counters["ratio_max"] = ratios.empty() ? 0 : *high;
    Bench::atMostTimesPaired(state, "ratio", p, 1.2, "the bare UPDATE", "update_ms");
}
BENCHMARK(BM_StockRuleRatio)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs(7));
