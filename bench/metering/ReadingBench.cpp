/*
 * Drives the reading entry screen the way a user types, and measures a full save cycle, a single
 * keystroke in the code field and the fetch of the previous reading. Each benchmark loads the year
 * and builds its own entry fixture, already in add mode on 2025-06-15. Setting a field's text is
 * what triggers the screen's work, so the order in which fields are filled is part of what is
 * measured. Statements are counted as differences of the data module's running counter.
 */
#include "support/Targets.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "metering/FEG1021.h"
#include "metering/MeterYear.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using Metering::year;

// Cycles through 50 seven-character codes: 0 gives ELCA001, 49 gives ELCA050 and 50 starts again
// at ELCA001.
QString meter(int i) {
    return QStringLiteral("ELCA%1").arg(i % 50 + 1, 3, 10, QLatin1Char('0'));
}

// The entry screen in add mode on a day of the year.
struct Entry {
    // Must stay the first member: the pointers below are initialised from it in declaration order.
    // They point to the screen's own child widgets and are valid only as long as it lives.
    TFEG1021_F screen;
    MaskEdit* date = screen.findChild<MaskEdit*>(QStringLiteral("ME_MT_DATE"));
    MaskEdit* time = screen.findChild<MaskEdit*>(QStringLiteral("ED_ENG_TIME"));
    QLineEdit* code = screen.findChild<QLineEdit*>(QStringLiteral("ED_ENG_CODE"));
    QLineEdit* today = screen.findChild<QLineEdit*>(QStringLiteral("ED_TOD_QTY"));
    QLineEdit* seq = screen.findChild<QLineEdit*>(QStringLiteral("ED_SEQ_NO"));
    Entry() {
        screen.spAPPENDClick(1);
        date->setMaskText(QStringLiteral("2025-06-15"));
    }
    QLineEdit* part = screen.findChild<QLineEdit*>(QStringLiteral("ED_PART_CD"));
};

// Target: at most 4 statements and under 150 ms for date, code, today's reading, save and the
// next number (the day holds 1,200 readings).
void BM_ReadingCycle(benchmark::State& state) {
    year();
    Entry e;
    int i = 0;
    quint64 statements = 0;
    qint64 ns = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        state.PauseTiming();
        // Each cycle a new meter and minute, so the key never clashes.
        e.date->setMaskText(QString());
        // The time moves on one minute after every 50 meters: cycles 0 to 49 use 00:01, cycle 50
        // uses 00:02 and cycle 2950 uses 01:01. Minute 00 is never produced, which the cleanup at
        // the end relies on. The pairs of meter and time repeat only after 70,800 cycles.
        e.time->setMaskText(QStringLiteral("%1:%2")
                                .arg(i / 50 / 59 % 24, 2, 10, QLatin1Char('0'))
                                .arg(i / 50 % 59 + 1, 2, 10, QLatin1Char('0')));
        const QString code = meter(i++);
        const quint64 before = DM->statementCount();
        state.ResumeTiming();
        t.start();
        e.date->setMaskText(QStringLiteral("2025-06-15"));
        e.code->setText(code);
        ns += t.nsecsElapsed();
        // The department is typed, as the meter's code proposes none; its lookup is not the cycle's.
        state.PauseTiming();
        // Counted apart so the lookup's statements can be taken out of the cycle's total; its time
        // is left out because the timer is restarted afterwards.
        const quint64 beforePart = DM->statementCount();
        e.part->setText(QStringLiteral("A"));
        const quint64 partStatements = DM->statementCount() - beforePart;
        state.ResumeTiming();
        t.start();
        e.today->setText(QStringLiteral("123456.5"));
        e.screen.BtnSAVEClick();
        benchmark::DoNotOptimize(e.seq->text());
        ns += t.nsecsElapsed();
        state.PauseTiming();
        // With 7 statements since the start of the cycle and 3 of them from the department, 4 are
        // added.
        statements += DM->statementCount() - before - partStatements;
        state.ResumeTiming();
    }
    const double perCycle = double(statements) / double(state.iterations());
    state.counters["statements"] = perCycle;
    if (perCycle > 4)
        state.SkipWithError("more than 4 statements a cycle");
    Bench::atMostMs(state, "cycle_ms", Bench::perIteration(ns, state), 150);
    // Removes the rows saved above, whose minutes run from 01 to 59, and leaves the day's readings
    // on the full hour in place.
    DM->ExecQuery("DELETE FROM TF_ENG_USE WHERE MT_DATE = '2025-06-15' AND ENG_TIME NOT LIKE '%:00'");
}
BENCHMARK(BM_ReadingCycle)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(100));

// Target: under 16 ms for one typed character of a code.
void BM_CodeKeystroke(benchmark::State& state) {
    year();
    Entry e;
    int i = 0;
    qint64 ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString code = meter(i++);
        // The first six characters go in untimed, so the timed change adds just one: ELCA01
        // becomes ELCA012.
        e.code->setText(code.left(6));
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        e.code->setText(code); // the seventh character
        ns += t.nsecsElapsed();
    }
    Bench::atMostMs(state, "key_ms", Bench::perIteration(ns, state), 16);
}
BENCHMARK(BM_CodeKeystroke)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(200));

// Target: the screen's previous-reading fetch within twice a hand-written indexed select.
void BM_PreviousReadingAgainstIndexedSelect(benchmark::State& state) {
    year();
    Entry e;
    QSqlQuery q = DM->newQuery();
    // The day before the date the fixture types, so the baseline looks for the last reading of the
    // previous day.
    const QDate before(2025, 6, 14);
    auto handWritten = [&](int i) {
        DM->OpenQuery(
            q,
            QStringLiteral("SELECT FIRST 1 TOD_QTY FROM TF_ENG_USE WHERE ENG_CODE = ? AND MT_DATE = ? "
                           "ORDER BY ENG_TIME DESC"),
            {meter(i), before});
        benchmark::DoNotOptimize(q.next() ? q.value(0) : QVariant());
    };
    double screenMs = 0;
    double selectMs = 0;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Neighbouring codes always differ, so each call really changes the text; a line edit
        // signals no change when given the same text.
        e.code->setText(meter(i));
        screenMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        // The index advances only here, so the screen and the select work on the same meter in
        // each iteration.
        handWritten(i++);
        selectMs += double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["screen_ms"] = screenMs / double(state.iterations());
    state.counters["select_ms"] = selectMs / double(state.iterations());
    state.counters["ratio"] = selectMs > 0 ? screenMs / selectMs : 0;
    // Totals can be compared directly, as both sides ran the same number of times.
    if (selectMs > 0 && screenMs > 2 * selectMs)
        Bench::missedTarget(state, "the fetch takes more than twice the indexed select");
}
BENCHMARK(BM_PreviousReadingAgainstIndexedSelect)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(300));

} // namespace
