#pragma once
// The program itself, started as a user starts it, in a program folder of the test's: a smoke
// start (ZOVEK_QUIT_AFTER_START) that shows its window and ends, answering each box with its
// first button and writing the box to its output.
#include <gtest/gtest.h>

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace ProgramStart {

// Prepares `program` to start the program in `programDir`; `extra` adds to its environment.
inline void prepare(QProcess& program, const QString& programDir, const QString& windowsDir,
                    const QProcessEnvironment& extra = {}) {
    using namespace Qt::StringLiterals;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"ZOVEK_PROGRAM_DIR"_s, programDir);
    env.insert(u"ZOVEK_WINDOWS_DIR"_s, windowsDir);
    env.insert(u"ZOVEK_BACKUP_DIR"_s, programDir + u"/ZOVEKBAK"_s);
    env.insert(u"ZOVEK_QUIT_AFTER_START"_s, u"1"_s);
    env.insert(extra);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
}

// Runs the program until it has ended; its output.
inline QString run(const QString& programDir, const QString& windowsDir) {
    QProcess program;
    prepare(program, programDir, windowsDir);
    program.start(QStringLiteral(ZOVEK_EXECUTABLE), {});
    EXPECT_TRUE(program.waitForStarted());
    EXPECT_TRUE(program.waitForFinished(300000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    return QString::fromUtf8(program.readAll());
}

struct Box {
    QString caption;
    QString text;
};

// The boxes the run's output shows, in order.
inline QList<Box> boxesIn(const QString& output) {
    using namespace Qt::StringLiterals;
    QList<Box> boxes;
    const QString open = u"zovek: box ["_s;
    const QString close = u"\nzovek: end of box"_s;
    for (qsizetype at = output.indexOf(open); at >= 0; at = output.indexOf(open, at + 1)) {
        const qsizetype captionEnd = output.indexOf(u"]\n"_s, at);
        const qsizetype end = output.indexOf(close, captionEnd);
        if (captionEnd < 0 || end < 0)
            break;
        boxes << Box{output.mid(at + open.size(), captionEnd - at - open.size()),
                     output.mid(captionEnd + 2, end - captionEnd - 2)};
    }
    return boxes;
}

} // namespace ProgramStart
