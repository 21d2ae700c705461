// What a start does with a database it cannot use and the copies it could use instead, beyond
// what the real program's starts show (tests/app/StartCopyChoiceTest): the offer declined, a check
// that does not end, and the private folders a killed check leaves.
#include "core/DM.h"
#include "core/DatabaseCopies.h"
#include "core/EngineFailure.h"
#include "core/FbSession.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "shell/DatabaseBackup.h"
#include "support/DatabaseStates.h"
#include "support/StandInGfix.h"
#include "support/ZovekFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The attachment that found the database whole becomes the data module's connection: the start
// attaches once, the schema is still looked at (a seed row deleted comes back), and the connection
// closes and opens again as the data module's own. One the data module never takes, or one made
// with another login than it would open with, is closed: nothing stays attached but its own.
TEST_F(StartCopies, TheDataModuleTakesTheAttachmentThatFoundTheDatabaseWhole) {
    const QString db = Paths::databaseFile();
    ASSERT_TRUE(makeWholeDatabase(db, 3));
    {
        TDM dm;
        ASSERT_TRUE(dm.ExecQuery(u"delete from TF_DELBY where DLY_CODE = 'DLY-0'"_s)) << dm.lastError().toStdString();
    }
    const auto handedOver = [](TDM& dm) {
        DatabaseBackup::beginStartCheck();
        EXPECT_TRUE(DatabaseBackup::checkAtStart(true));
        DatabaseBackup::handStartAttachmentTo(dm);
    };
    ASSERT_EQ(FbSession::attachments(db), 0);
    {
        TDM dm;
        handedOver(dm);
        EXPECT_EQ(FbSession::attachments(db), 1);
        // Any attach would fail now.
        FbSession::injectFailure({isc_arg_gds, isc_unavailable}, true);
        const bool connected = dm.ensureConnected();
        FbSession::injectFailure({});
        ASSERT_TRUE(connected) << dm.lastError().toStdString();
        EXPECT_EQ(FbSession::attachments(db), 1);
        ASSERT_TRUE(dm.OpenQuery(u"select DLY_NM from TF_DELBY where DLY_CODE = 'DLY-0'"_s));
        EXPECT_TRUE(dm.qryOpen.next());
        EXPECT_TRUE(dm.disconnect());
        EXPECT_EQ(FbSession::attachments(db), 0);
        ASSERT_TRUE(dm.ensureConnected()) << dm.lastError().toStdString();
        EXPECT_EQ(FbSession::attachments(db), 1);
    }
    EXPECT_EQ(FbSession::attachments(db), 0);
    {
        TDM dm;
        handedOver(dm);
        EXPECT_EQ(FbSession::attachments(db), 1);
    }
    EXPECT_EQ(FbSession::attachments(db), 0);
    {
        TDM dm;
        handedOver(dm);
        AppSettings::setValue(AppSettings::DbPassword, AppSettings::value(AppSettings::DbPassword) + u"2"_s);
        ASSERT_TRUE(dm.ensureConnected()) << dm.lastError().toStdString();
        EXPECT_EQ(FbSession::attachments(db), 1);
        EXPECT_EQ(dm.Database1.password(), AppSettings::value(AppSettings::DbPassword));
    }
    EXPECT_EQ(FbSession::attachments(db), 0);
    EXPECT_TRUE(dialogs().messages().isEmpty());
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

// No Data folder at all, as after a reinstall that kept the backup folder: never a first start.
// Declined, nothing is created, not even the folder; taken, the backup is the database.
TEST_F(StartCopies, WithoutTheDataFolderTheBackupIsOfferedAndNothingMadeWhenDeclined) {
    const QString db = Paths::databaseFile();
    const QString bak = DatabaseBackup::backupFile();
    ASSERT_TRUE(QDir().mkpath(Paths::backupDir()));
    ASSERT_TRUE(makeWholeDatabase(bak, 7));
    const QByteArray backup = fileHash(bak);
    ASSERT_TRUE(QDir(Paths::dataDir()).removeRecursively());

    dialogs().answers.enqueue(Dialogs::No);
    EXPECT_FALSE(DatabaseBackup::checkAtStart());
    ASSERT_EQ(dialogs().messages().size(), 1);
    const QString box = dialogs().messages()[0].text;
    EXPECT_TRUE(box.startsWith(u"데이터베이스 파일이 없습니다:\n"_s + db)) << box.toStdString();
    EXPECT_TRUE(box.contains(bak + u" ("_s)) << box.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Paths::dataDir()));
    EXPECT_EQ(fileHash(bak), backup);

    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::Yes);
    EXPECT_TRUE(DatabaseBackup::checkAtStart());
    EXPECT_EQ(markerRows(db), rowsUpTo(7));
    EXPECT_EQ(fileHash(bak), backup);
}

// Two copies written in the same second: the one whose name says it is newer is offered.
TEST_F(StartCopies, CopiesWrittenInTheSameSecondAreOrderedByTheDatesInTheirNames) {
    const QString db = Paths::databaseFile();
    const QString older = DatabaseBackup::keptFileName(db, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    const QString newer = DatabaseBackup::keptFileName(db, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    ASSERT_TRUE(makeWholeDatabase(older, 3));
    ASSERT_TRUE(makeWholeDatabase(newer, 4));
    QFile::remove(db);
    const QDateTime same = QDateTime::currentDateTime().addSecs(-60);
    ASSERT_TRUE(setWritten(older, same));
    ASSERT_TRUE(setWritten(newer, same));
    EXPECT_EQ(DatabaseCopies::offered(db, DatabaseBackup::backupFile()), (QStringList{newer, older}));
    dialogs().answers.enqueue(Dialogs::Yes);
    EXPECT_TRUE(DatabaseBackup::checkAtStart());
    EXPECT_EQ(markerRows(db), rowsUpTo(4));
}

// The private copy of a sparse copy keeps its holes as holes: a copy with a header page and a
// long hole must not fill the disk the database writes on.
TEST_F(StartCopies, ThePrivateCopyKeepsHolesAsHoles) {
    const QString sparse =
        DatabaseBackup::keptFileName(Paths::databaseFile(), QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    ASSERT_TRUE(makeWholeDatabase(sparse, 3));
    const qint64 data = QFileInfo(sparse).size();
    constexpr qint64 kHole = qint64(2) << 30;
    ASSERT_TRUE(QFile::resize(sparse, data + kHole));
    DatabaseCopies::PrivateCopy copy(sparse, Paths::dataDir());
    ASSERT_TRUE(copy.made()) << copy.error().toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copy.path()).constData(), &st), 0);
    EXPECT_EQ(qint64(st.st_size), data + kHole);
    EXPECT_LT(qint64(st.st_blocks) * 512, data + (qint64(64) << 20));
    // The data is the same; past it, nothing but the hole.
    QFile a(copy.path()), b(sparse);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.read(data) == b.read(data));
    const int fd = ::open(QFile::encodeName(copy.path()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    errno = 0;
    EXPECT_EQ(::lseek(fd, data, SEEK_DATA), off_t(-1));
    EXPECT_EQ(errno, ENXIO);
    ::close(fd);
}

// The Data folder's disk has no room for the private copy: the copy is not begun, and the box
// names the full disk and says what to do about it.
TEST_F(StartCopies, ACopyTheDiskHasNoRoomForIsNamedWithTheFullDisk) {
    const QString db = Paths::databaseFile();
    const QString bak = DatabaseBackup::backupFile();
    ASSERT_TRUE(QDir().mkpath(Paths::backupDir()));
    ASSERT_TRUE(makeWholeDatabase(bak, 3));
    ASSERT_TRUE(QDir(Paths::dataDir()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(Paths::dataDir()));
    // A small file system of its own for the Data folder (only where this may mount one).
    if (QProcess::execute(u"mount"_s,
                          {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=256k"_s, u"tmpfs"_s, Paths::dataDir()}) != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    struct Unmount {
        QString at;
        ~Unmount() { QProcess::execute(u"umount"_s, {at}); }
    } unmount{Paths::dataDir()};
    ASSERT_GT(QFileInfo(bak).size(), 256 * 1024);

    EXPECT_FALSE(DatabaseBackup::checkAtStart());
    ASSERT_EQ(dialogs().messages().size(), 1);
    const QString box = dialogs().messages()[0].text;
    EXPECT_TRUE(box.contains(bak + u" — 확인하지 못함: 디스크 공간이 부족합니다 ("_s + Paths::dataDir()))
        << box.toStdString();
    // The advice follows the cause: room on the disk, then a start again; the copy is not said to
    // be wanting, nor is a repair of a damaged file advised.
    EXPECT_TRUE(box.contains(u"- 디스크의 공간을 확보한 후 다시 실행하세요."_s)) << box.toStdString();
    EXPECT_TRUE(box.contains(u"다시 시작하면 다시 확인합니다"_s)) << box.toStdString();
    EXPECT_FALSE(box.contains(u"gfix -mend"_s)) << box.toStdString();
    EXPECT_FALSE(box.contains(u"온전한 복사본이 없어"_s)) << box.toStdString();
    EXPECT_FALSE(QFile::exists(db));
    EXPECT_TRUE(
        QDir(Paths::dataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// A check the engine does not finish (a file it cannot get through) is stopped at its limit: the
// copy counts as not checked, and the start offers nothing rather than wait without end.
TEST_F(StartCopies, ACheckThatDoesNotEndIsStoppedAndTheCopyIsNotOffered) {
    TestSupport::StandInGfix gfix("exec sleep 600\n");
    gfix.putOnPath();
    AppSettings::setValue(AppSettings::CopyCheckTimeoutMs, u"1000"_s);
    const QString db = Paths::databaseFile();
    const QString kept = DatabaseBackup::keptFileName(db, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    ASSERT_TRUE(QFile::rename(db, kept));

    const bool started = DatabaseBackup::checkAtStart();
    gfix.restorePath();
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
