#include "shell/DatabaseBackup.h"
#include "core/DM.h"
#include "core/DatabaseCopies.h"
#include "core/EngineFailure.h"
#include "core/FbSession.h"
#include "core/Schema.h"
#include "core/SupportLog.h"
#include "common/base/WaitNotice.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/Termination.h"
#include "shell/BackupParts.h"
#include "shell/StartAttach.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>

#include <ibase.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace DatabaseBackup {

namespace {

const QString kDbMissing = QStringLiteral("확인하세요. DB파일이 없습니다...");
const QString kNoBackupDrive = QStringLiteral("백업할 [D]드라브를 찾지못했습니다. [D]드라이브를 설치후 백업하세요.");
const QString kBackupMissing = QStringLiteral("확인하세요. 화일이 없습니다...");
const QString kRestored = QStringLiteral(" 현재까지 입력된 데이타베이스 복원이 완료 되었습니다.!!!");
const QString kBackupFailed = QStringLiteral("데이터베이스 백업에 실패하였습니다. 이전 백업은 그대로 남아 있습니다.\n");
const QString kKeptAs = QStringLiteral("\n\n바뀌기 전의 데이터베이스는 다음 파일로 보관되어 있습니다:\n%1");
const QString kRestoreFailed = QStringLiteral("데이터베이스 복원에 실패하였습니다. 현재 데이터베이스는 바뀌지 않았습니다.\n");
const QString kEndOthers = QStringLiteral("\n다른 프로그램을 모두 끝낸 뒤 다시 하세요.");
const QString kBackupNotUsable = u"백업 파일이 쓸 수 없는 상태(%2)여서 복원하지 않았습니다:\n%1"_s;
const QString kStillAttached =
    u"이 프로그램의 데이터베이스 연결이 닫히지 않아 아무것도 바꾸지 않았습니다. 열린 화면을 모두 닫은 뒤 다시 하세요."_s;
const QString kSaveUnderWay = QStringLiteral("저장 중인 작업이 끝나지 않았습니다. 저장을 마친 뒤 다시 하세요.");
const QString kBackingUp = u"데이터베이스를 백업하는 중입니다. 잠시만 기다리세요."_s;
const QString kRestoring = u"데이터베이스를 복원하는 중입니다. 잠시만 기다리세요."_s;

const QString kRestoreUnderWay = u"데이터베이스를 복원하는 중이어서 지금은 열 수 없습니다. "
                                 u"복원이 끝난 뒤 프로그램을 다시 시작하세요."_s;
const QString kUnfinished = u"데이터베이스 복원이 끝나지 않아 데이터베이스가 온전하지 않습니다.\n%1"_s;
const QString kAskRestoreAgain =
    u"\n\n백업 파일로 복원을 다시 하시겠습니까?\n%1\n\n[아니오]를 누르면 프로그램을 끝냅니다."_s;
const QString kNoBackupHere =
    u"\n\n이 컴퓨터에는 백업 파일(%1)이 없습니다. 복원을 시작한 컴퓨터에서 복원을 다시 하거나 관리자에게 알리세요."_s;
const QString kFoundCopies =
    u"데이터베이스 파일이 없습니다:\n%1\n\n복원하던 중에 남은 데이터베이스 복사본이 있습니다:\n%2"_s;
const QString kTakeCopy = u"\n\n가장 최근의 온전한 복사본을 데이터베이스로 쓰시겠습니까?\n%1 (%2 저장)\n\n"
                          u"[아니오]를 누르면 아무것도 만들지 않고 프로그램을 끝냅니다."_s;
const QString kNoWholeCopy = u"\n\n이 가운데에도 백업 폴더(%1)에도 이 프로그램의 온전한 복사본이 없어 "
                             u"아무것도 만들지 않고 프로그램을 끝냅니다."_s;
const QString kDamaged = u"데이터베이스 파일이 손상되어 열 수 없습니다:\n%1"_s;
const QString kNotADatabase =
    u"데이터베이스 파일이 이 프로그램의 데이터베이스가 아니거나 손상되어 열 수 없습니다:\n%1"_s;
const QString kTakeInstead =
    u"\n\n가장 최근의 온전한 복사본으로 바꾸시겠습니까?\n%1 (%2 저장)\n"
    u"그 뒤에 입력한 자료는 들어 있지 않습니다. 지금의 파일은 다음 이름으로 옆에 보관합니다:\n%3\n\n"
    u"[아니오]를 누르면 아무것도 바꾸지 않고 프로그램을 끝냅니다."_s;
const QString kNoWholeBackup =
    u"\n\n데이터베이스 폴더에도 백업 폴더(%1)에도 이 프로그램의 온전한 복사본이 없어 "
    u"아무것도 바꾸지 않고 프로그램을 끝냅니다."_s;
// What is left to do once the program cannot go on: its own restore needs a login, and so a database.
const QString kOutside =
    u"\n\n관리자는 프로그램을 끝낸 상태에서 다음과 같이 할 수 있습니다.\n"
    u"- 다른 곳에 보관해 둔 온전한 백업 파일을 데이터베이스 파일 자리(%1)에 복사합니다.\n"
    u"- 손상된 파일을 Firebird 도구로 고칩니다: gfix -mend로 고친 뒤 gbak으로 백업하고, "
    u"그 백업을 새 파일로 복원하여 데이터베이스 파일 자리에 둡니다."_s;
const QString kPassedOver = u"\n\n온전하지 않아 쓰지 않는 복사본:\n%1"_s;
const QString kCopyDamaged = u"손상됨"_s;
const QString kCopyForeign = u"이 프로그램의 데이터베이스가 아님"_s;
const QString kCopyUnchecked = u"확인하지 못함"_s;
const QString kTakeFailed = u"복사본을 데이터베이스로 옮기지 못하여 프로그램을 끝냅니다.\n"_s;
const QString kStartCaption = u"데이터베이스 확인"_s;

std::function<void(const QString&, qint64)>& stepHook() {
    static std::function<void(const QString&, qint64)> hook;
    return hook;
}

void step(const QString& name, qint64 pid = 0) {
    if (stepHook())
        stepHook()(name, pid);
}

// What has been written reaches the disk before the next step relies on it.
void syncPath(const QString& path, bool directory) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
void syncFile(const QString& path) {
    syncPath(path, false);
}
void syncDirOf(const QString& path) {
    syncPath(QFileInfo(path).absolutePath(), true);
}

// The file work runs beside the GUI thread (as do the connection's closing and opening): the
// windows keep painting and the timers run, the wait notice says what the program is doing, and
// the user's input waits until it is done. Meanwhile every statement and every opening of the
// connection is refused (DM->busy()), so nothing reaches the database file while it is copied or
// replaced. Before the data module (a start's checks) there is no window yet: in place.
bool aside(const std::function<bool()>& work) {
    return DM ? DM->runAlive(work, 10) : work();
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

// Copies a closed database file to `to`'s temporary name (partName) and checks the copy there.
bool copyToPart(const QString& from, const QString& to, QString* error) {
    const QString part = partName(to);
    const BackupParts::Writing writing(QFileInfo(part).absolutePath());
    if (QFileInfo::exists(part) && !QFile::remove(part)) {
        *error = QStringLiteral("%1: 임시 파일을 지울 수 없습니다").arg(part);
        return false;
    }
    if (!DatabaseCopies::copyOwnerOnly(from, part, error)) {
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
bool copyChecked(const QString& from, const QString& to, QString* error) {
    if (!copyToPart(from, to, error))
        return false;
    if (!replaceFile(partName(to), to, error)) {
        QFile::remove(partName(to));
        return false;
    }
    return true;
}

// gbak reads the administrator password from a pipe it inherits, so it never appears in a
// process list nor in a file; whatever it writes is its owner's alone from the first byte.
bool runGbak(const QStringList& args, QString* error) {
    bool ok = false;
    const int limitMs = AppSettings::value(AppSettings::GbakTimeoutMs).toInt(&ok);
    Shell::RunOptions options;
    options.ownerOnlyFiles = true;
    options.secret = AppSettings::value(AppSettings::DbPassword).toUtf8();
    options.started = [what = args.first()](qint64 pid) { step(QStringLiteral("gbak ") + what, pid); };
    const QStringList login{QStringLiteral("-user"), AppSettings::value(AppSettings::DbUser),
                            QStringLiteral("-fetch_password"), Shell::SecretFile};
    QString output;
    const int rc = Shell::runLimited(QStringLiteral("gbak"), QStringList{args.first()} + login + args.mid(1),
                                     ok && limitMs > 0 ? limitMs : 1800000, &output, options);
    if (rc == 0)
        return true;
    if (rc == Shell::TimedOut)
        *error = QStringLiteral("gbak이 제한 시간 안에 끝나지 않아 멈추었습니다.");
    else if (rc == Shell::Stopped)
        *error = QStringLiteral("프로그램을 끝내는 중이어서 gbak을 멈추었습니다.");
    else if (rc < 0)
        *error = QStringLiteral("gbak을 실행할 수 없습니다.");
    else
        *error = QStringLiteral("gbak (%1)").arg(rc);
    // gbak speaks the engine's words: they go to the log, the box says what they mean.
    if (!output.isEmpty())
        *error += QLatin1Char('\n') + EngineFailure::report(EngineFailure::classifyOpening(nullptr, output), output,
                                                            EngineFailure::Action::Open, QStringLiteral("gbak"));
    return false;
}

bool serverBackup(const QString& target, const QString& file, QString* error) {
    const QString part = partName(file);
    const BackupParts::Writing writing(QFileInfo(part).absolutePath());
    QFile::remove(part);
    if (!runGbak({QStringLiteral("-b"), target, part}, error)) {
        QFile::remove(part);
        return false;
    }
    if (QFileInfo(part).size() <= 0) {
        *error = QStringLiteral("gbak이 백업 파일을 만들지 않았습니다.");
        QFile::remove(part);
        return false;
    }
    Paths::makeOwnerOnly(part); // gbak made it so already; an older file keeps no other mode
    syncFile(part);
    return replaceFile(part, file, error);
}

// Whether anyone else uses the database: the engine's list of attachments, or, for the
// embedded engine, its refusal to open a file that another process holds. Unknown (a missing
// or damaged file, no server) leaves the decision to the copy itself. Leaves the connection open.
enum class Others { None, Some, Unknown };

Others othersAttached(int* count) {
    *count = 0;
    if (!DM)
        return Others::Unknown;
    if (!DM->ensureConnected())
        return DM->lastFailureKind() == EngineFailure::Kind::HeldElsewhere ? Others::Some : Others::Unknown;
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

// The start's look at the database file: begun beside the window's thread, and the one that found
// the file whole, kept until the data module has its own attachment.
std::unique_ptr<StartAttach>& begunLook() {
    static std::unique_ptr<StartAttach> look;
    return look;
}
std::unique_ptr<StartAttach>& keptLook() {
    static std::unique_ptr<StartAttach> look;
    return look;
}

// A connection of its own to `target`, for a look before the data module connects (which would
// add the schema's missing tables and rows to whatever it finds); false when it does not open
// (`refused` then sees the connection that did not open).
bool inConnection(const QString& target, const std::function<bool(QSqlDatabase&)>& look,
                  const std::function<void(QSqlDatabase&)>& refused = {}) {
    static int serial = 0;
    const QString name = u"zovek-check-%1"_s.arg(++serial);
    bool result = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QIBASE"_s, name);
        db.setDatabaseName(target);
        db.setUserName(AppSettings::value(AppSettings::DbUser));
        db.setPassword(AppSettings::value(AppSettings::DbPassword));
        db.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
        if (db.open()) {
            result = look(db);
            db.close();
        } else if (refused) {
            refused(db);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// A database of this program holds tables of its schema.
bool holdsProgramTables(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(
            u"SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"_s))
        return false;
    while (q.next())
        if (Schema::table(q.value(0).toString()))
            return true;
    return false;
}

// The engine's shut-down mode of the database (0: online); -1 when it cannot be read.
int shutdownMode(QSqlDatabase& db) {
    QSqlQuery q(db);
    return q.exec(u"SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE"_s) && q.next() ? q.value(0).toInt() : -1;
}

// The engine's status code of an attach to `target`: 0 when it attached (it is detached at once).
ISC_STATUS attachStatus(const QString& target) {
    QByteArray dpb(1, char(isc_dpb_version1));
    auto add = [&dpb](char tag, const QString& value) {
        const QByteArray v = value.toUtf8().left(255);
        dpb.append(tag);
        dpb.append(char(v.size()));
        dpb.append(v);
    };
    add(char(isc_dpb_user_name), AppSettings::value(AppSettings::DbUser));
    add(char(isc_dpb_password), AppSettings::value(AppSettings::DbPassword));
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    const QByteArray name = QFile::encodeName(target);
    if (isc_attach_database(status, 0, name.constData(), &db, short(dpb.size()), dpb.constData()))
        return status[1] ? status[1] : ISC_STATUS(-1);
    isc_detach_database(status, &db);
    return 0;
}

// A server database as a start or a restore finds it. gbak restores into a database the engine
// keeps shut down for everyone else until the restore ends: while gbak works, attaching is
// refused as "shutdown"; a restore that ended early (killed, failed) leaves it shut down, with
// whatever it had restored so far.
enum class ServerState { Online, Unfinished, RestoreUnderWay, Unknown };

ServerState serverState(const QString& target) {
    const ISC_STATUS attached = attachStatus(target);
    if (attached == isc_shutdown)
        return ServerState::RestoreUnderWay;
    if (attached != 0)
        return ServerState::Unknown;
    int mode = -1;
    inConnection(target, [&mode](QSqlDatabase& db) { return (mode = shutdownMode(db)) >= 0; });
    return mode == 0 ? ServerState::Online : mode > 0 ? ServerState::Unfinished : ServerState::Unknown;
}

// gbak's restore ended, the database is online again and holds this program's tables.
bool restoredWhole(const QString& target) {
    return inConnection(target,
                        [](QSqlDatabase& db) { return shutdownMode(db) == 0 && holdsProgramTables(db); });
}

bool runServerRestore(const QString& file, const QString& target, QString* error) {
    if (!runGbak({QStringLiteral("-rep"), file, target}, error))
        return false;
    step(QStringLiteral("restored"));
    if (restoredWhole(target))
        return true;
    *error = QStringLiteral("gbak이 끝났지만 복원된 데이터베이스를 확인할 수 없습니다.");
    return false;
}

// The replaced database is kept as a backup of its own (kept) before gbak overwrites it.
bool serverRestore(const QString& target, const QString& file, const QString& kept, QString* error) {
    if (!serverBackup(target, kept, error))
        return false;
    step(QStringLiteral("kept"));
    return runServerRestore(file, target, error);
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

QString backupFileFor(const QString& target) {
    return QDir(Paths::backupDir())
        .filePath(isServerTarget(target) ? QStringLiteral("ZOVEK.FBK") : QStringLiteral("ZOVEK.FDB"));
}

int checkLimitMs() {
    bool ok = false;
    const int limitMs = AppSettings::value(AppSettings::CopyCheckTimeoutMs).toInt(&ok);
    return ok && limitMs > 0 ? limitMs
                             : QString::fromLatin1(AppSettings::CopyCheckTimeoutMs.defaultValue).toInt();
}

// Why a database file of this process's own is not one to use: empty when the engine's full
// validation finds it whole in every page and it holds this program's tables.
QString notUsable(const QString& ownFile, QString* report) {
    switch (DatabaseCopies::validate(ownFile, checkLimitMs(), report)) {
    case DatabaseCopies::Validation::Whole:
        break;
    case DatabaseCopies::Validation::Damaged:
        return kCopyDamaged;
    case DatabaseCopies::Validation::Unchecked:
        return kCopyUnchecked;
    }
    bool opened = false;
    const bool ours = inConnection(ownFile, [&opened](QSqlDatabase& d) {
        opened = true;
        return holdsProgramTables(d);
    });
    return ours ? QString() : opened ? kCopyForeign : kCopyUnchecked;
}

// The newest of `copies` that is one to use, as a private copy beside `db` ready to take its place
// (null when none is; the copies themselves are never attached); *whole names it, *passedOver the
// copies found wanting before it, each with why.
std::unique_ptr<DatabaseCopies::PrivateCopy> newestWhole(const QStringList& copies, const QString& db,
                                                         QString* whole, QStringList* passedOver) {
    const QString folder = QFileInfo(db).absolutePath();
    for (const QString& copy : copies) {
        QString verdict = kCopyDamaged;
        QString report;
        // What is no whole number of pages behind a header page is not worth copying.
        if (looksLikeDatabase(copy)) {
            auto candidate = std::make_unique<DatabaseCopies::PrivateCopy>(copy, folder);
            if (candidate->made()) {
                verdict = notUsable(candidate->path(), &report);
            } else {
                verdict = kCopyUnchecked;
                report = candidate->error();
            }
            if (verdict.isEmpty()) {
                *whole = copy;
                return candidate;
            }
        }
        if (!report.isEmpty())
            SupportLog::write(u"checking the database copy "_s + copy, report);
        *passedOver << copy + u" — "_s + verdict;
    }
    return nullptr;
}

QString passedOverText(const QStringList& passedOver) {
    return passedOver.isEmpty() ? QString() : kPassedOver.arg(passedOver.join(QLatin1Char('\n')));
}

QString savedAt(const QString& file) {
    return QFileInfo(file).lastModified().toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

// The private copy takes the database's place; a restored copy it was made of has done its work.
bool take(DatabaseCopies::PrivateCopy& copy, const QString& from, const QString& db) {
    QString error;
    if (!copy.moveTo(db, &error)) {
        SupportLog::write(QStringLiteral("taking a database copy"), error);
        return false;
    }
    if (from == DatabaseCopies::restoredName(db))
        QFile::remove(from);
    return true;
}

// The database file is missing: a copy that a restore left beside it shows that one existed.
bool missingAtStart(const QString& db) {
    const QStringList beside = DatabaseCopies::of(db);
    if (beside.isEmpty())
        return true; // a first start: the data module creates the database
    QString whole;
    QStringList passedOver;
    const auto copy = newestWhole(DatabaseCopies::offered(db, backupFileFor(db)), db, &whole, &passedOver);
    const QString found = kFoundCopies.arg(db, beside.join(QLatin1Char('\n'))) + passedOverText(passedOver);
    if (!copy) {
        Dialogs::error(found + kNoWholeCopy.arg(Paths::backupDir()) + kOutside.arg(db), kStartCaption);
        return false;
    }
    if (!Dialogs::askYesNo(found + kTakeCopy.arg(whole, savedAt(whole)), kStartCaption,
                           Dialogs::Icon::Warning))
        return false;
    if (!take(*copy, whole, db)) {
        Dialogs::error(kTakeFailed + whole, kStartCaption);
        return false;
    }
    return true;
}

// What the data module's first connection would find wrong with the file: the engine cannot
// attach it or list its tables (None when it can). The engine's words go to the log.
EngineFailure::Kind readFailure(const QString& db, bool keepAttachment) {
    std::unique_ptr<StartAttach> look = std::move(begunLook());
    if (!look || look->target() != db)
        look = std::make_unique<StartAttach>(db, AppSettings::value(AppSettings::DbUser),
                                             AppSettings::value(AppSettings::DbPassword));
    const StartAttach::Outcome found = look->outcome();
    if (found.told.kind == EngineFailure::Kind::Damaged || found.told.kind == EngineFailure::Kind::NotADatabase)
        SupportLog::write(u"opening "_s + db, found.words);
    if (keepAttachment && found.step == StartAttach::Outcome::Step::Whole) {
        releaseStartAttachment();
        keptLook() = std::move(look);
    }
    return found.told.kind;
}

// A name for the file being replaced that no file has yet.
QString freeKeptName(const QString& db) {
    QDateTime at = QDateTime::currentDateTime();
    while (QFileInfo::exists(keptFileName(db, at)))
        at = at.addSecs(1);
    return keptFileName(db, at);
}

// The database file the engine cannot read: the newest whole copy may take its place, the file
// itself kept beside it. Its own restore needs a login, which this database cannot give.
bool readableAtStart(const QString& db, bool keepAttachment) {
    const EngineFailure::Kind kind = readFailure(db, keepAttachment);
    if (kind != EngineFailure::Kind::Damaged && kind != EngineFailure::Kind::NotADatabase)
        return true; // whole, or a cause the data module's opening tells
    QString whole;
    QStringList passedOver;
    const auto copy = newestWhole(DatabaseCopies::offered(db, backupFileFor(db)), db, &whole, &passedOver);
    const QString text = (kind == EngineFailure::Kind::Damaged ? kDamaged : kNotADatabase).arg(db) +
                         passedOverText(passedOver);
    if (!copy) {
        Dialogs::error(text + kNoWholeBackup.arg(Paths::backupDir()) + kOutside.arg(db), kStartCaption);
        return false;
    }
    const QString kept = freeKeptName(db);
    if (!Dialogs::askYesNo(text + kTakeInstead.arg(whole, savedAt(whole), kept), kStartCaption,
                           Dialogs::Icon::Warning))
        return false;
    // A second name keeps the file while the copy takes its place in one step; without one the
    // file moves aside first, and back when the copy cannot follow.
    const QByteArray from = QFile::encodeName(db);
    const QByteArray aside = QFile::encodeName(kept);
    const bool linked = ::link(from.constData(), aside.constData()) == 0;
    if (!linked && std::rename(from.constData(), aside.constData()) != 0) {
        SupportLog::write(QStringLiteral("keeping the damaged database"),
                          QString::fromLocal8Bit(std::strerror(errno)));
        Dialogs::error(kTakeFailed + whole, kStartCaption);
        return false;
    }
    syncDirOf(kept);
    if (!take(*copy, whole, db)) {
        if (linked)
            QFile::remove(kept);
        else
            std::rename(aside.constData(), from.constData());
        Dialogs::error(kTakeFailed + whole, kStartCaption);
        return false;
    }
    return true;
}

bool fileReadyAtStart(const QString& db, bool keepAttachment) {
    DatabaseCopies::removeAbandoned(QFileInfo(db).absolutePath());
    return QFileInfo::exists(db) ? readableAtStart(db, keepAttachment) : missingAtStart(db);
}

bool serverReadyAtStart(const QString& target) {
    switch (serverState(target)) {
    case ServerState::RestoreUnderWay:
        Dialogs::warning(kRestoreUnderWay, kStartCaption);
        return false;
    case ServerState::Unfinished: {
        const QString bak = backupFileFor(target);
        const QString text = kUnfinished.arg(target);
        if (!QFileInfo::exists(bak)) {
            Dialogs::warning(text + kNoBackupHere.arg(bak), kStartCaption);
            return false;
        }
        if (!Dialogs::askYesNo(text + kAskRestoreAgain.arg(bak), kStartCaption, Dialogs::Icon::Warning))
            return false;
        QString error;
        if (!runServerRestore(bak, target, &error)) {
            SupportLog::write(QStringLiteral("restoring the server database again"), error);
            Dialogs::error(text, kStartCaption);
            return false;
        }
        Dialogs::show(kRestored);
        return true;
    }
    default:
        return true;
    }
}

} // namespace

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

void removeStaleParts() {
    const QString target = databaseFile();
    // Both kinds of backup: the file copy and gbak's, whichever mode the program ran in before.
    QStringList removed = BackupParts::removeStale(Paths::backupDir(), {u"ZOVEK.FDB"_s, u"ZOVEK.FBK"_s});
    if (!isServerTarget(target))
        removed << BackupParts::removeStale(QFileInfo(target).absolutePath(), {QFileInfo(target).fileName()});
    if (!removed.isEmpty())
        SupportLog::write(QStringLiteral("start"), QStringLiteral("removed what copies cut short left: ") +
                                                       removed.join(QStringLiteral(", ")));
}

bool checkAtStart(bool keepAttachment) {
    const QString target = databaseFile();
    return isServerTarget(target) ? serverReadyAtStart(target) : fileReadyAtStart(target, keepAttachment);
}

void beginStartCheck() {
    const QString target = databaseFile();
    begunLook().reset();
    if (!isServerTarget(target) && QFileInfo::exists(target))
        begunLook() = std::make_unique<StartAttach>(target, AppSettings::value(AppSettings::DbUser),
                                                    AppSettings::value(AppSettings::DbPassword));
}

void releaseStartAttachment() {
    keptLook().reset();
    begunLook().reset();
}

bool looksLikeDatabase(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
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
        ok = aside([&] { return serverBackup(db, bak, &error); });
    } else {
        // A plain copy is whole only while no one else writes into the file.
        int others = 0;
        if (othersAttached(&others) == Others::Some) {
            Dialogs::warning(kBackupFailed + othersText(others) + kEndOthers);
            return false;
        }
        if (!closeForCopy(kBackupFailed))
            return false;
        // The checked copy keeps its temporary name until no one is found to have opened the
        // file while it was copied: such a copy is doubtful, and the last good backup stays.
        const QString part = partName(bak);
        ok = aside([&] { return copyToPart(db, bak, &error); });
        if (ok && othersAttached(&others) == Others::Some) {
            QFile::remove(part);
            Dialogs::warning(kBackupFailed + othersText(others) + kEndOthers);
            return false;
        }
        if (ok && !aside([&] { return replaceFile(part, bak, &error); })) {
            QFile::remove(part);
            ok = false;
        }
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
    QString error;
    bool ok;
    const bool server = isServerTarget(db);
    // Where the replaced database stays, so that a restore chosen by mistake can be undone.
    const QString kept = keptFileName(server ? bak : db, now);
    if (server) {
        if (!closeForCopy(kRestoreFailed))
            return false;
        ok = aside([&] { return serverRestore(db, bak, kept, &error); });
        // gbak replaces the database itself: one that it left unfinished is no longer the old one.
        if (!ok && serverState(db) == ServerState::Unfinished) {
            Dialogs::error(kUnfinished.arg(db) + kKeptAs.arg(kept) + u"\n\n"_s + error);
            return false;
        }
    } else {
        // Check the backup into a temporary file beside the database and close the connection;
        // the current file gets a second, dated name, and one rename puts the copy in its place,
        // so the database file is at every moment either the old one or the restored one. The
        // next statement opens the restored file.
        const QString incoming = DatabaseCopies::restoredName(db);
        // The backup takes the database's place only once the engine finds it whole.
        QString report;
        QString verdict;
        ok = aside([&] {
            if (!copyChecked(bak, incoming, &error))
                return false;
            verdict = notUsable(incoming, &report);
            return true;
        });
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
        if (ok && !closeForCopy(kRestoreFailed)) {
            QFile::remove(incoming);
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
