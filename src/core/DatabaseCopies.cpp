#include "core/DatabaseCopies.h"
#include "core/CopyDigest.h"
#include "core/EngineFailure.h"
#include "platform/Shell.h"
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
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace DatabaseCopies {

namespace {

// The private folders of the checks: hidden, and no name a copy or a backup ever has.
const QString kCheckPrefix = u".zovek-check-"_s;
const QString kLockName = u"lock"_s;

QList<QFileInfo> newestFirst(QList<QFileInfo> files) {
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    return files;
}

QList<QFileInfo> copiesOf(const QString& databaseFile) {
    const QFileInfo db(databaseFile);
    const QRegularExpression copy(
        u"^%1\\.(restore|\\d{8}-\\d{6})$"_s.arg(QRegularExpression::escape(db.fileName())));
    QList<QFileInfo> found;
    for (const QFileInfo& f : QDir(db.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden))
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
    if (!backupFile.isEmpty() && QFileInfo(backupFile).isFile())
        found << QFileInfo(backupFile);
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

// The bytes of `in` into `out` by the kernel alone, where it can (the same file system, a kernel
// that knows the call): 0 when done, -1 with errno, 1 when the caller must copy them itself.
int copyInKernel(int in, int out) {
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (n == 0)
            return 0;
        if (n > 0)
            continue;
        if (errno == EINTR)
            continue;
        // Nothing copied yet in these cases, or the offsets tell where to go on.
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
            return 1;
        return -1;
    }
}

// Reads and writes in blocks of 1 MB, each block digested while it is still in the processor's cache.
bool copyInBlocks(int in, int out, CopyDigest::Hasher* hasher, const QString& from, const QString& to,
                  QString* error) {
    constexpr size_t kBlock = size_t(1) << 20;
    const std::unique_ptr<char[]> block(new char[kBlock]);
    for (;;) {
        const ssize_t n = ::read(in, block.get(), kBlock);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = failure(errno, from);
            return false;
        }
        if (n == 0)
            return true;
        if (hasher)
            hasher->add(block.get(), size_t(n));
        if (!WholeIo::write(out, block.get(), size_t(n))) {
            *error = failure(errno, to);
            return false;
        }
    }
}

} // namespace

bool copyOwnerOnly(const QString& from, const QString& to, QString* error, CopyDigest::Digest* digest) {
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *error = failure(errno, from);
        return false;
    }
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        *error = failure(errno, to);
        ::close(in);
        return false;
    }
    bool ok;
    if (digest) {
        CopyDigest::Hasher hasher;
        ok = copyInBlocks(in, out, &hasher, from, to, error);
        *digest = hasher.digest();
    } else {
        const int kernel = copyInKernel(in, out);
        if (kernel < 0)
            *error = failure(errno, to);
        ok = kernel == 0 || (kernel == 1 && copyInBlocks(in, out, nullptr, from, to, error));
    }
    if (ok && ::fsync(out) != 0) {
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
    if (!copyOwnerOnly(source, copy, &m_error)) {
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
