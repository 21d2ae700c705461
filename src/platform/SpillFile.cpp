/*
 * Keeps bytes in an unlinked temp file that the first append makes. append writes at m_end and
 * moves it only after a whole write, so the offset it returns marks complete data. read takes such
 * an offset and stays below m_end.
 */
#include "platform/SpillFile.h"
#include "platform/WholeIo.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

SpillFile::SpillFile(const QString& folder) : m_folder(folder) {}

SpillFile::~SpillFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SpillFile::open() {
    if (m_fd >= 0)
        return true;
    if (m_failed)
        return false;
    const QString folder = m_folder.isEmpty() ? QDir::tempPath() : m_folder;
    QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("zovek-rows-XXXXXX")));
    // mkostemp makes the file with mode 0600 whatever the umask.
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_failed = true;
        return false;
    }
    ::unlink(name.constData());
    return true;
}

qint64 SpillFile::append(const void* data, std::size_t size) {
    if (!open())
        return -1;
    if (!WholeIo::write(m_fd, data, size, off_t(m_end)))
        return -1; // nothing past m_end counts; a later append writes over it
    const qint64 at = m_end;
    m_end += qint64(size);
    return at;
}

bool SpillFile::read(qint64 at, void* data, std::size_t size) const {
    // Before the first append m_fd is -1, and a read fails instead of making a file. With 100
    // bytes held, 20 bytes at 80 pass and 21 do not.
    if (m_fd < 0 || at < 0 || at + qint64(size) > m_end)
        return false;
    return WholeIo::readAt(m_fd, data, size, off_t(at));
}
