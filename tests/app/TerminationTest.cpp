// A desktop logout (SIGTERM) or Ctrl+C (SIGINT) ends the program cleanly, also while a box of
// its own waits for an answer: it says why it closes, closes the database and exits with 0.
#include "support/ZovekFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

class TerminationTest : public NoDatabaseFixture {};

TEST_F(TerminationTest, TermAndIntEndTheProgramCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QTemporaryDir program;
        QTemporaryDir windows;
        ASSERT_TRUE(QDir(program.path()).mkpath(u"Data"_s));
        ASSERT_TRUE(QFile::copy(TestSupport::pristineDatabase(), program.path() + u"/Data/ZOVEK.FDB"_s));
        QProcess zovek;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"ZOVEK_PROGRAM_DIR"_s, program.path());
        env.insert(u"ZOVEK_WINDOWS_DIR"_s, windows.path());
        zovek.setProcessEnvironment(env);
        zovek.start(QStringLiteral(ZOVEK_EXECUTABLE), {});
        ASSERT_TRUE(zovek.waitForStarted());
        // Started: the data source is registered, the window is built and the first-start box
        // (no operator yet) waits for its answer.
        for (int i = 0; i < 200 && !QFile::exists(windows.path() + u"/registry.ini"_s); ++i)
            QThread::msleep(50);
        QThread::msleep(1500);
        ASSERT_EQ(zovek.state(), QProcess::Running) << zovek.readAllStandardError().toStdString();
        ::kill(pid_t(zovek.processId()), signal);
        ASSERT_TRUE(zovek.waitForFinished(20000));
        EXPECT_EQ(zovek.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(zovek.exitCode(), 0);
        EXPECT_TRUE(zovek.readAllStandardError().contains("closing"));
    }
}

} // namespace
