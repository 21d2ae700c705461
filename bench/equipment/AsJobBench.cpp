#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "equipment/FEM5022.h"
#include "equipment/FEM5023.h"
#include "platform/Dialogs.h"
#include "platform/Sound.h"
#include "support/BenchEnv.h"
#include "support/HandList.h"
#include "support/Targets.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <benchmark/benchmark.h>
#include <memory>

// 1,000,000 inspection plans, 500 a day over 2,000 days, half of each day completed, and a
// detailed log for the first 50 jobs of every day (100,000 logs).
// Targets: a code change on the detailed log costs at most 4 statements (with its photos) and at most twice
// the three hand-written selects of the log and its two names; loading a day's two lists on the results
// screen costs at most twice one hand-written select of the day, and under 50 ms.
namespace {

const int Plans = Bench::sized(1000000, 5000);
constexpr int PerDay = 500;
constexpr int LoggedPerDay = 50;
const int Days = Plans / PerDay;
const QDate First(2020, 1, 1);

struct Book {
    BenchEnv env;
    BenchKeptDir keep;
    TDM dm;
    Book() {
        Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
        Sound::install(std::make_unique<Sound::RecordingSound>());
        dm.ensureConnected();
        QSqlQuery q = dm.newQuery();
        if (dm.OpenQuery(q, QStringLiteral("SELECT COUNT(*) FROM TF_EQM_CAD")) && q.next() &&
            q.value(0).toInt() >= Plans)
            return;
        for (const char* sql : {"INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('P1', '시설팀')",
                                "INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, FEQ_DV, PART_CD) VALUES ('EQ-1', "
                                "'냉각탑', '공조', 'P1')",
                                "INSERT INTO TF_JOB_TY (JOB_CODE, JOB_TY) VALUES ('JOB-0', '점검계획')",
                                "INSERT INTO TF_JOB_TY (JOB_CODE, JOB_TY) VALUES ('JOB-1', '부품교체')"})
            dm.ExecQuery(q, QString::fromUtf8(sql));
        // One statement that loops in the server: far quicker than a million round trips. It runs
        // past the data module's lock watch, which would cancel a write of this length.
        q.exec(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE D DATE; DECLARE S INTEGER; BEGIN "
                "WHILE (I < %1) DO BEGIN "
                "D = DATEADD(DAY, :I / %2, DATE '2020-01-01'); S = MOD(:I, %2) + 1; "
                "INSERT INTO TF_EQM_CAD (AS_DATE, AS_SEQ, INSP_DATE, INSP_TIME, INSP_DIV, DRAF_NM, "
                "INSP_MEMO, PART_CD, FEQ_CODE, JOB_CODE, TRANS_DIV, AS_AMT, AS_YEAR, AS_MONTH, ASQTY, CHK) "
                "VALUES (:D, :S, '-  -', '09:30', '월간', '홍길동', '팬 벨트 점검', 'P1', 'EQ-1', "
                "IIF(MOD(:S, 2) = 0, 'JOB-1', 'JOB-0'), IIF(MOD(:S, 2) = 0, '완료', '미처리'), 0, "
                "EXTRACT(YEAR FROM :D), EXTRACT(MONTH FROM :D), 1, '1개월'); "
                "IF (S <= %3) THEN "
                "INSERT INTO TF_ASDET_DB (ASDET_CD, AS_DATE, AS_SEQ, FEQ_CODE, PART_CD, AS_MEMO, AS_AMT, "
                "DETWK, PECMATE) VALUES ('E' || LPAD(CAST(MOD(EXTRACT(YEAR FROM :D), 100) AS VARCHAR(2)), 2, "
                "'0') || "
                "LPAD(CAST(EXTRACT(MONTH FROM :D) AS VARCHAR(2)), 2, '0') || "
                "LPAD(CAST(EXTRACT(DAY FROM :D) AS VARCHAR(2)), 2, '0') || CAST(:S AS VARCHAR(4)), "
                ":D, :S, 'EQ-1', 'P1', '벨트 교체', 35000, '벨트 2개 교체', '다음 달 재점검'); "
                "I = I + 1; END END")
                .arg(Plans)
                .arg(PerDay)
                .arg(LoggedPerDay));
    }
};

Book& book() {
    return Bench::fixture<Book>();
}

QDate dayOf(int n) {
    return First.addDays(n % Days);
}
QString logCode(int n) {
    return QStringLiteral("E") + dayOf(n).toString(QStringLiteral("yyMMdd")) +
           QString::number(n % LoggedPerDay + 1);
}

// The hand-written log by its code, then each name.
bool handLogAndNames(int n) {
    QSqlQuery log = DM->newQuery();
    DM->OpenQuery(log, QStringLiteral("SELECT * FROM TF_ASDET_DB WHERE ASDET_CD = ?"), {logCode(n)});
    if (!log.next())
        return false;
    for (auto [sql, key] : {std::pair{"SELECT FEQ_NM FROM TF_EQM_STD WHERE FEQ_CODE = ?", "FEQ_CODE"},
                            std::pair{"SELECT PART_NM FROM TF_PART WHERE PART_CD = ?", "PART_CD"}}) {
        QSqlQuery name = DM->newQuery();
        DM->OpenQuery(name, QString::fromLatin1(sql), {log.value(QString::fromLatin1(key))});
        name.next();
        benchmark::DoNotOptimize(name.value(0));
    }
    return true;
}

// The hand-written day: one select of the day with its names, every row fetched.
bool handDaySelect(QSqlQueryModel& rows, int n) {
    // The equipment code joined as an expression, so that the day is read through its key.
    return Bench::handList(
               rows,
               QStringLiteral("SELECT A.*, B.FEQ_NM, C.PART_NM, D.JOB_TY FROM TF_EQM_CAD A, TF_EQM_STD B, "
                              "TF_PART C, TF_JOB_TY D WHERE B.FEQ_CODE = A.FEQ_CODE || '' AND "
                              "A.PART_CD = C.PART_CD AND A.JOB_CODE = D.JOB_CODE AND A.AS_DATE = ? "
                              "ORDER BY A.AS_SEQ"),
               dayOf(n)) == PerDay;
}

} // namespace

// A code written into the detailed log in the update mode: the log and its names fill the inputs.
static void BM_DetailLogCodeChange(benchmark::State& state) {
    book();
    TFEM5023_F screen;
    screen.spAPPENDClick(2);
    auto* code = screen.findChild<QLineEdit*>(QStringLiteral("ME_ASDET_CD"));
    auto* memo = screen.findChild<QLineEdit*>(QStringLiteral("ED_AS_MEMO"));
    int n = 0;
    quint64 statements = 0;
    qint64 oursNs = 0, handNs = 0;
    for (auto _ : state) {
        const quint64 before = DM->statementCount();
        QElapsedTimer t;
        t.start();
        code->setText(logCode(n += 37));
        oursNs += t.nsecsElapsed();
        statements = DM->statementCount() - before;
        if (memo->text().isEmpty())
            state.SkipWithError("log not loaded");
        state.PauseTiming();
        t.restart();
        handLogAndNames(n);
        handNs += t.nsecsElapsed();
        state.ResumeTiming();
    }
    state.counters["statements"] = double(statements);
    // The log with its two names, and its before and after photos.
    if (statements > 4)
        state.SkipWithError("more than 4 statements");
    Bench::atMostTimes(state, "vs_hand", Bench::perIteration(oursNs, state),
                       Bench::perIteration(handNs, state), 2, "the hand-written selects (ms)");
}

// The same work written by hand: the log by its code, then each name.
static void BM_HandWrittenLogAndNames(benchmark::State& state) {
    book();
    int n = 0;
    for (auto _ : state)
        if (!handLogAndNames(n += 37))
            state.SkipWithError("log not found");
}

// Another day shown on the results screen: its pending and its completed plans.
static void BM_ResultsDayLists(benchmark::State& state) {
    book();
    TFEM5022_F screen;
    auto* date = screen.findChild<MaskEdit*>(QStringLiteral("ME_AS_DATE"));
    QSqlQueryModel rows;
    int n = 0;
    qint64 oursNs = 0, handNs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        date->setMaskText(dayOf(n += 37).toString(QStringLiteral("yyyy-MM-dd")));
        oursNs += t.nsecsElapsed();
        if (screen.pendingRows()->rowCount() != PerDay / 2 ||
            screen.completedRows()->rowCount() != PerDay / 2)
            state.SkipWithError("day not listed");
        state.PauseTiming();
        t.restart();
        handDaySelect(rows, n);
        handNs += t.nsecsElapsed();
        state.ResumeTiming();
    }
    const double ours = Bench::perIteration(oursNs, state), hand = Bench::perIteration(handNs, state);
    Bench::atMostTimes(state, "vs_hand", ours, hand, 2, "the hand-written select (ms)");
    Bench::atMostMs(state, "day_ms", ours, 50, "the hand-written select", hand);
}

// The day's plans by hand: one select of the day with its names, every row fetched.
static void BM_HandWrittenDaySelect(benchmark::State& state) {
    book();
    QSqlQueryModel rows;
    int n = 0;
    for (auto _ : state)
        if (!handDaySelect(rows, n += 37))
            state.SkipWithError("day not listed");
}

BENCHMARK(BM_DetailLogCodeChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenLogAndNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsDayLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenDaySelect)->Unit(benchmark::kMillisecond);
