#include "platform/PartFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace PartFiles {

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

QString partOf(const QString& path) { return path + QStringLiteral(".part"); }

Writing::Writing(const QString& folder) : m_fd(lockFolder(folder, LOCK_SH)) {}

Writing::~Writing() {
    if (m_fd >= 0)
        ::close(m_fd);
}

QStringList removeStale(const QString& folder, const QRegularExpression& parts) {
    QStringList removed;
    if (!QFileInfo(folder).isDir())
        return removed;
    const int fd = lockFolder(folder, LOCK_EX | LOCK_NB);
    if (fd < 0)
        return removed; // a file is being written there now
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (parts.match(f.fileName()).hasMatch() && QFile::remove(f.filePath()))
            removed << f.filePath();
    ::close(fd);
    return removed;
}

bool renameWhole(const QString& part, const QString& path) {
    const QByteArray from = QFile::encodeName(part);
    const QByteArray to = QFile::encodeName(path);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename so: a second link under the final name, which is refused
    // when the name is taken, then the part's own name goes.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    return false;
}

bool commitWhole(QSaveFile& file) {
    // A failed flush sets the file's error, which its closing in commit() would clear again.
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace PartFiles
