// The database's refusals reach the user as Korean sentences: each kind of failure a user can meet,
// made for real on the embedded engine where it can be (a second connection plays the other
// workstation; a database switched to read-only), gives its sentence in lastError(), and the
// engine's own words are in the support log beside the program, owner-only, never in the sentence.
#include "core/DM.h"
#include "core/EngineFailure.h"
#include "core/FbSession.h"
#include "core/SupportLog.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "support/FileFacts.h"
#include "support/ZovekFixture.h"
#include "support/SecondConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <functional>
#include <ibase.h>
#include <sys/stat.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The file's permission bits.
int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

class EngineFailures : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        AppSettings::setValue(AppSettings::DbLockTimeoutMs, u"1000"_s);
        ASSERT_TRUE(DM->ensureConnected()) << DM->lastError().toStdString();
        exec(u"create table T_ERR (ID INTEGER NOT NULL, NM VARCHAR(20), AMT NUMERIC(7,2), PRIMARY KEY (ID))"_s);
        exec(u"create table T_PARENT (ID INTEGER NOT NULL PRIMARY KEY)"_s);
        exec(u"create table T_CHILD (ID INTEGER NOT NULL PRIMARY KEY, PID INTEGER REFERENCES T_PARENT (ID))"_s);
        exec(u"insert into T_ERR (ID, NM) values (1, 'a')"_s);
        exec(u"insert into T_PARENT (ID) values (1)"_s);
        exec(u"insert into T_CHILD (ID, PID) values (1, 1)"_s);
        QSqlDatabase other = TestSupport::secondConnection(u"other"_s);
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
    }
    void TearDown() override {
        FbSession::injectFailure({});
        closeOther();
        ZovekFixture::TearDown();
    }
    static QSqlDatabase other() { return QSqlDatabase::database(u"other"_s, false); }
    static void closeOther() {
        if (QSqlDatabase::contains(u"other"_s)) {
            QSqlDatabase::database(u"other"_s, false).close();
            QSqlDatabase::removeDatabase(u"other"_s);
        }
    }
    static bool write(const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q = DM->newQuery();
        return DM->ExecQuery(q, sql, binds);
    }
};

// Static texts for an injected status: the vector holds their addresses.
const char kWrite[] = "write";
const char kFile[] = "/srv/zovek/Data/ZOVEK.FDB";

TEST_F(EngineFailures, EachRefusalGivesItsKoreanSentenceAndLogsTheEngineWords) {
    using K = EngineFailure::Kind;
    struct Case {
        const char* what;
        std::function<bool()> fail; // true when the statement failed as it should
        K kind;
        QString sentence;
        QString logged; // words of the engine's text that must be in the log
    };
    const Case cases[] = {
        {"a key stored meanwhile", [] { return !write(u"insert into T_ERR (ID, NM) values (?, ?)"_s, {1, u"b"_s}); },
         K::DuplicateKey, u"같은 코드[1]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s, u"PRIMARY or UNIQUE KEY"_s},
        {"a referenced row missing", [] { return !write(u"insert into T_CHILD (ID, PID) values (2, 99)"_s); },
         K::MissingReference, u"연결된 자료가 없거나 다른 PC에서 삭제되어 저장하지 않았습니다."_s, u"FOREIGN KEY"_s},
        {"a row others refer to", [] { return !write(u"delete from T_PARENT where ID = 1"_s); }, K::StillReferenced,
         u"이 자료를 쓰는 다른 자료가 있어 삭제하지 않았습니다."_s, u"FOREIGN KEY"_s},
        {"a row changed meanwhile",
         [] {
             Transaction t;
             QSqlQuery seen = DM->newQuery();
             if (!DM->OpenQuery(seen, u"select NM from T_ERR where ID = 1"_s) || !seen.next())
                 return false;
             QSqlQuery theirs(other());
             if (!theirs.exec(u"update T_ERR set NM = 'other' where ID = 1"_s))
                 return false;
             return !write(u"update T_ERR set NM = 'mine' where ID = 1"_s);
         },
         K::ChangedMeanwhile, u"다른 PC에서 같은 자료를 그 사이에 변경하거나 삭제하여 저장하지 않았습니다.\n다시 조회한 뒤 하세요."_s,
         u"update conflicts with concurrent update"_s},
        {"a lock wait timed out",
         [] {
             QSqlDatabase o = other();
             if (!o.transaction())
                 return false;
             bool failed = false;
             {
                 QSqlQuery held(o);
                 if (held.exec(u"update T_ERR set NM = 'held' where ID = 1"_s)) {
                     Transaction t;
                     failed = !write(u"update T_ERR set NM = 'waits' where ID = 1"_s);
                 }
             }
             o.rollback();
             return failed;
         },
         K::LockWait, u"다른 사용자가 같은 자료를 저장하는 중이어서 1초를 기다린 뒤 멈추었습니다. 잠시 후 다시 저장하세요."_s,
         u"concurrent"_s},
        {"a text too long", [] { return !write(u"update T_ERR set NM = ? where ID = 1"_s, {QString(21, u'가')}); },
         K::TooLong, u"입력한 글자가 저장할 수 있는 길이(20자)보다 길어 저장하지 않았습니다."_s, u"string right truncation"_s},
        {"a number too large", [] { return !write(u"update T_ERR set AMT = 123456789012 where ID = 1"_s); },
         K::OutOfRange, u"입력한 숫자가 저장할 수 있는 범위를 넘어 저장하지 않았습니다."_s, u"out of range"_s},
        {"a lost connection",
         [] {
             FbSession::injectFailure({isc_arg_gds, isc_lost_db_connection});
             return !write(u"update T_ERR set NM = 'x' where ID = 1"_s);
         },
         K::ConnectionLost,
         u"데이터베이스와의 연결이 끊어져 저장하지 않았습니다.\n네트워크와 서버를 확인한 뒤 프로그램을 다시 시작하세요."_s,
         u"onnection lost"_s},
        {"a full disk",
         [] {
             FbSession::injectFailure({isc_arg_gds, isc_io_error, isc_arg_string, ISC_STATUS(kWrite), isc_arg_string,
                                       ISC_STATUS(kFile), isc_arg_gds, isc_io_write_err, isc_arg_unix, ENOSPC});
             return !write(u"update T_ERR set NM = 'x' where ID = 1"_s);
         },
         K::DiskFull, u"데이터베이스가 있는 디스크에 빈 공간이 없어 저장하지 않았습니다.\n디스크를 정리하거나 관리자에게 문의하세요."_s,
         u"I/O error"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(SupportLog::path());
        ASSERT_TRUE(c.fail()) << DM->lastError().toStdString();
        EXPECT_EQ(DM->lastFailureKind(), c.kind);
        EXPECT_EQ(DM->lastError(), c.sentence) << DM->lastError().toStdString();
        EXPECT_FALSE(EngineFailure::carriesEngineWords(DM->lastError()));
        const QString log = TestSupport::supportLogText();
        EXPECT_TRUE(log.contains(c.logged)) << log.toStdString();
        EXPECT_TRUE(EngineFailure::carriesEngineWords(log)) << log.toStdString();
        EXPECT_EQ(modeOf(SupportLog::path()), 0600);
        // The connection goes on working afterwards.
        ASSERT_TRUE(write(u"update T_ERR set NM = 'ok' where ID = 1"_s)) << DM->lastError().toStdString();
    }
    // The race-losing kinds are still told apart from the shown sentence, as the retries need.
    EXPECT_EQ(EngineFailure::kindOfShown(cases[0].sentence), K::DuplicateKey);
    EXPECT_EQ(EngineFailure::kindOfShown(cases[3].sentence), K::ChangedMeanwhile);
    EXPECT_EQ(EngineFailure::kindOfShown(cases[4].sentence), K::LockWait);
}

// The program's own cancel as it ends is told as the end and not logged, since nothing went wrong
// (a cancel while the program is not ending came from elsewhere: a refusal like any other);
// a user without rights on a table is told so; and where the log cannot be written (a program
// folder the user may not write), a box that would send the reader to it says so and names the
// engine's error number instead.
TEST_F(EngineFailures, CancelRightsAndAnUnwritableLogAreToldInTheBoxItself) {
    using K = EngineFailure::Kind;
    static const char kSelect[] = "SELECT";
    static const char kTable[] = "TABLE";
    static const char kName[] = "T_ERR";
    static const char kWhat[] = "something the program does not know";
    struct Case {
        const char* what;
        std::vector<ISC_STATUS> status;
        bool logWritable;
        K kind;
        QString sentence;
        bool logged;
    };
    const Case cases[] = {
        {"a cancel the program did not make",
         {isc_arg_gds, isc_cancelled},
         true,
         K::Other,
         u"데이터베이스가 처리하지 못해 저장하지 않았습니다.\n"
         u"자세한 내용은 프로그램 폴더의 Log 파일에 남겼으니 관리자에게 문의하세요."_s,
         true},
        {"no rights on the table",
         {isc_arg_gds, isc_no_priv, isc_arg_string, ISC_STATUS(kSelect), isc_arg_string, ISC_STATUS(kTable),
          isc_arg_string, ISC_STATUS(kName)},
         true,
         K::NoRights,
         u"데이터베이스 사용자에게 이 자료를 다룰 권한이 없어 저장하지 않았습니다.\n관리자에게 문의하세요."_s,
         true},
        {"an unknown refusal, the log unwritable",
         {isc_arg_gds, isc_random, isc_arg_string, ISC_STATUS(kWhat)},
         false,
         K::Other,
         u"데이터베이스가 처리하지 못해 저장하지 않았습니다.\n프로그램 폴더에 Log 파일을 쓸 수 없어 자세한 "
         u"내용을 남기지 "
         "못했습니다(데이터베이스 오류 번호 %1).\n관리자에게 문의하세요."_s.arg(isc_random),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(SupportLog::path());
        QDir(SupportLog::path()).removeRecursively();
        // A folder in the log's place: no one can write it, root included.
        if (!c.logWritable) {
            ASSERT_TRUE(QDir().mkpath(SupportLog::path()));
        }
        FbSession::injectFailure(c.status);
        ASSERT_FALSE(write(u"update T_ERR set NM = 'x' where ID = 1"_s));
        EXPECT_EQ(DM->lastFailureKind(), c.kind);
        EXPECT_EQ(DM->lastError(), c.sentence) << DM->lastError().toStdString();
        EXPECT_EQ(QFileInfo(SupportLog::path()).isFile(), c.logged);
    }
    QDir(SupportLog::path()).removeRecursively();
    QFile::remove(SupportLog::path());
    EXPECT_EQ(EngineFailure::report({K::Cancelled, {}, -1, isc_cancelled}, u"operation was cancelled"_s,
                                    EngineFailure::Action::Save, u"statement refused"_s),
              u"프로그램을 끝내는 중이어서 저장하지 않았습니다."_s);
    EXPECT_FALSE(QFileInfo::exists(SupportLog::path()));
}

// A database the engine keeps read-only refuses every write with the sentence that says so.
TEST_F(EngineFailures, AReadOnlyDatabaseSaysItCannotBeWritten) {
    closeOther();
    DM->disconnect();
    {
        const QByteArray name = Paths::databaseFile().toLocal8Bit();
        const QByteArray user = AppSettings::value(AppSettings::DbUser).toLatin1();
        QByteArray dpb;
        dpb += char(isc_dpb_version1);
        dpb += char(isc_dpb_user_name);
        dpb += char(user.size());
        dpb += user;
        dpb += char(isc_dpb_set_db_readonly);
        dpb += char(1);
        dpb += char(1);
        ISC_STATUS_ARRAY status{};
        isc_db_handle db = 0;
        isc_attach_database(status, 0, name.constData(), &db, short(dpb.size()), dpb.constData());
        ASSERT_FALSE(status[0] == 1 && status[1]) << FbSession::statusText(status, u" "_s).toStdString();
        isc_detach_database(status, &db);
    }
    QFile::remove(SupportLog::path());
    ASSERT_FALSE(write(u"update T_ERR set NM = 'x' where ID = 1"_s));
    EXPECT_EQ(DM->lastFailureKind(), EngineFailure::Kind::ReadOnly);
    EXPECT_EQ(DM->lastError(), u"데이터베이스에 쓸 수 없는 상태(읽기 전용)여서 저장하지 않았습니다.\n관리자에게 문의하세요."_s);
    const QString log = TestSupport::supportLogText();
    EXPECT_TRUE(log.contains(u"read-only database"_s)) << log.toStdString();
    // Reading goes on.
    QSqlQuery q = DM->newQuery();
    EXPECT_TRUE(DM->OpenQuery(q, u"select NM from T_ERR where ID = 1"_s)) << DM->lastError().toStdString();
}

// The log stays bounded: past its size it moves aside once, and both stay owner-only.
TEST(SupportLogFile, StaysBoundedAndOwnerOnly) {
    QTemporaryDir dir;
    qputenv("ZOVEK_PROGRAM_DIR", dir.path().toUtf8());
    const QString line(1000, u'x');
    for (int i = 0; i < 3 * SupportLog::MaxBytes / 1000; ++i)
        SupportLog::write(u"filling"_s, line);
    SupportLog::write(u"last"_s, u"the last entry"_s);
    const QFileInfo log(SupportLog::path()), older(SupportLog::path() + u".1"_s);
    ASSERT_TRUE(log.exists());
    ASSERT_TRUE(older.exists());
    EXPECT_LE(log.size(), SupportLog::MaxBytes);
    EXPECT_LE(older.size(), SupportLog::MaxBytes);
    EXPECT_TRUE(TestSupport::supportLogText().contains(u"the last entry"_s));
    for (const QFileInfo& f : {log, older})
        EXPECT_EQ(modeOf(f.filePath()), 0600) << f.fileName().toStdString();
    // A single entry far past the bound is cut, never left to grow the file.
    SupportLog::write(u"huge"_s, QString(10 * SupportLog::MaxBytes, u'y'));
    EXPECT_LE(QFileInfo(SupportLog::path()).size(), SupportLog::MaxBytes);
}

// What the boxes' check takes for the engine's words, and what it leaves alone: the fixed English
// words the screens use, file names and codes a user typed.
TEST(EngineWords, ToldApartFromTheScreensOwnEnglish) {
    const char* engine[] = {
        "violation of PRIMARY or UNIQUE KEY constraint \"INTEG_84\" on table \"TF_PRICE\"",
        "Dynamic SQL Error\nSQL error code = -204\nTable unknown",
        "deadlock\nupdate conflicts with concurrent update",
        "lock time-out on wait transaction",
        "arithmetic exception, numeric overflow, or string truncation\nstring right truncation",
        "I/O error during \"open\" operation for file \"/x/ZOVEK.FDB\"",
        "file /x/ZOVEK.FDB is not a valid database",
        "Malformed string",
        "Unable to complete network request to host \"db\"",
        "engine code 335544665",
    };
    for (const char* t : engine)
        EXPECT_TRUE(EngineFailure::carriesEngineWords(QString::fromUtf8(t))) << t;
    const char* own[] = {
        "Values", "&OK", "Page: 3", "PAGE = 2", "자재 LIST", "C:\\ZOVEK\\ZkExcel\\TF_PRICE_20260301.xlsx",
        "코드[SQL-1]가 없습니다.", "코드[LOCK-01]의 자료가 이미 저장되어 있어 저장하지 않았습니다.",
        "자세한 내용은 프로그램 폴더의 Log 파일에 남겼으니 관리자에게 문의하세요.", "ZOVEKBAK", "Data/ZOVEK.FDB",
    };
    for (const char* t : own)
        EXPECT_FALSE(EngineFailure::carriesEngineWords(QString::fromUtf8(t))) << t;
}

} // namespace
