/*
 * Appends one dated, indented entry to the log and moves a full log aside first. The entry is
 * built before the mutex is taken; the size check, the rename and the append then run under it, so
 * threads of this program cannot interleave them.
 */
#include "core/SupportLog.h"
#include "platform/Paths.h"
#include "platform/WholeIo.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace SupportLog {

namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

} // namespace

QString path() { return Paths::inProgramDir(QStringLiteral("Log")); }

bool write(const QString& context, const QString& text) {
    // Cut before the line breaks are indented, so the finished entry can be somewhat longer than
    // MaxEntryChars.
    QString body = text.left(MaxEntryChars);
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QLatin1String("\n    "));
    const QByteArray entry = (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                              QLatin1Char(' ') + context + QStringLiteral("\n    ") + body + QLatin1Char('\n'))
                                 .toUtf8();
    const QString file = path();
    const QByteArray name = QFile::encodeName(file);
    std::lock_guard<std::mutex> lock(logMutex());
    struct stat st {};
    // Counted in UTF-8 bytes: a log of 1,048,000 with an entry of 700 would pass 1,048,576 and is
    // renamed.
    if (::stat(name.constData(), &st) == 0 && st.st_size + entry.size() > MaxBytes) {
        const QByteArray older = QFile::encodeName(file + QStringLiteral(".1"));
        ::rename(name.constData(), older.constData());
    }
    // Created owner-only; an older log that others could read becomes the owner's alone.
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false; // a log that cannot be written never stops the program
    ::fchmod(fd, 0600);
    const bool written = WholeIo::write(fd, entry.constData(), std::size_t(entry.size()));
    // close() stands first so that the descriptor is released even after a failed write.
    return ::close(fd) == 0 && written;
}

} // namespace SupportLog
