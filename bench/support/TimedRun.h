#pragma once
#include "platform/Shell.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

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

} // namespace Bench
