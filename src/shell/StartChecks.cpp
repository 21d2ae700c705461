#include "core/DM.h"
#include "core/DatabaseCopies.h"
#include "core/EngineFailure.h"
#include "core/FbSession.h"
#include "core/SupportLog.h"
#include "platform/AppSettings.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SystemCause.h"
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
const QString kFoundOthers = u"\n\n다른 데이터베이스의 복사본:\n%1"_s;
const QString kTakeCopy = u"\n\n가장 최근의 온전한 복사본을 데이터베이스로 쓰시겠습니까?\n%1 (%2 저장)\n\n"
                          u"[아니오]를 누르면 아무것도 만들지 않고 프로그램을 끝냅니다."_s;
const QString kTakeOther =
    u"\n\n이 데이터베이스의 온전한 복사본은 없고, 다른 데이터베이스(만든 때가 다른 데이터베이스)의 "
    u"온전한 복사본만 있습니다:\n%1 (%2 저장)\n"
    u"그 안에는 지금까지 쓰던 데이터베이스의 자료가 없습니다. 그 다른 데이터베이스를 쓰시겠습니까?%4\n\n"
    u"[아니오]를 누르면 아무것도 %3 프로그램을 끝냅니다."_s;
const QString kKeepingCurrent = u"\n지금의 파일은 다음 이름으로 옆에 보관합니다:\n%1"_s;
const QString kNewerUnchecked =
    u"\n\n더 최근의 복사본을 확인하지 못했습니다. [아니오]를 누르고 다음을 해결한 뒤 "
    u"프로그램을 다시 시작하면 그 복사본도 확인합니다:\n%1"_s;
const QString kCouldNotCheck =
    u"\n\n확인하지 못한 복사본이 있어 아무것도 %1 프로그램을 끝냅니다. 그 복사본은 온전할 수 있습니다.\n"
    u"다음을 해결한 뒤 프로그램을 다시 시작하면 다시 확인합니다:\n%2"_s;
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
const QString kTakeFailed = u"복사본을 데이터베이스로 옮기지 못하여 프로그램을 끝냅니다.\n"_s;
const QString kStartCaption = u"데이터베이스 확인"_s;

// What a start found among the copies of a database it cannot use.
struct Search {
    std::unique_ptr<DatabaseCopies::PrivateCopy> copy; // the one to take, ready beside the database
    QString whole;                                     // the copy it was made of
    bool other = false;       // a copy of another database: this one's were none whole
    QStringList ours, others; // every copy found, this database's (or not known) and others'
    QStringList passedOver;   // "copy — why", of the copies found wanting
    QStringList advice;       // what to do about the copies that could not be checked
};

// A copy of another database: its creation stamp is another than `ours` (the backup's, which each
// backup keeps that of the database in use, or the database file's); where neither tells, a copy
// a backup set aside beside the backup, which it does only for a backup it could not show to be
// of the database it backed up.
bool ofAnother(const QString& copy, const QByteArray& ours, const QStringList& setAside) {
    if (ours.isEmpty())
        return setAside.contains(copy);
    const QByteArray stamp = DatabaseCopies::creationStamp(copy);
    return !stamp.isEmpty() && stamp != ours;
}

// Why `copy` is not one to use (empty: it is, and *made holds its private copy beside `db`); the
// copies themselves are never attached. Only regular files are read: a pipe or a device under a
// copy's name would hold the start for ever. *advice gets what to do about a check that could not
// be made.
QString examine(const QString& copy, const QString& db, std::unique_ptr<DatabaseCopies::PrivateCopy>* made,
                QString* advice) {
    // A link to nothing may lead to a disk that is not there now: the copy on it may be whole.
    if (const QFileInfo link(copy); link.isSymLink() && !link.exists()) {
        *advice = u"링크가 가리키는 디스크가 연결되어 있는지 확인하세요."_s;
        return uncheckedBecause(u"링크가 가리키는 파일이 없습니다 (%1)"_s.arg(link.symLinkTarget()));
    }
    if (const QString why = DatabaseCopies::notRegular(copy); !why.isEmpty())
        return kNotAFile.arg(why);
    QString error;
    int errorNumber = 0;
    const int fd = DatabaseCopies::openRegular(copy, &error, &errorNumber);
    if (fd < 0) {
        *advice = SystemCause::advice(errorNumber);
        return uncheckedBecause(errorNumber ? SystemCause::text(errorNumber, SystemCause::Doing::Reading)
                                            : error);
    }
    ::close(fd);
    // What is no whole number of pages behind a header page is not worth copying.
    if (!looksLikeDatabase(copy))
        return kCopyDamaged;
    const QString folder = QFileInfo(db).absolutePath();
    auto candidate = std::make_unique<DatabaseCopies::PrivateCopy>(copy, folder);
    QString report;
    QString verdict;
    if (candidate->made()) {
        verdict = notUsable(candidate->path(), &report, advice);
    } else {
        verdict = uncheckedBecause(candidate->error());
        *advice = SystemCause::advice(candidate->errorNumber());
        report = candidate->error();
    }
    if (verdict.isEmpty()) {
        *made = std::move(candidate);
        return {};
    }
    if (!report.isEmpty())
        SupportLog::write(u"checking the database copy "_s + copy, report);
    return verdict;
}

// The newest of `copies` that is one to use: this database's first; another database's only where
// none of this one's is whole and none was left unchecked (it may be whole). A signal ending the
// program ends the search.
Search newestWhole(const QStringList& copies, const QString& db, const QString& bak) {
    Search found;
    const auto stampOf = [](const QString& file) {
        return looksLikeDatabase(file) ? DatabaseCopies::creationStamp(file) : QByteArray();
    };
    const QByteArray ours = stampOf(bak).isEmpty() ? stampOf(db) : stampOf(bak);
    QStringList setAside = DatabaseCopies::dated(bak);
    if (const QFileInfo link(bak); link.isSymLink() && !link.canonicalFilePath().isEmpty())
        setAside << DatabaseCopies::dated(link.canonicalFilePath());
    for (const QString& copy : copies)
        (ofAnother(copy, ours, setAside) ? found.others : found.ours) << copy;
    bool unchecked = false;
    for (const bool other : {false, true}) {
        if (other && unchecked)
            break;
        for (const QString& copy : other ? found.others : found.ours) {
            if (Termination::signalled())
                return found;
            QString advice;
            const QString verdict = examine(copy, db, &found.copy, &advice);
            if (verdict.isEmpty()) {
                found.whole = copy;
                found.other = other;
                return found;
            }
            found.passedOver << copy + u" — "_s + verdict;
            if (verdict.startsWith(kCopyUnchecked)) {
                unchecked = true;
                // Without advice of its own, the cause says what to mend.
                const QString todo = u"- "_s + (advice.isEmpty() ? verdict : advice);
                if (!found.advice.contains(todo))
                    found.advice << todo;
            }
        }
    }
    return found;
}

QString passedOverText(const QStringList& passedOver) {
    return passedOver.isEmpty() ? QString() : kPassedOver.arg(passedOver.join(QLatin1Char('\n')));
}

// The copies found, another database's listed apart, and those passed over with why.
QString foundText(const QString& head, const Search& search) {
    QString text = head;
    if (!search.others.isEmpty())
        text += kFoundOthers.arg(search.others.join(u'\n'));
    return text + passedOverText(search.passedOver);
}

// Without a copy to take: what can be done follows the cause. A copy that could not be checked
// may be whole, and the start sees it again once the cause is mended; only where every copy was
// found wanting is there nothing left but the tools outside the program.
QString nothingToTake(const Search& search, const QString& noneWhole, const QString& db,
                      const QString& leaving) {
    return search.advice.isEmpty() ? noneWhole + kOutside.arg(db)
                                   : kCouldNotCheck.arg(leaving, search.advice.join(u'\n'));
}

// The offer of the copy found; another database's is named so, and 예 is not the default.
bool offer(const QString& text, const Search& search) {
    const QString newer =
        search.advice.isEmpty() ? QString() : kNewerUnchecked.arg(search.advice.join(u'\n'));
    return Dialogs::askYesNo(text + newer, kStartCaption, Dialogs::Icon::Warning,
                             search.other ? Dialogs::No : Dialogs::NoButton) &&
           !Termination::signalled();
}

QString savedAt(const QString& file) {
    return QFileInfo(file).lastModified().toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

// The private copy takes the database's place; a restored copy it was made of has done its work.
bool take(DatabaseCopies::PrivateCopy& copy, const QString& from, const QString& db, QString* error) {
    if (!copy.moveTo(db, error))
        return false;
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
    const Search search = newestWhole(copies, db, backupFileFor(db));
    if (Termination::signalled())
        return false; // the program is ending: nothing taken, nothing asked
    const QString found =
        foundText(kFoundCopies.arg(db, search.ours.isEmpty() ? u"-"_s : search.ours.join(u'\n')), search);
    const QString leaving = u"만들지 않고"_s;
    if (!search.copy) {
        Dialogs::error(found + nothingToTake(search, kNoWholeCopy.arg(Paths::backupDir()), db, leaving),
                       kStartCaption);
        return false;
    }
    const QString whole = search.whole;
    if (!offer(found + (search.other ? kTakeOther.arg(whole, savedAt(whole), leaving, QString())
                                     : kTakeCopy.arg(whole, savedAt(whole))),
               search))
        return false;
    if (QString error; !take(*search.copy, whole, db, &error)) {
        Dialogs::error(kTakeFailed + whole + u'\n' + error, kStartCaption);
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

// The database file the engine cannot read: the newest whole copy may take its place, the file
// itself kept beside it. Its own restore needs a login, which this database cannot give.
bool readableAtStart(const QString& db, bool keepAttachment) {
    const EngineFailure::Kind kind = readFailure(db, keepAttachment);
    if (kind != EngineFailure::Kind::Damaged && kind != EngineFailure::Kind::NotADatabase)
        return true; // whole, or a cause the data module's opening tells
    const QString bak = backupFileFor(db);
    const Search search = newestWhole(DatabaseCopies::offered(db, bak), db, bak);
    if (Termination::signalled())
        return false;
    const QString text =
        foundText((kind == EngineFailure::Kind::Damaged ? kDamaged : kNotADatabase).arg(db), search);
    const QString leaving = u"바꾸지 않고"_s;
    if (!search.copy) {
        Dialogs::error(text + nothingToTake(search, kNoWholeBackup.arg(Paths::backupDir()), db, leaving),
                       kStartCaption);
        return false;
    }
    const QString whole = search.whole;
    const QString kept = DatabaseCopies::freeKeptName(db);
    if (!offer(text + (search.other
                           ? kTakeOther.arg(whole, savedAt(whole), leaving, kKeepingCurrent.arg(kept))
                           : kTakeInstead.arg(whole, savedAt(whole), kept)),
               search))
        return false;
    // A second name keeps the file while the copy takes its place in one step; without one the
    // file moves aside first, and back when the copy cannot follow.
    const QByteArray from = QFile::encodeName(db);
    const QByteArray aside = QFile::encodeName(kept);
    const bool linked = ::link(from.constData(), aside.constData()) == 0;
    if (!linked && std::rename(from.constData(), aside.constData()) != 0) {
        Dialogs::error(kTakeFailed + whole + u'\n' + DatabaseCopies::refusal(errno, kept), kStartCaption);
        return false;
    }
    syncDirOf(kept);
    if (QString error; !take(*search.copy, whole, db, &error)) {
        if (linked)
            QFile::remove(kept);
        else
            std::rename(aside.constData(), from.constData());
        Dialogs::error(kTakeFailed + whole + u'\n' + error, kStartCaption);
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
    // A backup kept on another disk through a link is written beside what the link leads to.
    if (const QFileInfo link(backupFileFor(target));
        link.isSymLink() && !link.canonicalFilePath().isEmpty()) {
        const QFileInfo far(link.canonicalFilePath());
        removed << BackupParts::removeStale(far.absolutePath(), {far.fileName()});
    }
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
