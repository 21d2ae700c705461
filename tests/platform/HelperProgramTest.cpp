// A program the program starts and waits for (gbak, making a server backup) never outlives it: the
// system ends it with the program, also when the program is killed outright, and a signal that ends
// the program stops it at once. The program runs in a child process (this test binary started again
// with the child test below), its helper a long sleep.
#include "platform/Shell.h"
#include "platform/Termination.h"
#include "support/Processes.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// ZOVEK_HELPER_CHILD: "kill" (the parent kills this process outright) or "signal" (the parent
// sends the signal that ends the program).
TEST(HelperProgramChild, Run) {
    const QString mode = qEnvironmentVariable("ZOVEK_HELPER_CHILD");
    if (mode.isEmpty())
        GTEST_SKIP() << "runs only as the child of HelperProgram";
    Termination::blockEndingSignals();
    Termination::install([](int) {});
    Shell::RunOptions options;
    options.started = [](qint64 pid) {
        std::fprintf(stderr, "zovek-child: helper %lld\n", qlonglong(pid));
        std::fflush(stderr);
    };
    const int rc = Shell::DesktopShell().runLimited(u"sleep"_s, {u"600"_s}, 900000, nullptr, options);
    std::fprintf(stderr, "zovek-child: ended %d\n", rc);
}

struct ChildRun {
    qint64 helper = 0;
    QString output;
};

// Starts the child, waits until its helper runs, then sends `signal` to the child and waits for
// the child's end.
ChildRun runChild(const QString& mode, int signal) {
    ChildRun r;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ZOVEK_HELPER_CHILD"_s, mode);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=HelperProgramChild.Run"_s});
    EXPECT_TRUE(child.waitForStarted());
    TestSupport::waitUntil([&] {
        child.waitForReadyRead(50);
        r.output += QString::fromLocal8Bit(child.readAll());
        return r.output.contains(u"zovek-child: helper "_s) || child.state() != QProcess::Running;
    });
    const qsizetype at = r.output.indexOf(u"zovek-child: helper "_s);
    if (at >= 0)
        r.helper = r.output.mid(at + 20).section(u'\n', 0, 0).toLongLong();
    ::kill(pid_t(child.processId()), signal);
    EXPECT_TRUE(child.waitForFinished(120000));
    r.output += QString::fromLocal8Bit(child.readAll());
    return r;
}

TEST(HelperProgram, EndsWhenTheProgramIsKilled) {
    const ChildRun r = runChild(u"kill"_s, SIGKILL);
    ASSERT_GT(r.helper, 0) << r.output.toStdString();
    const bool ended = TestSupport::waitUntil([&] { return !TestSupport::processAlive(r.helper); });
    EXPECT_TRUE(ended) << "the helper outlived the program";
    if (!ended)
        ::kill(pid_t(r.helper), SIGKILL);
}

TEST(HelperProgram, IsStoppedByTheSignalThatEndsTheProgram) {
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(s);
        const ChildRun r = runChild(u"signal"_s, s);
        ASSERT_GT(r.helper, 0) << r.output.toStdString();
        EXPECT_TRUE(r.output.contains(u"zovek-child: ended %1"_s.arg(Shell::Stopped)))
            << r.output.toStdString();
        const bool ended = TestSupport::waitUntil([&] { return !TestSupport::processAlive(r.helper); });
        EXPECT_TRUE(ended);
        if (!ended)
            ::kill(pid_t(r.helper), SIGKILL);
    }
}

} // namespace

namespace {

// A helper reads no input: one that waits for an answer (a tool asking for the name of its next
// file) meets the end of its input and ends at once. One that a signal ends is told as such.
TEST(HelperProgram, ReadsNoInputAndTellsTheSignalThatEndedIt) {
    QString output;
    EXPECT_EQ(Shell::DesktopShell().runLimited(u"sh"_s, {u"-c"_s, u"read answer; echo \"read: $?\""_s}, 900000,
                                               &output, {}),
              0);
    EXPECT_EQ(output, u"read: 1"_s);
    int signal = 0;
    Shell::RunOptions options;
    options.endedBySignal = &signal;
    EXPECT_EQ(Shell::DesktopShell().runLimited(u"sh"_s, {u"-c"_s, u"kill -KILL $$"_s}, 900000, nullptr, options),
              Shell::Killed);
    EXPECT_EQ(signal, SIGKILL);
}

// A caller following what a helper says hears each piece while the helper runs: this helper goes on
// only once the caller, hearing its first line, has answered through a file. Every piece heard
// makes up the whole output.
TEST(HelperProgram, TellsWhatItSaysAsItComes) {
    QTemporaryDir dir;
    const QString answer = dir.filePath(u"answer"_s);
    QByteArray heard;
    Shell::RunOptions options;
    options.said = [&](const QByteArray& more) {
        heard += more;
        if (heard.contains("waiting") && !QFile::exists(answer)) {
            QFile f(answer);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    };
    QString output;
    const int rc = Shell::DesktopShell().runLimited(
        u"sh"_s, {u"-c"_s, u"echo waiting >&2; while [ ! -e \"$1\" ]; do sleep 0.01; done; echo answered"_s, u"sh"_s, answer},
        900000, &output, options);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(output, u"waiting\nanswered"_s);
    EXPECT_EQ(QString::fromLocal8Bit(heard).trimmed(), output);
}

} // namespace
