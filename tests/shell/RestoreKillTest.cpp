// A workstation killed at any moment of a restore: the next start has the old database or the
// restored one, whole, or says in a box what it found; never a new empty one, never a half one in
// silence. The restore runs in a child process (this test binary started again with the child
// test below), which kills itself at a named step; on a server, at the step where gbak restores,
// gbak is first held where it has replaced the database in part, and killed by the child or ended
// by the system with it. A restore another workstation runs is a gbak of the test's own.
#include "core/DM.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "shell/DatabaseBackup.h"
#include "support/FileFacts.h"
#include "support/GbakHold.h"
#include "support/ServerCopyFixture.h"
#include "support/ZovekFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kRestoredAt(QDate(2026, 3, 14), QTime(12, 0));
const QString kUnderWay =
    u"데이터베이스를 복원하는 중이어서 지금은 열 수 없습니다. 복원이 끝난 뒤 프로그램을 다시 시작하세요."_s;

// True while an attach to `target` is refused because gbak holds it for a restore.
bool restoreHolds(const QString& target) {
    bool refused = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QIBASE"_s, u"probe"_s);
        db.setDatabaseName(target);
        db.setUserName(u"SYSDBA"_s);
        db.setPassword(AppSettings::value(AppSettings::DbPassword));
        if (db.open())
            db.close();
        else
            refused = db.lastError().text().contains(u"shutdown"_s);
    }
    QSqlDatabase::removeDatabase(u"probe"_s);
    return refused;
}

// Lets gbak run in small steps, stopped between them, until the database is in the middle of the
// restore (the engine refuses others as "shutdown") while gbak is stopped; false when gbak ended
// first. Leaves gbak stopped.
bool holdMidRestore(qint64 pid, const QString& target) {
    ::kill(pid_t(pid), SIGSTOP);
    while (TestSupport::processAlive(pid)) {
        if (restoreHolds(target))
            return true;
        ::kill(pid_t(pid), SIGCONT);
        QThread::msleep(5); // one step of gbak's work, of any length
        ::kill(pid_t(pid), SIGSTOP);
    }
    return false;
}

// ---- the child ----

// ZOVEK_RESTORE_KILL_AT names the step; ZOVEK_RESTORE_KILL_GBAK=1 kills gbak with the child,
// else the system ends it with the child.
TEST(RestoreKillChild, Run) {
    const QString at = qEnvironmentVariable("ZOVEK_RESTORE_KILL_AT");
    if (at.isEmpty())
        GTEST_SKIP() << "runs only as the child of RestoreKill";
    const bool withGbak = qEnvironmentVariable("ZOVEK_RESTORE_KILL_GBAK") == "1"_L1;
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    Shell::install(std::make_unique<Shell::DesktopShell>());
    TDM dm;
    const QString target = dm.connectionTarget();
    // The database's file on the server, reachable here.
    const QString file = target.mid(target.indexOf(u':') + 1);
    const TestSupport::ReplacedFile replaced(file);
    DatabaseBackup::onStep([&](const QString& step, qint64 pid) {
        if (step != at)
            return;
        if (step == "gbak -rep"_L1 && !TestSupport::holdMidReplace(pid, file, replaced))
            std::fprintf(stderr, "zovek-child: gbak ended before the database was half restored\n");
        if (step == "gbak -b"_L1) // the kept backup is being written
            TestSupport::waitUntil([&] {
                return QFile::exists(DatabaseBackup::backupFile() +
                                     u".%1.part"_s.arg(kRestoredAt.toString(u"yyyyMMdd-hhmmss"_s)));
            });
        std::fprintf(stderr, "zovek-child: gbak %lld\n", pid);
        std::fflush(stderr);
        if (pid > 0 && withGbak)
            ::kill(pid_t(pid), SIGKILL);
        ::raise(SIGKILL);
    });
    DatabaseBackup::restore(kRestoredAt);
    ADD_FAILURE() << "the restore ended without reaching " << at.toStdString();
}

// ---- the parent ----

class RestoreKill : public ServerCopyFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        if (!DM->tableExists(u"T_BAK"_s))
            exec(u"create table T_BAK (ID INTEGER NOT NULL, PRIMARY KEY (ID))"_s);
    }
    bool onServer() {
        if (!ServerCopyFixture::onServer(u"restorekill"_s))
            return false;
        exec(u"create table T_BAK (ID INTEGER NOT NULL, PRIMARY KEY (ID))"_s);
        return true;
    }

    // Row 1 in the backup, rows 1 and 2 in the database; the data module closed.
    void prepare() {
        exec(u"insert into T_BAK (ID) values (1)"_s);
        ASSERT_TRUE(DatabaseBackup::backup()) << dialogs().texts().join('|').toStdString();
        exec(u"insert into T_BAK (ID) values (2)"_s);
        m_dm.reset();
    }

    // Runs the restore in the child until it kills itself at `step`; the child's output.
    QString restoreKilledAt(const QString& step, bool withGbak) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ZOVEK_RESTORE_KILL_AT"_s, step);
        env.insert(u"ZOVEK_RESTORE_KILL_GBAK"_s, withGbak ? u"1"_s : u"0"_s);
        env.insert(u"TMPDIR"_s, m_tmp.path());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=RestoreKillChild.Run"_s});
        EXPECT_TRUE(child.waitForStarted());
        EXPECT_TRUE(child.waitForFinished(300000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        const QString out = QString::fromLocal8Bit(child.readAll());
        const qsizetype at = out.indexOf(u"zovek-child: gbak "_s);
        if (at >= 0)
            m_gbak = out.mid(at + 18).section(u'\n', 0, 0).toLongLong();
        return out;
    }

    // The next start: the check before the data module, then the rows, when it goes on.
    struct Start {
        bool started = false;
        QStringList boxes;
        QList<int> rows;
    };
    Start nextStart(QList<int> answers = {}) {
        Start s;
        dialogs().clear();
        for (int a : answers)
            dialogs().answers.enqueue(a);
        s.started = DatabaseBackup::checkAtStart();
        s.boxes = dialogs().texts();
        if (s.started) {
            m_dm = std::make_unique<TDM>();
            EXPECT_FALSE(DM->createdDatabase());
            QSqlQuery q = DM->newQuery();
            EXPECT_TRUE(DM->OpenQuery(q, u"select ID from T_BAK order by ID"_s))
                << DM->lastError().toStdString();
            while (q.next())
                s.rows << q.value(0).toInt();
            q.finish();
            m_dm.reset();
        }
        return s;
    }

    // No file a kill left behind is readable by others, and no password lies in a file.
    void expectNothingReadableLeft() {
        for (const QString& dir : {Paths::backupDir(), Paths::dataDir()})
            for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files))
                EXPECT_EQ(TestSupport::fileMode(f.filePath()) & 0077, 0) << f.filePath().toStdString();
        // (Qt makes its runtime folder there, with nothing in it.)
        EXPECT_EQ(QDir(m_tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    QTemporaryDir m_tmp;
};

} // namespace

TEST_F(RestoreKill, EmbeddedRestoreKilledAtEachStepLeavesTheOldOrTheRestoredDatabase) {
    prepare();
    struct Case {
        const char* step;
        QList<int> rows;
    };
    const Case cases[] = {{"copied", {1, 2}}, {"kept", {1, 2}}, {"replaced", {1}}};
    const QString db = Paths::databaseFile();
    const QString current = db + u".current"_s;
    ASSERT_TRUE(QFile::copy(db, current));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        QFile::remove(db);
        ASSERT_TRUE(QFile::copy(current, db));
        QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        restoreKilledAt(QString::fromLatin1(c.step), false);
        expectNothingReadableLeft();
        const Start s = nextStart();
        EXPECT_TRUE(s.started);
        EXPECT_TRUE(s.boxes.isEmpty()) << s.boxes.join('|').toStdString();
        EXPECT_EQ(s.rows, c.rows);
    }
}

// Against the Firebird server that CI starts (skipped elsewhere).
TEST_F(RestoreKill, ServerRestoreKilledAtEachStepIsWholeOrSaysWhatItFound) {
    if (!onServer())
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    prepare();
    const QString target = qEnvironmentVariable("ZOVEK_TEST_SERVER") + u':' + m_serverFile;

    // Killed while the kept backup is written: the old database, and the part of the backup is
    // the owner's alone.
    restoreKilledAt(u"gbak -b"_s, true);
    expectNothingReadableLeft();
    // The server lets the killed gbak's attachment go (till then, the start says a restore holds it).
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !TestSupport::processAlive(m_gbak) && !restoreHolds(target); }));
    Start s = nextStart();
    EXPECT_TRUE(s.started);
    EXPECT_TRUE(s.boxes.isEmpty()) << s.boxes.join('|').toStdString();
    EXPECT_EQ(s.rows, (QList<int>{1, 2}));

    // Killed once the database is shut down for the restore, or once the kept backup is made,
    // before gbak restores: the old database, open again to everyone.
    for (const QString& step : {u"shut"_s, u"kept"_s}) {
        SCOPED_TRACE(step.toStdString());
        restoreKilledAt(step, false);
        s = nextStart();
        EXPECT_TRUE(s.started);
        EXPECT_TRUE(s.boxes.isEmpty()) << s.boxes.join('|').toStdString();
        EXPECT_EQ(s.rows, (QList<int>{1, 2}));
    }

    // Killed with gbak once it has replaced the database in part: the start says so and offers
    // the backup kept of the database the restore replaced (not the backup it was restoring);
    // declining ends, accepting brings the kept backup's rows.
    const QString kept = DatabaseBackup::keptFileName(DatabaseBackup::backupFile(), kRestoredAt);
    const QString out = restoreKilledAt(u"gbak -rep"_s, true);
    ASSERT_FALSE(out.contains(u"gbak ended before"_s)) << out.toStdString();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !TestSupport::processAlive(m_gbak); }));
    // The server lets the killed gbak's hold go.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !restoreHolds(target); }));
    expectNothingReadableLeft();
    s = nextStart({Dialogs::No});
    EXPECT_FALSE(s.started);
    ASSERT_EQ(s.boxes.size(), 1);
    EXPECT_TRUE(s.boxes[0].startsWith(u"데이터베이스 복원이 끝나지 않아 데이터베이스가 온전하지 않습니다."_s))
        << s.boxes[0].toStdString();
    EXPECT_TRUE(s.boxes[0].contains(kept)) << s.boxes[0].toStdString();
    s = nextStart({Dialogs::Yes});
    EXPECT_TRUE(s.started);
    EXPECT_EQ(s.boxes.size(), 2) << s.boxes.join('|').toStdString();
    EXPECT_EQ(s.rows, (QList<int>{1, 2}));

    // Killed alone while gbak restores: gbak ends with the program, never finishing on its own,
    // and the next start finds the restore unfinished, as above.
    const QString alone = restoreKilledAt(u"gbak -rep"_s, false);
    ASSERT_FALSE(alone.contains(u"gbak ended before"_s)) << alone.toStdString();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !TestSupport::processAlive(m_gbak); })) << "gbak outlived the program";
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !restoreHolds(target); }));
    s = nextStart({Dialogs::Yes});
    EXPECT_TRUE(s.started);
    ASSERT_EQ(s.boxes.size(), 2) << s.boxes.join('|').toStdString();
    EXPECT_TRUE(s.boxes[0].startsWith(u"데이터베이스 복원이 끝나지 않아 데이터베이스가 온전하지 않습니다."_s))
        << s.boxes[0].toStdString();
    EXPECT_EQ(s.rows, (QList<int>{1, 2}));

    // Killed after gbak ended, before the restored database was checked: the restored one.
    restoreKilledAt(u"restored"_s, false);
    s = nextStart();
    EXPECT_TRUE(s.boxes.isEmpty()) << s.boxes.join('|').toStdString();
    EXPECT_EQ(s.rows, QList<int>{1});
}

// A restore another workstation runs (a gbak of the test's own): while it works, one box says a
// restore is under way; once it has ended, the restored database.
TEST_F(RestoreKill, ServerRestoreOfAnotherWorkstationIsSaidToBeUnderWay) {
    if (!onServer())
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    prepare();
    const QString target = qEnvironmentVariable("ZOVEK_TEST_SERVER") + u':' + m_serverFile;
    ASSERT_TRUE(QProcess::startDetached(u"gbak"_s,
                                        {u"-rep"_s, DatabaseBackup::backupFile(), target, u"-user"_s,
                                         AppSettings::value(AppSettings::DbUser), u"-password"_s,
                                         AppSettings::value(AppSettings::DbPassword)},
                                        {}, &m_gbak));
    ASSERT_TRUE(holdMidRestore(m_gbak, target));
    Start s = nextStart();
    EXPECT_FALSE(s.started);
    EXPECT_EQ(s.boxes, QStringList{kUnderWay});
    ::kill(pid_t(m_gbak), SIGCONT);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !TestSupport::processAlive(m_gbak) && !restoreHolds(target); }));
    s = nextStart();
    EXPECT_TRUE(s.started);
    EXPECT_TRUE(s.boxes.isEmpty()) << s.boxes.join('|').toStdString();
    EXPECT_EQ(s.rows, QList<int>{1});
}

// gbak's backup file is the owner's alone while gbak writes it, and the password never lies in a
// file meanwhile.
TEST_F(RestoreKill, ServerBackupIsOwnerOnlyWhileWrittenAndNoPasswordFileExists) {
    if (!onServer())
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    qputenv("TMPDIR", m_tmp.path().toUtf8());
    const QString part = DatabaseBackup::backupFile() + u".part"_s;
    int modeWhileWritten = -1;
    bool tmpEmpty = false;
    QByteArray commandLine;
    DatabaseBackup::onStep([&](const QString& step, qint64 pid) {
        if (step != "gbak -b"_L1)
            return;
        // The program makes nothing of the file until gbak has ended: what is seen here is how
        // gbak created it.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return QFile::exists(part); }));
        modeWhileWritten = TestSupport::fileMode(part);
        tmpEmpty = QDir(m_tmp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty();
        QFile cmd(u"/proc/%1/cmdline"_s.arg(pid));
        if (cmd.open(QIODevice::ReadOnly))
            commandLine = cmd.readAll();
    });
    const bool ok = DatabaseBackup::backup();
    DatabaseBackup::onStep({});
    qputenv("TMPDIR", tmpBefore);
    ASSERT_TRUE(ok) << dialogs().texts().join('|').toStdString();
    EXPECT_EQ(modeWhileWritten, 0600);
    EXPECT_EQ(TestSupport::fileMode(DatabaseBackup::backupFile()), 0600);
    EXPECT_TRUE(tmpEmpty);
    EXPECT_TRUE(commandLine.contains("/dev/fd/")) << commandLine.toStdString();
    EXPECT_FALSE(commandLine.contains(AppSettings::value(AppSettings::DbPassword).toUtf8()));
}
