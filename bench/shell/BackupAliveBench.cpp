// Backup and restore of the embedded database with the window alive: at 200,000 rows (about
// 33 MB) and at 1,000,000 rows (where the engine's fixed costs of closing and opening weigh less)
// each operation against a plain copy of the same file with fsync, measured in alternating pairs
// in one run (a copy, a backup, a copy, a restore through the backup's digest, a copy, a restore
// of the same backup without its digest, seven times over), and the longest gap between ticks of a
// 10 ms timer while each runs (how long the window could not paint). Each clock stops where the
// user is told done: the backup once its copy is validated, its digest written and the copy in
// the backup's place (its steps shown as b_look_ms, b_close_ms, b_copy_ms, b_reopen_ms and
// b_validate_ms, beside gfix_ms, the engine's validation of the baseline's copy on its own, which
// bounds both); a restore once the restored file is in the database's place (without the digest,
// after the engine's full validation of the copy).
// Targets: each operation at most 1.5 times its copy (median of the pairs' ratios), the longest
// gap at most 100 ms (median over the pairs; the worst one is shown beside it).
#include "support/Pairs.h"
#include "support/Targets.h"
#include "core/DM.h"
#include "core/CopyDigest.h"
#include "core/DatabaseCopies.h"
#include "platform/Paths.h"
#include "shell/DatabaseBackup.h"
#include "support/BenchSession.h"
#include "support/AliveWork.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// ZOVEK_BENCH_PAIRS gives fewer pairs for a look while changing the code; a figure takes seven.
int pairCount() {
    const int asked = qEnvironmentVariableIntValue("ZOVEK_BENCH_PAIRS");
    return Bench::sized(asked > 0 ? asked : Bench::kLeastPairs, 1);
}

// The baseline: the file copied by hand in 1 MB blocks and put on the disk (fsync).
bool copyWithFsync(const QString& from, const QString& to) {
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = in >= 0 && out >= 0;
    std::vector<char> block(1 << 20);
    while (ok) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = ::write(out, block.data(), size_t(n)) == n;
    }
    ok = ok && ::fsync(out) == 0;
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return ok;
}

// The connection open, as while the user works.
bool working(TDM& dm, int rows) {
    QSqlQuery q = dm.newQuery();
    return dm.OpenQuery(q, u"SELECT COUNT(*) FROM B_ROWS"_s) && q.next() && q.value(0).toInt() == rows;
}

void BM_BackupAndRestoreAlive(benchmark::State& state) {
    const BenchSession session(state);
    if (!session.ready())
        return;
    qputenv("ZOVEK_BACKUP_DIR", QDir(session.env.program.path()).filePath(u"ZOVEKBAK"_s).toUtf8());
    TDM& dm = *session.dm;
    const int rows = Bench::sized(int(state.range(0)), 2000);
    if (!Bench::fillRows(dm, rows)) {
        state.SkipWithError(("no rows: " + dm.lastError()).toStdString().c_str());
        return;
    }
    if (!working(dm, rows)) {
        state.SkipWithError(("no rows: " + dm.lastError()).toStdString().c_str());
        return;
    }
    const QString db = DatabaseBackup::databaseFile();
    const QString copy = QDir(Paths::dataDir()).filePath(u"baseline.copy"_s);
    QDateTime at = QDateTime::currentDateTime();
    std::vector<double> backupRatio, restoreRatio, checkedRatio, backupGap, restoreGap, checkedGap, copyMs,
        backupMs, restoreMs, checkedMs, lookMs, closeMs, backupCopyMs, reopenMs, validateMs, gfixMs;
    for (auto _ : state) {
        for (int pair = 0, pairs = pairCount(); pair < pairs; ++pair) {
            // A copy, then a backup of the same file.
            dm.disconnect();
            const Bench::Timed base1 = Bench::timedAlive([&] { return copyWithFsync(db, copy); });
            // What bounds the backup and the validated restore: the engine's validation of such a
            // copy on its own (gfix as the program runs it), shown as gfix_ms.
            QString report;
            QElapsedTimer gfix;
            gfix.start();
            if (DatabaseCopies::validate(copy, 600000, &report) != DatabaseCopies::Validation::Whole) {
                state.SkipWithError(("the copy did not validate: " + report).toStdString().c_str());
                return;
            }
            gfixMs.push_back(gfix.nsecsElapsed() / 1e6);
            QFile::remove(copy);
            if (!working(dm, rows)) {
                state.SkipWithError("the database did not open");
                return;
            }
            // Counted until the backup is told done; its steps are taken on the way.
            QElapsedTimer since;
            double usableMs = -1;
            double lookedMs = -1, closedMs = -1, copiedMs = -1;
            DatabaseBackup::onStep([&](const QString& step, qint64) {
                const double at = since.nsecsElapsed() / 1e6;
                if (step == u"looked"_s)
                    lookedMs = at;
                else if (step == u"closed"_s)
                    closedMs = at;
                else if (step == u"copied"_s)
                    copiedMs = at;
                else if (step == u"reopened"_s)
                    usableMs = at;
            });
            const Bench::Timed backup = Bench::timedAlive([&] {
                since.start();
                return DatabaseBackup::backup();
            });
            DatabaseBackup::onStep({});
            // Where the backup's time goes: the look for other programs, the closing, the copy, the
            // reopening with its second look, the validation with the copy put in place.
            lookMs.push_back(lookedMs);
            closeMs.push_back(closedMs - lookedMs);
            backupCopyMs.push_back(copiedMs - closedMs);
            reopenMs.push_back(usableMs - copiedMs);
            validateMs.push_back(backup.ms - usableMs);
            // A copy, then a restore of that backup; again, without its digest (the engine
            // validates the copy then).
            const auto copyThenRestore = [&](bool digest, Bench::Timed* base, Bench::Timed* restored) {
                dm.disconnect();
                *base = Bench::timedAlive([&] { return copyWithFsync(db, copy); });
                QFile::remove(copy);
                if (!working(dm, rows)) {
                    state.SkipWithError("the database did not open");
                    return false;
                }
                if (!digest)
                    CopyDigest::remove(DatabaseBackup::backupFile());
                at = at.addSecs(1);
                *restored = Bench::timedAlive([&] { return DatabaseBackup::restore(at); });
                if (!base->ok || !restored->ok) {
                    state.SkipWithError("a copy or a restore failed");
                    return false;
                }
                QFile::remove(DatabaseBackup::keptFileName(db, at));
                if (!working(dm, rows)) {
                    state.SkipWithError("the restored database did not open");
                    return false;
                }
                return true;
            };
            Bench::Timed base2, restore, base3, checked;
            if (!base1.ok || !backup.ok) {
                state.SkipWithError("a copy or the backup failed");
                return;
            }
            if (!copyThenRestore(true, &base2, &restore) || !copyThenRestore(false, &base3, &checked))
                return;
            copyMs.push_back(base1.ms);
            copyMs.push_back(base2.ms);
            copyMs.push_back(base3.ms);
            backupMs.push_back(backup.ms);
            restoreMs.push_back(restore.ms);
            checkedMs.push_back(checked.ms);
            backupRatio.push_back(backup.ms / std::max(base1.ms, 1e-6));
            restoreRatio.push_back(restore.ms / std::max(base2.ms, 1e-6));
            checkedRatio.push_back(checked.ms / std::max(base3.ms, 1e-6));
            backupGap.push_back(backup.gapMs);
            restoreGap.push_back(restore.gapMs);
            checkedGap.push_back(checked.gapMs);
        }
    }
    state.counters["rows"] = rows;
    state.counters["file_mb"] = double(QFileInfo(db).size()) / (1 << 20);
    state.counters["copy_ms"] = Bench::median(copyMs);
    state.counters["backup_ms"] = Bench::median(backupMs);
    state.counters["b_look_ms"] = Bench::median(lookMs);
    state.counters["b_close_ms"] = Bench::median(closeMs);
    state.counters["b_copy_ms"] = Bench::median(backupCopyMs);
    state.counters["b_reopen_ms"] = Bench::median(reopenMs);
    state.counters["b_validate_ms"] = Bench::median(validateMs);
    state.counters["gfix_ms"] = Bench::median(gfixMs);
    state.counters["restore_ms"] = Bench::median(restoreMs);
    state.counters["restore_validated_ms"] = Bench::median(checkedMs);
    auto range = [&](const char* name, const std::vector<double>& v) {
        state.counters[std::string(name) + "_min"] = *std::min_element(v.begin(), v.end());
        state.counters[std::string(name) + "_max"] = *std::max_element(v.begin(), v.end());
    };
    range("backup_x", backupRatio);
    range("restore_x", restoreRatio);
    range("restore_validated_x", checkedRatio);
    state.counters["backup_gap_worst_ms"] = *std::max_element(backupGap.begin(), backupGap.end());
    state.counters["restore_gap_worst_ms"] = *std::max_element(restoreGap.begin(), restoreGap.end());
    state.counters["restore_validated_gap_worst_ms"] = *std::max_element(checkedGap.begin(), checkedGap.end());
    // The ratios of the pairs: the median is the figure, measured against the copy beside it.
    const double copied = Bench::median(copyMs);
    Bench::atMostTimes(state, "backup_x_copy", Bench::median(backupRatio) * copied, copied, 1.5, "copy with fsync");
    Bench::atMostTimes(state, "restore_x_copy", Bench::median(restoreRatio) * copied, copied, 1.5, "copy with fsync");
    Bench::atMostTimes(state, "restore_validated_x_copy", Bench::median(checkedRatio) * copied, copied, 1.5,
                       "copy with fsync");
    Bench::atMost(state, "backup_gap_ms", Bench::median(backupGap), 100);
    Bench::atMost(state, "restore_gap_ms", Bench::median(restoreGap), 100);
    Bench::atMost(state, "restore_validated_gap_ms", Bench::median(checkedGap), 100);
}
BENCHMARK(BM_BackupAndRestoreAlive)->Arg(200000)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
