// What a backup, a restore and a start tell for each cause that keeps a copy from being made, read
// or checked: a check that could not run, a copy this user cannot read, a copy of another database
// (with and without a header that tells), a full disk, a read-only folder, a backup kept on another
// disk through a link. Each box names its own cause and what to do in Korean, the system's words
// go to the log only, and a whole copy is never called damaged.
//
// The tests run as root, whom file modes do not stop: a copy "unreadable by rights" is one whose
// opening for reading is refused with EACCES at the program's one seam for it
// (DatabaseCopies::refuseOpeningFor), the same path a refusal by the system takes.
#include "core/CopyDigest.h"
#include "core/DM.h"
#include "core/DatabaseCopies.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "shell/DatabaseBackup.h"
#include "support/DatabaseStates.h"
#include "support/FileFacts.h"
#include "support/SmallDisk.h"
#include "support/StandInGfix.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

enum class Cause {
    GfixOtherWords,   // an older Firebird's gfix first on PATH
    GfixOutOfMemory,  // gfix ends for want of memory
    GfixKilled,       // gfix ended by a signal
    GfixMissing,      // no gfix on PATH
    Unreadable,       // the copy may not be read by this user
    OtherDatabase,    // a copy of another database, its header telling so
    UnreadableHeader, // a copy whose header cannot be read: it cannot be shown to be of this database
    FullDisk,         // the disk the copy goes to is full
    ReadOnlyFolder,   // the folder the copy goes to is on a read-only disk
    LinkedBackup,     // the backup is a link to a file on another disk
    DanglingLink,     // the backup is a link to a file that is not there (its disk not attached)
};

// What the box tells and the log holds for the cause, where the cause is the system's or gfix's.
struct Told {
    Cause cause;
    const char* name;
    QString text;   // the Korean cause
    QString advice; // what to do
    QString log;    // the system's or gfix's own words, in the log and never in a box
};

const Told kTold[] = {
    {Cause::GfixOtherWords, "GfixOtherWords",
     u"검사 도구 gfix와 데이터베이스의 Firebird 판이 맞지 않습니다"_s,
     u"이 프로그램이 쓰는 Firebird 3의 gfix가 PATH에서 먼저 찾아지도록 하세요."_s,
     u"unsupported on-disk structure"_s},
    {Cause::GfixOutOfMemory, "GfixOutOfMemory", u"메모리가 부족합니다"_s,
     u"다른 프로그램을 닫은 후 다시 실행하세요."_s, u"Unable to allocate memory from operating system"_s},
    {Cause::GfixKilled, "GfixKilled", u"검사 도구 gfix가 검사를 마치지 못하고 멈추었습니다"_s,
     u"메모리가 모자라 시스템이 멈추게 했을 수 있습니다. 다른 프로그램을 닫은 후 다시 실행하세요."_s,
     u"did not end normally"_s},
    {Cause::GfixMissing, "GfixMissing", u"검사 도구 gfix를 찾을 수 없습니다"_s,
     u"Firebird의 도구(gfix)를 설치하거나 그 폴더를 PATH에 넣으세요."_s, u"No such file or directory"_s},
    {Cause::Unreadable, "Unreadable", u"읽을 권한이 없습니다"_s, u"파일과 폴더의 권한을 확인하세요."_s,
     u"Permission denied"_s},
    {Cause::OtherDatabase, "OtherDatabase", {}, {}, {}},
    {Cause::UnreadableHeader, "UnreadableHeader", {}, {}, {}},
    {Cause::FullDisk, "FullDisk", u"디스크 공간이 부족합니다"_s,
     u"디스크의 공간을 확보한 후 다시 실행하세요."_s, u"No space left on device"_s},
    {Cause::ReadOnlyFolder, "ReadOnlyFolder", u"읽기 전용 디스크라 쓸 수 없습니다"_s,
     u"쓸 수 있는 디스크인지 확인하세요."_s, u"Read-only file system"_s},
    {Cause::LinkedBackup, "LinkedBackup", {}, {}, {}},
    {Cause::DanglingLink,
     "DanglingLink",
     u"링크가 가리키는 파일이 없습니다"_s,
     u"링크가 가리키는 디스크가 연결되어 있는지 확인하세요."_s,
     {}},
};

void PrintTo(const Told& t, std::ostream* os) {
    *os << t.name;
}

bool aboutGfix(Cause c) {
    return c == Cause::GfixOtherWords || c == Cause::GfixOutOfMemory || c == Cause::GfixKilled ||
           c == Cause::GfixMissing;
}

// A gfix of the test's own first on PATH (or none at all), for the object's life.
class GfixOnPath {
public:
    explicit GfixOnPath(Cause cause) {
        switch (cause) {
        case Cause::GfixOtherWords:
            m_gfix.write("echo 'unsupported on-disk structure for file '\"$6\"'; found 12.0, support 11.2' "
                         ">&2\nexit 1\n");
            break;
        case Cause::GfixOutOfMemory:
            m_gfix.write("echo 'Unable to allocate memory from operating system' >&2\nexit 1\n");
            break;
        case Cause::GfixKilled:
            m_gfix.write("kill -9 $$\n");
            break;
        case Cause::GfixMissing:
            // Nothing but an empty folder to look in.
            m_gfix.putOnPath(true);
            return;
        default:
            return;
        }
        m_gfix.putOnPath();
    }

private:
    TestSupport::StandInGfix m_gfix;
};

QString joined(const QList<Dialogs::Box>& boxes) {
    QStringList texts;
    for (const Dialogs::Box& b : boxes)
        texts << b.text;
    return texts.join(u"\n----\n"_s);
}

// Moves `file` (and the digest beside it) to `far` and leaves a link in its place.
bool linkFar(const QString& file, const QString& far) {
    if (!QFile::rename(file, far))
        return false;
    QFile::rename(CopyDigest::fileFor(file), CopyDigest::fileFor(far));
    return ::symlink(QFile::encodeName(far).constData(), QFile::encodeName(file).constData()) == 0;
}

class CopyCauses : public ZovekFixture, public ::testing::WithParamInterface<Told> {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        Shell::install(std::make_unique<Shell::DesktopShell>()); // the engine's own check runs
    }
    void TearDown() override {
        DatabaseCopies::refuseOpeningFor({});
        ZovekFixture::TearDown();
    }

    // The cause's own words are in the boxes, the system's only in the log; no box calls a copy
    // damaged (none of these causes is damage).
    void expectTold(const QString& boxes, const QStringList& says) {
        const Told& t = GetParam();
        for (const QString& s : says)
            EXPECT_TRUE(boxes.contains(s)) << s.toStdString() << "\n" << boxes.toStdString();
        if (!t.log.isEmpty()) {
            EXPECT_TRUE(supportLogText().contains(t.log)) << supportLogText().toStdString();
            EXPECT_FALSE(boxes.contains(t.log, Qt::CaseInsensitive)) << boxes.toStdString();
        }
        EXPECT_FALSE(boxes.contains(u"손상"_s)) << boxes.toStdString();
    }

    // The backup file as the cause has it: unreadable, of another database, without its header, a
    // link to `far` on "another disk" (the backup moved there) or to nothing there.
    bool arrangeBackup(Cause cause, const QString& bak, const QString& far) {
        switch (cause) {
        case Cause::Unreadable:
            DatabaseCopies::refuseOpeningFor([bak](const QString& path) { return path == bak ? EACCES : 0; });
            return true;
        case Cause::OtherDatabase:
            return restamp(bak, 7);
        case Cause::UnreadableHeader:
            return zeroPages(bak, 0, 1);
        case Cause::LinkedBackup:
            return linkFar(bak, far);
        case Cause::DanglingLink:
            return QFile::remove(bak) &&
                   ::symlink(QFile::encodeName(far).constData(), QFile::encodeName(bak).constData()) == 0;
        default:
            return true;
        }
    }

    QList<int> ids() {
        QList<int> out;
        QSqlQuery q = DM->newQuery();
        if (DM->OpenQuery(q, u"select ID from T_CAUSE order by ID"_s))
            while (q.next())
                out << q.value(0).toInt();
        return out;
    }

    QTemporaryDir m_far; // "another disk"
};

TEST_P(CopyCauses, AtBackup) {
    const Told& t = GetParam();
    const QString bak = DatabaseBackup::backupFile();
    exec(u"create table T_CAUSE (ID INTEGER NOT NULL PRIMARY KEY)"_s);
    exec(u"insert into T_CAUSE (ID) values (1)"_s);
    std::optional<SmallDisk> disk;
    if (t.cause == Cause::FullDisk || t.cause == Cause::ReadOnlyFolder) {
        disk.emplace(Paths::backupDir());
        if (!disk->available())
            GTEST_SKIP() << "no small file system can be mounted here";
        ASSERT_TRUE(t.cause == Cause::FullDisk ? disk->fill() : disk->makeReadOnly());
    } else {
        ASSERT_TRUE(DatabaseBackup::backup()) << dialogs().texts().join(u'|').toStdString();
    }
    exec(u"insert into T_CAUSE (ID) values (2)"_s);
    const QByteArray before = fileHash(bak);
    const QString far = m_far.filePath(u"ZOVEK.FDB"_s);
    const GfixOnPath gfix(t.cause);
    ASSERT_TRUE(arrangeBackup(t.cause, bak, far));
    const QByteArray old = t.cause == Cause::LinkedBackup ? fileHash(far) : fileHash(bak);

    // A backup that cannot be shown to be of this database is kept beside when the user agrees.
    const bool asks =
        t.cause == Cause::Unreadable || t.cause == Cause::OtherDatabase || t.cause == Cause::UnreadableHeader;
    dialogs().clear();
    const bool made = DatabaseBackup::backup();
    const QList<Dialogs::Box> boxes = dialogs().messages();
    const QString said = joined(boxes);
    const QStringList dated = DatabaseCopies::dated(bak);
    if (asks) {
        EXPECT_TRUE(made) << said.toStdString();
        ASSERT_EQ(boxes.size(), 1) << said.toStdString();
        ASSERT_EQ(dated.size(), 1);
        EXPECT_EQ(fileHash(dated[0]), old);
        EXPECT_TRUE(said.contains(dated[0])) << said.toStdString();
    }
    switch (t.cause) {
    case Cause::Unreadable:
        expectTold(said, {u"백업 파일이 지금의 데이터베이스의 백업인지 알 수 없습니다:\n"_s + bak,
                          t.text + u" ("_s + bak + u')'});
        break;
    case Cause::OtherDatabase:
        expectTold(said,
                   {u"백업 파일은 지금의 데이터베이스가 아닌 다른 데이터베이스의 백업입니다:\n"_s + bak});
        break;
    case Cause::UnreadableHeader:
        expectTold(said, {u"백업 파일이 지금의 데이터베이스의 백업인지 알 수 없습니다:\n"_s + bak,
                          u"(데이터베이스의 머리 페이지를 읽을 수 없습니다 ("_s + bak + u')'});
        break;
    case Cause::LinkedBackup:
        // Written through: the far copy is current, the link stays, nothing is left half-written.
        EXPECT_TRUE(made) << said.toStdString();
        EXPECT_TRUE(boxes.isEmpty()) << said.toStdString();
        EXPECT_TRUE(QFileInfo(bak).isSymLink());
        EXPECT_NE(fileHash(far), old);
        EXPECT_EQ(CopyDigest::ofFile(far), CopyDigest::read(far));
        EXPECT_EQ(QDir(m_far.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{u"ZOVEK.FDB"_s, QFileInfo(CopyDigest::fileFor(far)).fileName()}));
        break;
    case Cause::DanglingLink:
        EXPECT_FALSE(made);
        ASSERT_EQ(boxes.size(), 1);
        expectTold(said, {u"백업 파일 자리의 링크가 가리키는 파일이 없습니다:\n"_s + bak + u" → "_s + far,
                          t.advice});
        EXPECT_TRUE(QFileInfo(bak).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(far));
        break;
    case Cause::FullDisk:
    case Cause::ReadOnlyFolder:
        EXPECT_FALSE(made);
        ASSERT_EQ(boxes.size(), 1);
        expectTold(said, {u"데이터베이스 백업에 실패하였습니다."_s, t.text + u" ("_s + Paths::backupDir(),
                          u'\n' + t.advice});
        EXPECT_TRUE(disk->files().isEmpty()) << disk->files().join(u", "_s).toStdString();
        break;
    default: // the check could not run: told so, and the last backup stays
        EXPECT_FALSE(made);
        ASSERT_EQ(boxes.size(), 1);
        expectTold(said, {u"데이터베이스 백업에 실패하였습니다. 이전 백업은 그대로 남아 있습니다.\n"
                          u"백업한 복사본을 확인하지 못했습니다: "_s +
                          t.text + u'\n' + t.advice});
        EXPECT_EQ(fileHash(bak), before);
        EXPECT_FALSE(QFile::exists(bak + u".part"_s));
        break;
    }
}

TEST_P(CopyCauses, AtRestore) {
    const Told& t = GetParam();
    const QString db = Paths::databaseFile();
    const QString bak = DatabaseBackup::backupFile();
    const QString far = m_far.filePath(u"ZOVEK.FDB"_s);
    exec(u"create table T_CAUSE (ID INTEGER NOT NULL PRIMARY KEY)"_s);
    exec(u"insert into T_CAUSE (ID) values (1)"_s);
    ASSERT_TRUE(DatabaseBackup::backup()) << dialogs().texts().join(u'|').toStdString();
    exec(u"insert into T_CAUSE (ID) values (2)"_s);
    ASSERT_TRUE(DM->disconnect());
    std::optional<SmallDisk> disk;
    if (t.cause == Cause::FullDisk || t.cause == Cause::ReadOnlyFolder) {
        // The Data folder on a disk of its own, the database in it.
        const QString away = programDir() + u"/ZOVEK.FDB.away"_s;
        ASSERT_TRUE(QFile::rename(db, away));
        // Full: no room for a second copy. Read-only: room enough, so that only the refusal tells.
        const qint64 kb = QFileInfo(away).size() / 1024;
        const QByteArray size =
            QByteArray::number(t.cause == Cause::FullDisk ? kb + 512 : 3 * kb + 2048) + 'k';
        disk.emplace(Paths::dataDir(), size.constData());
        if (!disk->available())
            GTEST_SKIP() << "no small file system can be mounted here";
        ASSERT_TRUE(QFile::copy(away, db));
        ASSERT_TRUE(t.cause == Cause::FullDisk ? disk->fill() : disk->makeReadOnly());
    }
    const GfixOnPath gfix(t.cause);
    if (aboutGfix(t.cause))
        CopyDigest::remove(bak); // a backup without its digest is checked before it is used
    ASSERT_TRUE(arrangeBackup(t.cause, bak, far));
    const QString kept = DatabaseBackup::keptFileName(db, QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
    const QByteArray database = fileHash(db);
    const int checks = DatabaseCopies::validationsBegun();

    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::No); // to a question about another database's backup
    const bool restored = DatabaseBackup::restore(QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
    const QList<Dialogs::Box> boxes = dialogs().messages();
    const QString said = joined(boxes);
    ASSERT_EQ(boxes.size(), 1) << said.toStdString();
    if (t.cause == Cause::LinkedBackup) {
        // Read through the link, and trusted by the digest beside what it leads to.
        EXPECT_TRUE(restored);
        EXPECT_TRUE(said.startsWith(u" 현재까지 입력된 데이타베이스 복원이 완료 되었습니다.!!!"_s))
            << said.toStdString();
        EXPECT_EQ(DatabaseCopies::validationsBegun(), checks);
        EXPECT_EQ(ids(), QList<int>{1});
        return;
    }
    EXPECT_FALSE(restored);
    EXPECT_FALSE(QFile::exists(db + u".restore"_s));
    EXPECT_FALSE(QFile::exists(kept));
    // The database is as it was (attaching it rewrites its header: its rows tell, where it opens).
    if (t.cause == Cause::ReadOnlyFolder)
        EXPECT_EQ(fileHash(db), database);
    else
        EXPECT_EQ(ids(), (QList<int>{1, 2}));
    switch (t.cause) {
    case Cause::OtherDatabase:
        expectTold(said, {u"백업 파일은 지금의 데이터베이스가 아닌 다른 데이터베이스의 백업입니다:\n"_s + bak,
                          u"[아니오]를 누르면 아무것도 바꾸지 않습니다."_s});
        EXPECT_EQ(boxes[0].caption, u"데이타복원"_s);
        break;
    case Cause::UnreadableHeader:
        expectTold(
            said,
            {u"데이터베이스 파일로 읽을 수 없습니다: 머리 페이지가 없거나 길이가 페이지 단위가 아닙니다 ("_s +
             bak + u')'});
        break;
    case Cause::DanglingLink:
        expectTold(said, {u"확인하세요. 화일이 없습니다..."_s + bak,
                          u"링크가 가리키는 파일이 없습니다:\n"_s + bak, t.advice});
        break;
    case Cause::Unreadable:
        expectTold(said, {u"데이터베이스 복원에 실패하였습니다. 현재 데이터베이스는 바뀌지 않았습니다.\n"_s +
                          t.text + u" ("_s + bak + u")\n"_s + t.advice});
        break;
    case Cause::FullDisk:
    case Cause::ReadOnlyFolder:
        expectTold(said, {u"데이터베이스 복원에 실패하였습니다. 현재 데이터베이스는 바뀌지 않았습니다.\n"_s +
                              t.text + u" ("_s + Paths::dataDir(),
                          u'\n' + t.advice});
        break;
    default: // the check could not run: the backup is not refused as damaged, only not used yet
        expectTold(said, {u"백업 파일을 확인하지 못하여 복원하지 않았습니다(확인하지 못함: "_s + t.text +
                          u"):\n"_s + bak + u'\n' + t.advice});
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Causes, CopyCauses, ::testing::ValuesIn(kTold),
                         [](const ::testing::TestParamInfo<Told>& p) { return std::string(p.param.name); });

// The start with the database missing (or, for another database's copies, with this one's backup
// damaged): what it offers, or why it offers nothing and what to do then.
class StartCopyCauses : public CopyCauses {
protected:
    void SetUp() override {
        m_createDM = false;
        CopyCauses::SetUp();
    }
};

TEST_P(StartCopyCauses, AtStart) {
    const Told& t = GetParam();
    const QString db = Paths::databaseFile();
    const QString bak = DatabaseBackup::backupFile();
    const QString far = m_far.filePath(u"ZOVEK.FDB"_s);
    ASSERT_TRUE(QDir().mkpath(Paths::backupDir()));
    ASSERT_TRUE(makeWholeDatabase(bak, 3));
    ASSERT_TRUE(QFile::remove(db));
    // A backup set aside beside the backup: whole, with rows of its own.
    const QString dated = DatabaseBackup::keptFileName(bak, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    QStringList whole{bak};
    std::optional<SmallDisk> disk;
    const GfixOnPath gfix(t.cause);
    switch (t.cause) {
    case Cause::OtherDatabase:
    case Cause::UnreadableHeader:
        // This database's backup is damaged: its pages (its header telling which database it
        // was) or its header too (nothing tells).
        ASSERT_TRUE(t.cause == Cause::OtherDatabase ? zeroPages(bak, 1, 4) : zeroPages(bak, 0, 1));
        ASSERT_TRUE(makeWholeDatabase(dated, 5));
        ASSERT_TRUE(t.cause == Cause::UnreadableHeader || restamp(dated, 7));
        ASSERT_TRUE(setWritten(dated, QDateTime::currentDateTime().addDays(-1)));
        whole = QStringList{dated};
        break;
    case Cause::FullDisk:
    case Cause::ReadOnlyFolder:
        ASSERT_TRUE(QDir(Paths::dataDir()).removeRecursively());
        disk.emplace(Paths::dataDir());
        if (!disk->available())
            GTEST_SKIP() << "no small file system can be mounted here";
        // Too small for the copy that is checked; or refusing every write.
        ASSERT_TRUE(t.cause == Cause::FullDisk || disk->makeReadOnly());
        break;
    case Cause::LinkedBackup:
        ASSERT_TRUE(arrangeBackup(t.cause, bak, far));
        whole = QStringList{far};
        break;
    case Cause::DanglingLink:
        ASSERT_TRUE(arrangeBackup(t.cause, bak, far));
        whole.clear();
        break;
    default:
        ASSERT_TRUE(arrangeBackup(t.cause, bak, far));
        break;
    }
    QMap<QString, QByteArray> before;
    for (const QString& f : whole)
        before[f] = fileHash(f);

    dialogs().answers.enqueue(t.cause == Cause::LinkedBackup ? Dialogs::Yes : Dialogs::No);
    const bool started = DatabaseBackup::checkAtStart();
    const QList<Dialogs::Box> boxes = dialogs().messages();
    const QString said = joined(boxes);
    ASSERT_EQ(boxes.size(), 1) << said.toStdString();
    EXPECT_EQ(boxes[0].caption, u"데이터베이스 확인"_s);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        EXPECT_EQ(fileHash(it.key()), it.value()) << it.key().toStdString();
        EXPECT_FALSE(said.contains(it.key() + u" — 손상됨"_s)) << said.toStdString();
    }
    const QString told = u"확인하지 못함: "_s + t.text;
    const QString leftAlone =
        u"확인하지 못한 복사본이 있어 아무것도 만들지 않고 프로그램을 끝냅니다. 그 복사본은 온전할 수 있습니다."_s;
    switch (t.cause) {
    case Cause::LinkedBackup:
        EXPECT_TRUE(started);
        EXPECT_TRUE(
            said.contains(u"가장 최근의 온전한 복사본을 데이터베이스로 쓰시겠습니까?\n"_s + bak + u" ("_s))
            << said.toStdString();
        EXPECT_EQ(markerRows(db), rowsUpTo(3));
        return;
    case Cause::OtherDatabase:
    case Cause::UnreadableHeader:
        // Listed apart and named for what it is; 예 is not the default.
        EXPECT_TRUE(said.contains(u"다른 데이터베이스의 복사본:\n"_s + dated)) << said.toStdString();
        EXPECT_TRUE(said.contains(u"이 데이터베이스의 온전한 복사본은 없고, 다른 데이터베이스(만든 때가 다른 "
                                  u"데이터베이스)의 온전한 복사본만 있습니다:\n"_s +
                                  dated + u" ("_s))
            << said.toStdString();
        EXPECT_FALSE(said.contains(u"가장 최근의 온전한 복사본"_s)) << said.toStdString();
        EXPECT_EQ(boxes[0].defaultButton, Dialogs::No);
        break;
    case Cause::FullDisk:
    case Cause::ReadOnlyFolder:
        EXPECT_TRUE(said.contains(bak + u" — "_s + told + u" ("_s + Paths::dataDir())) << said.toStdString();
        EXPECT_TRUE(said.contains(
            leftAlone + u"\n다음을 해결한 뒤 프로그램을 다시 시작하면 다시 확인합니다:\n- "_s + t.advice))
            << said.toStdString();
        EXPECT_TRUE(supportLogText().contains(t.log)) << supportLogText().toStdString();
        EXPECT_FALSE(said.contains(t.log)) << said.toStdString();
        break;
    default:
        EXPECT_TRUE(said.contains(bak + u" — "_s + told)) << said.toStdString();
        EXPECT_TRUE(said.contains(leftAlone)) << said.toStdString();
        EXPECT_TRUE(said.contains(u"- "_s + t.advice)) << said.toStdString();
        if (!t.log.isEmpty()) {
            EXPECT_TRUE(supportLogText().contains(t.log)) << supportLogText().toStdString();
            EXPECT_FALSE(said.contains(t.log)) << said.toStdString();
        }
        break;
    }
    // Nothing but the tools outside the program is advised where a copy may be whole.
    EXPECT_FALSE(said.contains(u"gfix -mend"_s)) << said.toStdString();
    EXPECT_FALSE(started);
    EXPECT_FALSE(QFile::exists(db));
}

INSTANTIATE_TEST_SUITE_P(Causes, StartCopyCauses, ::testing::ValuesIn(kTold),
                         [](const ::testing::TestParamInfo<Told>& p) { return std::string(p.param.name); });

} // namespace
