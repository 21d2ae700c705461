#include "WorkOrderLedger.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "support/HandList.h"
#include "workorders/FWK2031.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <benchmark/benchmark.h>

using namespace WorkOrderLedger;

namespace {

// The same work written by hand: MAX of the day, then the day's joined rows.
bool handMaxAndDaySelect(const QDate& day, QSqlQueryModel& rows) {
    QSqlQuery max = DM->newQuery();
    max.prepare(QStringLiteral("SELECT MAX(ACCP_SEQ) FROM TF_WK_INOUT WHERE ACCP_DATE = ?"));
    max.addBindValue(day);
    max.exec();
    max.next();
    benchmark::DoNotOptimize(max.value(0));
    return Bench::handList(rows,
                           QStringLiteral("SELECT A.*, B.RPI_NM, B.TEL_NO, C.PART_NM, D.EQJOB_TY, E.DLY_NM "
                                          "FROM TF_WK_INOUT A, TF_REPIPT B, "
                                          "TF_PART C, TF_EQUIP_JOB D, TF_DELBY E WHERE A.RPI_CODE = "
                                          "B.RPI_CODE AND A.PART_CD = C.PART_CD AND "
                                          "A.EQJOB_CD = D.EQJOB_CD AND A.DLY_CODE = E.DLY_CODE AND "
                                          "A.ACCP_DATE = ? ORDER BY A.ACCP_SEQ"),
                           day) == PerDay;
}

} // namespace

// Target: a date change on the reception screen (the day's next number and its list) costs at
// most 2 statements, stays within twice the hand-written pair below and under 30 ms.
static void BM_ReceptionDateChange(benchmark::State& state) {
    ledger();
    TFWK2031_F screen;
    screen.spAPPENDClick(1);
    QSqlQueryModel rows;
    changeDays(
        state, screen.findChild<MaskEdit*>(QStringLiteral("ME_ACCP_DATE")),
        [&] { return screen.dayRows()->rowCount() == PerDay; },
        [&](const QDate& day) { return handMaxAndDaySelect(day, rows); });
}

static void BM_HandWrittenMaxAndDaySelect(benchmark::State& state) {
    ledger();
    QSqlQueryModel rows;
    int n = 0;
    for (auto _ : state)
        if (!handMaxAndDaySelect(QDate::fromString(dayText(n += 37), QStringLiteral("yyyy-MM-dd")), rows))
            state.SkipWithError("day not listed");
}

BENCHMARK(BM_ReceptionDateChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenMaxAndDaySelect)->Unit(benchmark::kMillisecond);
