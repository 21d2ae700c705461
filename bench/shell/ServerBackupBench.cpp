// Backup and restore of a database on the Firebird server (ZOVEK_TEST_SERVER...; without one the
// benchmark runs nothing and says so) with the window alive, each against gbak run by hand on the
// same database in the same run: the backup against a plain `gbak -b`, the restore (which also
// checks the backup, holds the database and keeps a backup of it first) against a plain
// `gbak -rep`, measured in alternating pairs; and the longest gap between ticks of a 10 ms timer
// while each runs (how long the window could not paint). At 100,000 rows (some 20 MB). The
// restore's steps are shown apart: r_check_ms (the backup checked, the others looked for, the
// database shut down to one attachment), r_kept_ms (the kept backup), r_hold_ms (shut down wholly),
// r_gbak_ms (gbak's restore) and r_look_ms (the restored database looked at).
// Targets: each at most 1.2 times its plain gbak (median of the pairs' ratios), the longest gap at
// most 100 ms (median over the pairs; the worst one is shown beside it).
#include "core/CopyDigest.h"
#include "core/DM.h"
#include "platform/AppSettings.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "shell/DatabaseBackup.h"
#include "support/AliveWork.h"
#include "support/BenchEnv.h"
#include "support/Pairs.h"
#include "support/Targets.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// gbak run by hand: the same login through a pipe, nothing else around it.
double plainGbak(const QStringList& args) {
    Shell::RunOptions options;
    options.secret = AppSettings::value(AppSettings::DbPassword).toUtf8();
    QString output;
    QElapsedTimer t;
    t.start();
    const int rc = Shell::runLimited(
        u"gbak"_s,
        QStringList{args.first(), u"-user"_s, u"SYSDBA"_s, u"-fetch_password"_s, Shell::SecretFile} +
            args.mid(1),
        600000, &output, options);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (rc != 0)
        std::fprintf(stderr, "gbak %s: %s\n", qPrintable(args.first()), qPrintable(output));
    return rc == 0 ? ms : -1;
}

void BM_ServerBackupAndRestore(benchmark::State& state) {
    const QString host = qEnvironmentVariable("ZOVEK_TEST_SERVER");
    if (host.isEmpty()) {
        state.SetLabel("skipped: no Firebird server (ZOVEK_TEST_SERVER)");
        for (auto _ : state) {
        }
        return;
    }
    const BenchEnv env;
    const QString folder = QDir(env.program.path()).filePath(u"ZOVEKBAK"_s);
    qputenv("ZOVEK_BACKUP_DIR", folder.toUtf8());
    QDir().mkpath(folder);
    const QString password = qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD");
    AppSettings::setValue(AppSettings::DbPassword, password);
    const QString file = qEnvironmentVariable("ZOVEK_TEST_SERVER_DIR") +
                         u"/zovek-bench-%1.fdb"_s.arg(QCoreApplication::applicationPid());
    const QString target = host + u':' + file;
    QFile::remove(file);
    QString error;
    if (!Firebird::createDatabase(target, u"SYSDBA"_s, password, &error)) {
        state.SkipWithError(("no database on the server: " + error).toStdString().c_str());
        return;
    }
    Registry::setValue(TDM::DsnKey, u"Dbname"_s, target);
    struct Cleanup {
        QString file;
        ~Cleanup() {
            if (DM)
                DM->disconnect();
            QFile::remove(file);
        }
    };
    auto dm = std::make_unique<TDM>();
    const Cleanup cleanup{file};
    const int rows = Bench::sized(100000, 2000);
    if (!dm->ensureConnected() || !Bench::fillRows(*dm, rows)) {
        state.SkipWithError(("no rows: " + dm->lastError()).toStdString().c_str());
        return;
    }
    const QString bak = DatabaseBackup::backupFile();
    const QString plain = bak + u".plain"_s;
    QDateTime at = QDateTime::currentDateTime();
    Bench::Pairs backups, restores;
    std::vector<double> backupGap, restoreGap;
    std::vector<double> stepMs[5];
    bool plainFirst = true;
    for (auto _ : state) {
        for (int pair = 0; pair < Bench::pairs(); ++pair) {
            double plainBackup = -1, plainRestore = -1;
            Bench::Timed backup, restore;
            // The backup, with the connection open as while the user works.
            const auto ours = [&] { backup = Bench::timedAlive([] { return DatabaseBackup::backup(); }); };
            const auto byHand = [&] {
                QFile::remove(plain);
                plainBackup = plainGbak({u"-b"_s, target, plain});
            };
            bool backupFirst = plainFirst;
            Bench::inTurn(backupFirst, byHand, ours);
            // The restore of that backup; by hand with this workstation's connection closed.
            at = at.addSecs(1);
            // Where the restore's time goes: the checks up to the hold, the kept backup, the full
            // hold up to gbak's start, gbak's restore, and the look at the restored database.
            std::map<QString, double> steps;
            QElapsedTimer since;
            DatabaseBackup::onStep(
                [&](const QString& step, qint64) { steps[step] = double(since.nsecsElapsed()) / 1e6; });
            const auto oursRestore = [&] {
                restore = Bench::timedAlive([&] {
                    since.start();
                    return DatabaseBackup::restore(at);
                });
            };
            const auto byHandRestore = [&] {
                dm->disconnect();
                plainRestore = plainGbak({u"-rep"_s, plain, target});
            };
            Bench::inTurn(plainFirst, byHandRestore, oursRestore);
            DatabaseBackup::onStep({});
            if (steps.count(u"restored"_s)) {
                stepMs[0].push_back(steps[u"shut"_s]);
                stepMs[1].push_back(steps[u"kept"_s] - steps[u"shut"_s]);
                stepMs[2].push_back(steps[u"gbak -rep"_s] - steps[u"kept"_s]);
                stepMs[3].push_back(steps[u"restored"_s] - steps[u"gbak -rep"_s]);
                stepMs[4].push_back(restore.ms - steps[u"restored"_s]);
            }
            const QString kept = DatabaseBackup::keptFileName(bak, at);
            QFile::remove(kept);
            CopyDigest::remove(kept);
            if (!backup.ok || !restore.ok || plainBackup < 0 || plainRestore < 0 || !dm->ensureConnected()) {
                state.SkipWithError("a backup or a restore failed");
                return;
            }
            backups.ours.push_back(backup.ms);
            backups.baseline.push_back(plainBackup);
            restores.ours.push_back(restore.ms);
            restores.baseline.push_back(plainRestore);
            backupGap.push_back(backup.gapMs);
            restoreGap.push_back(restore.gapMs);
        }
    }
    QFile::remove(plain);
    state.counters["rows"] = rows;
    state.counters["backup_ms"] = backups.oursMedian();
    state.counters["gbak_b_ms"] = backups.baselineMedian();
    state.counters["restore_ms"] = restores.oursMedian();
    state.counters["gbak_rep_ms"] = restores.baselineMedian();
    const char* stepNames[] = {"r_check_ms", "r_kept_ms", "r_hold_ms", "r_gbak_ms", "r_look_ms"};
    for (int i = 0; i < 5; ++i)
        state.counters[stepNames[i]] = Bench::median(stepMs[i]);
    state.counters["backup_gap_worst_ms"] = *std::max_element(backupGap.begin(), backupGap.end());
    state.counters["restore_gap_worst_ms"] = *std::max_element(restoreGap.begin(), restoreGap.end());
    Bench::atMostTimes(state, "backup_x_gbak", backups.ratioMedian() * backups.baselineMedian(),
                       backups.baselineMedian(), 1.2, "plain gbak -b");
    Bench::atMostTimes(state, "restore_x_gbak", restores.ratioMedian() * restores.baselineMedian(),
                       restores.baselineMedian(), 1.2, "plain gbak -rep");
    Bench::atMost(state, "backup_gap_ms", Bench::median(backupGap), 100);
    Bench::atMost(state, "restore_gap_ms", Bench::median(restoreGap), 100);
}
BENCHMARK(BM_ServerBackupAndRestore)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
