// A restore on the Firebird server that CI starts (skipped elsewhere) is all or nothing: a backup
// that is cut, changed, of another database or no backup at all is refused before anything is
// touched; a full backup disk ends gbak at once; nobody else's save goes missing; a gbak killed
// while it replaces the database leaves this session off the database and the next start offering
// the kept backup.
#include "core/CopyDigest.h"
#include "core/DM.h"
#include "core/SupportLog.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "shell/DatabaseBackup.h"
#include "shell/Gbak.h"
#include "shell/ServerBackup.h"
#include "shell/ServerHold.h"
#include "support/GbakHold.h"
#include "support/SecondConnection.h"
#include "support/ServerCopyFixture.h"
#include "support/SmallDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kRestoreAt(QDate(2026, 3, 14), QTime(12, 0));
const QString kUnchanged = u"데이터베이스 복원에 실패하였습니다. 현재 데이터베이스는 바뀌지 않았습니다.\n"_s;
const QString kUnfinished = u"데이터베이스 복원이 끝나지 않아 데이터베이스가 온전하지 않습니다."_s;

class ServerRestore : public ServerCopyFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        if (!onServer(u"srvrestore"_s))
            GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
        m_target = qEnvironmentVariable("ZOVEK_TEST_SERVER") + u':' + m_serverFile;
        // A wait for gbak never ends these cases: they end long before it.
        AppSettings::setValue(AppSettings::GbakTimeoutMs, u"3600000"_s);
        exec(u"create table T_BAK (ID INTEGER NOT NULL, PRIMARY KEY (ID))"_s);
        exec(u"insert into T_BAK (ID) values (1)"_s);
        ASSERT_TRUE(DatabaseBackup::backup()) << dialogs().texts().join('|').toStdString();
        exec(u"insert into T_BAK (ID) values (2)"_s);
        m_created = ServerHold::look(m_target).created;
        ASSERT_FALSE(m_created.isEmpty());
        dialogs().clear();
    }
    void TearDown() override {
        DatabaseBackup::onStep({});
        if (QSqlDatabase::contains(u"second"_s)) {
            QSqlDatabase::database(u"second"_s, false).close();
            QSqlDatabase::removeDatabase(u"second"_s);
        }
        ServerCopyFixture::TearDown();
    }

    QList<int> rows() {
        QList<int> out;
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(DM->OpenQuery(q, u"select ID from T_BAK order by ID"_s)) << DM->lastError().toStdString();
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }

    // The database as it was before the restore: its rows, its creation, open to everyone, and
    // nothing of a restore left behind.
    void expectUntouched(const QString& why) {
        SCOPED_TRACE(why.toStdString());
        const ServerHold::Look look = ServerHold::look(m_target);
        EXPECT_EQ(look.state, ServerHold::Look::State::Online);
        EXPECT_EQ(look.created, m_created);
        EXPECT_EQ(rows(), (QList<int>{1, 2}));
        EXPECT_FALSE(QFile::exists(DatabaseBackup::Server::restoreNoteFile()));
        EXPECT_FALSE(QFile::exists(DatabaseBackup::backupFile() + u".restore.part"_s));
    }

    QString m_target;
    QString m_created;
};

void flipByteIn(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 at = f.size() / 2;
    f.seek(at);
    char c = 0;
    f.getChar(&c);
    f.seek(at);
    f.putChar(char(c ^ 0x20));
}

void cutInHalf(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.resize(f.size() / 2));
}

} // namespace

// Each backup is refused, or told, before the database is touched; no question but the one about
// another database's backup.
TEST_F(ServerRestore, ABackupThatIsNotWholeOrNotThisDatabasesIsRefusedBeforeAnythingIsTouched) {
    const QString bak = DatabaseBackup::backupFile();
    const QString good = bak + u".good"_s;
    ASSERT_TRUE(QFile::copy(bak, good));
    // Another database's backup, with its digest, as this program makes one.
    const QString otherFile = qEnvironmentVariable("ZOVEK_TEST_SERVER_DIR") +
                              u"/zovek-srvother-%1.fdb"_s.arg(QCoreApplication::applicationPid());
    QFile::remove(otherFile);
    ASSERT_TRUE(QFile::copy(TestSupport::pristineDatabase(), otherFile));
    QFile::setPermissions(otherFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther);
    const QString foreign = bak + u".foreign"_s;
    ASSERT_TRUE(Gbak::run(Gbak::Action::Backup,
                          {u"-b"_s, qEnvironmentVariable("ZOVEK_TEST_SERVER") + u':' + otherFile, foreign})
                    .ok());
    QFile::remove(otherFile);

    struct Case {
        const char* name;
        std::function<void()> damage;
        bool digest; // the digest of the good backup stays beside it
        const char* box;
    };
    const Case cases[] = {
        {"cut short", [&] { cutInHalf(bak); }, true, "백업한 뒤에 바뀌었거나 손상되어 복원하지 않았습니다."},
        {"one byte changed", [&] { flipByteIn(bak); }, true,
         "백업한 뒤에 바뀌었거나 손상되어 복원하지 않았습니다."},
        {"cut short, no digest", [&] { cutInHalf(bak); }, false,
         "시험 삼아 복원해 보았으나 복원되지 않았습니다."},
        {"no backup",
         [&] {
             QFile f(bak);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(100000, 'z'));
         },
         false, "읽을 수 있는 gbak 백업 파일이 아닙니다."},
        {"another database's, declined",
         [&] {
             QFile::remove(bak);
             ASSERT_TRUE(QFile::copy(foreign, bak));
         },
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(bak);
        ASSERT_TRUE(QFile::copy(good, bak));
        if (!c.digest)
            CopyDigest::remove(bak);
        c.damage();
        dialogs().clear();
        dialogs().answers.enqueue(Dialogs::No);
        EXPECT_FALSE(DatabaseBackup::restore(kRestoreAt));
        const QStringList boxes = dialogs().texts();
        ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
        if (c.box) {
            EXPECT_TRUE(boxes[0].startsWith(kUnchanged)) << boxes[0].toStdString();
            EXPECT_TRUE(boxes[0].contains(QString::fromUtf8(c.box))) << boxes[0].toStdString();
        } else {
            EXPECT_TRUE(boxes[0].startsWith(
                u"백업 파일은 지금의 데이터베이스가 아닌 다른 데이터베이스의 백업입니다"_s))
                << boxes[0].toStdString();
            EXPECT_TRUE(boxes[0].contains(u"zovek-srvother-"_s)) << boxes[0].toStdString();
            EXPECT_TRUE(boxes[0].contains(
                QRegularExpression(u"의 백업, \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d 저장\\)"_s)))
                << boxes[0].toStdString();
        }
        EXPECT_FALSE(QFile::exists(DatabaseBackup::keptFileName(bak, kRestoreAt)));
        expectUntouched(QString::fromUtf8(c.name));
    }

    // Said yes to, another database's backup takes this one's place, which is kept.
    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::Yes);
    EXPECT_TRUE(DatabaseBackup::restore(kRestoreAt)) << dialogs().texts().join('|').toStdString();
    EXPECT_FALSE(DM->tableExists(u"T_BAK"_s));
    EXPECT_TRUE(QFile::exists(DatabaseBackup::keptFileName(bak, kRestoreAt)));

    // The last backup is now another database's: a backup replaces it only when the user says so,
    // and keeps it beside.
    const auto othersKept = [&] {
        QStringList kept;
        for (const QString& name : QDir(Paths::backupDir()).entryList({u"ZOVEK.FBK.2*"_s}, QDir::Files))
            if (Gbak::readHeader(QDir(Paths::backupDir()).filePath(name))
                    .database.contains(u"zovek-srvother-"_s))
                kept << name;
        return kept;
    };
    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::No);
    EXPECT_FALSE(DatabaseBackup::backup());
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(
        dialogs().texts()[0].startsWith(u"백업 파일은 지금의 데이터베이스가 아닌 다른 데이터베이스("_s))
        << dialogs().texts()[0].toStdString();
    EXPECT_TRUE(Gbak::readHeader(bak).database.contains(u"zovek-srvother-"_s));
    EXPECT_TRUE(othersKept().isEmpty());
    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::Yes);
    EXPECT_TRUE(DatabaseBackup::backup()) << dialogs().texts().join('|').toStdString();
    EXPECT_EQ(Gbak::readHeader(bak).database, m_target);
    EXPECT_EQ(othersKept().size(), 1);
}

// Another workstation attached: refused at once, with how many. One that starts, saves and ends
// while the kept backup is written is held out (the engine refuses it), or gets in before gbak,
// which then goes again: a row it saved is in the kept backup the box names. The engine may turn
// gbak away too when both come at the same moment; gbak goes again then.
TEST_F(ServerRestore, NoSaveOfAnotherWorkstationGoesMissing) {
    QSqlDatabase other = TestSupport::secondConnection(u"second"_s, m_target);
    ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
    EXPECT_FALSE(DatabaseBackup::restore(kRestoreAt));
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].contains(u"다른 프로그램(1곳)이 데이터베이스를 사용하고 있습니다."_s))
        << dialogs().texts()[0].toStdString();
    other.close();
    expectUntouched(u"refused with another attached"_s);

    bool saved = false;
    bool tried = false;
    QString refusal;
    DatabaseBackup::onStep([&](const QString& step, qint64) {
        if (step != u"gbak -b"_s || tried)
            return;
        tried = true;
        // (The hook runs beside the window's thread: a connection of that thread's own.)
        {
            QSqlDatabase db = TestSupport::secondConnection(u"during"_s, m_target);
            if (db.open()) {
                QSqlQuery q(db);
                saved = db.transaction() && q.exec(u"insert into T_BAK (ID) values (3)"_s) && db.commit();
                q.finish();
                db.close();
            } else {
                refusal = db.lastError().text();
            }
        }
        QSqlDatabase::removeDatabase(u"during"_s);
    });
    dialogs().clear();
    const bool restored = DatabaseBackup::restore(kRestoreAt);
    DatabaseBackup::onStep({});
    ASSERT_TRUE(tried);
    EXPECT_FALSE(QFile::exists(DatabaseBackup::Server::restoreNoteFile()));
    if (saved) {
        // In before gbak, which went again once it was gone: the row is in the kept backup.
        ASSERT_TRUE(restored) << dialogs().texts().join('|').toStdString();
        EXPECT_EQ(rows(), QList<int>{1});
        const QString bak = DatabaseBackup::backupFile();
        const QString kept = DatabaseBackup::keptFileName(bak, kRestoreAt);
        ASSERT_TRUE(QFile::exists(kept));
        QFile::remove(bak);
        CopyDigest::remove(bak);
        ASSERT_TRUE(QFile::copy(kept, bak));
        ASSERT_TRUE(QFile::copy(CopyDigest::fileFor(kept), CopyDigest::fileFor(bak)));
        dialogs().clear();
        ASSERT_TRUE(DatabaseBackup::restore(kRestoreAt.addSecs(60)))
            << dialogs().texts().join('|').toStdString();
        EXPECT_EQ(rows(), (QList<int>{1, 2, 3})) << "a saved row went missing";
    } else {
        // Refused while gbak held the database; the restore went on.
        EXPECT_TRUE(refusal.contains(u"shutdown"_s)) << refusal.toStdString();
        EXPECT_TRUE(restored) << dialogs().texts().join('|').toStdString();
        EXPECT_EQ(rows(), QList<int>{1});
    }
}

// The backup folder's disk full: gbak, whose input is closed, gives up at once instead of asking
// for another file; the box names the folder, the last backup and the database stay as they were.
// The disk is a small one mounted for the test (only a root user may; skipped otherwise).
TEST_F(ServerRestore, AFullBackupDiskEndsGbakAtOnceAndChangesNothing) {
    const QString bak = DatabaseBackup::backupFile();
    const QString saved = m_serverFile + u".fbk"_s;
    ASSERT_TRUE(QFile::copy(bak, saved));
    ASSERT_TRUE(QFile::copy(CopyDigest::fileFor(bak), saved + u".digest"_s));
    SmallDisk disk(Paths::backupDir(), "64m");
    if (!disk.available()) {
        QFile::remove(saved);
        QFile::remove(saved + u".digest"_s);
        GTEST_SKIP() << "no small disk can be mounted here (not a root user)";
    }
    ASSERT_TRUE(QFile::copy(saved, bak));
    ASSERT_TRUE(QFile::copy(saved + u".digest"_s, CopyDigest::fileFor(bak)));
    QFile::remove(saved);
    QFile::remove(saved + u".digest"_s);
    const QByteArray before = [&] {
        QFile f(bak);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Room for a small file and no more, once the disk is full and this file goes.
    {
        QFile spare(Paths::backupDir() + u"/spare"_s);
        ASSERT_TRUE(spare.open(QIODevice::WriteOnly));
        spare.write(QByteArray(64 * 1024, 's'));
    }
    ASSERT_TRUE(disk.fill());
    const QString full = u"백업 폴더(%1): 디스크 공간이 부족합니다."_s.arg(Paths::backupDir());

    EXPECT_FALSE(DatabaseBackup::backup());
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].contains(full)) << dialogs().texts()[0].toStdString();

    // The restore's note fits; the kept backup of the database does not.
    QFile::remove(Paths::backupDir() + u"/spare"_s);
    dialogs().clear();
    EXPECT_FALSE(DatabaseBackup::restore(kRestoreAt));
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(kUnchanged)) << dialogs().texts()[0].toStdString();
    EXPECT_TRUE(dialogs().texts()[0].contains(full)) << dialogs().texts()[0].toStdString();
    QFile f(bak);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(disk.files(), (QStringList{u"ZOVEK.FBK"_s, CopyDigest::fileFor(u"ZOVEK.FBK"_s)}));
    expectUntouched(u"full disk"_s);
}

// gbak killed while it replaces the database: the database is neither the old one nor the
// restored one. This session writes nothing more into it, the box names the kept backup, and
// the next start offers to put the kept backup back, which brings the old rows.
TEST_F(ServerRestore, GbakKilledWhileReplacingLeavesTheSessionOffAndTheStartOffersTheKeptBackup) {
    const TestSupport::ReplacedFile old(m_serverFile);
    bool held = false;
    DatabaseBackup::onStep([&](const QString& step, qint64 pid) {
        if (step != u"gbak -rep"_s)
            return;
        m_gbak = pid;
        held = TestSupport::holdMidReplace(pid, m_serverFile, old);
        ::kill(pid_t(pid), SIGKILL);
    });
    EXPECT_FALSE(DatabaseBackup::restore(kRestoreAt));
    DatabaseBackup::onStep({});
    ASSERT_TRUE(held) << "gbak ended before it replaced the database";
    const QString kept = DatabaseBackup::keptFileName(DatabaseBackup::backupFile(), kRestoreAt);
    ASSERT_EQ(dialogs().texts().size(), 1);
    const QString box = dialogs().texts()[0];
    EXPECT_TRUE(box.startsWith(kUnfinished)) << box.toStdString();
    EXPECT_TRUE(box.contains(u"강제로 종료되었습니다(신호 9)"_s)) << box.toStdString();
    EXPECT_TRUE(box.contains(kept)) << box.toStdString();
    // Nothing more from this session: no statement, no backup over the last good one.
    EXPECT_FALSE(DM->ExecQuery(u"insert into T_BAK (ID) values (9)"_s));
    const QString heldText = u"데이터베이스 복원이 끝나지 않아 데이터베이스를 쓰지 않습니다. 프로그램을 다시 시작하세요."_s;
    EXPECT_EQ(DM->lastError(), heldText);
    // gbak's end went to the log, the password never.
    QFile log(SupportLog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    EXPECT_TRUE(logged.contains("gbak -rep (exit -4, signal 9)")) << logged.toStdString();
    EXPECT_FALSE(logged.contains(AppSettings::value(AppSettings::DbPassword).toUtf8()));
    EXPECT_FALSE(DM->isConnected());
    const QByteArray lastBackup = [] {
        QFile f(DatabaseBackup::backupFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    dialogs().clear();
    EXPECT_FALSE(DatabaseBackup::backup());
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].contains(heldText)) << dialogs().texts()[0].toStdString();
    // Another restore is refused with the same words, whatever the engine said last.
    dialogs().clear();
    EXPECT_FALSE(DatabaseBackup::restore(kRestoreAt.addSecs(60)));
    EXPECT_EQ(dialogs().texts(), QStringList{heldText});
    QFile after(DatabaseBackup::backupFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), lastBackup);
    m_dm.reset();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !TestSupport::processAlive(m_gbak); }));
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return ServerHold::look(m_target).state != ServerHold::Look::State::Refused; }));
    // Another workstation's program, its connection opened again meanwhile: it takes nothing of
    // what gbak left (a database shut down and replaced in part, or none, as the server drops what
    // a restore that broke off had made).
    m_dm = std::make_unique<TDM>();
    EXPECT_FALSE(DM->ensureConnected());
    EXPECT_FALSE(DM->isConnected());
    m_dm.reset();

    // The next start: the kept backup is offered (not the backup that was being restored).
    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::Yes);
    ASSERT_TRUE(DatabaseBackup::checkAtStart()) << dialogs().texts().join('|').toStdString();
    ASSERT_EQ(dialogs().texts().size(), 2) << dialogs().texts().join('|').toStdString();
    EXPECT_TRUE(dialogs().texts()[0].startsWith(kUnfinished));
    EXPECT_TRUE(dialogs().texts()[0].contains(kept)) << dialogs().texts()[0].toStdString();
    EXPECT_FALSE(dialogs().texts()[0].contains(DatabaseBackup::backupFile() + u'\n'));
    m_dm = std::make_unique<TDM>();
    EXPECT_EQ(rows(), (QList<int>{1, 2}));
    EXPECT_FALSE(QFile::exists(DatabaseBackup::Server::restoreNoteFile()));
}
