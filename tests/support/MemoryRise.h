#pragma once
// How far a process's memory rises while something runs: memory freed before is handed back and
// the peak is reset when the measure begins, so that what ran before does not count (Linux:
// /proc/self/clear_refs).
#include <QByteArray>
#include <QFile>
#include <QList>
#include <malloc.h>

class MemoryRise {
public:
    MemoryRise() {
        malloc_trim(0);
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly))
            reset.write("5");
        m_start = status("VmRSS:");
    }
    // The peak since the start, above where it stood then, in megabytes.
    double megabytes() const { return status("VmHWM:") - m_start; }

    // "VmRSS:" or "VmHWM:" of the process, in megabytes.
    static double status(const char* key) {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
        return 0;
    }

private:
    double m_start = 0;
};
