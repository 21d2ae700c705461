#include "core/DatabaseCopies.h"
#include "core/CopyDigest.h"
#include "core/SupportLog.h"
#include "platform/Shell.h"
#include "platform/Termination.h"
#include "platform/WholeIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <firebird/Interface.h>
#include <initializer_list>
#include <limits>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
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

// What the check found in the copy itself: errors its validation counted, or pages it could not
// read as the pages of a database. Nothing else gfix may say makes a copy damaged.
bool foundDamage(const QString& output) {
    static const QRegularExpression errorsCounted(u"^\\s*Number of [^\\n]* errors\\s*:\\s*[1-9]"_s,
                                                  QRegularExpression::MultilineOption);
    if (errorsCounted.match(output).hasMatch())
        return true;
    static const char* const findings[] = {
        "database file appears corrupt",
        "is not a valid database",
        "wrong page type",
        "is of wrong type",
        "checksum error",
        "bad checksum",
        "database corrupted",
        "corrupt system table",
        "internal firebird consistency check",
        "damaged data page",
        "short read",
        "less than expected",
    };
    const QString lower = output.toLower();
    for (const char* f : findings)
        if (lower.contains(QLatin1String(f)))
            return true;
    return false;
}

bool saysAny(const QString& lower, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (lower.contains(QLatin1String(w)))
            return true;
    return false;
}

QString limitText(int ms) {
    const int seconds = (ms + 999) / 1000;
    return seconds % 60 == 0 && seconds >= 60 ? u"%1분"_s.arg(seconds / 60) : u"%1초"_s.arg(seconds);
}

std::function<int(const QString&)>& openRefusal() {
    static std::function<int(const QString&)> refuse;
    return refuse;
}

// Only a name with a date (a copy set aside), never a restore's copy waiting for its place.
bool isDated(const QFileInfo& f) {
    return nameDate(f).isValid();
}

} // namespace

QString keptName(const QString& file, const QDateTime& now) {
    return file + QStringLiteral(".") + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
}

QString freeKeptName(const QString& file) {
    QDateTime at = QDateTime::currentDateTime();
    for (const QFileInfo& f : copiesOf(file))
        if (const QDateTime named = nameDate(f); named.isValid() && named >= at)
            at = named.addSecs(1);
    for (;; at = at.addSecs(1)) {
        const QFileInfo name(keptName(file, at));
        if (!name.exists() && !name.isSymLink())
            return name.filePath();
    }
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
    // A backup kept on another disk through a link: what was set aside lies beside its target.
    if (const QFileInfo bak(backupFile); bak.isSymLink() && !bak.canonicalFilePath().isEmpty())
        found << copiesOf(bak.canonicalFilePath());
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

QString failure(int error, const QString& path, SystemCause::Doing doing = SystemCause::Doing::Writing) {
    return refusal(error, path, doing);
}

constexpr size_t kBlock = size_t(1) << 20;
// What the kernel moves at a time: small enough that a signal ending the program stops a copy soon.
constexpr size_t kKernelStep = size_t(64) << 20;

// The bytes of [at, end) from `in` to the same place in `out`: by the kernel alone where it can
// (the same file system), else read and written here. False with errno, *reading set when it was
// the reading that failed.
bool copyRange(int in, int out, off_t at, off_t end, char* block, bool* kernel, bool* reading) {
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
                *reading = true;
                errno = EIO; // the file ended before its size said
                return false;
            }
            // Nothing copied in these cases: this process copies from here on.
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
                return false;
            *kernel = false;
        }
        const size_t n = size_t(std::min<off_t>(end - at, off_t(kBlock)));
        if (!WholeIo::readAt(in, block, n, at)) {
            *reading = true;
            return false;
        }
        if (!WholeIo::write(out, block, n, at))
            return false;
        at += off_t(n);
    }
    return true;
}

// Copies the data of `in` (size bytes) and leaves its holes as holes in `out`, which has that size
// already. False with errno (*reading as copyRange sets it).
bool copyKeepingHoles(int in, int out, off_t size, bool* reading) {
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
        if (!copyRange(in, out, data, hole, block.get(), &kernel, reading))
            return false;
        at = hole;
    }
    return true;
}

// Reads and writes in blocks of 1 MB, each block digested while it is still in the processor's cache.
// False with errno, *reading set when it was the reading that failed.
bool copyDigesting(int in, int out, CopyDigest::Hasher* hasher, bool* reading) {
    const std::unique_ptr<char[]> block(new char[kBlock]);
    for (;;) {
        if (Termination::signalled()) {
            errno = EINTR;
            return false;
        }
        const ssize_t n = ::read(in, block.get(), kBlock);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *reading = true;
            return false;
        }
        if (n == 0)
            return true;
        hasher->add(block.get(), size_t(n));
        if (!WholeIo::write(out, block.get(), size_t(n)))
            return false;
    }
}

// Why the disk of `folder` cannot take what `st` takes on its own disk, with a little to spare:
// EROFS for a disk mounted read-only (whatever room it has), ENOSPC for too little room; 0 when it can.
int noRoomFor(const struct stat& st, const QString& folder) {
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return 0; // unknown: the copy itself finds out
    if (fs.f_flag & ST_RDONLY)
        return EROFS;
    const unsigned long long needed = (unsigned long long)(st.st_blocks) * 512ULL + (1ULL << 20);
    return (unsigned long long)(fs.f_bavail) * fs.f_frsize >= needed ? 0 : ENOSPC;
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

QString refusal(int err, const QString& path, SystemCause::Doing doing) {
    SupportLog::write(u"file operation refused"_s, SystemCause::systemWords(err) + u" ("_s + path + u')');
    return SystemCause::text(err, doing) + u" ("_s + path + u')';
}

void refuseOpeningFor(std::function<int(const QString&)> refuse) {
    openRefusal() = std::move(refuse);
}

int openRegular(const QString& path, QString* error, int* errorNumber) {
    if (errorNumber)
        *errorNumber = 0;
    if (const QString why = notRegular(path); !why.isEmpty()) {
        *error = why + u" ("_s + path + u')';
        return -1;
    }
    // Checked again on what was opened: the name may have changed in between.
    const int refused = openRefusal() ? openRefusal()(path) : 0;
    const int fd = refused != 0 ? -1
                                : ::open(QFile::encodeName(path).constData(),
                                         O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = refused != 0 ? refused : errno;
        *error = failure(err, path, SystemCause::Doing::Reading);
        if (errorNumber)
            *errorNumber = err;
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

QByteArray creationStamp(const QString& file, QString* why) {
    QString error;
    const int fd = openRegular(file, &error);
    if (fd < 0) {
        if (why)
            *why = error;
        return {};
    }
    // The header page: its type at 0, the page size at 16, the creation date's 8 bytes at 44.
    char head[52];
    const bool read = WholeIo::readAt(fd, head, sizeof head, 0);
    ::close(fd);
    if (!read || head[0] != 1) {
        if (why)
            *why = u"데이터베이스의 머리 페이지를 읽을 수 없습니다 (%1)"_s.arg(file);
        return {};
    }
    return QByteArray(head + 44, 8);
}

QString writtenThrough(const QString& backupFile, const QString& databaseFile, QString* why) {
    const QFileInfo link(backupFile);
    if (!link.isSymLink())
        return backupFile;
    const QString target = link.canonicalFilePath();
    const QString shown = backupFile + u" → "_s + link.symLinkTarget();
    if (target.isEmpty()) {
        *why = u"백업 파일 자리의 링크가 가리키는 파일이 없습니다:\n%1\n"
               u"링크가 가리키는 디스크가 연결되어 있는지 확인하세요."_s.arg(shown);
        return {};
    }
    if (const QString kind = notRegular(target); !kind.isEmpty()) {
        *why = u"백업 파일 자리의 링크가 가리키는 것이 %1여서 백업할 수 없습니다:\n%2"_s.arg(kind, shown);
        return {};
    }
    if (target == QFileInfo(databaseFile).canonicalFilePath()) {
        *why =
            u"백업 파일 자리의 링크가 데이터베이스 파일 자체를 가리켜 백업할 수 없습니다:\n%1"_s.arg(shown);
        return {};
    }
    return target;
}

QStringList dated(const QString& backupFile) {
    QList<QFileInfo> kept;
    for (const QFileInfo& f : copiesOf(backupFile)) {
        struct stat st {};
        // The entry itself a file: a link is never counted, nor removed.
        if (isDated(f) && ::lstat(QFile::encodeName(f.filePath()).constData(), &st) == 0 &&
            S_ISREG(st.st_mode))
            kept << f;
    }
    return paths(newestFirst(kept));
}

QStringList beyondKept(const QString& backupFile, int keep) {
    return dated(backupFile).mid(keep);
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
    // The system's number is taken before the failure is told: telling it writes the log.
    auto failed = [&](int err, const QString& path, SystemCause::Doing doing) {
        if (options.errorNumber)
            *options.errorNumber = err;
        if (options.diskFull && (err == ENOSPC || err == EDQUOT))
            *options.diskFull = true;
        *error = failure(err, path, doing);
        return false;
    };
    int openError = 0;
    const int in = openRegular(from, error, &openError);
    if (in < 0) {
        if (options.errorNumber)
            *options.errorNumber = openError;
        return false;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        const int err = errno;
        ::close(in);
        return failed(err, from, SystemCause::Doing::Reading);
    }
    // A copy that cannot fit would fill the disk that the database itself writes on.
    if (const int refused = noRoomFor(st, QFileInfo(to).absolutePath())) {
        ::close(in);
        return failed(refused, QFileInfo(to).absolutePath(), SystemCause::Doing::Writing);
    }
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return failed(err, to, SystemCause::Doing::Writing);
    }
    bool ok;
    bool reading = false;
    if (options.digest) {
        CopyDigest::Hasher hasher;
        ok = copyDigesting(in, out, &hasher, &reading);
        *options.digest = hasher.digest();
    } else {
        ok = ::ftruncate(out, st.st_size) == 0 && copyKeepingHoles(in, out, st.st_size, &reading);
    }
    int err = ok ? 0 : errno;
    if (ok && options.syncNow && ::fsync(out) != 0) {
        err = errno;
        ok = false;
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (!ok)
        return failed(err, reading ? from : to,
                      reading ? SystemCause::Doing::Reading : SystemCause::Doing::Writing);
    return true;
}

PrivateCopy::PrivateCopy(const QString& source, const QString& folder) {
    // mkdtemp, not QTemporaryDir: the box names the system's reason the folder could not be made.
    QByteArray name = QFile::encodeName(QDir(folder).filePath(kCheckPrefix + u"XXXXXX"_s));
    if (!::mkdtemp(name.data())) {
        m_errorNumber = errno;
        m_diskFull = m_errorNumber == ENOSPC || m_errorNumber == EDQUOT;
        m_error = failure(m_errorNumber, folder);
        return;
    }
    m_dir = QFile::decodeName(name);
    // Held while the folder is in use: a start that finds it unheld knows its program ended.
    m_lock = std::make_unique<QLockFile>(QDir(m_dir).filePath(kLockName));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_errorNumber = m_lock->error() == QLockFile::PermissionError ? EACCES : 0;
        m_error = u"잠금 파일을 만들 수 없습니다 ("_s + m_dir + u')';
        return;
    }
    const QString copy = QDir(m_dir).filePath(QFileInfo(source).fileName());
    if (!copyOwnerOnly(source, copy, &m_error, {.diskFull = &m_diskFull, .errorNumber = &m_errorNumber})) {
        QFile::remove(copy);
        return;
    }
    m_path = copy;
}

PrivateCopy::~PrivateCopy() {
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
    if (!m_dir.isEmpty())
        QDir(m_dir).removeRecursively(); // the folder and whatever is still in it
}

namespace {
std::atomic<int> g_validations{0};
}

int validationsBegun() {
    return g_validations;
}

Validation judge(int rc, const QString& output, int timeoutMs, Cause* why) {
    const auto unchecked = [why](const QString& text, const QString& advice) {
        if (why)
            *why = {text, advice};
        return Validation::Unchecked;
    };
    if (rc == Shell::TimedOut)
        return unchecked(u"검사가 제한 시간(%1) 안에 끝나지 않았습니다"_s.arg(limitText(timeoutMs)),
                         u"디스크의 상태를 확인하세요. 데이터베이스가 크다면 zovek.conf의 "
                         u"backup/copyCheckTimeoutMs를 늘리세요."_s);
    if (rc == Shell::Stopped)
        return unchecked(SystemCause::text(EINTR), {});
    if (rc < 0) {
        if (QStandardPaths::findExecutable(u"gfix"_s).isEmpty())
            return unchecked(u"검사 도구 gfix를 찾을 수 없습니다"_s,
                             u"Firebird의 도구(gfix)를 설치하거나 그 폴더를 PATH에 넣으세요."_s);
        return unchecked(
            u"검사 도구 gfix가 검사를 마치지 못하고 멈추었습니다"_s,
            u"메모리가 모자라 시스템이 멈추게 했을 수 있습니다. 다른 프로그램을 닫은 후 다시 실행하세요."_s);
    }
    if (foundDamage(output))
        return Validation::Damaged;
    if (rc == 0 && onlyWarnings(output))
        return Validation::Whole;
    // The check did not run through: its words say why, and none of that is about the copy.
    const QString lower = output.toLower();
    if (saysAny(lower, {"unsupported on-disk structure", "incompatible version of on-disk structure"}))
        return unchecked(u"검사 도구 gfix와 데이터베이스의 Firebird 판이 맞지 않습니다"_s,
                         u"이 프로그램이 쓰는 Firebird 3의 gfix가 PATH에서 먼저 찾아지도록 하세요."_s);
    if (saysAny(lower, {"unable to allocate memory", "insufficient memory", "not enough memory",
                        "memory exhausted", "out of memory"}))
        return unchecked(SystemCause::text(ENOMEM), SystemCause::advice(ENOMEM));
    if (lower.contains(u"lock files directory"_s))
        return unchecked(
            u"Firebird의 잠금 파일 폴더를 쓸 수 없습니다"_s,
            u"잠금 파일 폴더(FIREBIRD_LOCK, 보통 /tmp/firebird)의 권한과 빈 공간을 확인하세요."_s);
    if (const int err = SystemCause::inWords(output))
        return unchecked(SystemCause::text(err), SystemCause::advice(err));
    if (lower.contains(u" shutdown"_s))
        return unchecked(u"복사본이 관리자가 닫아 둔(shutdown) 데이터베이스입니다"_s,
                         u"관리자가 gfix -online으로 데이터베이스를 연 뒤 다시 하세요."_s);
    if (rc == 0)
        return unchecked(u"검사 도구 gfix가 알 수 없는 결과를 냈습니다"_s,
                         u"자세한 내용은 프로그램 폴더의 Log 파일에 있습니다."_s);
    return unchecked(u"검사 도구 gfix가 오류로 끝났습니다(종료 코드 %1)"_s.arg(rc),
                     u"자세한 내용은 프로그램 폴더의 Log 파일에 있습니다."_s);
}

namespace {

// The pages the engine keeps in memory for the check: a pointer page, the page it leads to and
// the index pages above them, many times over. The check reads every page once.
constexpr int kCheckCachePages = 128;

// A path the engine's settings take as it stands (no blank, quote, comment or macro in it).
bool plainPath(const QByteArray& path) {
    return path.startsWith('/') && std::all_of(path.begin(), path.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::strchr("/._+-", c) != nullptr;
           });
}

QByteArray withoutTrailingSlash(const char* path) {
    QByteArray p(path ? path : "");
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    return p;
}

// The engine's folder as the check alone sees it (its FIREBIRD): every file of the engine's own
// folder linked, and a settings file that includes the engine's settings whole and then sizes
// the page cache for one pass. Otherwise the engine gives the file it opens its default cache
// (2,048 pages, 16 MB), its memory taken and filled page by page as the check goes: on a
// database of a few tens of megabytes, a third of what the check takes. The links and the file are removed
// one by one with this object, never by a walk that could follow a link. Where the folder cannot
// be made as it should, none is given and the check runs with the engine's settings.
class CheckSettings {
public:
    CheckSettings() {
        Firebird::IConfigManager* config = Firebird::fb_get_master_interface()->getConfigManager();
        if (!config)
            return;
        const QByteArray root = withoutTrailingSlash(config->getRootDirectory());
        const QByteArray settings = withoutTrailingSlash(config->getDirectory(Firebird::IConfigManager::DIR_CONF));
        QByteArray dir = QFile::encodeName(QDir::tempPath()) + "/zovek-engine-XXXXXX";
        if (!plainPath(root) || !plainPath(settings) || !plainPath(dir) || !::mkdtemp(dir.data()))
            return;
        m_dir = dir;
        // The engine looks for its settings in FIREBIRD; in a build that keeps them apart, the
        // settings' folder's files go over the root's of the same name.
        const QByteArray included = settings + "/firebird.conf";
        if (!linkAll(root) || (settings != root && !linkAll(settings)))
            return;
        QByteArray text;
        if (::access(included.constData(), R_OK) == 0)
            text = "include " + included + "\n";
        text += "DefaultDbCachePages = " + QByteArray::number(kCheckCachePages) + "\n";
        const QByteArray file = m_dir + "/firebird.conf";
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        m_made << "firebird.conf";
        const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
        if (::close(fd) == 0 && written)
            m_folder = QFile::decodeName(m_dir);
    }
    ~CheckSettings() {
        for (const QByteArray& name : std::as_const(m_made))
            ::unlink((m_dir + '/' + name).constData());
        if (!m_dir.isEmpty())
            ::rmdir(m_dir.constData());
    }
    CheckSettings(const CheckSettings&) = delete;
    CheckSettings& operator=(const CheckSettings&) = delete;
    // Empty when none could be made.
    const QString& folder() const { return m_folder; }

private:
    bool linkAll(const QByteArray& from) {
        DIR* d = ::opendir(from.constData());
        if (!d)
            return false;
        bool linked = true;
        while (const dirent* e = ::readdir(d)) {
            const QByteArray name(e->d_name);
            if (name == "." || name == ".." || name == "firebird.conf")
                continue;
            const QByteArray link = m_dir + '/' + name;
            if (m_made.contains(name))
                ::unlink(link.constData());
            else
                m_made << name;
            if (::symlink((from + '/' + name).constData(), link.constData()) != 0) {
                linked = false;
                break;
            }
        }
        ::closedir(d);
        return linked;
    }

    QByteArray m_dir;
    QList<QByteArray> m_made;
    QString m_folder;
};

} // namespace

namespace {

// The gate the check's first opening of its file waits at (the gate module, preloaded): gfix's end
// of a socket on which it is let go, and says that it waited and went on.
struct GateEnds {
    int socket = -1;
    std::function<bool()> released;
};

Validation runValidation(const QString& ownFile, int timeoutMs, QString* report, Cause* why,
                         const GateEnds* gate = nullptr, const std::function<void()>& started = {}) {
    ++g_validations;
    // -n: report only, so that what was checked is what takes the database's place. The
    // embedded engine trusts the user name it is given; the administrator's may check.
    QString output;
    Shell::RunOptions options;
    options.preload = Shell::unicodeSearchModule();
    const CheckSettings settings;
    if (!settings.folder().isEmpty())
        options.environment << std::pair(u"FIREBIRD"_s, settings.folder());
    if (gate) {
        const QString module = Shell::openGateModule();
        options.preload = options.preload.isEmpty() ? module : options.preload + u':' + module;
        options.environment << std::pair(u"ZOVEK_GATE_FILE"_s, ownFile)
                            << std::pair(u"ZOVEK_GATE_FD"_s, QString::number(gate->socket));
        options.inherited = {gate->socket};
        options.clockRuns = gate->released;
    }
    if (started)
        options.started = [&started](qint64) { started(); };
    const int rc =
        Shell::runLimited(u"gfix"_s, {u"-v"_s, u"-full"_s, u"-n"_s, u"-user"_s, u"SYSDBA"_s, ownFile},
                          timeoutMs, &output, options);
    if (rc == Shell::TimedOut)
        *report = u"gfix did not end within %1 ms\n"_s.arg(timeoutMs) + output;
    else if (rc == Shell::Stopped)
        *report = u"gfix was stopped: the program is ending\n"_s + output;
    else if (rc < 0 && QStandardPaths::findExecutable(u"gfix"_s).isEmpty())
        *report = u"gfix: "_s + SystemCause::systemWords(ENOENT) + u" (not on PATH)"_s;
    else if (rc < 0)
        *report = u"gfix could not be run or did not end normally\n"_s + output;
    else
        *report = u"gfix ended with %1\n"_s.arg(rc) + output;
    return judge(rc, output, timeoutMs, why);
}

void closeFd(std::atomic<int>& fd) {
    if (const int f = fd.exchange(-1); f >= 0)
        ::close(f);
}

// The file's name with its folder's links resolved, as the engine names the file it opens.
QString engineName(const QString& file) {
    const QFileInfo info(file);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

} // namespace

Validation validate(const QString& ownFile, int timeoutMs, QString* report, Cause* why) {
    return runValidation(ownFile, timeoutMs, report, why);
}

struct EarlyCheck::State {
    QString file;
    int timeoutMs = 0;
    std::atomic<int> ours{-1}, gfixs{-1}; // the socket's ends
    std::atomic<bool> released{false};
    QByteArray told; // what gfix said through the gate
    Validation verdict = Validation::Unchecked;
    QString report;
    Cause why;
    std::jthread thread;
};

EarlyCheck::EarlyCheck(const QString& ownFile, int timeoutMs) : m(std::make_unique<State>()) {
    m->file = engineName(ownFile);
    m->timeoutMs = timeoutMs;
    int ends[2] = {-1, -1};
    if (Shell::openGateModule().isEmpty() || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    m->ours = ends[0];
    m->gfixs = ends[1];
    m->thread = std::jthread([s = m.get()] {
        const GateEnds gate{s->gfixs.load(), [s] { return s->released.load(); }};
        // gfix holds its own end: once it ends, the caller reads the end of what it said.
        const auto gfixHoldsItsEnd = [s] { closeFd(s->gfixs); };
        s->verdict = runValidation(s->file, s->timeoutMs, &s->report, &s->why, &gate, gfixHoldsItsEnd);
        gfixHoldsItsEnd();
    });
}

EarlyCheck::~EarlyCheck() {
    // Never let go: the socket's end refuses gfix the file, and it ends at once.
    if (!m->released)
        closeFd(m->ours);
    if (m->thread.joinable())
        m->thread.join();
    closeFd(m->ours);
    closeFd(m->gfixs);
}

void EarlyCheck::release() {
    if (m->released.exchange(true))
        return;
    if (const int fd = m->ours.load(); fd >= 0) {
        const char go = 'g';
        while (::send(fd, &go, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
        }
    }
}

bool EarlyCheck::readTold(bool untilWaiting) {
    const int fd = m->ours.load();
    if (fd < 0)
        return false;
    for (;;) {
        if (untilWaiting && m->told.contains('w'))
            return true;
        char c[8];
        const ssize_t n = ::read(fd, c, sizeof c);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return untilWaiting ? m->told.contains('w') : true;
        m->told.append(c, n);
    }
}

bool EarlyCheck::waitAtGate() { return m->thread.joinable() && readTold(true); }

Validation EarlyCheck::verdict(QString* report, Cause* why) {
    release();
    if (!m->thread.joinable())
        return validate(m->file, m->timeoutMs, report, why);
    m->thread.join();
    readTold(false); // gfix has ended: its end of the socket is closed
    // What gfix found counts only where it opened the copy after it was whole. Where it says
    // nothing of the file (it did not run, was stopped, is of another Firebird) it says the same
    // of any copy.
    if (!m->told.contains('o') && m->verdict != Validation::Unchecked) {
        SupportLog::write(u"checking "_s + m->file,
                          u"gfix did not wait for the copy to be whole; checked again\n"_s + m->report);
        return validate(m->file, m->timeoutMs, report, why);
    }
    *report = m->report;
    if (why)
        *why = m->why;
    return m->verdict;
}

bool PrivateCopy::moveTo(const QString& target, QString* error) {
    if (!made()) {
        *error = m_error;
        return false;
    }
    // rename(2) replaces the target in one step (QFile::rename refuses an existing one).
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = refusal(errno, target);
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
