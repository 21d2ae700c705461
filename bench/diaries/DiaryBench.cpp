/*
 * Times three screens against a database filled with a year of meter readings and checks that they
 * stay within fixed limits: the energy panel's refresh, typing into a memo, and the page layouts
 * of the weekly report and the diary. Each benchmark calls readings() first, which makes the data
 * module and fills the table once for the whole process. The rows, dates and mode a screen needs
 * are then set up before its loop, so that the timers cover only the click, the keys or the
 * layout. Limits are judged after the loop, from totals gathered over its iterations.
 */
#include "support/Targets.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "diaries/FWK2051.h"
#include "diaries/FWK2052.h"
#include "platform/Report.h"
#include "support/BenchEnv.h"

#include <QElapsedTimer>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Reports the mean time and fails the run when it is over the target.
void underMs(benchmark::State& state, qint64 ns, double targetMs) {
    Bench::atMostMs(state, "layout_ms", Bench::perIteration(ns, state), targetMs);
}

// 57 meters of the eight reading kinds read every hour of 2025: 499,320 readings (in quick mode
// twice a day).
struct Readings {
    // Members are destroyed in reverse order, so the data module goes before the environment it
    // was made in.
    BenchEnv env;
    BenchKeptDir kept;
    std::unique_ptr<TDM> data;
    Readings() {
        data = std::make_unique<TDM>();
        TDM& dm = *data;
        dm.ensureConnected();
        QSqlQuery n = dm.newQuery();
        // A table that already holds enough rows is kept as it is. The threshold is 57 meters x 24
        // hours x 365 days = 499,320, or 57 x 2 x 365 = 41,610 in quick mode.
        if (dm.OpenQuery(n, "SELECT COUNT(*) FROM TF_ENG_USE") && n.next() && n.value(0).toInt() >= Bench::sized(499320, 41610))
            return;
        Transaction tx;
        dm.ExecQuery("INSERT INTO TF_PART (PART_CD, PART_NM) VALUES ('A', '시설팀')");
        // The sequence number restarts each day and runs on through its hours, so a full day ends
        // at 57 x 24 = 1368. The remainder of the meter number by 8 picks the kind: meter 9 gives
        // 1, hence 'ELC' and the code 'ELC009'. The year, month and day columns are cut from the
        // date's text, so they agree with MT_DATE. In quick mode the hour steps by 12, leaving
        // 00:00 and 12:00.
        const bool ok = dm.ExecQuery(
            "EXECUTE BLOCK AS DECLARE d DATE = '2025-01-01'; DECLARE h INTEGER; DECLARE m INTEGER; "
            "DECLARE s INTEGER; DECLARE t VARCHAR(10); DECLARE k VARCHAR(3); BEGIN WHILE (d < '2026-01-01') DO "
            "BEGIN s = 0; h = 0; t = CAST(d AS VARCHAR(10)); WHILE (h < 24) DO BEGIN m = 1; WHILE (m <= 57) DO "
            "BEGIN s = s + 1; k = DECODE(MOD(m, 8), 0, 'GAS', 1, 'ELC', 2, 'WAT', 3, 'MDE', 4, 'LQD', 5, 'OGL', "
            "6, 'OIL', 'OLE'); "
            "INSERT INTO TF_ENG_USE (MT_DATE, SEQ_NO, ENG_CODE, PART_CD, EPM_QTY, ENG_YEAR, ENG_YRMH, ENG_MONTH, "
            "ENG_DAY, ENG_TIME, BRAN_CD) VALUES (:d, :s, :k || LPAD(:m, 3, '0'), 'A', 1.25, "
            "SUBSTRING(:t FROM 1 FOR 4), SUBSTRING(:t FROM 1 FOR 7), SUBSTRING(:t FROM 6 FOR 2), "
            "SUBSTRING(:t FROM 9 FOR 2), LPAD(:h, 2, '0') || ':00', :k); "
            "m = m + 1; END h = h + " + QString::number(Bench::sized(1, 12)) + "; END d = d + 1; END END");
        // Stops the whole process, because figures measured over an unfilled table would mean
        // nothing.
        if (!ok || !tx.commit())
            qFatal("filling the readings failed: %s", qPrintable(dm.lastError()));
    }
};

Readings& readings() {
    // Built on the first call and shared by every later one, so only the first benchmark to run
    // waits for the filling.
    static auto r = std::make_unique<Readings>();
    return *r;
}

// The same figures by one hand-written grouped sum.
void handWritten() {
    QSqlQuery q = DM->newQuery();
    // One pass yields the day, the day before and the month for each kind. The WHERE clause keeps
    // only June, which works because the 14th lies in the same month as the 15th.
    DM->OpenQuery(q,
                  "SELECT BRAN_CD, SUM(IIF(MT_DATE = '2025-06-15', EPM_QTY, 0)), "
                  "SUM(IIF(MT_DATE = '2025-06-14', EPM_QTY, 0)), SUM(IIF(ENG_YRMH = '2025-06', EPM_QTY, 0)) "
                  "FROM TF_ENG_USE WHERE ENG_YRMH = '2025-06' GROUP BY BRAN_CD");
    while (q.next())
        benchmark::DoNotOptimize(q.value(1));
}

// Target: the panel over half a million readings within 1.5 times the hand-written sum, under
// 150 ms warm, at most 4 statements.
void BM_EnergyPanel(benchmark::State& state) {
    readings();
    TFWK2051_F screen;
    screen.spAPPENDClick(1);
    screen.findChild<MaskEdit*>(QStringLiteral("ME_ACCP_DATE"))->setMaskText(QStringLiteral("2025-06-15"));
    screen.Btn_EnergyClick(); // warm
    handWritten();
    qint64 panelNs = 0, handNs = 0;
    quint64 statements = 0;
    for (auto _ : state) {
        const quint64 before = DM->statementCount();
        QElapsedTimer t;
        t.start();
        screen.Btn_EnergyClick();
        panelNs += t.nsecsElapsed();
        state.PauseTiming();
        // Read before handWritten() runs, so that its statement is not counted as the panel's.
        statements += DM->statementCount() - before;
        t.restart();
        handWritten();
        handNs += t.nsecsElapsed();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["statements"] = double(statements) / n;
    state.counters["panel_ms"] = double(panelNs) / n / 1e6;
    state.counters["handwritten_ms"] = double(handNs) / n / 1e6;
    // Only the first limit broken is reported. Both totals cover the same iterations, so the ratio
    // needs no division: a panel at 80 ms against a sum at 50 ms is 1.6 times and misses.
    if (double(statements) / n > 4)
        state.SkipWithError("more than 4 statements");
    else if (double(panelNs) > 1.5 * double(handNs))
        Bench::missedTarget(state, "slower than 1.5 times the hand-written sum");
    else if (double(panelNs) / n > 150e6)
        Bench::missedTarget(state, "over 150 ms");
}
BENCHMARK(BM_EnergyPanel)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(20));

// Target: typing 50 characters into a memo of a diary being added runs no statement.
void BM_MemoTyping(benchmark::State& state) {
    readings();
    TFWK2051_F screen;
    screen.show();
    screen.spAPPENDClick(1);
    screen.findChild<MaskEdit*>(QStringLiteral("ME_ACCP_DATE"))->setMaskText(QStringLiteral("2025-06-15"));
    auto* memo = screen.findChild<QPlainTextEdit*>(QStringLiteral("MO_SUA_MT"));
    memo->setFocus();
    // The literal has 52 characters, so the cut drops the final "89". Each one is a single QChar,
    // which lets the loop below send one key event per character.
    const QString typed = QStringLiteral("가나다라마바사아자차카타파하 abcdefghijklmnopqrstuvwxyz 0123456789").left(50);
    quint64 statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        memo->clear();
        // Taken after the memo is cleared, so that anything the clearing sets off stays out of the
        // count.
        const quint64 before = DM->statementCount();
        state.ResumeTiming();
        for (const QChar c : typed) {
            // The memo inserts the event's text, so the key code can stay unknown.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(memo, &press);
        }
        state.PauseTiming();
        statements += DM->statementCount() - before;
        state.ResumeTiming();
    }
    state.counters["statements"] = double(statements) / double(state.iterations());
    // Checked first, since a count of zero proves nothing if the keys were never typed.
    if (memo->toPlainText() != typed)
        state.SkipWithError("the keys did not reach the memo");
    else if (statements > 0)
        state.SkipWithError("typing ran database statements");
}
BENCHMARK(BM_MemoTyping)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(10));

// Laying out the weekly report's page: its five areas full, the approval titles read.
void BM_WeeklyPrintLayout(benchmark::State& state) {
    readings();
    const QString memo = QString(QStringLiteral("설비 점검 및 보수 작업 내용\n")).repeated(30).left(790);
    // Clears the row an earlier run may have left in a kept database; the list below then binds
    // the same text to all ten placeholders.
    DM->ExecQuery("DELETE FROM TF_DTSE_RP WHERE BES_CD = '20250601'");
    DM->ExecQuery("INSERT INTO TF_DTSE_RP (BES_CD, DRIUP_YR, DRIUP_MT, WEEK_NO, MG_BSE_AU, ELEC_AU, MTA_BES_AU, "
                  "CLN_BES_AU, SPC_MT_AU, MG_BSE_PA, ELEC_PA, MTA_BSE_PA, CLN_BES_PA, SPC_MT_PA) "
                  "VALUES ('20250601', '2025', '06', '01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  QVariantList(10, memo));
    TFWK2052_F screen;
    screen.show();
    screen.findChild<QLineEdit*>(QStringLiteral("Ed_QBES_CD"))->setText(QStringLiteral("20250601"));
    screen.btnOkClick();
    qint64 ns = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(screen.printLayout());
        ns += t.nsecsElapsed();
    }
    underMs(state, ns, 300);
}
BENCHMARK(BM_WeeklyPrintLayout)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(10));

// Target: laying out the diary's page with 25 work orders of the day, under 300 ms.
void BM_DiaryPrintLayout(benchmark::State& state) {
    readings();
    DM->ExecQuery("DELETE FROM TF_WK_INOUT WHERE ACCP_DATE = '2025-06-16'");
    bool added = true;
    // Stops at the first insert that fails, so that lastError() still describes that one.
    for (int i = 1; i <= 25 && added; ++i)
        added = DM->ExecQuery("INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, RPI_CODE, PART_CD, EQJOB_CD, DLY_CODE, "
                              "PROC_NM, ACCP_NM, ACCP_MEMO, PROC_MEMO) VALUES ('2025-06-16', ?, 'R', 'A', 'E', 'D', "
                              "'완료', '점검관리', ?, '필터 교체 후 시운전 완료')",
                              {i, QStringLiteral("냉온수기 정기 점검 및 필터 교체 %1").arg(i)});
    if (!added) {
        state.SkipWithError(qPrintable(DM->lastError()));
        return;
    }
    TFWK2051_F screen;
    screen.show();
    screen.findChild<MaskEdit*>(QStringLiteral("ME_PIACCP_DATE"))->setMaskText(QStringLiteral("2025-06-16"));
    screen.findChild<MaskEdit*>(QStringLiteral("ME_ACCP_DATE"))->setMaskText(QStringLiteral("2025-06-16"));
    screen.BtnOkClick(); // the day's work orders, as the print lists them
    // A shorter list would lay out faster and fit the page more easily, so the run ends here
    // instead of passing on too little work.
    if (screen.orders()->rowCount() != 25) {
        state.SkipWithError("the day's 25 work orders were not listed");
        return;
    }
    qint64 ns = 0;
    int pages = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const Report::Layout layout = screen.printLayout();
        ns += t.nsecsElapsed();
        pages = int(layout.pages.size());
    }
    // The time is judged only when the last layout came to exactly one page.
    if (pages != 1)
        state.SkipWithError("25 work orders did not fit one page");
    else
        underMs(state, ns, 300);
}
BENCHMARK(BM_DiaryPrintLayout)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(10));

} // namespace
