#include "core/DatabaseCopies.h"
#include "core/CopyDigest.h"
#include "core/EngineFailure.h"
#include "platform/Shell.h"
#include "platform/Termination.h"
#include "platform/WholeIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace DatabaseCopies {

namespace {

// The private folders of the checks: hidden, and no name a copy or a backup ever has.
const QString kCheckPrefix = u".zovek-check-"_s;
const QString kLockName = u"lock"_s;

// The date a kept copy's name carries (yyyyMMdd-hhmmss); none for other names.
QDateTime nameDate(const QFileInfo& f) {
    static const QRegularExpression dated(u"\\.(\\d{8}-\\d{6})$"_s);
    const QRegularExpressionMatch m = dated.match(f.fileName());
    return m.hasMatch() ? QDateTime::fromString(m.captured(1), u"yyyyMMdd-hhmmss"_s) : QDateTime();
}

// The last written first; two written in the same second by the dates their names carry (a
// name without one after those with one).
QList<QFileInfo> newestFirst(QList<QFileInfo> files) {
    struct Keyed {
        QDateTime written;
        QDateTime named;
        QFileInfo file;
    };
    QList<Keyed> keyed;
    for (const QFileInfo& f : files)
        keyed << Keyed{f.lastModified(), nameDate(f), f};
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Written in the same second: what the file system keeps finer is not to be relied on.
        const qint64 wa = a.written.toSecsSinceEpoch();
        const qint64 wb = b.written.toSecsSinceEpoch();
        if (wa != wb)
            return wa > wb;
        const qint64 na = a.named.isValid() ? a.named.toSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        const qint64 nb = b.named.isValid() ? b.named.toSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        return na > nb;
    });
    QList<QFileInfo> out;
    for (const Keyed& k : keyed)
        out << k.file;
    return out;
}

// Every entry bearing a copy's name, whatever it is: what is no regular file is named and passed over.
QList<QFileInfo> copiesOf(const QString& databaseFile) {
    const QFileInfo db(databaseFile);
    const QRegularExpression copy(
        u"^%1\\.(restore|\\d{8}-\\d{6})$"_s.arg(QRegularExpression::escape(db.fileName())));
    QList<QFileInfo> found;
    for (const QFileInfo& f :
         QDir(db.absolutePath())
             .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (copy.match(f.fileName()).hasMatch())
            found << f;
    return found;
}

QStringList paths(const QList<QFileInfo>& files) {
    QStringList out;
    for (const QFileInfo& f : files)
        out << f.filePath();
    return out;
}

// Failures that say nothing about the copy: the check could not be made here (a copy its
// administrator shut down is not damaged either).
bool aboutThisPlace(EngineFailure::Kind kind) {
    using K = EngineFailure::Kind;
    return kind == K::ReadOnly || kind == K::DiskFull || kind == K::LoginRefused ||
           kind == K::HeldElsewhere || kind == K::ConnectionLost || kind == K::ShutDown ||
           kind == K::PasswordUnreadable;
}

// A whole database gives no word at all, or only warnings: pages allocated that nothing uses
// (a save cut short leaves them; the engine takes them back). Any error marks a damaged one.
bool onlyWarnings(const QString& validation) {
    for (const QString& line : validation.split(u'\n', Qt::SkipEmptyParts)) {
        const QString l = line.trimmed();
        if (l != u"Summary of validation errors"_s &&
            !(l.startsWith(u"Number of "_s) && l.contains(u" warnings"_s)))
            return false;
    }
    return true;
}

} // namespace

QString keptName(const QString& file, const QDateTime& now) {
    return file + QStringLiteral(".") + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
}

QString restoredName(const QString& file) {
    return file + QStringLiteral(".restore");
}

QStringList of(const QString& databaseFile) {
    return paths(newestFirst(copiesOf(databaseFile)));
}

QStringList offered(const QString& databaseFile, const QString& backupFile) {
    QList<QFileInfo> found = copiesOf(databaseFile);
    // Whatever lies under the backup's name, a link to nothing included.
    if (const QFileInfo bak(backupFile); !backupFile.isEmpty() && (bak.exists() || bak.isSymLink()))
        found << bak;
    if (!backupFile.isEmpty())
        found << copiesOf(backupFile);
    // The database itself is never its own copy, nor is a file counted twice (a backup folder
    // that is the database's own folder).
    const QString self = QFileInfo(databaseFile).absoluteFilePath();
    QStringList seen{self};
    QList<QFileInfo> unique;
    for (const QFileInfo& f : found)
        if (!seen.contains(f.absoluteFilePath())) {
            seen << f.absoluteFilePath();
            unique << f;
        }
    return paths(newestFirst(unique));
}

namespace {

QString failure(int error, const QString& path) {
    return QString::fromLocal8Bit(std::strerror(error)) + u" ("_s + path + u')';
}

constexpr size_t kBlock = size_t(1) << 20;
// What the kernel moves at a time: small enough that a signal ending the program stops a copy soon.
constexpr size_t kKernelStep = size_t(64) << 20;

// The bytes of [at, end) from `in` to the same place in `out`: by the kernel alone where it can
// (the same file system), else read and written here. False with errno.
bool copyRange(int in, int out, off_t at, off_t end, char* block, bool* kernel) {
    while (at < end) {
        if (Termination::signalled()) {
            errno = EINTR;
            return false;
        }
        if (*kernel) {
            off_t from = at;
            off_t to = at;
            const ssize_t n =
                ::copy_file_range(in, &from, out, &to, size_t(std::min<off_t>(end - at, kKernelStep)), 0);
            if (n > 0) {
                at += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0) {
                errno = EIO; // the file ended before its size said
                return false;
            }
            // Nothing copied in these cases: this process copies from here on.
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
                return false;
            *kernel = false;
        }
        const size_t n = size_t(std::min<off_t>(end - at, off_t(kBlock)));
        if (!WholeIo::readAt(in, block, n, at) || !WholeIo::write(out, block, n, at))
            return false;
        at += off_t(n);
    }
    return true;
}

// Copies the data of `in` (size bytes) and leaves its holes as holes in `out`, which has that size
// already. False with errno.
bool copyKeepingHoles(int in, int out, off_t size) {
    const std::unique_ptr<char[]> block(new char[kBlock]);
    bool kernel = true;
    off_t at = 0;
    while (at < size) {
        off_t data = ::lseek(in, at, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            return true; // a hole to the end
        if (data < 0)
            data = at; // the file system cannot tell: all of it is data
        off_t hole = ::lseek(in, data, SEEK_HOLE);
        if (hole < 0 || hole > size)
            hole = size;
        if (!copyRange(in, out, data, hole, block.get(), &kernel))
            return false;
        at = hole;
    }
    return true;
}

// Reads and writes in blocks of 1 MB, each block digested while it is still in the processor's cache.
bool copyDigesting(int in, int out, CopyDigest::Hasher* hasher, const QString& from, const QString& to,
                   QString* error) {
    const std::unique_ptr<char[]> block(new char[kBlock]);
    for (;;) {
        if (Termination::signalled()) {
            *error = failure(EINTR, from);
            return false;
        }
        const ssize_t n = ::read(in, block.get(), kBlock);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = failure(errno, from);
            return false;
        }
        if (n == 0)
            return true;
        hasher->add(block.get(), size_t(n));
        if (!WholeIo::write(out, block.get(), size_t(n))) {
            *error = failure(errno, to);
            return false;
        }
    }
}

// Room on the disk of `folder` for what `st` takes on its own disk, with a little to spare.
bool roomFor(const struct stat& st, const QString& folder) {
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return true; // unknown: the copy itself finds out
    const unsigned long long needed = (unsigned long long)(st.st_blocks) * 512ULL + (1ULL << 20);
    return (unsigned long long)(fs.f_bavail) * fs.f_frsize >= needed;
}

} // namespace

QString notRegular(const QString& path) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0)
        return ::lstat(name.constData(), &st) == 0 ? u"가리키는 파일이 없는 링크"_s : u"파일이 없음"_s;
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return u"파일이 아닌 폴더"_s;
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
        return u"파일이 아닌 파이프"_s;
    return u"파일이 아닌 장치"_s;
}

int openRegular(const QString& path, QString* error) {
    if (const QString why = notRegular(path); !why.isEmpty()) {
        *error = why + u" ("_s + path + u')';
        return -1;
    }
    // Checked again on what was opened: the name may have changed in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = failure(errno, path);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = u"일반 파일이 아님 ("_s + path + u')';
        ::close(fd);
        return -1;
    }
    // Reads of a regular file never wait; the flag is dropped all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

QByteArray creationStamp(const QString& file) {
    QString error;
    const int fd = openRegular(file, &error);
    if (fd < 0)
        return {};
    // The header page: its type at 0, the page size at 16, the creation date's 8 bytes at 44.
    char head[52];
    const bool read = WholeIo::readAt(fd, head, sizeof head, 0);
    ::close(fd);
    if (!read || head[0] != 1)
        return {};
    return QByteArray(head + 44, 8);
}

bool syncFile(const QString& file) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool copyOwnerOnly(const QString& from, const QString& to, QString* error, const CopyOptions& options) {
    const int in = openRegular(from, error);
    if (in < 0)
        return false;
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        *error = failure(errno, from);
        ::close(in);
        return false;
    }
    // A copy that cannot fit would fill the disk that the database itself writes on.
    if (!roomFor(st, QFileInfo(to).absolutePath())) {
        *error = failure(ENOSPC, QFileInfo(to).absolutePath());
        if (options.diskFull)
            *options.diskFull = true;
        ::close(in);
        return false;
    }
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        *error = failure(errno, to);
        ::close(in);
        return false;
    }
    bool ok;
    if (options.digest) {
        CopyDigest::Hasher hasher;
        ok = copyDigesting(in, out, &hasher, from, to, error);
        *options.digest = hasher.digest();
    } else {
        ok = ::ftruncate(out, st.st_size) == 0 && copyKeepingHoles(in, out, st.st_size);
        if (!ok)
            *error = failure(errno, to);
    }
    if (!ok && errno == ENOSPC && options.diskFull)
        *options.diskFull = true;
    if (ok && options.syncNow && ::fsync(out) != 0) {
        *error = failure(errno, to);
        ok = false;
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        *error = failure(errno, to);
        ok = false;
    }
    return ok;
}

PrivateCopy::PrivateCopy(const QString& source, const QString& folder)
    : m_dir(std::make_unique<QTemporaryDir>(QDir(folder).filePath(kCheckPrefix + u"XXXXXX"_s))) {
    if (!m_dir->isValid()) {
        m_error = m_dir->errorString() + u" ("_s + folder + u')';
        return;
    }
    // Held while the folder is in use: a start that finds it unheld knows its program ended.
    m_lock = std::make_unique<QLockFile>(m_dir->filePath(kLockName));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_error = u"잠금 파일을 만들 수 없습니다 ("_s + m_dir->path() + u')';
        return;
    }
    const QString copy = m_dir->filePath(QFileInfo(source).fileName());
    if (!copyOwnerOnly(source, copy, &m_error, {.diskFull = &m_diskFull})) {
        QFile::remove(copy);
        return;
    }
    m_path = copy;
}

PrivateCopy::~PrivateCopy() {
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
    m_dir.reset(); // removes the folder and whatever is still in it
}

namespace {
std::atomic<int> g_validations{0};
}

int validationsBegun() {
    return g_validations;
}

Validation validate(const QString& ownFile, int timeoutMs, QString* report) {
    ++g_validations;
    // -n: report only, so that what was checked is what takes the database's place. The
    // embedded engine trusts the user name it is given; the administrator's may check.
    QString output;
    const int rc = Shell::runLimited(
        u"gfix"_s, {u"-v"_s, u"-full"_s, u"-n"_s, u"-user"_s, u"SYSDBA"_s, ownFile}, timeoutMs, &output);
    if (rc == Shell::TimedOut) {
        *report = u"gfix did not end within %1 ms\n"_s.arg(timeoutMs) + output;
        return Validation::Unchecked;
    }
    if (rc < 0) {
        *report = u"gfix could not be run\n"_s + output;
        return Validation::Unchecked;
    }
    *report = output;
    if (rc == 0)
        return onlyWarnings(output) ? Validation::Whole : Validation::Damaged;
    return aboutThisPlace(EngineFailure::classify(output).kind) ? Validation::Unchecked : Validation::Damaged;
}

bool PrivateCopy::moveTo(const QString& target, QString* error) {
    if (!made()) {
        *error = m_error;
        return false;
    }
    // rename(2) replaces the target in one step (QFile::rename refuses an existing one).
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno)) + u" ("_s + target + u')';
        return false;
    }
    m_path.clear();
    const int fd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                          O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the new name on the disk too
        ::close(fd);
    }
    return true;
}

void removeAbandoned(const QString& folder) {
    const QFileInfoList dirs =
        QDir(folder).entryInfoList({kCheckPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& d : dirs) {
        if (d.isSymLink())
            continue;
        QLockFile lock(QDir(d.filePath()).filePath(kLockName));
        lock.setStaleLockTime(0);
        // Taken at once only when no running program holds it (a lock whose program ended is stale).
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        QDir(d.filePath()).removeRecursively();
    }
}

} // namespace DatabaseCopies
