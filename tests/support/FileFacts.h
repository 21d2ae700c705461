#pragma once
#include "core/SupportLog.h"

#include <QFile>
#include <QString>

#include <sys/stat.h>

// What a test asks of a file the program wrote: its permission bits, the support log's text (a
// file's digest is TestSupport::fileHash of DatabaseStates.h).
namespace TestSupport {

// A file's permission bits (0600 and the like); -1 when it is not there.
inline int fileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Everything the support log holds; empty when there is none.
inline QString supportLogText() {
    QFile f(SupportLog::path());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace TestSupport
