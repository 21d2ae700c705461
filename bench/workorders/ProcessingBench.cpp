/*
 * Measures the processing screen's two main moves against a filled ledger: changing the accepted
 * date, and loading an order by double click. The date change is handed to changeDays together
 * with a row-count check and a hand-written pair of selects as its baseline; that pair is also
 * timed alone. Each benchmark calls ledger() before it creates its screen or models.
 */
#include "WorkOrderLedger.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "workorders/FWK2032.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace WorkOrderLedger;

namespace {

// The comma joins are inner joins: an order whose code is missing from one of the four lookup
// tables drops out of the list and the row count falls short. The date binds first, then PROC_NM.
const QString DaySelect = QStringLiteral(
    "SELECT A.*, B.RPI_NM, B.TEL_NO, C.PART_NM, C.TEL_NUM, D.EQJOB_TY, E.DLY_NM FROM TF_WK_INOUT A, "
    "TF_REPIPT B, TF_PART C, TF_EQUIP_JOB D, TF_DELBY E WHERE A.RPI_CODE = B.RPI_CODE AND "
    "A.PART_CD = C.PART_CD AND A.EQJOB_CD = D.EQJOB_CD AND A.DLY_CODE = E.DLY_CODE AND "
    "A.ACCP_DATE = ? AND A.PROC_NM = ? ORDER BY A.ACCP_DATE, A.ACCP_SEQ");

// The same work written by hand: the day's pending rows, then its completed rows.
bool handTwoDaySelects(const QDate& day, QSqlQueryModel& pending, QSqlQueryModel& processed) {
    for (auto [rows, proc] : {std::pair{&pending, "미처리"}, std::pair{&processed, "완료"}}) {
        QSqlQuery q = DM->newQuery();
        q.prepare(DaySelect);
        q.addBindValue(day);
        q.addBindValue(QString::fromUtf8(proc));
        q.exec();
        rows->setQuery(std::move(q));
        // The model fetches in batches and rowCount() counts only fetched rows, so the check below
        // needs the list read to its end.
        while (rows->canFetchMore())
            rows->fetchMore();
    }
    return pending.rowCount() == PerDay - CompletedPerDay && processed.rowCount() == CompletedPerDay;
}

} // namespace

// Target: a date change on the processing screen loads the day's pending and processed lists in
// at most 2 statements, within twice the hand-written pair below and under 30 ms.
static void BM_ProcessingDateChange(benchmark::State& state) {
    ledger();
    TFWK2032_F screen;
    QSqlQueryModel pending, processed;
    changeDays(
        state, screen.findChild<MaskEdit*>(QStringLiteral("ME_ACCP_DATE")),
        [&] {
            // The same counts handTwoDaySelects requires, so both sides list equally many rows.
            return screen.pendingRows()->rowCount() == PerDay - CompletedPerDay &&
                   screen.processedRows()->rowCount() == CompletedPerDay;
        },
        [&](const QDate& day) { return handTwoDaySelects(day, pending, processed); });
}

static void BM_HandWrittenTwoDaySelects(benchmark::State& state) {
    ledger();
    QSqlQueryModel pending;
    QSqlQueryModel processed;
    // Raised before use: the passes ask for dayText(37), dayText(74) and so on.
    int n = 0;
    for (auto _ : state)
        if (!handTwoDaySelects(QDate::fromString(dayText(n += 37), QStringLiteral("yyyy-MM-dd")), pending, processed))
            state.SkipWithError("day not listed");
}

// Target: loading an order from a list runs no statement.
static void BM_ProcessingLoadOrder(benchmark::State& state) {
    ledger();
    TFWK2032_F screen;
    screen.findChild<MaskEdit*>(QStringLiteral("ME_ACCP_DATE"))->setMaskText(dayText(0));
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    int n = 0;
    quint64 statements = 0;
    for (auto _ : state) {
        grid->setCurrentIndex(screen.pendingRows()->index(n++ % (PerDay - CompletedPerDay), 0));
        // Read after the row is selected, so only statements run by the double click count.
        const quint64 before = DM->statementCount();
        screen.DBGrid1DblClick();
        statements += DM->statementCount() - before;
    }
    state.counters["statements"] = double(statements);
    // The sum covers all iterations, so a single statement in one pass fails the run.
    if (statements > 0)
        state.SkipWithError("loading an order ran a statement");
}

BENCHMARK(BM_ProcessingDateChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenTwoDaySelects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessingLoadOrder)->Unit(benchmark::kMicrosecond);
