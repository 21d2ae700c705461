// What a start does with a database it cannot use and the copies it could use instead, beyond
// what the real program's starts show (tests/app/StartCopyChoiceTest): the offer declined, a check
// that does not end, and the private folders a killed check leaves.
#include "core/DatabaseCopies.h"
#include "core/EngineFailure.h"
#include "core/FbSession.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "shell/DatabaseBackup.h"
#include "support/DatabaseStates.h"
#include "support/ZovekFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

class StartCopies : public ZovekFixture {
protected:
    void SetUp() override {
        m_createDM = false;
        ZovekFixture::SetUp();
        // The engine itself checks each copy.
        Shell::install(std::make_unique<Shell::DesktopShell>());
    }
    QStringList dataFiles() const { return QDir(Paths::dataDir()).entryList(QDir::Files | QDir::Hidden); }
};

// The program's start keeps the attachment that found its database whole until the data module has
// its own, so that the engine does not close the file and read it again in between; once let go
// nothing stays attached. A check that finds the file damaged keeps nothing.
TEST_F(StartCopies, TheStartKeepsTheAttachmentOfAWholeDatabaseUntilItIsLetGo) {
    const QString db = Paths::databaseFile();
    ASSERT_TRUE(makeWholeDatabase(db, 3));
    EXPECT_TRUE(DatabaseBackup::checkAtStart(true));
    EXPECT_EQ(FbSession::attachments(db), 1);
    DatabaseBackup::releaseStartAttachment();
    EXPECT_EQ(FbSession::attachments(db), 0);
    EXPECT_EQ(markerRows(db), rowsUpTo(3));

    EXPECT_TRUE(DatabaseBackup::checkAtStart());
    EXPECT_EQ(FbSession::attachments(db), 0);

    ASSERT_TRUE(zeroPages(db, 1, 4));
    EXPECT_FALSE(DatabaseBackup::checkAtStart(true));
    EXPECT_EQ(FbSession::attachments(db), 0);
    EXPECT_EQ(dialogs().messages().size(), 1);
    DatabaseBackup::releaseStartAttachment();
}

// The program begins the check's attachment while it builds its window and takes its verdict
// afterwards: a whole database stays attached until let go, with no box; a damaged one gives its
// one box, keeps nothing attached and is left as it was.
TEST_F(StartCopies, ACheckBegunWhileTheWindowIsBuiltGivesTheSameVerdict) {
    const QString db = Paths::databaseFile();
    ASSERT_TRUE(makeWholeDatabase(db, 3));
    DatabaseBackup::beginStartCheck();
    EXPECT_TRUE(DatabaseBackup::checkAtStart(true));
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_EQ(FbSession::attachments(db), 1);
    DatabaseBackup::releaseStartAttachment();
    EXPECT_EQ(FbSession::attachments(db), 0);

    ASSERT_TRUE(zeroPages(db, 1, 4));
    const QByteArray damaged = fileHash(db);
    DatabaseBackup::beginStartCheck();
    EXPECT_FALSE(DatabaseBackup::checkAtStart(true));
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_TRUE(dialogs().messages()[0].text.startsWith(u"데이터베이스 파일이 손상되어 열 수 없습니다:\n"_s + db));
    EXPECT_EQ(FbSession::attachments(db), 0);
    EXPECT_EQ(fileHash(db), damaged);
    DatabaseBackup::releaseStartAttachment();
}

TEST_F(StartCopies, ADamagedDatabaseIsReplacedOnlyWhenTheOfferIsTaken) {
    const QString db = Paths::databaseFile();
    const QString bak = DatabaseBackup::backupFile();
    ASSERT_TRUE(QDir().mkpath(Paths::backupDir()));
    ASSERT_TRUE(makeWholeDatabase(bak, 3));
    ASSERT_TRUE(zeroPages(db, 1, 4));
    const QByteArray damaged = fileHash(db);
    const QByteArray backup = fileHash(bak);

    dialogs().answers.enqueue(Dialogs::No);
    EXPECT_FALSE(DatabaseBackup::checkAtStart());
    ASSERT_EQ(dialogs().messages().size(), 1);
    const QString box = dialogs().messages()[0].text;
    EXPECT_TRUE(box.startsWith(u"데이터베이스 파일이 손상되어 열 수 없습니다:\n"_s + db))
        << box.toStdString();
    EXPECT_TRUE(box.contains(bak + u" ("_s)) << box.toStdString();
    EXPECT_TRUE(box.contains(u"[아니오]를 누르면 아무것도 바꾸지 않고 프로그램을 끝냅니다."_s));
    EXPECT_FALSE(EngineFailure::carriesEngineWords(box));
    EXPECT_EQ(fileHash(db), damaged);
    EXPECT_EQ(fileHash(bak), backup);
    EXPECT_EQ(dataFiles(), QStringList{u"ZOVEK.FDB"_s});

    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::Yes);
    EXPECT_TRUE(DatabaseBackup::checkAtStart());
    EXPECT_EQ(fileHash(bak), backup);
    const QStringList files = dataFiles();
    ASSERT_EQ(files.size(), 2) << files.join(u", "_s).toStdString();
    const QString kept = Paths::dataDir() + u'/' + files[1];
    EXPECT_TRUE(dialogs().messages()[0].text.contains(kept));
    EXPECT_EQ(fileHash(kept), damaged);
    EXPECT_EQ(markerRows(db), rowsUpTo(3));
    EXPECT_EQ(QFile(db).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // The next start finds the database whole and asks nothing.
    dialogs().clear();
    EXPECT_TRUE(DatabaseBackup::checkAtStart());
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// A check the engine does not finish (a file it cannot get through) is stopped at its limit: the
// copy counts as not checked, and the start offers nothing rather than wait without end.
TEST_F(StartCopies, ACheckThatDoesNotEndIsStoppedAndTheCopyIsNotOffered) {
    QTemporaryDir bin;
    QFile gfix(bin.filePath(u"gfix"_s));
    ASSERT_TRUE(gfix.open(QIODevice::WriteOnly));
    gfix.write("#!/bin/sh\nexec sleep 600\n");
    gfix.close();
    gfix.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    AppSettings::setValue(AppSettings::CopyCheckTimeoutMs, u"1000"_s);
    const QString db = Paths::databaseFile();
    const QString kept = DatabaseBackup::keptFileName(db, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    ASSERT_TRUE(QFile::rename(db, kept));

    const bool started = DatabaseBackup::checkAtStart();
    qputenv("PATH", path);
    EXPECT_FALSE(started);
    ASSERT_EQ(dialogs().messages().size(), 1);
    const QString box = dialogs().messages()[0].text;
    EXPECT_TRUE(box.contains(kept + u" — 확인하지 못함"_s)) << box.toStdString();
    EXPECT_TRUE(box.contains(u"아무것도 만들지 않고 프로그램을 끝냅니다."_s)) << box.toStdString();
    EXPECT_FALSE(QFile::exists(db));
    EXPECT_TRUE(QDir(Paths::dataDir()).entryList({u".zovek-check-*"_s}, QDir::Dirs | QDir::Hidden).isEmpty());
}

// A program killed while it checked a copy leaves the copy in its private folder; the next start
// removes it, but not the folder of a program still checking.
TEST_F(StartCopies, AStartRemovesTheCheckFoldersOfAProgramThatEnded) {
    QDir data(Paths::dataDir());
    ASSERT_TRUE(data.mkpath(u".zovek-check-left"_s));
    ASSERT_TRUE(QFile::copy(Paths::databaseFile(), data.filePath(u".zovek-check-left/ZOVEK.FDB.restore"_s)));
    QProcess ended;
    ended.start(u"true"_s, {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    QFile lock(data.filePath(u".zovek-check-left/lock"_s));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();
    ASSERT_TRUE(data.mkpath(u".zovek-check-busy"_s));
    QLockFile busy(data.filePath(u".zovek-check-busy/lock"_s));
    ASSERT_TRUE(busy.tryLock(0));

    EXPECT_TRUE(DatabaseBackup::checkAtStart());
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_FALSE(data.exists(u".zovek-check-left"_s));
    EXPECT_TRUE(data.exists(u".zovek-check-busy"_s));
}

} // namespace
