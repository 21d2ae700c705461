// Programs started here and the engine's files. The engine opens the database file twice and locks
// each opening, and it leaves its files to be kept by the programs started here: a program started
// between the two openings, or while the database is open, would hold the lock (a document's viewer
// for hours), and the next opening of the database would be refused as if another program used it.
#include "core/FbSession.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <csignal>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Whether a program could be started now (no opening holds the gate), asked from another thread.
bool startsFree() {
    bool free = false;
    std::thread([&free] {
        free = Shell::childStarts().try_lock();
        if (free)
            Shell::childStarts().unlock();
    }).join();
    return free;
}

struct Target {
    const char* name;
    bool here;
};

TEST(ChildStarts, AnOpeningOfAFileHereHoldsOffProgramStartsAndOneOnAServerDoesNot) {
    for (const Target& t :
         {Target{"/srv/data/ZOVEK.FDB", true}, Target{"ZOVEK.FDB", true}, Target{"C:/ZOVEK/ZOVEK.FDB", true},
          Target{"server:/srv/data/ZOVEK.FDB", false}, Target{"10.0.0.5/3050:/srv/ZOVEK.FDB", false},
          Target{"inet://server/ZOVEK.FDB", false}}) {
        SCOPED_TRACE(t.name);
        {
            const FbSession::FileOpening opening(QByteArray(t.name));
            EXPECT_EQ(startsFree(), !t.here);
        }
        EXPECT_TRUE(startsFree());
    }
}

class ChildStartsBeside : public ZovekFixture {
protected:
    QByteArray loginBlock() const {
        QByteArray dpb(1, char(isc_dpb_version1));
        for (const auto& [tag, value] :
             {std::pair{char(isc_dpb_user_name), AppSettings::value(AppSettings::DbUser)},
              std::pair{char(isc_dpb_password), AppSettings::value(AppSettings::DbPassword)}}) {
            dpb.append(tag).append(char(value.toUtf8().size())).append(value.toUtf8());
        }
        return dpb;
    }
};

// Programs started one after another beside the attaches and detaches of the database: every
// attach is made.
TEST_F(ChildStartsBeside, EveryAttachIsMadeWhileProgramsStartBeside) {
    const QByteArray dpb = loginBlock();
    // The data module's own attachment would keep the file open between the attaches.
    m_dm->disconnect();
    const QByteArray name = QFile::encodeName(Paths::databaseFile());
    std::atomic<bool> attaching{true};
    std::atomic<int> started{0};
    std::thread starting([&] {
        Shell::DesktopShell shell;
        while (attaching.load()) {
            QString output;
            if (shell.runLimited(u"true"_s, {}, 60000, &output, {}) == 0)
                ++started;
        }
    });
    QStringList refused;
    for (int i = 0; i < 60; ++i) {
        ISC_STATUS_ARRAY status{};
        isc_db_handle db = 0;
        if (isc_attach_database(status, 0, name.constData(), &db, short(dpb.size()), dpb.constData()) ||
            !db) {
            refused << FbSession::statusText(status, u" "_s);
            continue;
        }
        isc_detach_database(status, &db);
    }
    attaching = false;
    starting.join();
    EXPECT_TRUE(refused.isEmpty()) << refused.join(u'\n').toStdString();
    EXPECT_GT(started.load(), 0);
}

// A program started on its own while the database is open (as a document's viewer is) holds none
// of the database's files, and the database closes and opens again while it runs.
TEST_F(ChildStartsBeside, AProgramStartedWhileTheDatabaseIsOpenHoldsNoneOfItsFiles) {
    ASSERT_TRUE(m_dm->ensureConnected());
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(u"pid"_s);
    ASSERT_TRUE(Shell::DesktopShell().startProgram(
        u"sh"_s, {u"-c"_s, u"echo $$ > \"$0.part\" && mv \"$0.part\" \"$0\" && exec sleep 600"_s, pidFile},
        {}));
    ASSERT_TRUE(TestSupport::eventsUntil([&] { return QFile::exists(pidFile); }));
    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const qint64 pid = f.readAll().trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    struct Ending {
        qint64 pid;
        ~Ending() { ::kill(pid_t(pid), SIGKILL); }
    } ending{pid};

    const QString fds = u"/proc/%1/fd"_s.arg(pid);
    const QString db = QFileInfo(Paths::databaseFile()).canonicalFilePath();
    QStringList held;
    for (const QString& fd : QDir(fds).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds + u'/' + fd);
        // The database file and the engine's lock table of it.
        if (target.startsWith(db) || QFileInfo(target).fileName().startsWith(u"fb_lock_"_s))
            held << target;
    }
    EXPECT_TRUE(held.isEmpty()) << held.join(u'\n').toStdString();
    m_dm->disconnect();
    EXPECT_TRUE(m_dm->ensureConnected()) << m_dm->lastError().toStdString();
}

} // namespace
