#include "common/MaskEdit.h"
#include "core/DM.h"
#include "support/BenchEnv.h"
#include "workorders/FWK2031.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <benchmark/benchmark.h>
#include <memory>

// 200,000 work orders: 100 a day over 2,000 days.
namespace {

constexpr int Orders = 200000;
constexpr int PerDay = 100;
const QDate First(2020, 1, 1);

struct Ledger {
    BenchEnv env;
    BenchKeptDir keep;
    TDM dm;
    Ledger() {
        dm.ensureConnected();
        QSqlQuery q = dm.newQuery();
        if (dm.OpenQuery(q, QStringLiteral("SELECT COUNT(*) FROM TF_WK_INOUT")) && q.next() && q.value(0).toInt() >= Orders)
            return;
        dm.ExecQuery(q, QStringLiteral("INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO) VALUES ('RPI-1', '시설팀', '1234')"));
        // One statement that loops in the server: far quicker than 200,000 round trips.
        dm.ExecQuery(q, QStringLiteral(
                            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                            "WHILE (I < %1) DO BEGIN "
                            "INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, RPI_CODE, PART_CD, EQJOB_CD, DLY_CODE, "
                            "PROC_NM, ACCP_DT, ACCP_NM, USER_ID, ACCP_MEMO, END_DT, REQ_DT) "
                            "VALUES (DATEADD(DAY, :I / %2, DATE '2020-01-01'), MOD(:I, %2) + 1, 'RPI-1', 'PART-0', "
                            "'EQJOB-0', 'DLY-0', '미처리', '09:00', '민원접수', '홍길동', '전등 교체 요청', "
                            "'-  -     :', 0); "
                            "I = I + 1; END END")
                            .arg(Orders)
                            .arg(PerDay));
    }
};

Ledger& ledger() {
    static auto l = std::make_unique<Ledger>();
    return *l;
}

QString dayText(int n) { return First.addDays(n % (Orders / PerDay)).toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

// Target: a date change on the reception screen (the day's next number and its list) costs at
// most 2 statements, stays within twice the hand-written pair below and under 30 ms.
static void BM_ReceptionDateChange(benchmark::State& state) {
    ledger();
    TFWK2031_F screen;
    screen.spAPPENDClick(1);
    auto* date = screen.findChild<MaskEdit*>(QStringLiteral("ME_ACCP_DATE"));
    int n = 0;
    quint64 statements = 0;
    for (auto _ : state) {
        const quint64 before = DM->statementCount();
        date->setMaskText(dayText(n += 37));
        statements = DM->statementCount() - before;
        if (screen.dayRows()->rowCount() != PerDay)
            state.SkipWithError("day not listed");
    }
    state.counters["statements"] = double(statements);
    if (statements > 2)
        state.SkipWithError("more than 2 statements");
}

// The same work written by hand: MAX of the day, then the day's joined rows.
static void BM_HandWrittenMaxAndDaySelect(benchmark::State& state) {
    ledger();
    QSqlQueryModel rows;
    int n = 0;
    for (auto _ : state) {
        const QDate day = QDate::fromString(dayText(n += 37), QStringLiteral("yyyy-MM-dd"));
        QSqlQuery max = DM->newQuery();
        max.prepare(QStringLiteral("SELECT MAX(ACCP_SEQ) FROM TF_WK_INOUT WHERE ACCP_DATE = ?"));
        max.addBindValue(day);
        max.exec();
        max.next();
        benchmark::DoNotOptimize(max.value(0));
        QSqlQuery list = DM->newQuery();
        list.prepare(QStringLiteral(
            "SELECT A.*, B.RPI_NM, B.TEL_NO, C.PART_NM, D.EQJOB_TY, E.DLY_NM FROM TF_WK_INOUT A, TF_REPIPT B, "
            "TF_PART C, TF_EQUIP_JOB D, TF_DELBY E WHERE A.RPI_CODE = B.RPI_CODE AND A.PART_CD = C.PART_CD AND "
            "A.EQJOB_CD = D.EQJOB_CD AND A.DLY_CODE = E.DLY_CODE AND A.ACCP_DATE = ? ORDER BY A.ACCP_SEQ"));
        list.addBindValue(day);
        list.exec();
        rows.setQuery(std::move(list));
        while (rows.canFetchMore())
            rows.fetchMore();
        if (rows.rowCount() != PerDay)
            state.SkipWithError("day not listed");
    }
}

BENCHMARK(BM_ReceptionDateChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenMaxAndDaySelect)->Unit(benchmark::kMillisecond);
