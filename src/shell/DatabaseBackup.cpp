#include "shell/DatabaseBackup.h"
#include "core/CopyDigest.h"
#include "core/DM.h"
#include "core/DatabaseCopies.h"
#include "core/EngineFailure.h"
#include "core/SupportLog.h"
#include "common/base/WaitNotice.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/Termination.h"
#include "shell/BackupParts.h"
#include "shell/BackupShared.h"
#include "shell/ServerBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace DatabaseBackup {

using namespace Shared;

namespace {

const QString kDbMissing = QStringLiteral("확인하세요. DB파일이 없습니다...");
const QString kNoBackupDrive = QStringLiteral("백업할 [D]드라브를 찾지못했습니다. [D]드라이브를 설치후 백업하세요.");
const QString kBackupMissing = QStringLiteral("확인하세요. 화일이 없습니다...");
const QString kBackupFailed = QStringLiteral("데이터베이스 백업에 실패하였습니다. 이전 백업은 그대로 남아 있습니다.\n");
const QString kKeptAs = QStringLiteral("\n\n바뀌기 전의 데이터베이스는 다음 파일로 보관되어 있습니다:\n%1");
const QString kRestoreFailed = QStringLiteral("데이터베이스 복원에 실패하였습니다. 현재 데이터베이스는 바뀌지 않았습니다.\n");
const QString kEndOthers = QStringLiteral("\n다른 프로그램을 모두 끝낸 뒤 다시 하세요.");
const QString kBackupNotUsable = u"백업 파일이 쓸 수 없는 상태(%2)여서 복원하지 않았습니다:\n%1"_s;
const QString kStillAttached =
    u"이 프로그램의 데이터베이스 연결이 닫히지 않아 아무것도 바꾸지 않았습니다. 열린 화면을 모두 닫은 뒤 다시 하세요."_s;
const QString kSaveUnderWay = QStringLiteral("저장 중인 작업이 끝나지 않았습니다. 저장을 마친 뒤 다시 하세요.");
const QString kBackupDamaged =
    u"데이터베이스에 손상된 페이지가 있어 백업하지 않았습니다. 이전 백업은 그대로 남아 있습니다:\n%1\n\n"
    u"디스크가 고장 나고 있을 수 있습니다. 관리자에게 알리세요."_s;
const QString kBackupUnchecked = u"백업한 복사본을 확인하지 못했습니다."_s;
const QString kOtherDatabasesBackup =
    u"백업 파일은 지금의 데이터베이스가 아닌 다른 데이터베이스의 백업입니다:\n%1\n\n"
    u"지금의 데이터베이스를 백업하고 그 백업 파일은 다음 이름으로 옆에 보관하시겠습니까?\n%2\n\n"
    u"[아니오]를 누르면 백업하지 않습니다."_s;
const QString kBackupCaption = u"데이터백업"_s;
const QString kBackingUp = u"데이터베이스를 백업하는 중입니다. 잠시만 기다리세요."_s;
const QString kRestoring = u"데이터베이스를 복원하는 중입니다. 잠시만 기다리세요."_s;

std::function<void(const QString&, qint64)>& stepHook() {
    static std::function<void(const QString&, qint64)> hook;
    return hook;
}

// The file work runs beside the GUI thread (as do the connection's closing and opening): the
// windows keep painting and the timers run, the wait notice says what the program is doing, and
// the user's input waits until it is done. Meanwhile every statement and every opening of the
// connection is refused (DM->busy()), so nothing reaches the database file while it is copied or
// replaced. Before the data module (a start's checks) there is no window yet: in place.
bool aside(const std::function<bool()>& work) {
    return DM ? DM->runAlive(work, 10) : work();
}

// What tells whether a closed file was written meanwhile.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = -1;
    ino_t inode = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, st.st_ino};
}

// The connection is closed around a copy; a save under way keeps it open.
bool saveUnderWay() {
    if (!DM || !DM->busy())
        return false;
    Dialogs::info(kSaveUnderWay);
    return true;
}

// The copy is made of a closed file: the connection closes and this process must hold no
// attachment to it any more, or it would go on writing into the file that is copied or replaced.
bool closeForCopy(const QString& failedText) {
    if (!DM)
        return true;
    const bool closed = DM->disconnect();
    if (closed && DM->holdsNoAttachment())
        return true;
    QString text = failedText + kStillAttached;
    if (!DM->lastError().isEmpty())
        text += u"\n\n"_s + DM->lastError();
    Dialogs::error(text);
    return false;
}

QString partName(const QString& file) { return file + QStringLiteral(".part"); }

// rename(2) replaces the target in one step, so the old file stays whole until the new one is
// complete (QFile::rename refuses an existing target).
bool replaceFile(const QString& from, const QString& to, QString* error) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    syncDirOf(to);
    return true;
}

// Copies a closed database file to `to`'s temporary name (partName) and checks the copy there;
// with `digest`, the digest of the bytes written; with `syncNow` false the caller puts it on the disk.
bool copyToPart(const QString& from, const QString& to, QString* error, CopyDigest::Digest* digest = nullptr,
                bool syncNow = true) {
    const QString part = partName(to);
    const BackupParts::Writing writing(QFileInfo(part).absolutePath());
    if (QFileInfo::exists(part) && !QFile::remove(part)) {
        *error = QStringLiteral("%1: 임시 파일을 지울 수 없습니다").arg(part);
        return false;
    }
    if (!DatabaseCopies::copyOwnerOnly(from, part, error, {.digest = digest, .syncNow = syncNow})) {
        QFile::remove(part);
        return false;
    }
    if (QFileInfo(part).size() != QFileInfo(from).size() || !looksLikeDatabase(part)) {
        *error = QStringLiteral("%1: 복사본이 원본과 다릅니다").arg(part);
        QFile::remove(part);
        return false;
    }
    return true;
}

// Copies a closed database file to `to` by way of a temporary name, checking the copy first.
bool copyChecked(const QString& from, const QString& to, QString* error,
                 CopyDigest::Digest* digest = nullptr) {
    if (!copyToPart(from, to, error, digest))
        return false;
    if (!replaceFile(partName(to), to, error)) {
        QFile::remove(partName(to));
        return false;
    }
    return true;
}

// Whether anyone else uses the database: the engine's list of attachments, or, for the
// embedded engine, its refusal to open a file that another process holds. Unknown (a missing
// or damaged file, no server) leaves the decision to the copy itself. Leaves the connection open.
enum class Others { None, Some, Unknown };

// `unchanged`: the file is the one the connection closed, unchanged since (a backup's copy of it).
Others othersAttached(int* count, bool unchanged = false) {
    *count = 0;
    if (!DM)
        return Others::Unknown;
    if (!(unchanged ? DM->reconnectUnchanged() : DM->ensureConnected()))
        return DM->lastFailureKind() == EngineFailure::Kind::HeldElsewhere ? Others::Some : Others::Unknown;
    // The engine gathers its monitoring tables for the read: beside the GUI thread too.
    const KeepAlive alive;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                         "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0")) ||
        !q.next())
        return Others::Unknown;
    *count = q.value(0).toInt();
    return *count > 0 ? Others::Some : Others::None;
}

QString othersText(int count) {
    return count > 0 ? QStringLiteral("다른 프로그램(%1곳)이 데이터베이스를 사용하고 있습니다.").arg(count)
                     : QStringLiteral("다른 프로그램이 데이터베이스를 사용하고 있습니다.");
}

// The file being replaced stays beside it under `kept`: a second name of the same file where the
// file system allows it, else a checked copy.
bool keepBeside(const QString& db, const QString& kept, QString* error) {
    if (::link(QFile::encodeName(db).constData(), QFile::encodeName(kept).constData()) == 0) {
        syncDirOf(kept);
        return true;
    }
    return copyChecked(db, kept, error);
}

// A dated name beside `file` that nothing has yet.
QString freeName(const QString& file) {
    QDateTime at = QDateTime::currentDateTime();
    for (;; at = at.addSecs(1)) {
        const QFileInfo name(DatabaseCopies::keptName(file, at));
        if (!name.exists() && !name.isSymLink())
            return name.filePath();
    }
}

// The validated copy `part` becomes the backup `bak` in one rename, its digest beside it. The old
// backup keeps a second name meanwhile, so that the rename does not wait while the file system
// frees its blocks: under `keepAs` for good (another database's), else under a passing name
// removed beside the window afterwards (and by the next start, should the program end first).
bool putInPlace(const QString& part, const QString& bak, const QString& keepAs, QString* error) {
    const std::optional<CopyDigest::Digest> digest = CopyDigest::ofFile(part);
    if (!digest) {
        *error = u"%1: 복사본을 다시 읽을 수 없습니다"_s.arg(part);
        return false;
    }
    if (!CopyDigest::write(bak, *digest, error))
        return false;
    const QByteArray old = QFile::encodeName(bak);
    const QString aside = keepAs.isEmpty() ? partName(freeName(bak)) : keepAs;
    const QByteArray asideName = QFile::encodeName(aside);
    bool linked = false;
    if (DatabaseCopies::notRegular(bak).isEmpty()) {
        linked = ::link(old.constData(), asideName.constData()) == 0;
        // Without a second name, another database's backup moves aside before the new one comes.
        if (!linked && !keepAs.isEmpty() && std::rename(old.constData(), asideName.constData()) != 0) {
            *error = QString::fromLocal8Bit(std::strerror(errno)) + u" ("_s + keepAs + u')';
            return false;
        }
    }
    if (!replaceFile(part, bak, error)) {
        if (linked)
            ::unlink(asideName.constData());
        else if (!keepAs.isEmpty())
            std::rename(asideName.constData(), old.constData());
        return false;
    }
    if (linked && keepAs.isEmpty())
        ::unlink(asideName.constData());
    return true;
}

} // namespace

namespace Shared {

void step(const QString& name, qint64 gbakPid) {
    if (stepHook())
        stepHook()(name, gbakPid);
}

QString backupFileFor(const QString& target) {
    return QDir(Paths::backupDir())
        .filePath(isServerTarget(target) ? QStringLiteral("ZOVEK.FBK") : QStringLiteral("ZOVEK.FDB"));
}

} // namespace Shared

QString databaseFile() {
    if (DM)
        return DM->connectionTarget();
    // Before the data module: where it will connect.
    const QString dbname = Registry::value(QLatin1String(TDM::DsnKey), QStringLiteral("Dbname"));
    return dbname.isEmpty() ? Paths::databaseFile() : dbname;
}

bool isServerTarget(const QString& target) {
    // "host:path"; a single letter before the colon is a drive, not a host.
    return target.indexOf(QLatin1Char(':')) > 1;
}

QString backupFile() {
    return backupFileFor(databaseFile());
}

QString keptFileName(const QString& file, const QDateTime& now) {
    return DatabaseCopies::keptName(file, now);
}

void onStep(std::function<void(const QString&, qint64)> hook) {
    stepHook() = std::move(hook);
}

bool looksLikeDatabase(const QString& path) {
    QString error;
    const int fd = DatabaseCopies::openRegular(path, &error);
    if (fd < 0)
        return false;
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    const QByteArray head = f.read(20);
    if (head.size() < 20 || head.at(0) != 1) // the first page is the header page
        return false;
    const quint16 pageSize = qFromLittleEndian<quint16>(head.constData() + 16);
    const quint16 ods = qFromLittleEndian<quint16>(head.constData() + 18);
    const bool knownSize = pageSize >= 1024 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0;
    return knownSize && (ods & 0x7FFF) >= 10 && f.size() % pageSize == 0;
}

bool backup() {
    if (saveUnderWay())
        return false;
    const WaitNotice::Saying saying(kBackingUp);
    const QString db = databaseFile();
    const QString bak = backupFile();
    const bool server = isServerTarget(db);
    if (!server && !QFileInfo::exists(db)) {
        Dialogs::show(kDbMissing + db);
        return false;
    }
    if (!Paths::ensureDir(Paths::backupDir())) {
        Dialogs::show(kNoBackupDrive + bak);
        return false;
    }
    QString error;
    bool ok;
    if (server) {
        ok = Server::backup(db, bak, &error);
        if (!ok && error.isEmpty())
            return false; // declined
    } else {
        // A backup of another database (a new one made where the old was lost) is the last of
        // that one: never replaced without asking, and kept beside under a dated name.
        QString keepAs;
        const QByteArray ours = DatabaseCopies::creationStamp(db);
        const QByteArray theirs = DatabaseCopies::creationStamp(bak);
        if (!ours.isEmpty() && !theirs.isEmpty() && ours != theirs) {
            keepAs = freeName(bak);
            if (!Dialogs::askYesNo(kOtherDatabasesBackup.arg(bak, keepAs), kBackupCaption,
                                   Dialogs::Icon::Warning))
                return false;
        }
        // A plain copy is whole only while no one else writes into the file.
        int others = 0;
        if (othersAttached(&others) == Others::Some) {
            Dialogs::warning(kBackupFailed + othersText(others) + kEndOthers);
            return false;
        }
        step(u"looked"_s);
        if (!closeForCopy(kBackupFailed))
            return false;
        step(u"closed"_s);
        // The checked copy keeps its temporary name until no one is found to have opened the file
        // while it was copied: such a copy is doubtful, and the last good backup stays. The copy
        // is put on the disk once the database is open again, while the engine validates it:
        // the database's own writes at its opening do not wait behind the copy's.
        const QString part = partName(bak);
        const FileStamp closed = stampOf(db);
        ok = aside([&] { return copyToPart(db, bak, &error, nullptr, false); });
        step(u"copied"_s);
        const Others found = ok ? othersAttached(&others, stampOf(db) == closed) : Others::Unknown;
        step(u"reopened"_s);
        if (ok && found == Others::Some) {
            QFile::remove(part);
            Dialogs::warning(kBackupFailed + othersText(others) + kEndOthers);
            return false;
        }
        // The engine's full validation of the copy, with the database in use again: a damaged
        // database never replaces the last whole backup, and only a copy found whole gets the
        // digest that lets a restore trust it without a second look.
        DatabaseCopies::Validation verdict = DatabaseCopies::Validation::Unchecked;
        QString report;
        bool synced = false;
        if (ok)
            aside([&] {
                std::thread syncing([&] { synced = DatabaseCopies::syncFile(part); });
                verdict = DatabaseCopies::validate(part, checkLimitMs(), &report);
                syncing.join();
                return true;
            });
        if (ok && !synced && !Termination::signalled()) {
            QFile::remove(part);
            Dialogs::error(kBackupFailed + u"%1: 복사본을 디스크에 쓰지 못했습니다"_s.arg(part));
            return false;
        }
        if (ok && Termination::signalled()) {
            QFile::remove(part);
            return false; // the program is ending: the last backup stays, nothing to tell
        }
        if (ok && verdict != DatabaseCopies::Validation::Whole) {
            SupportLog::write(u"validating the backup copy of "_s + db, report);
            QFile::remove(part);
            if (verdict == DatabaseCopies::Validation::Damaged) {
                Dialogs::error(kBackupDamaged.arg(bak));
                return false;
            }
            error = kBackupUnchecked;
            ok = false;
        }
        if (ok && !aside([&] { return putInPlace(part, bak, keepAs, &error); })) {
            QFile::remove(part);
            CopyDigest::remove(bak);
            ok = false;
        }
        if (!ok)
            QFile::remove(part);
    }
    if (!ok)
        Dialogs::error(kBackupFailed + error);
    return ok;
}

bool restore(const QDateTime& now) {
    if (saveUnderWay())
        return false;
    const WaitNotice::Saying saying(kRestoring);
    const QString db = databaseFile();
    const QString bak = backupFile();
    if (!QFileInfo::exists(bak)) {
        Dialogs::show(kBackupMissing + bak);
        return false;
    }
    // Another process or workstation would go on writing into the replaced file.
    int others = 0;
    if (othersAttached(&others) == Others::Some) {
        Dialogs::warning(kRestoreFailed + othersText(others) + kEndOthers);
        return false;
    }
    if (isServerTarget(db))
        return Server::restore(db, bak, now, [] { return closeForCopy(kRestoreFailed); });
    QString error;
    bool ok;
    // Where the replaced database stays, so that a restore chosen by mistake can be undone.
    const QString kept = keptFileName(db, now);
    {
        // Copy the backup into a temporary file beside the database while the connection closes
        // (the engine puts the database away meanwhile; neither touches what the other works on)
        // and check the copy; the current file gets a second, dated name, and one rename puts the
        // copy in its place, so the database file is at every moment either the old one or the
        // restored one. The next statement opens the restored file.
        const QString incoming = DatabaseCopies::restoredName(db);
        std::optional<CopyDigest::Digest> written;
        CopyDigest::Digest copied;
        QString copyError;
        bool copiedOk = false;
        std::thread copier([&] {
            written = CopyDigest::read(bak);
            copiedOk = copyChecked(bak, incoming, &copyError, &copied);
        });
        const bool closed = closeForCopy(kRestoreFailed);
        // The backup takes the database's place only once the engine finds it whole, unless its
        // bytes are still those the program wrote from its closed database (the digest beside it).
        QString report;
        QString verdict;
        ok = aside([&] {
            copier.join();
            if (!copiedOk) {
                error = copyError;
                return false;
            }
            if (closed && (!written || *written != copied))
                verdict = notUsable(incoming, &report);
            return true;
        });
        if (copier.joinable())
            copier.join();
        if (!closed) {
            QFile::remove(incoming);
            return false;
        }
        // The program is ending (a signal came while the copy was checked): the database stays.
        if (Termination::signalled()) {
            QFile::remove(incoming);
            return false;
        }
        if (!verdict.isEmpty()) {
            if (!report.isEmpty())
                SupportLog::write(u"checking the backup "_s + bak, report);
            QFile::remove(incoming);
            Dialogs::error(kRestoreFailed + kBackupNotUsable.arg(bak, verdict));
            return false;
        }
        if (ok)
            ok = aside([&] {
                step(QStringLiteral("copied"));
                const bool keeping = QFileInfo::exists(db);
                if (keeping && !keepBeside(db, kept, &error)) {
                    error = QStringLiteral("%1: 현재 파일을 보관할 수 없습니다\n").arg(kept) + error;
                    return false;
                }
                step(QStringLiteral("kept"));
                if (!replaceFile(incoming, db, &error)) {
                    if (keeping)
                        QFile::remove(kept);
                    return false;
                }
                step(QStringLiteral("replaced"));
                return true;
            });
        QFile::remove(incoming);
    }
    if (!ok) {
        Dialogs::error(kRestoreFailed + error);
        return false;
    }
    Dialogs::show(QFileInfo::exists(kept) ? kRestored + kKeptAs.arg(kept) : kRestored);
    return true;
}

} // namespace DatabaseBackup
