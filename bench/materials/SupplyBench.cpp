// Request and order lines saved through the screens' handlers, on a store of 5,000 items with
// prices; the statements of an item-code change; the approval list over 2,000 stamped sheets
// against a hand-written select of its keys and flags, opened again and opened first on a new
// page. Targets: median save at most 15 ms, 95th percentile at most 40 ms; one statement per
// item-code change; the list within 1.5 times the hand-written select ("list_ratio").
#include "support/Pairs.h"
#include "support/Targets.h"
#include "common/approval/ApprovalPage.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "materials/FRM4041.h"
#include "materials/SupplyScreen.h"
#include "platform/Dialogs.h"
#include "support/BenchEnv.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

const int Items = Bench::sized(5000, 200);
const int Saves = Bench::sized(500, 20);
const int Sheets = Bench::sized(2000, 50);

bool fillStore(TDM& dm) {
    const QStringList blocks{
        u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0001', '대한상사')"_s,
        u"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('PART-1', '전기')"_s,
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, STD_GUE, UNIT, CUST_CD, EPM_YES, PRC_CNT, IN_PRICE, OUT_PRICE) "
        "VALUES ('IT' || LPAD(CAST(:I AS VARCHAR(5)), 5, '0'), '품목 ' || :I, '규격', 'EA', 'CST0001', 'Y', 'Y', 1500, 2000); "
        "INSERT INTO TF_PRICE (ITEM_CD, CUST_CD, IN_PRICE, OUT_PRICE, PRC_CNT) "
        "VALUES ('IT' || LPAD(CAST(:I AS VARCHAR(5)), 5, '0'), 'CST0001', 1500, 2000, 'Y'); I = I + 1; END END"_s.arg(Items),
        u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE B BLOB; BEGIN B = CAST(LPAD('', 500, 'x') AS BLOB); "
        "WHILE (I < %1) DO BEGIN "
        "INSERT INTO TF_APPL_ARV (APPL_CD, APL_DATE, APPL_MT, PART_CD, DI, EX, AP, US, MA, DI_IMG, EX_IMG, AP_IMG, US_IMG, "
        "MA_IMG) VALUES ('A' || LPAD(CAST(:I AS VARCHAR(6)), 6, '0'), '2024-01-01', '01', 'PART-1', 'Y', 'Y', 'Y', 'Y', "
        "IIF(MOD(:I, 2) = 0, 'Y', NULL), :B, :B, :B, :B, :B); I = I + 1; END END"_s.arg(Sheets)};
    Transaction tx;
    QSqlQuery q = dm.newQuery();
    for (const QString& sql : blocks)
        if (!dm.ExecQuery(q, sql))
            return false;
    return tx.commit();
}

struct Times {
    QList<double> ms;
    double at(int percent) {
        std::sort(ms.begin(), ms.end());
        return ms.isEmpty() ? 0 : ms.at(int(ms.size() * percent / 100));
    }
};

QString itemCode(int i) { return u"IT%1"_s.arg((i * 7919) % Items, 5, 10, QLatin1Char('0')); }

// Lines through a screen's handlers, ten a date; only the save is timed.
Times saveThroughScreen(const QString& screenClass, bool order) {
    auto* s = qobject_cast<SupplyScreen*>(Screens::showOrCreate(screenClass));
    Times t;
    s->spAPPENDClick(1);
    for (int i = 0; i < Saves; ++i) {
        if (i % 10 == 0)
            s->setText(order ? "ME_ODR_DATE" : "ME_APL_DATE", QDate(2024, 3, 1).addDays(i / 10).toString(Qt::ISODate));
        s->setText(order ? "ED_ODR_NO" : "ED_APPL_MT", order ? u"ODR-1"_s : u"03"_s);
        s->setText(order ? "ME_DELI_DT" : "ED_PART_CD", order ? u"2024-04-01"_s : u"PART-1"_s);
        s->setText("ED_CUST_CD", u"CST0001"_s);
        s->setText("ED_ITEM_CD", itemCode(i));
        s->setText(order ? "ED_ODR_QTY" : "ED_APPL_QTY", u"2"_s);
        QElapsedTimer e;
        e.start();
        if (!s->BtnSAVEClick())
            return {};
        t.ms << e.nsecsElapsed() / 1e6;
    }
    Screens::destroyNow(s);
    return t;
}

void BM_SupplySaves(benchmark::State& state) {
    BenchEnv env;
    auto scripted = std::make_unique<Dialogs::ScriptedDialogs>();
    Dialogs::ScriptedDialogs* boxes = scripted.get();
    Dialogs::install(std::move(scripted));
    TDM dm;
    if (!dm.ensureConnected() || !fillStore(dm)) {
        state.SkipWithError(dm.lastError().toStdString().c_str());
        return;
    }
    Session::writeOperatorId(u"BENCH"_s);
    for (auto _ : state) {
        Times requests = saveThroughScreen(u"TFRM4041_F"_s, false);
        Times orders = saveThroughScreen(u"TFRM4042_F"_s, true);
        if (requests.ms.size() != Saves || orders.ms.size() != Saves) {
            state.SkipWithError(("a save failed: " + boxes->texts().join(u'|')).toStdString().c_str());
            return;
        }
        Bench::atMostMs(state, "request_median_ms", requests.at(50), 15);
        Bench::atMostMs(state, "request_p95_ms", requests.at(95), 40);
        Bench::atMostMs(state, "order_median_ms", orders.at(50), 15);
        Bench::atMostMs(state, "order_p95_ms", orders.at(95), 40);
    }
}
BENCHMARK(BM_SupplySaves)->Unit(benchmark::kSecond)->Iterations(Bench::iterations(1));

void BM_SupplyItemChange(benchmark::State& state) {
    BenchEnv env;
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    TDM dm;
    if (!dm.ensureConnected() || !fillStore(dm)) {
        state.SkipWithError(dm.lastError().toStdString().c_str());
        return;
    }
    auto* s = qobject_cast<SupplyScreen*>(Screens::showOrCreate(u"TFRM4041_F"_s));
    s->spAPPENDClick(1);
    int i = 0;
    quint64 statements = 0, changes = 0, most = 0;
    for (auto _ : state) {
        const quint64 before = dm.statementCount();
        s->setText("ED_ITEM_CD", itemCode(++i));
        statements += dm.statementCount() - before;
        most = std::max(most, dm.statementCount() - before);
        ++changes;
    }
    state.counters["statements_per_change"] = double(statements) / double(std::max<quint64>(changes, 1));
    if (most > 1)
        state.SkipWithError("an item-code change ran more than one statement");
    Screens::destroyNow(s);
}
BENCHMARK(BM_SupplyItemChange)->Unit(benchmark::kMicrosecond)->Iterations(Bench::iterations(200));

// One pair of the approval benchmarks: both lists of the page ("보이기", then "감추기"), each until
// it shows with its count and its columns fitted as the page does, against the same two selects by
// hand, each read forward to its end. The side that goes first changes from pair to pair; the
// figures are the medians of each side and of the pairs' ratios, with the least and greatest ratio.
struct ListPasses {
    Bench::Pairs pairs;
    bool listFirst = true;
    int rows = 0;
    QList<int> shown; // the rows each list showed

    void pass(TDM& dm, TFRM4041_F* s) {
        const auto list = [&] {
            shown.clear();
            for (int choice : {0, 1}) {
                s->approval()->setArvChoice(choice);
                shown << s->approval()->list()->rowCount();
            }
        };
        const auto hand = [&] {
            rows = 0;
            for (const char* where : {"", " WHERE DI IS NULL OR EX IS NULL OR AP IS NULL OR US IS NULL OR MA IS NULL"}) {
                QSqlQuery q = dm.newQuery();
                q.setForwardOnly(true);
                dm.OpenQuery(q, u"SELECT APPL_CD, APL_DATE, APPL_MT, PART_CD, DI, EX, AP, US, MA FROM TF_APPL_ARV"_s +
                                    QLatin1String(where));
                for (; q.next(); ++rows)
                    for (int c = 0; c < 9; ++c)
                        benchmark::DoNotOptimize(q.value(c));
            }
        };
        Bench::inTurn(
            listFirst, [&] { pairs.ours.push_back(Bench::timedMs(list)); },
            [&] { pairs.baseline.push_back(Bench::timedMs(hand)); });
    }

    void report(benchmark::State& state) {
        state.counters["rows"] = rows;
        if (shown != QList<int>{Sheets, Sheets / 2})
            state.SkipWithError("the lists did not show every row of their selects");
        Bench::atMostTimesPaired(state, "list_ratio", pairs, 1.5, "the hand-written selects", "hand_ms");
    }
};

bool openStore(benchmark::State& state, TDM& dm) {
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    if (dm.ensureConnected() && fillStore(dm))
        return true;
    state.SkipWithError(dm.lastError().toStdString().c_str());
    return false;
}

// The lists are opened again with the rows they showed before, as after every stamp or toggle of
// the page.
void BM_ApprovalList(benchmark::State& state) {
    BenchEnv env;
    TDM dm;
    if (!openStore(state, dm))
        return;
    auto* s = qobject_cast<TFRM4041_F*>(Screens::showOrCreate(u"TFRM4041_F"_s));
    ListPasses passes;
    passes.pass(dm, s); // the values' sizes are known from here on
    passes = {};
    for (auto _ : state)
        passes.pass(dm, s);
    passes.report(state);
    Screens::destroyNow(s);
}
BENCHMARK(BM_ApprovalList)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs());

// The first opening of the lists on a page made for the pass: no value has been measured yet.
void BM_ApprovalListFirstOpening(benchmark::State& state) {
    BenchEnv env;
    TDM dm;
    if (!openStore(state, dm))
        return;
    ListPasses passes;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TFRM4041_F> s(qobject_cast<TFRM4041_F*>(Screens::create(u"TFRM4041_F"_s)));
        state.ResumeTiming();
        passes.pass(dm, s.get());
    }
    passes.report(state);
}
BENCHMARK(BM_ApprovalListFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(Bench::pairs());

} // namespace
