#pragma once
// Other processes as the tests that start the program (or a helper of it) see them: whether one is
// still running, and a wait for what they do, bounded by a ceiling far above any normal run so that
// a hang fails the test instead of stopping the suite. The ceiling is no timing check.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <functional>

namespace TestSupport {

// True while the process runs: not ended, nor ended and waiting for its parent (a zombie).
inline bool processAlive(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() && line.at(close + 2) != 'Z';
}

// Waits until `done` holds; false when it still does not after the ceiling.
inline bool waitUntil(const std::function<bool()>& done, int ceilingMs = 120000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ceilingMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace TestSupport
