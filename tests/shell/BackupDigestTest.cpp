// A restore uses a backup the program wrote, unchanged since, without the engine's validation:
// the digest of its bytes, written beside it with it, still matches what the restore copies. Any
// other backup (changed since, without its digest, with a digest that is no digest) is validated
// as before: a damaged one is refused, a whole one restored.
#include "core/CopyDigest.h"
#include "core/DM.h"
#include "core/DatabaseCopies.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "shell/DatabaseBackup.h"
#include "support/DatabaseStates.h"
#include "support/FileFacts.h"
#include "support/Processes.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <QtEndian>
#include <functional>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kDigestAt(QDate(2026, 3, 14), QTime(12, 0, 0));
const QString kRefused = u"데이터베이스 복원에 실패하였습니다. 현재 데이터베이스는 바뀌지 않았습니다.\n"
                         u"백업 파일이 쓸 수 없는 상태(손상됨)여서 복원하지 않았습니다:\n"_s;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A row written into the backup file by another connection: its bytes change, and it stays whole.
bool addRowInto(const QString& file, int id) {
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QIBASE"_s, u"elsewhere"_s);
        db.setDatabaseName(file);
        db.setUserName(u"SYSDBA"_s);
        db.setPassword(AppSettings::value(AppSettings::DbPassword));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(u"insert into T_BAK (ID) values (%1)"_s.arg(id));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(u"elsewhere"_s);
    return ok;
}

class BackupDigest : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        Shell::install(std::make_unique<Shell::DesktopShell>()); // the engine's validation runs
        exec(u"create table T_BAK (ID INTEGER NOT NULL, PRIMARY KEY (ID))"_s);
        exec(u"insert into T_BAK (ID) values (1)"_s);
    }
    QList<int> ids() {
        QList<int> out;
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(DM->OpenQuery(q, u"select ID from T_BAK order by ID"_s));
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

TEST_F(BackupDigest, AProgramWrittenBackupIsRestoredWithoutTheEnginesValidation) {
    // The backup opens again the file it copied, unchanged: only its two looks for other
    // programs run, no look at the schema.
    const quint64 statements = DM->statementCount();
    ASSERT_TRUE(DatabaseBackup::backup());
    EXPECT_EQ(DM->statementCount(), statements + 2);
    const QString bak = DatabaseBackup::backupFile();
    const QString digest = CopyDigest::fileFor(bak);
    EXPECT_EQ(TestSupport::fileMode(digest), 0600);
    EXPECT_TRUE(CopyDigest::read(bak).has_value());
    EXPECT_EQ(CopyDigest::read(bak)->size, QFileInfo(bak).size());
    exec(u"insert into T_BAK (ID) values (2)"_s);

    const int validations = DatabaseCopies::validationsBegun();
    dialogs().clear();
    ASSERT_TRUE(DatabaseBackup::restore(kDigestAt));
    EXPECT_EQ(DatabaseCopies::validationsBegun(), validations);
    EXPECT_EQ(dialogs().texts().size(), 1);
    EXPECT_EQ(ids(), QList<int>{1});
    // The backup and its digest stay for the next restore.
    EXPECT_EQ(CopyDigest::read(bak)->size, QFileInfo(bak).size());
    DM->disconnect();
    EXPECT_FALSE(QFile::exists(DatabaseCopies::restoredName(Paths::databaseFile())));
}

// A backup replaces the one before it: the old one's passing name goes once the new one is in
// place, leaving the new backup and its digest, which lets the restore skip the validation.
TEST_F(BackupDigest, TheReplacedBackupGoesAndTheNewOneIsTrusted) {
    ASSERT_TRUE(DatabaseBackup::backup());
    exec(u"insert into T_BAK (ID) values (2)"_s);
    ASSERT_TRUE(DatabaseBackup::backup());
    const QString bak = DatabaseBackup::backupFile();
    const QStringList left{QFileInfo(bak).fileName(), QFileInfo(CopyDigest::fileFor(bak)).fileName()};
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return QDir(Paths::backupDir()).entryList(QDir::Files | QDir::Hidden) == left; }))
        << QDir(Paths::backupDir()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    EXPECT_EQ(CopyDigest::ofFile(bak), CopyDigest::read(bak));
    exec(u"insert into T_BAK (ID) values (3)"_s);

    const int validations = DatabaseCopies::validationsBegun();
    ASSERT_TRUE(DatabaseBackup::restore(kDigestAt));
    EXPECT_EQ(DatabaseCopies::validationsBegun(), validations);
    EXPECT_EQ(ids(), (QList<int>{1, 2}));
}

// What happened to the backup or its digest after the backup wrote them.
struct DigestCase {
    const char* name;
    std::function<bool(const QString& bak)> change;
    QList<int> after; // the rows after the restore; empty: refused, the database as it was
};
void PrintTo(const DigestCase& c, std::ostream* os) {
    *os << c.name;
}

class BackupWithoutItsDigest : public BackupDigest, public ::testing::WithParamInterface<DigestCase> {};

TEST_P(BackupWithoutItsDigest, IsValidatedRefusedWhenDamagedAndRestoredWhenWhole) {
    const DigestCase c = GetParam();
    ASSERT_TRUE(DatabaseBackup::backup());
    const QString bak = DatabaseBackup::backupFile();
    exec(u"insert into T_BAK (ID) values (2)"_s);
    DM->disconnect();
    ASSERT_TRUE(c.change(bak));

    const int validations = DatabaseCopies::validationsBegun();
    dialogs().clear();
    EXPECT_EQ(DatabaseBackup::restore(kDigestAt), !c.after.isEmpty());
    EXPECT_EQ(DatabaseCopies::validationsBegun(), validations + 1);
    if (c.after.isEmpty()) {
        EXPECT_EQ(dialogs().texts(), QStringList{kRefused + bak});
        EXPECT_EQ(ids(), (QList<int>{1, 2}));
    } else {
        EXPECT_EQ(ids(), c.after);
    }
    // Nothing of the restore's copy stays beside the database, whether it was used or refused.
    const QString incoming = DatabaseCopies::restoredName(Paths::databaseFile());
    EXPECT_FALSE(QFile::exists(incoming));
    EXPECT_FALSE(QFile::exists(incoming + u".part"_s));
}

const QByteArray kWellFormed = "XXH3-128 0123456789abcdef0123456789abcdef 8192\n";

// The digest an earlier version wrote beside every backup, of whatever bytes it copied.
bool earlierDigestOf(const QString& bak) {
    const std::optional<CopyDigest::Digest> d = CopyDigest::ofFile(bak);
    return d && writeFile(bak + u".xxh128"_s, "XXH3-128 " +
                                                  QByteArray::number(d->high, 16).rightJustified(16, '0') +
                                                  QByteArray::number(d->low, 16).rightJustified(16, '0') +
                                                  ' ' + QByteArray::number(d->size) + '\n');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupWithoutItsDigest,
    ::testing::Values(
        DigestCase{"changed_since_whole", [](const QString& bak) { return addRowInto(bak, 3); }, {1, 3}},
        DigestCase{"changed_since_damaged",
             [](const QString& bak) { return TestSupport::zeroPages(bak, 1, 4); },
             {}},
        DigestCase{"no_digest_whole",
             [](const QString& bak) { return QFile::remove(CopyDigest::fileFor(bak)); },
             {1}},
        DigestCase{"no_digest_damaged",
             [](const QString& bak) {
                 return QFile::remove(CopyDigest::fileFor(bak)) && TestSupport::zeroPages(bak, 1, 4);
             },
             {}},
        // A digest file that is no digest counts as none, even where its first line is the right one.
        DigestCase{"empty_digest", [](const QString& bak) { return writeFile(CopyDigest::fileFor(bak), {}); },
                   {1}},
        DigestCase{"garbage_digest",
             [](const QString& bak) { return writeFile(CopyDigest::fileFor(bak), QByteArray(64, '\xff')); },
             {1}},
        DigestCase{"oversized_digest",
             [](const QString& bak) {
                 QFile f(CopyDigest::fileFor(bak));
                 return f.open(QIODevice::Append) && f.write(QByteArray(1 << 20, 'x')) == 1 << 20;
             },
             {1}},
        DigestCase{"foreign_digest",
             [](const QString& bak) { return writeFile(CopyDigest::fileFor(bak), kWellFormed); },
             {1}},
        // A digest of the bytes alone says nothing of their wholeness: damaged is refused.
        DigestCase{"earlier_versions_digest_damaged",
             [](const QString& bak) {
                 return QFile::remove(CopyDigest::fileFor(bak)) && TestSupport::zeroPages(bak, 1, 4) &&
                        earlierDigestOf(bak);
             },
             {}}),
    [](const ::testing::TestParamInfo<DigestCase>& p) { return std::string(p.param.name); });

// The number of a data page of the relation `relationId` in a closed database file; 0 when none.
qint64 dataPageOf(const QString& file, int relationId) {
    const int size = TestSupport::pageSize(file);
    QFile f(file);
    if (size <= 0 || !f.open(QIODevice::ReadOnly))
        return 0;
    for (qint64 page = 1;; ++page) {
        const QByteArray bytes = f.read(size);
        if (bytes.size() < size)
            return 0;
        if (page > 1 && bytes.at(0) == 5 && qFromLittleEndian<quint16>(bytes.constData() + 20) == relationId)
            return page - 1;
    }
}

// One damaged data page: the backup says so, the previous backup and its digest stay as they
// were, and no digest is written for the damaged copy. The earliest word a site gets of a disk
// that is failing.
TEST_F(BackupDigest, ABackupOfADamagedDatabaseIsToldAndThePreviousBackupStays) {
    for (int id = 2; id <= 200; ++id)
        exec(u"insert into T_BAK (ID) values (%1)"_s.arg(id));
    ASSERT_TRUE(DatabaseBackup::backup());
    const QString bak = DatabaseBackup::backupFile();
    const QByteArray backup = TestSupport::fileHash(bak);
    const QByteArray digest = TestSupport::fileHash(CopyDigest::fileFor(bak));
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(
        DM->OpenQuery(q, u"select RDB$RELATION_ID from RDB$RELATIONS where RDB$RELATION_NAME = 'T_BAK'"_s) &&
        q.next());
    const int relation = q.value(0).toInt();
    q = QSqlQuery();
    ASSERT_TRUE(DM->disconnect());
    const QString db = Paths::databaseFile();
    const qint64 page = dataPageOf(db, relation);
    ASSERT_GT(page, 0);
    ASSERT_TRUE(TestSupport::zeroPages(db, page, 1));
    ASSERT_FALSE(TestSupport::validationReport(db).isEmpty()); // the fixture shows the fault

    dialogs().clear();
    EXPECT_FALSE(DatabaseBackup::backup());
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(
        u"데이터베이스에 손상된 페이지가 있어 백업하지 않았습니다. 이전 백업은 그대로 남아 있습니다:\n"_s +
        bak))
        << dialogs().texts()[0].toStdString();
    EXPECT_EQ(TestSupport::fileHash(bak), backup);
    EXPECT_EQ(TestSupport::fileHash(CopyDigest::fileFor(bak)), digest);
    EXPECT_EQ(QDir(Paths::backupDir()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"ZOVEK.FDB"_s, QFileInfo(CopyDigest::fileFor(bak)).fileName()}));
}

// The backup folder holds the backup of another database (the one lost before this one was made):
// the backup asks before it replaces it, and keeps it beside under a dated name; declined, nothing
// changes. The next backup of the same database asks nothing.
TEST_F(BackupDigest, AnotherDatabasesBackupIsNeverReplacedInSilence) {
    const QString bak = DatabaseBackup::backupFile();
    ASSERT_TRUE(QDir().mkpath(Paths::backupDir()));
    // A database made anew, as the program makes one: a creation stamp of its own.
    ASSERT_TRUE(TestSupport::makeForeignDatabase(bak));
    const QByteArray older = TestSupport::fileHash(bak);
    ASSERT_NE(DatabaseCopies::creationStamp(bak), DatabaseCopies::creationStamp(Paths::databaseFile()));

    dialogs().answers.enqueue(Dialogs::No);
    EXPECT_FALSE(DatabaseBackup::backup());
    ASSERT_EQ(dialogs().messages().size(), 1);
    const QString asked = dialogs().messages()[0].text;
    EXPECT_TRUE(
        asked.startsWith(u"백업 파일은 지금의 데이터베이스가 아닌 다른 데이터베이스의 백업입니다:\n"_s + bak))
        << asked.toStdString();
    EXPECT_EQ(TestSupport::fileHash(bak), older);
    EXPECT_EQ(QDir(Paths::backupDir()).entryList(QDir::Files | QDir::Hidden), QStringList{u"ZOVEK.FDB"_s});

    dialogs().clear();
    dialogs().answers.enqueue(Dialogs::Yes);
    EXPECT_TRUE(DatabaseBackup::backup());
    EXPECT_EQ(DatabaseCopies::creationStamp(bak), DatabaseCopies::creationStamp(Paths::databaseFile()));
    const QStringList kept = QDir(Paths::backupDir()).entryList({u"ZOVEK.FDB.[0-9]*"_s}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(dialogs().messages()[0].text.contains(Paths::backupDir() + u'/' + kept[0]));
    EXPECT_EQ(TestSupport::fileHash(Paths::backupDir() + u'/' + kept[0]), older);

    dialogs().clear();
    EXPECT_TRUE(DatabaseBackup::backup());
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// What lies under the backup's name but is no file is never opened for reading: the restore ends
// with its box and the database stays.
TEST_F(BackupDigest, ARestoreFromWhatIsNoFileEndsWithItsBox) {
    const QString bak = DatabaseBackup::backupFile();
    ASSERT_TRUE(QDir().mkpath(Paths::backupDir()));
    const QByteArray name = QFile::encodeName(bak);
    QTemporaryDir elsewhere;
    const QByteArray pipe = QFile::encodeName(elsewhere.filePath(u"pipe"_s));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    const std::function<bool()> makers[] = {
        [&] { return ::mkfifo(name.constData(), 0600) == 0; },
        [&] { return ::symlink(pipe.constData(), name.constData()) == 0; },
        [&] { return ::symlink("/dev/zero", name.constData()) == 0; },
        [&] { return QDir().mkpath(bak); },
    };
    for (const auto& make : makers) {
        QFile::remove(bak);
        QDir(bak).removeRecursively();
        ASSERT_TRUE(make());
        dialogs().clear();
        EXPECT_FALSE(DatabaseBackup::restore(kDigestAt));
        ASSERT_EQ(dialogs().texts().size(), 1);
        EXPECT_TRUE(dialogs().texts()[0].startsWith(u"데이터베이스 복원에 실패하였습니다."_s))
            << dialogs().texts()[0].toStdString();
        EXPECT_EQ(ids(), QList<int>{1});
    }
    QFile::remove(bak);
}

// The digest file is read as outside input: only the one line the backup writes is a digest.
TEST(CopyDigestFile, OnlyTheWrittenFormIsADigest) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"copy"_s);
    QString error;
    const CopyDigest::Digest d{0x0123456789abcdefULL, 0xfedcba9876543210ULL, 8192};
    ASSERT_TRUE(CopyDigest::write(copy, d, &error)) << error.toStdString();
    ASSERT_TRUE(CopyDigest::read(copy).has_value());
    EXPECT_EQ(*CopyDigest::read(copy), d);
    EXPECT_EQ(TestSupport::fileMode(CopyDigest::fileFor(copy)), 0600);
    const QByteArray forms[] = {
        "XXH3-128 0123456789abcdeffedcba9876543210 8192",                   // no end of line
        "XXH3-128 0123456789abcdeffedcba9876543210 8192\n\n",               // more than the line
        "XXH3-128 0123456789ABCDEFFEDCBA9876543210 8192\n",                 // not as written
        "XXH3-128 0123456789abcdeffedcba987654321 8192\n",                  // a digit short
        "XXH3-128 0123456789abcdeffedcba9876543210 -1\n",                   // no size
        "XXH3-128 0123456789abcdeffedcba9876543210 08192\n",                // not as written
        "XXH3-128 0123456789abcdeffedcba9876543210 99999999999999999999\n", // past any file
        "SHA-256 0123456789abcdeffedcba9876543210 8192\n",
        "",
    };
    for (const QByteArray& form : forms) {
        ASSERT_TRUE(writeFile(CopyDigest::fileFor(copy), form));
        EXPECT_FALSE(CopyDigest::read(copy).has_value()) << form.toStdString();
    }
    QFile::remove(CopyDigest::fileFor(copy));
    EXPECT_FALSE(CopyDigest::read(copy).has_value());
}

} // namespace
