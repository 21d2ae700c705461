#include "core/DM.h"
#include "core/DatabaseCopies.h"
#include "core/EngineFailure.h"
#include "core/FbSession.h"
#include "core/SupportLog.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Termination.h"
#include "shell/BackupParts.h"
#include "shell/BackupShared.h"
#include "shell/DatabaseBackup.h"
#include "shell/ServerBackup.h"
#include "shell/StartAttach.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The start's checks of the database file before the data module opens it: a missing file beside
// the copies a restore left, a file the engine cannot read (a server database: ServerBackup).
namespace DatabaseBackup {

using namespace Shared;

namespace {

const QString kFoundCopies = u"데이터베이스 파일이 없습니다:\n%1\n\n데이터베이스의 복사본이 있습니다:\n%2"_s;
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
const QString kNotAFile = u"복사본으로 읽지 않음: %1"_s;
const QString kNoRoom = u"확인하지 못함: 데이터베이스 폴더의 디스크에 빈 공간이 모자랍니다 (%1)"_s;
const QString kTakeFailed = u"복사본을 데이터베이스로 옮기지 못하여 프로그램을 끝냅니다.\n"_s;
const QString kStartCaption = u"데이터베이스 확인"_s;

// The newest of `copies` that is one to use, as a private copy beside `db` ready to take its place
// (null when none is; the copies themselves are never attached); *whole names it, *passedOver the
// copies found wanting before it, each with why. Only regular files are read: a pipe or a device
// under a copy's name would hold the start for ever. A signal ending the program ends the search.
std::unique_ptr<DatabaseCopies::PrivateCopy> newestWhole(const QStringList& copies, const QString& db,
                                                         QString* whole, QStringList* passedOver) {
    const QString folder = QFileInfo(db).absolutePath();
    for (const QString& copy : copies) {
        if (Termination::signalled())
            return nullptr;
        QString verdict = kCopyDamaged;
        QString report;
        if (const QString why = DatabaseCopies::notRegular(copy); !why.isEmpty()) {
            verdict = kNotAFile.arg(why);
        } else if (looksLikeDatabase(copy)) {
            // What is no whole number of pages behind a header page is not worth copying.
            auto candidate = std::make_unique<DatabaseCopies::PrivateCopy>(copy, folder);
            if (candidate->made()) {
                verdict = notUsable(candidate->path(), &report);
            } else {
                verdict = candidate->diskFull() ? kNoRoom.arg(folder) : kCopyUnchecked;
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

// The database file (or its whole folder) is missing: any copy of it, beside it or in the backup
// folder, shows that a database existed, and a new empty one would soon be backed up over the
// last good backup. Nothing is created unless a whole copy is taken.
bool missingAtStart(const QString& db) {
    const QStringList copies = DatabaseCopies::offered(db, backupFileFor(db));
    if (copies.isEmpty())
        return true; // a first start: the data module creates the database
    // The private copy is made beside the database, in its folder; one made for the check alone
    // goes again unless a copy is taken.
    const QString folder = QFileInfo(db).absolutePath();
    struct MadeFolder {
        QString path;
        bool keep = false;
        ~MadeFolder() {
            if (!path.isEmpty() && !keep)
                QDir().rmdir(path);
        }
    } made;
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        made.path = folder;
    QString whole;
    QStringList passedOver;
    const auto copy = newestWhole(copies, db, &whole, &passedOver);
    if (Termination::signalled())
        return false; // the program is ending: nothing taken, nothing asked
    const QString found = kFoundCopies.arg(db, copies.join(QLatin1Char('\n'))) + passedOverText(passedOver);
    if (!copy) {
        Dialogs::error(found + kNoWholeCopy.arg(Paths::backupDir()) + kOutside.arg(db), kStartCaption);
        return false;
    }
    if (!Dialogs::askYesNo(found + kTakeCopy.arg(whole, savedAt(whole)), kStartCaption,
                           Dialogs::Icon::Warning) ||
        Termination::signalled())
        return false;
    if (!take(*copy, whole, db)) {
        Dialogs::error(kTakeFailed + whole, kStartCaption);
        return false;
    }
    made.keep = true;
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
    if (Termination::signalled())
        return false;
    const QString text = (kind == EngineFailure::Kind::Damaged ? kDamaged : kNotADatabase).arg(db) +
                         passedOverText(passedOver);
    if (!copy) {
        Dialogs::error(text + kNoWholeBackup.arg(Paths::backupDir()) + kOutside.arg(db), kStartCaption);
        return false;
    }
    const QString kept = freeKeptName(db);
    if (!Dialogs::askYesNo(text + kTakeInstead.arg(whole, savedAt(whole), kept), kStartCaption,
                           Dialogs::Icon::Warning) ||
        Termination::signalled())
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

} // namespace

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
    return isServerTarget(target) ? Server::readyAtStart(target) : fileReadyAtStart(target, keepAttachment);
}

void beginStartCheck() {
    const QString target = databaseFile();
    begunLook().reset();
    if (!isServerTarget(target) && QFileInfo::exists(target))
        begunLook() = std::make_unique<StartAttach>(target, AppSettings::value(AppSettings::DbUser),
                                                    AppSettings::value(AppSettings::DbPassword));
}

} // namespace DatabaseBackup
