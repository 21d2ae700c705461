/*
 * Measures saving, reloading and listing daily construction logs by driving the screen itself:
 * widgets are filled by object name and its click handlers are called directly. Each benchmark
 * calls book() first, so the seeded contractor, work and day of 200 logs exist before its own
 * screen opens. The two benchmarks with large logs share fill(), and all three check the screen's
 * result inside the loop, so a run that did nothing cannot pass as a fast one.
 */
#include "support/Targets.h"
#include "common/registration/DayList.h"
#include "common/base/MaskEdit.h"
#include "construction/FCT3022.h"
#include "core/DM.h"
#include "support/BenchEnv.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <memory>

// One work of one contractor; a day of 200 logs with short sections, and logs whose thirteen
// sections hold 30 KB each.
namespace {

constexpr int DayLogs = 200;

// Members are built in declaration order and destroyed in reverse, so env is in place before dm
// and outlives it.
struct LogBook {
    BenchEnv env;
    TDM dm;
    LogBook() {
        dm.ensureConnected();
        Transaction t;
        QSqlQuery q = dm.newQuery();
        // The && chain stops at the first insert that fails. With %1 replaced by 200, the block
        // writes CST_SEQ 1 to 200 on 2024-03-05, the day BM_ListDay opens.
        const bool ok =
            dm.ExecQuery(q, QStringLiteral(
                                "INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0012', '한빛건설')")) &&
            dm.ExecQuery(q, QStringLiteral("INSERT INTO TF_CST_MNGMT (CST_CODE, CST_NM, CUST_CD) "
                                           "VALUES ('CST-1', '본관 방수공사', 'CST0012')")) &&
            dm.ExecQuery(q, QStringLiteral(
                                "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
                                "INSERT INTO TF_CST_DIALY (CST_DATE, CST_SEQ, WEEK, DIARY, CST_CODE, "
                                "CUST_CD, TO_RET, TR_PLAN) VALUES ('2024-03-05', :i, '화', '맑음', 'CST-1', "
                                "'CST0012', '<p>금일 작업 ' || :i || '</p>', '<p>명일 계획</p>'); "
                                "i = i + 1; END END")
                                .arg(DayLogs));
        // The commit is tried only when every insert succeeded. qFatal ends the process, so no
        // benchmark measures a partly filled book.
        if (!ok || !t.commit())
            qFatal("logs: %s", qPrintable(dm.lastError()));
    }
};

LogBook& book() {
    LogBook& b = Bench::fixture<LogBook>();
    return b;
}

// Lines of a section whose stored document is about 30 KB.
QString bigSection(int n) {
    // Built once per process, because every added line renders the whole document to HTML again.
    static const QString text = [] {
        QString t;
        QTextDocument doc;
        do {
            t += QStringLiteral(
                "공사 진행 현황 점검 완료, 자재 반입 확인 O'Neil 12.5 m 외 작업 인원 배치 및 안전 점검\n");
            // The HTML in UTF-8 is measured, not the plain text: markup and three-byte Hangul
            // count too. The loop ends at the first size of 30,720 bytes or more.
            doc.setPlainText(t);
        } while (doc.toHtml().toUtf8().size() < 30 * 1024);
        return t;
    }();
    // The leading number makes the thirteen sections differ, from 0 to 12.
    return QString::number(n) + text;
}

// Fills the entry page for a new log of the day.
void fill(TFCT3022_F& screen, const QDate& day) {
    screen.findChild<MaskEdit*>(QStringLiteral("ME_CST_DATE"))->setDate(day);
    screen.findChild<QLineEdit*>(QStringLiteral("ED_DIARY"))->setText(QStringLiteral("맑음"));
    screen.findChild<QLineEdit*>(QStringLiteral("ED_CST_CODE"))->setText(QStringLiteral("CST-1"));
    for (int i = 0; i < 13; ++i)
        screen.section(i)->setPlainText(bigSection(i));
}

// Target: saving a log with thirteen sections of 30 KB each takes under 100 ms.
void BM_SaveBigLog(benchmark::State& state) {
    book();
    TFCT3022_F screen;
    screen.show();
    screen.spAPPENDClick(1);
    static QDate day(2025, 1, 1); // a new day for each log, over every run
    qint64 ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Advancing before the fill makes 2025-01-02 the first day saved.
        day = day.addDays(1);
        fill(screen, day);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        screen.BtnSAVEClick();
        ns += t.nsecsElapsed();
        // One row is expected because the day is new; a date used twice would list more and fail
        // here.
        if (screen.entryList()->rowCount() != 1) {
            state.SkipWithError("the log was not saved");
            // SkipWithError does not leave a range-based loop by itself.
            break;
        }
    }
    Bench::atMostMs(state, "save_ms", Bench::perIteration(ns, state), 100);
}
BENCHMARK(BM_SaveBigLog)->Unit(benchmark::kMillisecond);

// Target: loading such a log back into the editors takes under 50 ms.
void BM_LoadBigLog(benchmark::State& state) {
    book();
    TFCT3022_F screen;
    screen.show();
    screen.spAPPENDClick(1);
    const QDate day(2026, 1, 1);
    fill(screen, day);
    screen.BtnSAVEClick();
    screen.spAPPENDClick(2);
    screen.findChild<MaskEdit*>(QStringLiteral("ME_CST_DATE"))->setDate(day);
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    // Row 0 is made current once, before the loop, and every timed double click works from it.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    qint64 ns = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        screen.DBGrid1DblClick();
        ns += t.nsecsElapsed();
        state.PauseTiming();
        // An empty QTextDocument counts 1 character, so the threshold of 1000 tells a filled last
        // section from an empty one.
        const bool loaded = screen.section(12)->document()->characterCount() > 1000;
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the log was not loaded");
            break;
        }
    }
    Bench::atMostMs(state, "load_ms", Bench::perIteration(ns, state), 50);
}
BENCHMARK(BM_LoadBigLog)->Unit(benchmark::kMillisecond);

// Target: listing a day of 200 logs costs at most 2 statements.
void BM_ListDay(benchmark::State& state) {
    book();
    TFCT3022_F screen;
    screen.show();
    screen.spAPPENDClick(2);
    auto* date = screen.findChild<MaskEdit*>(QStringLiteral("ME_CST_DATE"));
    quint64 statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Moving to the day before makes the next setDate a real change in every iteration.
        date->setDate(QDate(2024, 3, 4));
        state.ResumeTiming();
        // Read after that reset, so the statements it runs are not counted.
        const quint64 before = DM->statementCount();
        date->setDate(QDate(2024, 3, 5));
        statements = DM->statementCount() - before;
        if (screen.entryList()->rowCount() != DayLogs || statements > 2) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 logs listed in %2 statements")
                                               .arg(screen.entryList()->rowCount())
                                               .arg(statements)));
            break;
        }
    }
    state.counters["statements"] = double(statements);
}
BENCHMARK(BM_ListDay)->Unit(benchmark::kMillisecond);

} // namespace
