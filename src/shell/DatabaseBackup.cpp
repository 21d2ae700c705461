#include "shell/DatabaseBackup.h"
#include "core/CopyDigest.h"
#include "core/DM.h"
#include "core/DatabaseCopies.h"
#include "core/EngineFailure.h"
#include "core/SupportLog.h"
#include "common/base/WaitNotice.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"
#include "platform/Localisation.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/SystemCause.h"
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
const QString kBackupUnchecked = u"백업한 복사본을 확인하지 못했습니다: %1"_s;
// Asked of a backup that cannot be shown to be of this database: %1 the backup, %2 its dated name.
const QString kKeepItAside =
    u"지금의 데이터베이스를 백업하고 그 백업 파일은 다음 이름으로 옆에 보관하시겠습니까?\n%2\n\n"
    u"[아니오]를 누르면 백업하지 않습니다."_s;
const QString kOtherDatabasesBackup =
    u"백업 파일은 지금의 데이터베이스가 아닌 다른 데이터베이스의 백업입니다:\n%1\n\n"_s + kKeepItAside;
const QString kUnknownBackup =
    u"백업 파일이 지금의 데이터베이스의 백업인지 알 수 없습니다:\n%1\n(%3)\n\n"_s + kKeepItAside;
const QString kWillRemove = u"\n\n다른 데이터베이스의 백업은 최근 %1개까지 보관합니다. "
                            u"백업을 마치면 가장 오래된 다음 파일을 지웁니다:\n%2"_s;
const QString kRemoved =
    u"데이터베이스를 백업하였습니다:\n%1\n\n"
    u"다른 데이터베이스의 백업은 최근 %2개까지 보관하므로 가장 오래된 다음 파일을 지웠습니다:\n%3"_s;
const QString kNotRemoved = u"\n\n다음 파일은 지우지 못했습니다:\n%1"_s;
const QString kKeptTakeRoom =
    u"\n\n백업 폴더에 보관된 다른 데이터베이스의 백업 %1개가 모두 %2를 차지합니다:\n%3\n"
    u"필요 없는 것을 지우면 그만큼 빈 공간이 생깁니다."_s;
const QString kNotAFileThere = u"백업 파일 자리의 것이 %1여서 백업할 수 없습니다:\n%2"_s;
const QString kRestoreOther =
    u"백업 파일은 지금의 데이터베이스가 아닌 다른 데이터베이스의 백업입니다:\n%1\n\n"
    u"그 데이터베이스로 복원하시겠습니까? 지금의 데이터베이스는 옆에 보관합니다.\n\n"
    u"[아니오]를 누르면 아무것도 바꾸지 않습니다."_s;
const QString kBackupUncheckedAtRestore = u"백업 파일을 확인하지 못하여 복원하지 않았습니다(%2):\n%1"_s;
const QString kRestoreCaption = u"데이타복원"_s;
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
        *error = DatabaseCopies::refusal(errno, to);
        return false;
    }
    syncDirOf(to);
    return true;
}

// Copies a closed database file to `to`'s temporary name (partName) and checks the copy there;
// with `digest`, the digest of the bytes written; with `syncNow` false the caller puts it on the disk.
// *errorNumber gets the system's number of a failure the system reported (0 for others).
bool copyToPart(const QString& from, const QString& to, QString* error, CopyDigest::Digest* digest = nullptr,
                bool syncNow = true, int* errorNumber = nullptr) {
    const QString part = partName(to);
    const BackupParts::Writing writing(QFileInfo(part).absolutePath());
    if (QFileInfo::exists(part) && !QFile::remove(part)) {
        *error = QStringLiteral("%1: 임시 파일을 지울 수 없습니다").arg(part);
        return false;
    }
    if (!DatabaseCopies::copyOwnerOnly(from, part, error,
                                       {.digest = digest, .syncNow = syncNow, .errorNumber = errorNumber})) {
        QFile::remove(part);
        return false;
    }
    if (QFileInfo(part).size() != QFileInfo(from).size() || !looksLikeDatabase(part)) {
        // What was copied is no database at all: no fault of the copy.
        *error =
            looksLikeDatabase(from) || QFileInfo(part).size() != QFileInfo(from).size()
                ? QStringLiteral("%1: 복사본이 원본과 다릅니다").arg(part)
                : u"데이터베이스 파일로 읽을 수 없습니다: 머리 페이지가 없거나 길이가 페이지 단위가 아닙니다 (%1)"_s
                      .arg(from);
        QFile::remove(part);
        return false;
    }
    return true;
}

// Copies a closed database file to `to` by way of a temporary name, checking the copy first.
bool copyChecked(const QString& from, const QString& to, QString* error, CopyDigest::Digest* digest = nullptr,
                 int* errorNumber = nullptr) {
    if (!copyToPart(from, to, error, digest, true, errorNumber))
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

// Removes the passing name of a replaced backup beside the window: freeing the old backup's blocks
// takes the file system a while (tens of milliseconds for a large one) that no one needs to wait
// for. Should the program end first, the next start removes it with the other parts.
void removeLater(const QString& passing) {
    std::thread([name = QFile::encodeName(passing)] { ::unlink(name.constData()); }).detach();
}

// The validated copy `part` becomes the backup `bak` in one rename, `digest` (the copy's, taken after
// its validation) beside it. The old backup keeps a second name meanwhile, so that the rename does
// not wait while the file system frees its blocks: under `keepAs` for good (another database's),
// else under a passing name removed beside the window afterwards (and by the next start, should
// the program end first).
bool putInPlace(const QString& part, const QString& bak, const QString& keepAs,
                const std::optional<CopyDigest::Digest>& digest, QString* error) {
    if (!digest) {
        *error = u"%1: 복사본을 다시 읽을 수 없습니다"_s.arg(part);
        return false;
    }
    if (!CopyDigest::write(bak, *digest, error))
        return false;
    const QByteArray old = QFile::encodeName(bak);
    const QString aside = keepAs.isEmpty() ? partName(DatabaseCopies::freeKeptName(bak)) : keepAs;
    const QByteArray asideName = QFile::encodeName(aside);
    bool linked = false;
    if (DatabaseCopies::notRegular(bak).isEmpty()) {
        linked = ::link(old.constData(), asideName.constData()) == 0;
        // Without a second name, another database's backup moves aside before the new one comes.
        if (!linked && !keepAs.isEmpty() && std::rename(old.constData(), asideName.constData()) != 0) {
            *error = DatabaseCopies::refusal(errno, keepAs);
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
        removeLater(aside);
    return true;
}

// The cause of a refused file operation and, on a line of its own, what to do about it.
QString withAdvice(const QString& cause, int errorNumber) {
    const QString advice = SystemCause::advice(errorNumber);
    return advice.isEmpty() ? cause : cause + u'\n' + advice;
}

// What the dated copies beside the backup take: a disk too full for the backup names them.
QString keptRoom(const QString& dest) {
    const QStringList kept = DatabaseCopies::dated(dest);
    if (kept.isEmpty())
        return {};
    qint64 bytes = 0;
    for (const QString& f : kept)
        bytes += QFileInfo(f).size();
    return kKeptTakeRoom.arg(QString::number(kept.size()), Localisation::sizeText(bytes), kept.join(u'\n'));
}

// Only the newest few of the copies set aside stay: those beyond go once the new backup is in
// place (never the one set aside now). The box names what went, and what could not.
void removeBeyondKept(const QString& dest, const QString& keptNow, const QString& shown) {
    QStringList removed;
    QStringList failed;
    for (const QString& f : DatabaseCopies::beyondKept(dest)) {
        if (f == keptNow)
            continue;
        if (::unlink(QFile::encodeName(f).constData()) == 0)
            removed << f;
        else
            failed << DatabaseCopies::refusal(errno, f);
    }
    if (removed.isEmpty() && failed.isEmpty())
        return;
    syncDirOf(dest);
    SupportLog::write(u"backup"_s,
                      u"removed the copies set aside beyond the newest %1: %2"_s.arg(
                          QString::number(DatabaseCopies::KeptDatedCopies), removed.join(u", "_s)));
    QString text = kRemoved.arg(shown, QString::number(DatabaseCopies::KeptDatedCopies),
                                removed.isEmpty() ? u"-"_s : removed.join(u'\n'));
    if (!failed.isEmpty())
        text += kNotRemoved.arg(failed.join(u'\n'));
    Dialogs::info(text, kBackupCaption);
}

// The backup of a database file on this computer: a copy of the closed file, validated, then put
// in the backup's place. False when no good backup was made: with the reason in *error for the
// caller's box, or with *error empty when the box was shown here (or there is nothing to tell).
bool fileBackup(const QString& db, const QString& bak, QString* error) {
    // A link in the backup's place keeps the backup on another disk: the copy goes there.
    QString why;
    const QString dest = DatabaseCopies::writtenThrough(bak, db, &why);
    if (dest.isEmpty()) {
        *error = why;
        return false;
    }
    const QString shown = dest == bak ? bak : bak + u" → "_s + dest;
    if (QFileInfo::exists(dest) && !DatabaseCopies::notRegular(dest).isEmpty()) {
        *error = kNotAFileThere.arg(DatabaseCopies::notRegular(dest), shown);
        return false;
    }
    // A backup that cannot be shown to be of this database (another creation stamp: a new one made
    // where the old was lost; or a header that cannot be read) may be the last of that one: never
    // replaced without asking, and kept beside under a dated name.
    QString keepAs;
    if (QFileInfo::exists(dest)) {
        QString unknown;
        const QByteArray ours = DatabaseCopies::creationStamp(db, &unknown);
        const QByteArray theirs =
            ours.isEmpty() ? QByteArray() : DatabaseCopies::creationStamp(dest, &unknown);
        if (theirs.isEmpty() || ours != theirs) {
            keepAs = DatabaseCopies::freeKeptName(dest);
            QString text = theirs.isEmpty() ? kUnknownBackup.arg(shown, keepAs, unknown)
                                            : kOtherDatabasesBackup.arg(shown, keepAs);
            const QStringList going = DatabaseCopies::dated(dest).mid(DatabaseCopies::KeptDatedCopies - 1);
            if (!going.isEmpty())
                text += kWillRemove.arg(QString::number(DatabaseCopies::KeptDatedCopies), going.join(u'\n'));
            if (!Dialogs::askYesNo(text, kBackupCaption, Dialogs::Icon::Warning))
                return false;
        }
    }
    // A plain copy is whole only while no one else writes into the file.
    int others = 0;
    if (othersAttached(&others) == Others::Some) {
        Dialogs::warning(kBackupFailed + othersText(others) + kEndOthers);
        return false;
    }
    step(u"looked"_s);
    // The checked copy keeps its temporary name until no one is found to have opened the file
    // while it was copied: such a copy is doubtful, and the last good backup stays.
    const QString part = partName(dest);
    // The engine's full validation of the copy, in a program of its own: a damaged database never
    // replaces the last whole backup, and only a copy found whole gets the digest that lets a
    // restore trust it without a second look. The program starts now and readies its engine while
    // the database closes and the copy is made; it opens the copy once the copy is whole.
    DatabaseCopies::EarlyCheck check(part, checkLimitMs());
    if (!closeForCopy(kBackupFailed))
        return false;
    step(u"closed"_s);
    const FileStamp closed = stampOf(db);
    int errorNumber = 0;
    const bool ok = aside([&] { return copyToPart(db, dest, error, nullptr, false, &errorNumber); });
    step(u"copied"_s);
    if (!ok) {
        step(u"reopened"_s);
        *error = withAdvice(*error, errorNumber);
        if (errorNumber == ENOSPC || errorNumber == EDQUOT)
            *error += keptRoom(dest);
        QFile::remove(part);
        return false;
    }
    // The copy is checked while the database opens again here. The digest is taken of the
    // validated copy as it stands once the validation is done (the engine's attachment rewrites
    // the header page).
    check.release();
    DatabaseCopies::Validation verdict = DatabaseCopies::Validation::Unchecked;
    DatabaseCopies::Cause unchecked;
    QString report;
    std::optional<CopyDigest::Digest> digest;
    std::jthread checking([&] {
        verdict = check.verdict(&report, &unchecked);
        if (verdict == DatabaseCopies::Validation::Whole && !Termination::signalled())
            digest = CopyDigest::ofFile(part);
    });
    const Others found = othersAttached(&others, stampOf(db) == closed);
    step(u"reopened"_s);
    // The copy is put on the disk once the database is open again: the database's own writes at
    // its opening do not wait behind the copy's.
    bool synced = false;
    aside([&] {
        if (found != Others::Some)
            synced = DatabaseCopies::syncFile(part);
        checking.join();
        return true;
    });
    if (found == Others::Some) {
        QFile::remove(part);
        Dialogs::warning(kBackupFailed + othersText(others) + kEndOthers);
        error->clear();
        return false;
    }
    if (Termination::signalled()) {
        QFile::remove(part);
        error->clear();
        return false; // the program is ending: the last backup stays, nothing to tell
    }
    if (!synced) {
        QFile::remove(part);
        *error = u"%1: 복사본을 디스크에 쓰지 못했습니다"_s.arg(part);
        return false;
    }
    if (verdict != DatabaseCopies::Validation::Whole) {
        SupportLog::write(u"validating the backup copy of "_s + db, report);
        QFile::remove(part);
        if (verdict == DatabaseCopies::Validation::Damaged) {
            Dialogs::error(kBackupDamaged.arg(shown));
            error->clear();
            return false;
        }
        *error = kBackupUnchecked.arg(unchecked.text);
        if (!unchecked.advice.isEmpty())
            *error += u'\n' + unchecked.advice;
        return false;
    }
    if (!aside([&] { return putInPlace(part, dest, keepAs, digest, error); })) {
        QFile::remove(part);
        CopyDigest::remove(dest);
        return false;
    }
    if (!keepAs.isEmpty())
        removeBeyondKept(dest, keepAs, shown);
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
        ok = fileBackup(db, bak, &error);
    }
    if (!ok && !error.isEmpty())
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
        QString why;
        if (QFileInfo(bak).isSymLink() && DatabaseCopies::writtenThrough(bak, db, &why).isEmpty())
            Dialogs::show(kBackupMissing + bak + u"\n\n"_s + why);
        else
            Dialogs::show(kBackupMissing + bak);
        return false;
    }
    // A backup of another database (its creation stamp another) takes this one's place only when
    // the user says so.
    if (!isServerTarget(db)) {
        const QByteArray ours = DatabaseCopies::creationStamp(db);
        const QByteArray theirs = DatabaseCopies::creationStamp(bak);
        if (!ours.isEmpty() && !theirs.isEmpty() && ours != theirs &&
            !Dialogs::askYesNo(kRestoreOther.arg(bak), kRestoreCaption, Dialogs::Icon::Warning))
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
        int copyErrorNumber = 0;
        bool copiedOk = false;
        // A backup kept on another disk through a link has its digest beside what it leads to.
        QString unused;
        const QString linked = DatabaseCopies::writtenThrough(bak, db, &unused);
        // The copy keeps its temporary name until it is on the disk and found usable; a start
        // meanwhile leaves it alone.
        const QString incomingPart = partName(incoming);
        const BackupParts::Writing writing(QFileInfo(incomingPart).absolutePath());
        written = CopyDigest::read(linked.isEmpty() ? bak : linked);
        // A backup without its digest is validated in any case: the check starts now and readies
        // its engine while the copy is made.
        std::optional<DatabaseCopies::EarlyCheck> check;
        if (!written)
            check.emplace(incomingPart, checkLimitMs());
        std::thread copier([&] {
            copiedOk = copyToPart(bak, incoming, &copyError, &copied, false, &copyErrorNumber);
        });
        const bool closed = closeForCopy(kRestoreFailed);
        // The backup takes the database's place only once the engine finds it whole, unless its
        // bytes are still those the program wrote from its closed database (the digest beside it).
        // The copy goes to the disk while the engine validates it.
        QString report;
        QString verdict;
        QString advice;
        ok = aside([&] {
            copier.join();
            if (!copiedOk) {
                error = withAdvice(copyError, copyErrorNumber);
                return false;
            }
            bool synced = false;
            std::thread syncing([&] { synced = DatabaseCopies::syncFile(incomingPart); });
            if (closed && (!written || *written != copied))
                verdict = notUsable(incomingPart, &report, &advice, check ? &*check : nullptr);
            syncing.join();
            if (!closed || !verdict.isEmpty() || Termination::signalled())
                return true;
            if (!synced) {
                error = u"%1: 복사본을 디스크에 쓰지 못했습니다"_s.arg(incomingPart);
                return false;
            }
            return replaceFile(incomingPart, incoming, &error);
        });
        if (copier.joinable())
            copier.join();
        QFile::remove(incomingPart);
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
            // Only what the check found makes the backup unusable; a check that could not be made
            // leaves it as it is, to be tried again once its cause is mended.
            const bool found = !verdict.startsWith(kCopyUnchecked);
            QString text =
                kRestoreFailed + (found ? kBackupNotUsable : kBackupUncheckedAtRestore).arg(bak, verdict);
            if (!advice.isEmpty())
                text += u'\n' + advice;
            Dialogs::error(text);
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
