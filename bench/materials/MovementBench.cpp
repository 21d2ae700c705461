// Receipts and issues saved through the screens' handlers on a store of 5,000 items and 200,000
// movements over five years, against a hand-written prepared transaction of the same writes.
// Targets: median save at most 15 ms, 95th percentile at most 40 ms, the median at most 3 times
// the hand-written one ("ratio", the median of rounds that take turns, with its range); an
// item-code change costs one statement. A screen's save ends with the day's list showing the new
// row; "ratio_to_hand_with_list" sets it against the hand save followed by a hand-written read of
// the day's list (shown, not a target).
#include "support/Pairs.h"
#include "support/Targets.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "materials/MovementScreen.h"
#include "platform/Dialogs.h"
#include "support/BenchEnv.h"
#include "support/MaterialStore.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <vector>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

const int Items = StoreItems;
const int Saves = Bench::sized(500, 20);

struct Times {
    QList<double> ms;
    QString error;
    double median() {
        std::sort(ms.begin(), ms.end());
        return ms.isEmpty() ? 0 : ms.at(ms.size() / 2);
    }
    double p95() {
        std::sort(ms.begin(), ms.end());
        return ms.isEmpty() ? 0 : ms.at(int(ms.size() * 95 / 100));
    }
};

QString itemCode(int i) { return u"IT%1"_s.arg((i * 7919) % Items, 5, 10, QLatin1Char('0')); }

// Saves through a screen's handlers, as a user or a driving screen does: a day's movements, ten
// per day on fifty days of the store, saves `from` to `to` of them. Only the save is timed.
Times saveThroughScreen(const QString& screenClass, const QDate& firstDay, const char* dateEdit, const char* qtyEdit,
                        int first, int from, int to) {
    auto* s = qobject_cast<MovementScreen*>(Screens::showOrCreate(screenClass));
    Times t;
    s->spAPPENDClick(1);
    for (int i = from; i < to; ++i) {
        if (i == from || i % 10 == 0) {
            s->findChild<QLineEdit*>(QString::fromLatin1(dateEdit))->setText(firstDay.addDays(i / 10).toString(Qt::ISODate));
            s->findChild<QLineEdit*>(u"Ed_Cust_cd"_s)->setText(u"CST0001"_s);
        }
        s->findChild<QLineEdit*>(u"ED_ITEM_Cd"_s)->setText(itemCode(first + i));
        s->findChild<QLineEdit*>(QString::fromLatin1(qtyEdit))->setText(u"2"_s);
        QElapsedTimer e;
        e.start();
        if (!s->BtnSAVEClick()) {
            Times failed;
            failed.error = s->findChild<QLineEdit*>(u"ED_ITEM_Cd"_s)->text();
            return failed;
        }
        t.ms << e.nsecsElapsed() / 1e6;
    }
    Screens::destroyNow(s);
    return t;
}

// The same writes by hand: one prepared transaction of the day's number, the stock and the row;
// `withList` times each save together with a read of the day's list after it, every value taken.
Times saveByHand(TDM& dm, const QDate& firstDay, int from, int to, Times* withList) {
    Times t;
    QSqlQuery max = dm.newQuery(), merge = dm.newQuery(), insert = dm.newQuery(), list = dm.newQuery();
    for (int i = from; i < to; ++i) {
        QElapsedTimer e;
        e.start();
        const QDate day = firstDay.addDays(i / 10);
        Transaction tx;
        max.prepare(u"SELECT MAX(SEQ_NO) FROM TF_INOUT WHERE IOT_DATE = ?"_s);
        max.addBindValue(day);
        max.exec();
        const int seq = max.next() ? max.value(0).toInt() + 1 : 1;
        max.finish();
        merge.prepare(u"MERGE INTO TF_STOCK S USING (SELECT CAST(? AS VARCHAR(20)) AS ITEM_CD, CAST(? AS NUMERIC(18,2)) "
                      "AS QTY FROM RDB$DATABASE) N ON S.ITEM_CD = N.ITEM_CD WHEN MATCHED THEN UPDATE SET QTY = S.QTY + "
                      "N.QTY WHEN NOT MATCHED THEN INSERT (ITEM_CD, QTY) VALUES (N.ITEM_CD, N.QTY)"_s);
        merge.addBindValue(itemCode(i));
        merge.addBindValue(u"2"_s);
        merge.exec();
        insert.prepare(u"INSERT INTO TF_INOUT (IOT_DATE, SEQ_NO, INOUT, CUST_CD, ITEM_CD, IN_PRICE, IN_QTY, IN_AMT) "
                       "VALUES (?, ?, '입고', 'CST0001', ?, 1500, 2, 3000)"_s);
        for (const QVariant& v : QVariantList{day, seq, itemCode(i)})
            insert.addBindValue(v);
        if (!insert.exec() || !tx.commit())
            return {};
        t.ms << e.nsecsElapsed() / 1e6;
        list.setForwardOnly(true);
        list.prepare(u"SELECT A.IOT_DATE, A.SEQ_NO, A.INOUT, A.ITEM_CD, C.ITEM_NM, C.STD_GUE, A.CUST_CD, B.CUST_NM, "
                     "A.IOT_MEMO, C.UNIT, A.IN_QTY, A.IN_PRICE, A.IN_AMT, A.CHN_DT, A.CHN_ID FROM TF_INOUT A "
                     "LEFT OUTER JOIN TF_CUSTOM B ON A.CUST_CD = B.CUST_CD LEFT OUTER JOIN TF_RSU_ITEM C ON "
                     "A.ITEM_CD = C.ITEM_CD WHERE A.IOT_DATE = ? AND A.INOUT = '입고' ORDER BY A.IOT_DATE, A.SEQ_NO"_s);
        list.addBindValue(day);
        if (!list.exec())
            return {};
        while (list.next())
            for (int c = 0; c < 15; ++c)
                benchmark::DoNotOptimize(list.value(c));
        list.finish();
        withList->ms << e.nsecsElapsed() / 1e6;
    }
    return t;
}

void BM_MovementSaves(benchmark::State& state) {
    BenchEnv env;
    // A box would wait for an answer: the scripted dialogs record it and answer at once.
    auto scripted = std::make_unique<Dialogs::ScriptedDialogs>();
    Dialogs::ScriptedDialogs* boxes = scripted.get();
    Dialogs::install(std::move(scripted));
    TDM dm;
    if (!dm.ensureConnected() || !FillMaterialStore(dm)) {
        state.SkipWithError(dm.lastError().toStdString().c_str());
        return;
    }
    Session::writeOperatorId(u"BENCH"_s);
    // Rounds of receipts, issues and hand saves, the one that goes first turning from round to
    // round, so that a busy moment of the machine falls on each alike.
    const int rounds = Bench::pairs(9);
    for (auto _ : state) {
        Times receipts, issues, hand, handWithList;
        std::vector<double> ratios, listRatios;
        for (int r = 0; r < rounds; ++r) {
            const int from = Saves * r / rounds, to = Saves * (r + 1) / rounds;
            Times rec, iss, hd, hl;
            const std::function<void()> steps[3] = {
                [&] { rec = saveThroughScreen(u"TFRM4021_F"_s, QDate(2024, 3, 1), "ME_IN_DATE", "ED_In_QTY", 0, from, to); },
                [&] { iss = saveThroughScreen(u"TFRM4022_F"_s, QDate(2024, 3, 1), "ME_OUT_DATE", "ED_OUT_QTY", Saves, from, to); },
                [&] { hd = saveByHand(dm, QDate(2024, 3, 1), from, to, &hl); }};
            for (int k = 0; k < 3; ++k)
                steps[(r + k) % 3]();
            if (rec.ms.size() != to - from || iss.ms.size() != to - from || hd.ms.size() != to - from) {
                state.SkipWithError(("a save failed: " + boxes->texts().join(u'|')).toStdString().c_str());
                return;
            }
            ratios.push_back(std::max(rec.median(), iss.median()) / std::max(hd.median(), 1e-9));
            listRatios.push_back(std::max(rec.median(), iss.median()) / std::max(hl.median(), 1e-9));
            receipts.ms << rec.ms;
            issues.ms << iss.ms;
            hand.ms << hd.ms;
            handWithList.ms << hl.ms;
        }
        Bench::atMostMs(state, "receipt_median_ms", receipts.median(), 15);
        Bench::atMostMs(state, "receipt_p95_ms", receipts.p95(), 40);
        Bench::atMostMs(state, "issue_median_ms", issues.median(), 15);
        Bench::atMostMs(state, "issue_p95_ms", issues.p95(), 40);
        state.counters["hand_median_ms"] = hand.median();
        state.counters["hand_with_list_median_ms"] = handWithList.median();
        state.counters["rounds"] = rounds;
        state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
        state.counters["ratio_to_hand_with_list"] = Bench::median(listRatios);
        // The median of the rounds' ratios of the slower screen's median save to the hand save's.
        Bench::atMost(state, "ratio", Bench::median(ratios), 3);
    }
}
BENCHMARK(BM_MovementSaves)->Unit(benchmark::kSecond)->Iterations(Bench::iterations(1));

// The statements an item-code change runs on the receipt screen.
void BM_ItemChangeStatements(benchmark::State& state) {
    BenchEnv env;
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    TDM dm;
    if (!dm.ensureConnected() || !FillMaterialStore(dm)) {
        state.SkipWithError(dm.lastError().toStdString().c_str());
        return;
    }
    auto* s = qobject_cast<MovementScreen*>(Screens::showOrCreate(u"TFRM4021_F"_s));
    s->spAPPENDClick(1);
    auto* item = s->findChild<QLineEdit*>(u"ED_ITEM_Cd"_s);
    int i = 0;
    quint64 statements = 0, changes = 0, most = 0;
    for (auto _ : state) {
        const quint64 before = dm.statementCount();
        item->setText(itemCode(++i));
        statements += dm.statementCount() - before;
        most = std::max(most, dm.statementCount() - before);
        ++changes;
    }
    state.counters["statements_per_change"] = double(statements) / double(std::max<quint64>(changes, 1));
    if (most > 1)
        state.SkipWithError("an item-code change ran more than one statement");
    Screens::destroyNow(s);
}
BENCHMARK(BM_ItemChangeStatements)->Unit(benchmark::kMicrosecond)->Iterations(Bench::iterations(200));

} // namespace
