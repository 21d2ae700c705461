// A copy of the database that a program ended meanwhile left half written (a backup's or a
// restore's ".part", password hashes and all) is removed by the next start, unless a copy is being
// written into that folder at that moment. On a server, gbak writing the backup ends with the program
// that started it, also when the program is killed outright: the backup runs in a child process
// (this test binary started again with the child test below), which kills itself while gbak writes.
#include "shell/BackupParts.h"
#include "core/DM.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "shell/DatabaseBackup.h"
#include "support/ServerCopyFixture.h"
#include "support/Processes.h"
#include "support/ZovekFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("part");
}

// ---- the child ----

// ZOVEK_BACKUP_KILL=1: makes the backup and kills itself once gbak has begun to write it.
TEST(BackupKillChild, Run) {
    if (qEnvironmentVariable("ZOVEK_BACKUP_KILL") != "1"_L1)
        GTEST_SKIP() << "runs only as the child of StaleCopies";
    Dialogs::install(std::make_unique<Dialogs::ScriptedDialogs>());
    Shell::install(std::make_unique<Shell::DesktopShell>());
    TDM dm;
    DatabaseBackup::onStep([](const QString& step, qint64 pid) {
        if (step != "gbak -b"_L1)
            return;
        TestSupport::waitUntil([] { return QFile::exists(DatabaseBackup::backupFile() + u".part"_s); });
        std::fprintf(stderr, "zovek-child: gbak %lld\n", qlonglong(pid));
        std::fflush(stderr);
        ::raise(SIGKILL);
    });
    DatabaseBackup::backup();
    ADD_FAILURE() << "the backup ended before gbak wrote its file";
}

// ---- the parent ----

class StaleCopies : public ServerCopyFixture {
protected:
    bool onServer() { return ServerCopyFixture::onServer(u"backupparts"_s); }
};

} // namespace

TEST_F(StaleCopies, AStartRemovesWhatCopiesCutShortLeftUnlessOneIsBeingWritten) {
    m_dm.reset();
    const QString bak = Paths::backupDir();
    const QString data = Paths::dataDir();
    ASSERT_TRUE(QDir().mkpath(bak));
    const QStringList bakParts{bak + u"/ZOVEK.FDB.part"_s, bak + u"/ZOVEK.FBK.part"_s,
                               bak + u"/ZOVEK.FBK.20260314-120000.part"_s};
    const QStringList dataParts{data + u"/ZOVEK.FDB.part"_s, data + u"/ZOVEK.FDB.restore.part"_s,
                                data + u"/ZOVEK.FDB.20260314-120000.part"_s};
    // Whole copies and files that are no part of a copy stay.
    const QStringList others{bak + u"/ZOVEK.FDB"_s, bak + u"/ZOVEK.FBK"_s, bak + u"/notes.part"_s,
                             data + u"/ZOVEK.FDB.20260314-120000"_s, data + u"/OTHER.FDB.part"_s};
    for (const QString& f : bakParts + dataParts + others)
        if (!QFile::exists(f))
            touch(f);
    const auto existing = [](const QStringList& files) {
        QStringList out;
        for (const QString& f : files)
            if (QFile::exists(f))
                out << f;
        return out;
    };

    // Another instance of the program is writing a backup: its folder is left alone.
    {
        const BackupParts::Writing writing(bak);
        DatabaseBackup::removeStaleParts();
        EXPECT_EQ(existing(bakParts), bakParts);
        EXPECT_EQ(existing(dataParts), QStringList());
    }
    DatabaseBackup::removeStaleParts();
    EXPECT_EQ(existing(bakParts), QStringList());
    EXPECT_EQ(existing(others), others);
    EXPECT_TRUE(QFile::exists(Paths::databaseFile()));
}

// Against the Firebird server that CI starts (skipped elsewhere).
TEST_F(StaleCopies, ServerBackupKilledTakesGbakWithItAndTheNextStartRemovesItsPart) {
    if (!onServer())
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    m_dm.reset();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ZOVEK_BACKUP_KILL"_s, u"1"_s);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=BackupKillChild.Run"_s});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForFinished(300000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    const QString out = QString::fromLocal8Bit(child.readAll());
    const qsizetype at = out.indexOf(u"zovek-child: gbak "_s);
    ASSERT_GE(at, 0) << out.toStdString();
    m_gbak = out.mid(at + 18).section(u'\n', 0, 0).toLongLong();
    ASSERT_GT(m_gbak, 0);

    // gbak ended with the program, its copy cut short.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !TestSupport::processAlive(m_gbak); }))
        << "gbak outlived the program";
    const QString part = DatabaseBackup::backupFile() + u".part"_s;
    EXPECT_TRUE(QFile::exists(part));
    EXPECT_FALSE(QFile::exists(DatabaseBackup::backupFile()));

    // The next start removes it; a backup then goes as usual.
    DatabaseBackup::removeStaleParts();
    EXPECT_FALSE(QFile::exists(part));
    m_dm = std::make_unique<TDM>();
    EXPECT_TRUE(DatabaseBackup::backup()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(DatabaseBackup::backupFile()));
}
