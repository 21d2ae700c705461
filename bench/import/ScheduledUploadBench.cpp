// The scheduled uploads. A quiet day: 86,400 one-second ticks of a hidden uploader whose
// workbooks of the day are all imported already run no statement, open no workbook and take
// under 50 ms in all ("day_ms", "statements", "evaluations"). An hourly workbook of 2,000
// readings imported unattended: at most 2 s ("import_s") and at least half the rate of raw
// prepared INSERTs of the same rows in one transaction, measured in the same run ("vs_raw").
#include "support/Targets.h"
#include "../../tests/support/SheetFiles.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "import/ScheduledUploader.h"
#include "import/UploadLog.h"
#include "platform/Dialogs.h"
#include "platform/SettingsFile.h"
#include "support/BenchEnv.h"
#include "support/BenchSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Both benchmarks drive the scheduled energy uploader by hand: they install a clock that reads a
// local variable, move that variable, and call ScheduleTick themselves, so a whole day or a due
// slot passes without waiting. hiddenEnergyUploader prepares the folder, the times and the clock
// for each. The quiet day compares statement and evaluation counts before and after its ticks; the
// hourly one times one due tick against hand-written inserts.
constexpr int Readings = 2000;
// The hourly benchmark also spells this date out in its workbook name, its cells and its raw
// values, so they have to change together.
const QDate Day(2010, 3, 5);

// The clock keeps the pointer, not a copy: the caller moves time by assigning to *now, and the
// variable has to outlive every use of the clock. The folder and both times are written before
// createConfigured runs. "05:30" is minutes and seconds within the hour, so the 14 o'clock
// workbook falls due at 14:05:30.
ScheduledUploader* hiddenEnergyUploader(const QString& folder, QDateTime* now) {
    const ScheduledUploadDecl& d = ScheduledUploads::energy();
    QDir().mkpath(folder);
    SettingsFile::writeLine(d.folderFile(), folder);
    SettingsFile::writeLine(d.hourlyFile(), u"05:30"_s);
    SettingsFile::writeLine(d.dailyFile(), u"23:50:00"_s);
    ScheduledUploader::setClock([now] { return *now; });
    ScheduledUploads::createConfigured();
    return ScheduledUploads::instance(d.className);
}

void BM_QuietDayOfTicks(benchmark::State& state) {
    BenchEnv env;
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    TDM dm;
    dm.ensureConnected();
    // Every workbook of the day imported already.
    UploadMarks marks;
    marks.since = QDateTime(Day, QTime(0, 0));
    // One mark per hour, keyed like the workbook's name without its extension: hour 5 gives
    // E2010030505, marked at 05:05:30.
    for (int h = 0; h < 24; ++h)
        marks.done.insert(u"E%1%2"_s.arg(Day.toString(u"yyyyMMdd"_s)).arg(h, 2, 10, QLatin1Char('0')),
                          QDateTime(Day, QTime(h, 5, 30)));
    AppSettings::setValue(AppSettings::EnergyUploadMarks, marks.toText());
    // Laid out before the timing, 00:00:00 to 23:59:59, so that building the times is not charged
    // to the ticks.
    QList<QDateTime> clock;
    clock.reserve(86400);
    for (int s = 0; s < 86400; ++s)
        clock << QDateTime(Day, QTime::fromMSecsSinceStartOfDay(s * 1000));
    QDateTime now = clock.first();
    ScheduledUploader* s = hiddenEnergyUploader(QDir(env.program.path()).filePath(u"upload"_s), &now);
    for (auto _ : state) {
        // Both counters run on from the setup, so only their differences belong to the day.
        const quint64 before = DM->statementCount();
        const int evaluations = s->scheduler().evaluations();
        QElapsedTimer t;
        t.start();
        for (const QDateTime& tick : clock) {
            // Set before the tick, since the uploader's clock reads this variable.
            now = tick;
            s->ScheduleTick();
        }
        const double dayMs = double(t.nsecsElapsed()) / 1e6;
        state.counters["statements"] = double(DM->statementCount() - before);
        if (DM->statementCount() != before)
            state.SkipWithError("a quiet day ran statements");
        Bench::atMostMs(state, "day_ms", dayMs, 50);
        state.counters["evaluations"] = s->scheduler().evaluations() - evaluations;
        state.counters["log_lines"] = double(UploadLog::lines().size());
    }
    // The uploaders go first, then the clock, which still points at the local now.
    ScheduledUploads::destroyAll();
    ScheduledUploader::setClock({});
}
BENCHMARK(BM_QuietDayOfTicks)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(1));

void BM_HourlyWorkbookUnattended(benchmark::State& state) {
    const BenchSession session(state);
    if (!session.ready())
        return;
    const QString folder = QDir(session.env.program.path()).filePath(u"upload"_s);
    // Thirty seconds before the 14:05:30 slot.
    QDateTime now(Day, QTime(14, 5, 0));
    ScheduledUploader* s = hiddenEnergyUploader(folder, &now);
    SheetFiles::Rows rows{{u"title"_s}};
    // Quantities are written as a user types them: reading 7 holds "1,007.5" here, and the raw
    // insert below binds it already converted, as "1007.50". The sequence number starts at 0 here
    // and at 1 there.
    for (int i = 0; i < Readings; ++i)
        rows << QVariantList{u"2010-03-05"_s, i, u"ELC%1"_s.arg(i, 5, 10, QLatin1Char('0')), u"PART-9"_s,
                             u"1,%1.5"_s.arg(i % 1000, 3, 10, QLatin1Char('0')), 2000 + i, 12.25, 0.95, {}, {},
                             u"검침 %1"_s.arg(i)};
    if (!SheetFiles::write(QDir(folder).filePath(u"E2010030514.xlsx"_s), {{u"Sheet1"_s, rows}})) {
        state.SkipWithError("workbook not written");
        return;
    }
    s->ScheduleTick(); // starts watching before the slot
    for (auto _ : state) {
        // The same rows through raw prepared INSERTs in one transaction, then removed again.
        QElapsedTimer t;
        t.start();
        {
            // The raw time takes in the prepare, the binding and the commit, but not the clearing
            // of the table after it.
            Transaction tx;
            QSqlQuery insert = DM->newQuery();
            insert.prepare(u"INSERT INTO TF_ENG_USE (MT_DATE, SEQ_NO, ENG_CODE, PART_CD, PVSD_QTY, TOD_QTY, EPM_QTY, "
                           "OPS_PRE, CHN_DT, CHN_ID, ETC_USE, ENG_YEAR, ENG_YRMH, ENG_MONTH, ENG_DAY, ENG_TIME, BRAN_CD) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
            for (int i = 0; i < Readings; ++i) {
                // Bound by position: the seventeen values follow the order of the column list
                // above.
                for (const QVariant& v :
                     QVariantList{Day, i + 1, u"ELC%1"_s.arg(i, 5, 10, QLatin1Char('0')), u"PART-2"_s,
                                  u"1%1.50"_s.arg(i % 1000, 3, 10, QLatin1Char('0')), u"%1.00"_s.arg(2000 + i),
                                  u"12.25"_s, u"0.95"_s, Session::changeTime(), u"BENCH"_s, u"검침 %1"_s.arg(i),
                                  u"2010"_s, u"2010-03"_s, u"03"_s, u"05"_s, u"14:00"_s, u"ELC"_s})
                    insert.addBindValue(v);
                insert.exec();
            }
            insert.finish();
            tx.commit();
        }
        const double rawS = t.nsecsElapsed() / 1e9;
        // The table is emptied so that the count after the import finds only the import's rows.
        DM->ExecQuery(u"DELETE FROM TF_ENG_USE"_s);
        DM->ExecQuery(u"SELECT COUNT(*) FROM TF_ENG_USE"_s); // collects the deleted versions

        // The scheduled import of the hourly workbook, unattended.
        now = QDateTime(Day, QTime(14, 5, 30));
        t.restart();
        // The import is timed as this one call, and the stored rows are counted straight after it.
        s->ScheduleTick();
        const double importS = t.nsecsElapsed() / 1e9;
        QSqlQuery count = DM->newQuery();
        DM->OpenQuery(count, u"SELECT COUNT(*) FROM TF_ENG_USE"_s);
        const int stored = count.next() ? count.value(0).toInt() : 0;
        count.finish();
        state.counters["import_s"] = importS;
        state.counters["raw_s"] = rawS;
        // Raw time over import time: 0.4 s raw and 0.8 s imported give 0.5, the lowest ratio that
        // meets the target.
        state.counters["vs_raw"] = importS > 0 ? rawS / importS : 0;
        state.counters["stored"] = stored;
        Bench::atMostMs(state, "import_ms", importS * 1e3, 2000);
        // Checked only when no error is set yet, so an earlier message is not replaced.
        if (!state.error_occurred() && importS > 2 * rawS)
            Bench::missedTarget(state, "under half the rate of the raw inserts: import " + Bench::figure(importS) +
                                           " s, raw " + Bench::figure(rawS) + " s");

        state.PauseTiming();
        // The next iteration starts afresh: no rows, no marks, a new uploader.
        DM->ExecQuery(u"DELETE FROM TF_ENG_USE"_s);
        // With its mark left in place, the same workbook would count as already imported.
        AppSettings::setValue(AppSettings::EnergyUploadMarks, {});
        ScheduledUploads::destroyAll();
        // Time goes back before the slot first, so that the new uploader's first tick again comes
        // ahead of 14:05:30.
        now = QDateTime(Day, QTime(14, 5, 0));
        s = hiddenEnergyUploader(folder, &now);
        s->ScheduleTick();
        state.ResumeTiming();
    }
    ScheduledUploads::destroyAll();
    ScheduledUploader::setClock({});
}
BENCHMARK(BM_HourlyWorkbookUnattended)->Unit(benchmark::kMillisecond)->Iterations(Bench::iterations(2));

} // namespace
