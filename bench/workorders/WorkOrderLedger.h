#pragma once
// 200,000 work orders for the work-order benchmarks: 100 a day over 2,000 days, one in four of
// them completed.
#include "support/Targets.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "platform/AppSettings.h"
#include "support/BenchEnv.h"

#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace WorkOrderLedger {

const int Orders = Bench::sized(200000, 2000);
constexpr int PerDay = 100;
const int CompletedPerDay = PerDay / 4;
inline const QDate First(2020, 1, 1);

struct Ledger {
    BenchEnv env;
    BenchKeptDir keep;
    TDM dm;
    Ledger() {
        dm.ensureConnected();
        QSqlQuery q = dm.newQuery();
        if (dm.OpenQuery(q, QStringLiteral("SELECT COUNT(*) FROM TF_WK_INOUT")) && q.next() &&
            q.value(0).toInt() >= Orders)
            return;
        // Filling takes longer than a save may wait for a lock.
        AppSettings::setValue(AppSettings::DbLockTimeoutMs, QStringLiteral("600000"));
        dm.ExecQuery(
            q, QStringLiteral("INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO) VALUES ('RPI-1', '시설팀', '1234')"));
        // One statement that loops in the server: far quicker than 200,000 round trips.
        dm.ExecQuery(q, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                                       "WHILE (I < %1) DO BEGIN "
                                       "INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, RPI_CODE, PART_CD, EQJOB_CD, "
                                       "DLY_CODE, PROC_NM, ACCP_DT, ACCP_NM, USER_ID, ACCP_MEMO, END_DT, REQ_DT) "
                                       "VALUES (DATEADD(DAY, :I / %2, DATE '2020-01-01'), MOD(:I, %2) + 1, 'RPI-1', "
                                       "'PART-0', 'EQJOB-0', IIF(MOD(:I, 4) = 0, '0', 'DLY-0'), "
                                       "IIF(MOD(:I, 4) = 0, '완료', '미처리'), '09:00', '민원접수', '홍길동', "
                                       "'전등 교체 요청', '-  -     :', 0); "
                                       "I = I + 1; END END")
                                    .arg(Orders)
                                    .arg(PerDay));
    }
};

inline Ledger& ledger() {
    static auto l = std::make_unique<Ledger>();
    return *l;
}

inline QString dayText(int n) {
    return First.addDays(n % (Orders / PerDay)).toString(QStringLiteral("yyyy-MM-dd"));
}

// Types day after day into a screen's date edit; each change must list its day (`listed`) and
// cost at most `maxStatements` statements. The hand-written work of the same day (`hand`) runs
// beside each change, untimed: a change takes at most twice it and under 30 ms.
inline void changeDays(benchmark::State& state, MaskEdit* date, const std::function<bool()>& listed,
                       const std::function<bool(const QDate&)>& hand, quint64 maxStatements = 2) {
    int n = 0;
    quint64 statements = 0;
    qint64 oursNs = 0, handNs = 0;
    for (auto _ : state) {
        const quint64 before = DM->statementCount();
        const QString day = dayText(n += 37);
        QElapsedTimer t;
        t.start();
        date->setMaskText(day);
        oursNs += t.nsecsElapsed();
        statements = DM->statementCount() - before;
        if (!listed())
            state.SkipWithError("day not listed");
        state.PauseTiming();
        t.restart();
        if (!hand(QDate::fromString(day, QStringLiteral("yyyy-MM-dd"))))
            state.SkipWithError("the hand-written day not listed");
        handNs += t.nsecsElapsed();
        state.ResumeTiming();
    }
    state.counters["statements"] = double(statements);
    if (statements > maxStatements)
        state.SkipWithError("too many statements");
    const double ours = Bench::perIteration(oursNs, state), handMs = Bench::perIteration(handNs, state);
    Bench::atMostTimes(state, "vs_hand", ours, handMs, 2, "the hand-written pair (ms)");
    Bench::atMostMs(state, "change_ms", ours, 30, "the hand-written pair", handMs);
}

} // namespace WorkOrderLedger
