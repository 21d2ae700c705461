// The program itself, started where it finds no database it can use: a first start in a program
// folder the user may not write, a database file the user may not write (in a folder where no log
// can be written either), a database its administrator shut down, another program's database, and
// settings whose database user cannot be used. Each start gives its one box, which names the file or
// folder, the cause and what to do; the main window never opens, and nothing is made in a folder or
// a database that is not the program's. A smoke start answers its boxes and writes them, and whether
// its window opened, on its error output.
//
// Permission bits do not bite root, as whom the tests may run: the program then runs as an
// unprivileged user (setpriv), so that every refusal is the system's own.
#include "ProgramStart.h"

#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "support/DatabaseStates.h"
#include "support/ZovekFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Start {
    QList<ProgramStart::Box> boxes;
    bool windowShown = false;
    QString output;
};

QByteArray digest(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// The user tables of a database file and their rows, "TABLE=rows" each.
QStringList tablesAndRows(const QString& file) {
    QStringList out;
    TestSupport::withConnection(file, [&out](QSqlDatabase& db) {
        for (const QString& t : db.tables(QSql::Tables)) {
            QSqlQuery q(db);
            out << t.trimmed() + u'=' +
                       (q.exec(u"select count(*) from "_s + t.trimmed()) && q.next() ? q.value(0).toString()
                                                                                    : u"?"_s);
        }
        return true;
    });
    return out;
}

class StartRefusal : public NoDatabaseFixture {
protected:
    // Whether the program can be run so that the system refuses what the user may not write; why
    // not, in *reason.
    bool canRunUnprivileged(QString* reason) {
        if (::geteuid() != 0)
            return true;
        m_setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
        const passwd* nobody = ::getpwnam("nobody");
        if (m_setpriv.isEmpty() || !nobody) {
            *reason = "the tests run as root and there is no setpriv or no user nobody to run the program as";
            return false;
        }
        m_uid = nobody->pw_uid;
        m_gid = nobody->pw_gid;
        QProcess probe;
        probe.start(m_setpriv,
                    unprivileged() + QStringList{u"test"_s, u"-x"_s, QStringLiteral(ZOVEK_EXECUTABLE)});
        if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
            *reason = "the program's folder is closed to an unprivileged user here";
            return false;
        }
        return true;
    }
    QStringList unprivileged() const {
        return {u"--reuid=%1"_s.arg(m_uid), u"--regid=%1"_s.arg(m_gid), u"--clear-groups"_s};
    }
    // A folder the unprivileged user owns (and so may write).
    void giveToUser(const QString& path) {
        if (!m_setpriv.isEmpty()) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), m_uid, m_gid), 0) << path.toStdString();
        }
    }
    // Takes the right to write from the user the program runs as: the owner (root, with setpriv)
    // keeps the folder or file, the mode closes it to the program's user either way; open to read.
    static void closeToWriting(const QString& path, bool folder) {
        ::chmod(QFile::encodeName(path).constData(), folder ? 0555 : 0444);
    }

    // Runs the program until it has shown its window (or ended without it).
    Start start(bool asUnprivileged) {
        Start s;
        QTemporaryDir runtime;
        QTemporaryDir locks;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"ZOVEK_PROGRAM_DIR"_s, programDir());
        env.insert(u"ZOVEK_WINDOWS_DIR"_s, windowsDir());
        env.insert(u"ZOVEK_BACKUP_DIR"_s, Paths::backupDir());
        env.insert(u"ZOVEK_QUIT_AFTER_START"_s, u"1"_s);
        // The engine's lock files and Qt's runtime folder where this user may write them.
        env.insert(u"FIREBIRD_LOCK"_s, locks.path());
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        env.insert(u"HOME"_s, windowsDir());
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        if (asUnprivileged && !m_setpriv.isEmpty()) {
            for (const QString& d : {runtime.path(), locks.path(), windowsDir()})
                giveToUser(d);
            program.start(m_setpriv, unprivileged() + QStringList{QStringLiteral(ZOVEK_EXECUTABLE)});
        } else {
            program.start(QStringLiteral(ZOVEK_EXECUTABLE), {});
        }
        EXPECT_TRUE(program.waitForStarted());
        EXPECT_TRUE(program.waitForFinished(300000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        s.output = QString::fromUtf8(program.readAll());
        s.boxes = ProgramStart::boxesIn(s.output);
        s.windowShown = s.output.contains(u"zovek: main window shown\n"_s);
        return s;
    }

    // The one box a refused start gives, and no window.
    static void expectRefused(const Start& s, const QString& text) {
        ASSERT_EQ(s.boxes.size(), 1) << s.output.toStdString();
        EXPECT_EQ(s.boxes[0].caption, u"오류"_s);
        EXPECT_EQ(s.boxes[0].text, text) << s.boxes[0].text.toStdString();
        EXPECT_FALSE(s.windowShown) << s.output.toStdString();
    }

    void copyPristineDatabase() {
        ASSERT_TRUE(QDir().mkpath(Paths::dataDir()));
        ASSERT_TRUE(QFile::copy(TestSupport::pristineDatabase(), Paths::databaseFile()));
        QFile::setPermissions(Paths::databaseFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QString m_setpriv;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
};

} // namespace

TEST_F(StartRefusal, AProgramFolderTheUserMayNotWriteGetsNoDatabaseAndSaysWhy) {
    QString reason;
    if (!canRunUnprivileged(&reason))
        GTEST_SKIP() << reason.toStdString();
    closeToWriting(programDir(), true);
    const Start s = start(true);
    expectRefused(
        s, u"폴더(%1)에 쓸 권한이 없어 데이터베이스 파일(%2)을 만들지 못했습니다.\n"
           "관리자에게 이 폴더의 쓰기 권한을 요청하거나, 쓸 수 있는 폴더에 프로그램을 설치하세요."_s.arg(
               programDir(), Paths::databaseFile()));
    // Nothing was made there: no database, no log, no settings file of the logo.
    EXPECT_EQ(QDir(programDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    ::chmod(QFile::encodeName(programDir()).constData(), 0700);
}

TEST_F(StartRefusal, ADatabaseFileTheUserMayNotWriteIsLeftAsItIsAndTheBoxSaysWhy) {
    QString reason;
    if (!canRunUnprivileged(&reason))
        GTEST_SKIP() << reason.toStdString();
    copyPristineDatabase();
    const QByteArray before = digest(Paths::databaseFile());
    // Neither the file nor its folders may be written: not even the log can be.
    closeToWriting(Paths::databaseFile(), false);
    closeToWriting(Paths::dataDir(), true);
    closeToWriting(programDir(), true);
    const Start s = start(true);
    expectRefused(s, u"데이터베이스 파일(%1)에 쓸 권한이 없어 데이터베이스를 열지 못했습니다.\n"
                     "관리자에게 이 파일의 쓰기 권한을 요청하세요. 파일은 그대로 두었습니다."_s.arg(
                         Paths::databaseFile()));
    EXPECT_EQ(digest(Paths::databaseFile()), before);
    EXPECT_FALSE(QFile::exists(Paths::inProgramDir(u"Log"_s)));
    ::chmod(QFile::encodeName(programDir()).constData(), 0700);
    ::chmod(QFile::encodeName(Paths::dataDir()).constData(), 0700);
    ::chmod(QFile::encodeName(Paths::databaseFile()).constData(), 0600);
}

TEST_F(StartRefusal, AShutDownDatabaseIsToldAsShutDownNotAsTheNetwork) {
    copyPristineDatabase();
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(u"gfix"_s,
               {u"-shut"_s, u"full"_s, u"-force"_s, u"0"_s, u"-user"_s, u"SYSDBA"_s, Paths::databaseFile()});
    ASSERT_TRUE(gfix.waitForFinished(120000));
    ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAll().toStdString();
    const Start s = start(false);
    expectRefused(
        s, u"데이터베이스(%1)는 관리자가 관리 작업을 위해 닫아 둔(shutdown) 상태여서 열 수 없습니다.\n"
           "관리자에게 데이터베이스를 다시 열어 달라고(gfix -online) 하세요. 파일은 그대로 두었습니다."_s.arg(
               Paths::databaseFile()));
}

TEST_F(StartRefusal, AnotherProgramsDatabaseGetsNothingOfThisProgram) {
    ASSERT_TRUE(QDir().mkpath(Paths::dataDir()));
    const QString file = Paths::databaseFile();
    ASSERT_TRUE(TestSupport::makeForeignDatabase(file));
    const Start s = start(false);
    expectRefused(
        s, u"파일(%1)은 이 프로그램의 자료가 하나도 없는 다른 프로그램의 데이터베이스여서 쓰지 않았습니다. "
           "그 안에는 아무것도 만들지 않았습니다.\n"
           "이 프로그램의 데이터베이스 파일을 그 자리에 두거나 관리자에게 문의하세요."_s.arg(file));
    EXPECT_EQ(tablesAndRows(file), QStringList{u"CUSTOMER=1"_s});
}

TEST_F(StartRefusal, ADatabaseUserTheSettingsCannotGiveIsRefusedAtTheStart) {
    copyPristineDatabase();
    struct Case {
        const char* what;
        QByteArray user; // as the settings file holds it
        QString box;     // %1: the database
    };
    const Case cases[] = {
        {"bytes that are no text", QByteArray("\xff\xfe\x01z\xc3("),
         u"설정 파일(zovek.conf)의 데이터베이스 사용자 이름에 읽을 수 없는 글자가 있어 데이터베이스(%1)에 "
         u"연결하지 "
         "않았습니다.\n관리자에게 설정을 확인해 달라고 하세요."_s},
        {"a user without rights", QByteArray("VISITOR"),
         u"설정 파일(zovek.conf)의 데이터베이스 사용자에게 데이터베이스(%1)의 자료를 다룰 권한이 없어 "
         u"데이터베이스를 "
         "열지 않았습니다.\n관리자에게 설정을 확인해 달라고 하세요."_s},
    };
    const QStringList before = tablesAndRows(Paths::databaseFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile conf(AppSettings::filePath());
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        conf.write("[database]\nuser=" + c.user + "\n");
        conf.close();
        QFile::setPermissions(conf.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        expectRefused(start(false), c.box.arg(Paths::databaseFile()));
    }
    // Nothing was added to the database.
    EXPECT_EQ(tablesAndRows(Paths::databaseFile()), before);
}
