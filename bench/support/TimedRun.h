#pragma once
#include "platform/Shell.h"

#include <QByteArray>
#include <QElapsedTimer>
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

// Runs a program to its end through the shell facade, as timedRun() does, its output followed as
// it comes so that the moment it writes `marker` is taken as it comes (the program writes it
// unbuffered, on its error output).
inline MarkedRun timedRunUntil(const QString& program, const QStringList& arguments, const QByteArray& marker,
                               QByteArray* output) {
    MarkedRun run;
    QByteArray seen;
    QElapsedTimer t;
    Shell::RunOptions options;
    options.said = [&](const QByteArray& more) {
        const qsizetype before = seen.size();
        seen.append(more);
        // The marker may come split over two pieces: searched from just before the new bytes.
        if (run.toMarkMs < 0 && seen.indexOf(marker, std::max<qsizetype>(0, before - marker.size())) >= 0)
            run.toMarkMs = double(t.nsecsElapsed()) / 1e6;
    };
    QString text;
    t.start();
    const int code = Shell::runLimited(program, arguments, 600000, &text, options);
    const double endMs = double(t.nsecsElapsed()) / 1e6;
    *output = text.toUtf8();
    if (code == 0)
        run.toEndMs = endMs;
    return run;
}

} // namespace Bench
