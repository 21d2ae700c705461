#pragma once
// gbak held in the middle of replacing a server database: it runs in small steps, stopped between
// them, until the file on the server (reachable here through ZOVEK_TEST_SERVER_DIR) is no longer
// the database it replaces. The moment is the event itself, whatever the time each step takes.
#include "support/Processes.h"

#include <QFile>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

// The file gbak is to replace, held open so that the system gives its number to no new file
// while this lives: gbak either makes a new file under its name (another number) or writes the
// new database over it from its start (the file becomes shorter).
class ReplacedFile {
public:
    explicit ReplacedFile(const QString& file)
        : m_fd(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC)) {
        struct stat st {};
        if (m_fd >= 0 && ::fstat(m_fd, &st) == 0) {
            m_inode = st.st_ino;
            m_size = st.st_size;
        }
    }
    ~ReplacedFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;
    ino_t inode() const { return m_inode; }
    off_t size() const { return m_size; }

private:
    int m_fd = -1;
    ino_t m_inode = 0;
    off_t m_size = 0;
};

// True, with gbak stopped, once `file` is no longer the database it replaces; false when gbak
// ended first.
inline bool holdMidReplace(qint64 pid, const QString& file, const ReplacedFile& replaced) {
    ::kill(pid_t(pid), SIGSTOP);
    while (processAlive(pid)) {
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) == 0 &&
            (st.st_ino != replaced.inode() || st.st_size < replaced.size()))
            return true;
        ::kill(pid_t(pid), SIGCONT);
        QThread::msleep(5); // one step of gbak's work, of any length
        ::kill(pid_t(pid), SIGSTOP);
    }
    return false;
}

} // namespace TestSupport
