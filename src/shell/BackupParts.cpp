#include "shell/BackupParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace BackupParts {

namespace {

// The folder itself carries the lock: writers share it, a start takes it alone or not at all.
int lockFolder(const QString& folder, int operation) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int rc;
    do
        rc = ::flock(fd, operation);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

Writing::Writing(const QString& folder) : m_fd(lockFolder(folder, LOCK_SH)) {}

Writing::~Writing() {
    if (m_fd >= 0)
        ::close(m_fd);
}

QStringList removeStale(const QString& folder, const QStringList& fileNames) {
    QStringList removed;
    if (fileNames.isEmpty() || !QFileInfo::exists(folder))
        return removed;
    const int fd = lockFolder(folder, LOCK_EX | LOCK_NB);
    if (fd < 0)
        return removed; // a copy is being written there now
    QStringList names;
    for (const QString& n : fileNames)
        names << QRegularExpression::escape(n);
    const QRegularExpression part(
        QStringLiteral("^(%1)(\\.(restore|\\d{8}-\\d{6}))?\\.part$").arg(names.join(QLatin1Char('|'))));
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (part.match(f.fileName()).hasMatch() && QFile::remove(f.filePath()))
            removed << f.filePath();
    ::close(fd);
    return removed;
}

} // namespace BackupParts
