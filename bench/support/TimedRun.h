#pragma once
#include "platform/Shell.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace Bench {

// Runs a program to its end through the shell facade (the program inherits this process's
// environment); its milliseconds, or a negative number when it failed (its output in *output
// either way).
inline double timedRun(const QString& program, const QStringList& arguments, QByteArray* output) {
    QString text;
    QElapsedTimer t;
    t.start();
    const int code = Shell::runLimited(program, arguments, 600000, &text);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    *output = text.toUtf8();
    return code == 0 ? ms : -1;
}

// The times of a program run to its end: until it said `marker` on its output (what the user
// waits for, a window drawn) and until it ended. Negative where it failed or never said it.
struct MarkedRun {
    double toMarkMs = -1;
    double toEndMs = -1;
};

// Runs a program with no input to its end, its output read as it comes so that the moment it
// writes `marker` is taken as it comes (the program writes it unbuffered, on its error output).
inline MarkedRun timedRunUntil(const QString& program, const QStringList& arguments, const QByteArray& marker,
                               QByteArray* output) {
    MarkedRun run;
    output->clear();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    if (!p.waitForStarted())
        return run;
    while (p.state() != QProcess::NotRunning && t.elapsed() < 600000) {
        if (run.toMarkMs >= 0) {
            p.waitForFinished(100);
            continue;
        }
        p.waitForReadyRead(100);
        const QByteArray more = p.readAll();
        const qsizetype before = output->size();
        output->append(more);
        // The marker may come split over two reads: searched from just before the new bytes.
        if (!more.isEmpty() && output->indexOf(marker, std::max<qsizetype>(0, before - marker.size())) >= 0)
            run.toMarkMs = double(t.nsecsElapsed()) / 1e6;
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
        return run;
    }
    const double endMs = double(t.nsecsElapsed()) / 1e6;
    output->append(p.readAll());
    if (run.toMarkMs < 0 && output->contains(marker))
        run.toMarkMs = endMs;
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        run.toEndMs = endMs;
    return run;
}

} // namespace Bench
