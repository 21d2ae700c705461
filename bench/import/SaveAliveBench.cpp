// The window stays alive during long saves and waits: the longest gap between ticks of a 10 ms
// timer (how long the window could not paint) while an uploader saves 200,000 rows, from the press
// of 저장 on the drawn screen to its last box, and while a save waits 10 s for a row another
// connection holds. Target: both "longest_gap_ms" at most 100.
#include "support/Targets.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "import/MaterialUploads.h"
#include "import/UploadModel.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "support/BenchEnv.h"
#include "support/BenchSession.h"
#include "support/StallMeter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

const int SaveRows = Bench::sized(200000, 2000);

void BM_UploadSave200kGap(benchmark::State& state) {
    const BenchSession session(state);
    if (!session.ready())
        return;
    for (auto _ : state) {
        auto* s = Screens::showOrCreate<TRsuItem_F>();
        QList<QStringList> rows;
        rows.reserve(SaveRows);
        for (int i = 0; i < SaveRows; ++i)
            rows << QStringList{u"IT%1"_s.arg(i, 7, 10, QLatin1Char('0')), u"품목 %1"_s.arg(i), u"SQ"_s, u"M"_s,
                                u"EA"_s, u"1"_s, u"1500"_s, u"2000"_s, u"CST0001"_s, u"Y"_s, u"N"_s,
                                Session::changeTime(), u"BENCH"_s};
        s->rows()->setRows(s->decl().gridTitles(), 13, std::move(rows));
        // The screen drawn with its rows and its first show's probe done, as when 저장 is pressed.
        for (int i = 0; i < 1000 && s->probePending(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        StallMeter gaps;
        QElapsedTimer clock;
        clock.start();
        const bool saved = s->SaveGridRows();
        const double saveS = clock.nsecsElapsed() / 1e9;
        // The window's next chance to paint ends the last gap: what the save left to do after it.
        QCoreApplication::processEvents();
        if (!saved) {
            state.SkipWithError("the save failed");
            return;
        }
        state.counters["rows"] = SaveRows;
        state.counters["save_s"] = saveS;
        Bench::atMostMs(state, "longest_gap_ms", double(gaps.worst()), 100);
        Screens::destroyNow(s);
    }
}
BENCHMARK(BM_UploadSave200kGap)->Unit(benchmark::kSecond)->Iterations(Bench::iterations(1));

void BM_LockWait10sGap(benchmark::State& state) {
    BenchEnv env;
    AppSettings::setValue(AppSettings::DbLockTimeoutMs, Bench::sized(u"10000"_s, u"1000"_s));
    TDM dm;
    if (!dm.ensureConnected()) {
        state.SkipWithError(dm.lastError().toStdString().c_str());
        return;
    }
    dm.ExecQuery(u"CREATE TABLE B_HELD (ID INTEGER NOT NULL PRIMARY KEY, NM VARCHAR(20))"_s);
    dm.ExecQuery(u"INSERT INTO B_HELD (ID, NM) VALUES (1, 'a')"_s);
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QIBASE"_s, u"holder"_s);
        other.setDatabaseName(Paths::databaseFile());
        other.setUserName(AppSettings::value(AppSettings::DbUser));
        other.setPassword(AppSettings::value(AppSettings::DbPassword));
        other.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
        if (!other.open()) {
            state.SkipWithError("no second connection");
            return;
        }
        for (auto _ : state) {
            other.transaction();
            {
                QSqlQuery held(other);
                held.exec(u"UPDATE B_HELD SET NM = 'x' WHERE ID = 1"_s);
                StallMeter gaps;
                QElapsedTimer clock;
                clock.start();
                Transaction tx;
                const bool ok = dm.ExecQuery(u"UPDATE B_HELD SET NM = 'y' WHERE ID = 1"_s) && tx.commit();
                QCoreApplication::processEvents();
                state.counters["waited_s"] = clock.nsecsElapsed() / 1e9;
                state.counters["timed_out"] = !ok && dm.lastWaitTimedOut();
                Bench::atMostMs(state, "longest_gap_ms", double(gaps.worst()), 100);
            }
            other.rollback();
        }
        other.close();
    }
    QSqlDatabase::removeDatabase(u"holder"_s);
}
BENCHMARK(BM_LockWait10sGap)->Unit(benchmark::kSecond)->Iterations(Bench::iterations(1));

} // namespace
