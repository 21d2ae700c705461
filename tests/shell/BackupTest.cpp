#include "core/DM.h"
#include "core/SupportLog.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsNotifier.h"
#include "shell/DailyBackup.h"
#include "shell/DatabaseBackup.h"
#include "support/DatabaseStates.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

const QDate kDay(2026, 3, 14);

class BackupTest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        if (!DM->tableExists("T_BAK"))
            exec("create table T_BAK (ID INTEGER NOT NULL, NM VARCHAR(20), PRIMARY KEY (ID))");
    }
    void addRow(int id) { exec("insert into T_BAK (ID, NM) values (?, ?)", {id, QStringLiteral("행%1").arg(id)}); }
    QList<int> ids() {
        QList<int> out;
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(DM->OpenQuery(q, "select ID from T_BAK order by ID"));
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

} // namespace

TEST_F(BackupTest, DailyBackupRunsOnceWhenItsTimeHasPassed) {
    SettingsFile::writeLine("BakTime.Txt", "23:00:00");
    addRow(1);
    int runs = 0;
    DailyBackup daily(nullptr, [&] {
        ++runs;
        return DatabaseBackup::backup();
    });
    EXPECT_EQ(daily.backupTimeText(), "23:00:00");

    struct Tick {
        QDateTime at;
        bool runs;
    };
    const Tick ticks[] = {
        {QDateTime(kDay, QTime(22, 59, 59)), false},
        // The window was busy through 23:00:00 and 23:00:01: the next tick still makes it.
        {QDateTime(kDay, QTime(23, 0, 2)), true},
        {QDateTime(kDay, QTime(23, 0, 3)), false},
        {QDateTime(kDay, QTime(23, 59, 59)), false},
        {QDateTime(kDay.addDays(1), QTime(0, 0, 1)), false},
        {QDateTime(kDay.addDays(1), QTime(23, 0, 0)), true},
    };
    for (const Tick& t : ticks)
        EXPECT_EQ(daily.tick(t.at), t.runs) << t.at.toString().toStdString();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join('|').toStdString();
    EXPECT_TRUE(DatabaseBackup::looksLikeDatabase(DatabaseBackup::backupFile()));
    // The connection reopens with the next query.
    EXPECT_EQ(ids(), QList<int>{1});
}

// The last daily backup is remembered: a restart after the set time does not copy again over
// the one backup (perhaps after a bad edit), and the next day's runs.
TEST_F(BackupTest, DailyBackupIsRememberedAcrossRestarts) {
    SettingsFile::writeLine("BAKTIME.TXT", "08:00:00");
    int runs = 0;
    auto backup = [&] { return ++runs, true; };
    {
        DailyBackup daily(nullptr, backup);
        EXPECT_TRUE(daily.tick(QDateTime(kDay, QTime(8, 0, 1))));
    }
    DailyBackup restarted(nullptr, backup);
    EXPECT_FALSE(restarted.tick(QDateTime(kDay, QTime(9, 30, 0))));
    EXPECT_TRUE(restarted.tick(QDateTime(kDay.addDays(1), QTime(8, 0, 0))));
    EXPECT_EQ(runs, 2);
    // A failed backup is tried again after a restart.
    DailyBackup failing(nullptr, [&] { return ++runs, false; });
    EXPECT_TRUE(failing.tick(QDateTime(kDay.addDays(2), QTime(8, 0, 0))));
    DailyBackup again(nullptr, backup);
    EXPECT_TRUE(again.tick(QDateTime(kDay.addDays(2), QTime(8, 0, 5))));
    EXPECT_EQ(runs, 4);
}

// A save that asks a question between two writes, with the daily backup falling due while the
// box is open: the backup waits for the save, and both rows are stored and backed up.
TEST_F(BackupTest, BackupDueDuringASaveWaitsAndTheSaveKeepsBothRows) {
    SettingsFile::writeLine("BAKTIME.TXT", "23:00:00");
    DailyBackup daily;
    QList<bool> ranDuringBox;
    dialogs().whileShown = [&](const Dialogs::Box&) { ranDuringBox << daily.tick(QDateTime(kDay, QTime(23, 0, 1))); };
    {
        const SaveInProgress saving;
        Transaction t;
        addRow(1);
        ASSERT_TRUE(Dialogs::askYesNo(QStringLiteral("다음 행도 저장하시겠습니까?"), QStringLiteral("저장확인")));
        addRow(2);
        EXPECT_TRUE(t.commit());
    }
    dialogs().whileShown = {};
    EXPECT_EQ(ranDuringBox, QList<bool>{false});
    EXPECT_EQ(ids(), (QList<int>{1, 2}));
    // The next tick makes the backup, with both rows.
    EXPECT_TRUE(daily.tick(QDateTime(kDay, QTime(23, 0, 2))));
    DM->disconnect();
    ASSERT_TRUE(QFile::copy(DatabaseBackup::backupFile(), Paths::databaseFile() + ".check"));
    Registry::setValue(TDM::DsnKey, "Dbname", Paths::databaseFile() + ".check");
    EXPECT_EQ(ids(), (QList<int>{1, 2}));

    // The manual backup refuses while a save is under way.
    dialogs().clear();
    {
        const SaveInProgress saving;
        EXPECT_FALSE(DatabaseBackup::backup());
    }
    EXPECT_EQ(dialogs().texts(), QStringList{"저장 중인 작업이 끝나지 않았습니다. 저장을 마친 뒤 다시 하세요."});
}

// Closing the connection inside a transaction is a fault: nothing of it is committed, and the
// caller learns it.
TEST_F(BackupTest, DisconnectInsideATransactionRollsBackAndSaysSo) {
    {
        Transaction t;
        addRow(1);
        EXPECT_FALSE(DM->disconnect());
        EXPECT_FALSE(DM->lastError().isEmpty());
        // The rest of the save fails rather than reaching the database on its own.
        EXPECT_FALSE(DM->ExecQuery("insert into T_BAK (ID, NM) values (2, 'b')"));
        EXPECT_FALSE(t.commit());
    }
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_TRUE(DM->disconnect());
}

TEST_F(BackupTest, BlankOrBadTimeNeverRunsAndReloadTakesANewTime) {
    int runs = 0;
    for (const char* text : {"", "  :  :  ", "25:00:00", "23:00", "ab:cd:ef"}) {
        SettingsFile::writeLine("BAKTIME.TXT", text);
        DailyBackup daily(nullptr, [&] { return ++runs, true; });
        EXPECT_FALSE(daily.tick(QDateTime(kDay, QTime(23, 59, 59)))) << text;
    }
    EXPECT_EQ(runs, 0);

    DailyBackup daily(nullptr, [&] { return ++runs, true; });
    SettingsFile::writeLine("BAKTIME.TXT", " 9:30:00");
    SettingsNotifier::notify("BAKTIME.TXT"); // "불러오기" of the backup-time dialog
    EXPECT_EQ(daily.backupTime(), QTime(9, 30));
    EXPECT_TRUE(daily.tick(QDateTime(kDay, QTime(9, 30))));
}

TEST_F(BackupTest, FailedCopyIsReportedAndKeepsThePreviousBackup) {
    addRow(1);
    ASSERT_TRUE(DatabaseBackup::backup());
    const QString bak = DatabaseBackup::backupFile();
    const QByteArray before = TestSupport::fileHash(bak);
    ASSERT_FALSE(before.isEmpty());
    addRow(2);

    // The temporary copy cannot be written: a folder with something in it holds its name.
    ASSERT_TRUE(QDir().mkpath(bak + ".part/busy"));
    dialogs().clear();
    EXPECT_FALSE(DatabaseBackup::backup());
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(dialogs().texts()[0].startsWith("데이터베이스 백업에 실패하였습니다."));
    EXPECT_EQ(TestSupport::fileHash(bak), before);
    EXPECT_EQ(ids(), (QList<int>{1, 2}));
}

TEST_F(BackupTest, MissingFilesGiveTheirBoxes) {
    // No backup folder can be made: its parent is a regular file.
    QFile blocker(programDir() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("ZOVEK_BACKUP_DIR", (programDir() + "/blocker/ZOVEKBAK").toUtf8());
    EXPECT_FALSE(DatabaseBackup::backup());
    EXPECT_EQ(dialogs().texts(),
              QStringList{"백업할 [D]드라브를 찾지못했습니다. [D]드라이브를 설치후 백업하세요." +
                          DatabaseBackup::backupFile()});

    dialogs().clear();
    EXPECT_FALSE(DatabaseBackup::restore());
    EXPECT_EQ(dialogs().texts(), QStringList{"확인하세요. 화일이 없습니다..." + DatabaseBackup::backupFile()});
    EXPECT_TRUE(QFile::exists(Paths::databaseFile()));

    dialogs().clear();
    DM->disconnect();
    ASSERT_TRUE(QFile::rename(Paths::databaseFile(), Paths::databaseFile() + ".away"));
    EXPECT_FALSE(DatabaseBackup::backup());
    EXPECT_EQ(dialogs().texts(), QStringList{"확인하세요. DB파일이 없습니다..." + Paths::databaseFile()});
}

TEST_F(BackupTest, RestoreBringsBackTheBackedUpRowsAndKeepsTheReplacedFile) {
    // The engine itself checks the backup before it takes the database's place.
    Shell::install(std::make_unique<Shell::DesktopShell>());
    addRow(1);
    ASSERT_TRUE(DatabaseBackup::backup());
    addRow(2);
    DM->disconnect();

    const QDateTime now(kDay, QTime(12, 0, 0));
    dialogs().clear();
    ASSERT_TRUE(DatabaseBackup::restore(now));
    // The closing box names the kept file, so that a mis-click can be undone.
    const QString kept = DatabaseBackup::keptFileName(Paths::databaseFile(), now);
    EXPECT_EQ(dialogs().texts(), QStringList{" 현재까지 입력된 데이타베이스 복원이 완료 되었습니다.!!!\n\n"
                                             "바뀌기 전의 데이터베이스는 다음 파일로 보관되어 있습니다:\n" + kept});
    EXPECT_EQ(ids(), QList<int>{1});

    // The file it replaced is kept beside it, as it was (row 2 included).
    EXPECT_TRUE(QFile::exists(kept));
    DM->disconnect();
    EXPECT_FALSE(QFile::exists(Paths::databaseFile() + ".restore"));
    Registry::setValue(TDM::DsnKey, "Dbname", kept);
    EXPECT_EQ(ids(), (QList<int>{1, 2}));
}

// A backup the engine finds damaged is not restored: the box says so, and the database and the
// backup stay as they were.
TEST_F(BackupTest, RestoreRefusesABackupTheEngineFindsDamaged) {
    Shell::install(std::make_unique<Shell::DesktopShell>());
    addRow(1);
    ASSERT_TRUE(DatabaseBackup::backup());
    addRow(2);
    const QString bak = DatabaseBackup::backupFile();
    ASSERT_TRUE(TestSupport::zeroPages(bak, 1, 4));
    const QByteArray damaged = TestSupport::fileHash(bak);
    ASSERT_TRUE(DatabaseBackup::looksLikeDatabase(bak)); // only the engine tells

    EXPECT_FALSE(DatabaseBackup::restore(QDateTime(kDay, QTime(12, 0, 0))));
    EXPECT_EQ(dialogs().texts(),
              QStringList{"데이터베이스 복원에 실패하였습니다. 현재 데이터베이스는 바뀌지 않았습니다.\n"
                          "백업 파일이 쓸 수 없는 상태(손상됨)여서 복원하지 않았습니다:\n" +
                          bak});
    EXPECT_EQ(ids(), (QList<int>{1, 2}));
    EXPECT_EQ(TestSupport::fileHash(bak), damaged);
    DM->disconnect();
    EXPECT_EQ(QDir(Paths::dataDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"ZOVEK.FDB"});
}

// A start that finds the database file missing beside the copies a restore left behind: one box
// names them and offers the last written whole copy; declining ends with nothing created, and a
// data module made anyway creates nothing either.
TEST_F(BackupTest, StartWithoutTheDatabaseOffersTheCopyARestoreLeftAndNeverCreatesANewOne) {
    // The engine itself checks each copy.
    Shell::install(std::make_unique<Shell::DesktopShell>());
    addRow(1);
    ASSERT_TRUE(DatabaseBackup::backup()); // the backup holds row 1
    addRow(2);
    m_dm.reset();
    const QString db = Paths::databaseFile();
    const QString current = db + ".current"; // rows 1 and 2
    ASSERT_TRUE(QFile::rename(db, current));
    const QString kept = DatabaseBackup::keptFileName(db, QDateTime(kDay, QTime(12, 0)));
    const QString restored = db + ".restore";
    QFile junk(programDir() + "/junk");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192 * 3, 'x'));
    junk.close();

    struct Case {
        const char* name;
        QString keptFrom, restoredFrom; // empty: no such copy
        int answer;
        bool starts;
        QList<int> rows;
        bool backup = true; // the daily backup (row 1, written before every copy) is there
    };
    const QString bak = DatabaseBackup::backupFile();
    const QString bakAway = bak + ".away";
    const Case cases[] = {
        // Killed between the two renames of an older restore: the restored copy is written last.
        {"kept and restored, taken", current, bak, Dialogs::Yes, true, {1}},
        {"kept only, taken", current, {}, Dialogs::Yes, true, {1, 2}},
        {"kept and restored, declined", current, bak, Dialogs::No, false, {}},
        // A damaged restored copy is passed over for the kept file, even though written last.
        {"damaged restored copy, kept taken", current, junk.fileName(), Dialogs::Yes, true, {1, 2}},
        // ... and for the daily backup, when nothing beside the database is whole.
        {"only a damaged copy beside, the backup taken", {}, junk.fileName(), Dialogs::Yes, true, {1}},
        {"only a damaged copy", {}, junk.fileName(), Dialogs::Yes, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& f : {db, kept, restored})
            QFile::remove(f);
        if (!c.backup) {
            ASSERT_TRUE(QFile::rename(bak, bakAway));
        }
        const QDateTime written = QDateTime::currentDateTime();
        ASSERT_TRUE(QFile::exists(bakAway) || TestSupport::setWritten(bak, written.addSecs(-3600)));
        if (!c.keptFrom.isEmpty()) {
            ASSERT_TRUE(QFile::copy(c.keptFrom, kept));
            QFile f(kept);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(written.addSecs(-60), QFileDevice::FileModificationTime));
        }
        if (!c.restoredFrom.isEmpty()) {
            ASSERT_TRUE(QFile::copy(c.restoredFrom, restored));
            QFile f(restored);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
        }
        const bool present[] = {QFile::exists(kept), QFile::exists(restored)};
        dialogs().clear();
        dialogs().answers.enqueue(c.answer);
        EXPECT_EQ(DatabaseBackup::checkAtStart(), c.starts);
        if (!c.backup) {
            ASSERT_TRUE(QFile::rename(bakAway, bak));
        }
        ASSERT_EQ(dialogs().messages().size(), 1) << dialogs().texts().join('|').toStdString();
        const Dialogs::Box box = dialogs().messages()[0];
        EXPECT_TRUE(box.text.startsWith("데이터베이스 파일이 없습니다:\n" + db)) << box.text.toStdString();
        EXPECT_EQ(box.text.contains(kept), present[0]);
        EXPECT_EQ(box.text.contains(restored), present[1]);
        if (!c.starts) {
            EXPECT_FALSE(QFile::exists(db));
            // Nothing is created even by a data module made all the same.
            m_dm = std::make_unique<TDM>();
            EXPECT_FALSE(DM->createdDatabase());
            m_dm.reset();
            EXPECT_FALSE(QFile::exists(db));
            continue;
        }
        m_dm = std::make_unique<TDM>();
        EXPECT_FALSE(DM->createdDatabase());
        EXPECT_EQ(ids(), c.rows);
        m_dm.reset();
        // The kept file stays as it was, a file of its own.
        EXPECT_EQ(QFile::exists(kept), present[0]);
        EXPECT_TRUE(!present[0] || DatabaseBackup::looksLikeDatabase(kept));
        EXPECT_EQ(QFileInfo(db).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    }
}

TEST_F(BackupTest, ServerConnectionBacksUpWithGbakAndReportsAMissingResult) {
    Registry::setValue(TDM::DsnKey, "Dbname", "127.0.0.1:/srv/zovek/ZOVEK.FDB");
    ASSERT_TRUE(DatabaseBackup::isServerTarget(DM->connectionTarget()));
    shell().exitCode = 0; // gbak "succeeds" but leaves no file
    EXPECT_FALSE(DatabaseBackup::backup());
    ASSERT_EQ(shell().calls.size(), 1);
    const auto& call = shell().calls[0];
    EXPECT_EQ(call.kind, "wait");
    EXPECT_EQ(call.target, "gbak");
    EXPECT_EQ(call.args.first(), "-b");
    EXPECT_TRUE(call.args.contains("127.0.0.1:/srv/zovek/ZOVEK.FDB"));
    EXPECT_EQ(call.args.last(), DatabaseBackup::backupFile() + ".part");
    EXPECT_FALSE(call.args.contains(AppSettings::value(AppSettings::DbPassword)));
    // The password goes through a pipe gbak inherits, never through a file.
    EXPECT_EQ(call.args.at(call.args.indexOf("-fetch_password") + 1), Shell::SecretFile);
    EXPECT_EQ(shell().secret, AppSettings::value(AppSettings::DbPassword).toUtf8());
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].icon, Dialogs::Icon::Error);

    // What gbak said when it fails is told in Korean; its own words are in the log.
    dialogs().clear();
    shell().exitCode = 1;
    shell().output = "gbak: ERROR:Unable to complete network request to host \"127.0.0.1\".";
    EXPECT_FALSE(DatabaseBackup::backup());
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].contains("데이터베이스(127.0.0.1:/srv/zovek/ZOVEK.FDB)에 연결할 수 없습니다."))
        << dialogs().texts()[0].toStdString();
    QFile log(SupportLog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(shell().output));
}

// Another process holding the embedded database: a restore would leave it writing into the
// kept old file, and a file copy would not be whole, so both are refused with a box; once it
// has ended, both work.
TEST_F(BackupTest, RestoreAndCopyRefusedWhileAnotherProcessHoldsTheDatabase) {
    addRow(1);
    ASSERT_TRUE(DatabaseBackup::backup());
    addRow(2);
    DM->disconnect();
    QProcess isql;
    isql.start("isql-fb", {"-user", "SYSDBA", "-q", Paths::databaseFile()});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("select count(*) from T_BAK;\n");
    ASSERT_TRUE(isql.waitForReadyRead(10000)); // attached and answering
    const QByteArray before = TestSupport::fileHash(Paths::databaseFile());

    dialogs().clear();
    EXPECT_FALSE(DatabaseBackup::restore(QDateTime(kDay, QTime(12, 0, 0))));
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].contains("다른 프로그램")) << dialogs().texts()[0].toStdString();
    EXPECT_FALSE(QFile::exists(DatabaseBackup::keptFileName(Paths::databaseFile(), QDateTime(kDay, QTime(12, 0, 0)))));
    const QByteArray backupBefore = TestSupport::fileHash(DatabaseBackup::backupFile());
    dialogs().clear();
    EXPECT_FALSE(DatabaseBackup::backup());
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].contains("다른 프로그램"));
    EXPECT_EQ(TestSupport::fileHash(DatabaseBackup::backupFile()), backupBefore);
    EXPECT_EQ(TestSupport::fileHash(Paths::databaseFile()), before);

    isql.write("quit;\n");
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(10000));
    dialogs().clear();
    EXPECT_TRUE(DatabaseBackup::restore(QDateTime(kDay, QTime(12, 0, 1))));
    EXPECT_EQ(ids(), QList<int>{1});
}

// Against the Firebird server that CI starts (skipped elsewhere): gbak really makes the backup
// and brings it back.
TEST_F(BackupTest, ServerBackupAndRestoreThroughGbak) {
    const QString host = qEnvironmentVariable("ZOVEK_TEST_SERVER");
    if (host.isEmpty())
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    const QString password = qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD");
    const QString target = host + ':' + qEnvironmentVariable("ZOVEK_TEST_SERVER_DIR") +
                           QStringLiteral("/zovek-bak-%1.fdb").arg(QCoreApplication::applicationPid());
    AppSettings::setValue(AppSettings::DbPassword, password);
    QString error;
    ASSERT_TRUE(Firebird::createDatabase(target, "SYSDBA", password, &error)) << error.toStdString();
    DM->disconnect();
    Registry::setValue(TDM::DsnKey, "Dbname", target);
    Shell::install(std::make_unique<Shell::DesktopShell>());

    if (!DM->tableExists("T_BAK"))
        exec("create table T_BAK (ID INTEGER NOT NULL, NM VARCHAR(20), PRIMARY KEY (ID))");
    addRow(1);
    ASSERT_TRUE(DatabaseBackup::backup()) << dialogs().texts().join('|').toStdString();
    EXPECT_TRUE(DatabaseBackup::backupFile().endsWith("ZOVEK.FBK"));
    addRow(2);
    const QDateTime now(kDay, QTime(12, 0));
    ASSERT_TRUE(DatabaseBackup::restore(now)) << dialogs().texts().join('|').toStdString();
    EXPECT_EQ(ids(), QList<int>{1});
    EXPECT_TRUE(QFile::exists(DatabaseBackup::keptFileName(DatabaseBackup::backupFile(), now)));
    DM->disconnect();
    QFile::remove(target.mid(host.size() + 1)); // the server's folder is reachable here
}
