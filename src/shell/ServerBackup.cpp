#include "shell/ServerBackup.h"
#include "core/CopyDigest.h"
#include "core/DM.h"
#include "core/DatabaseCopies.h"
#include "core/SupportLog.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SystemCause.h"
#include "platform/Termination.h"
#include "shell/BackupParts.h"
#include "shell/BackupShared.h"
#include "shell/DatabaseBackup.h"
#include "shell/Gbak.h"
#include "shell/ServerHold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace DatabaseBackup::Server {

using namespace Shared;

namespace {

const QString kBackupFailed = u"데이터베이스 백업에 실패하였습니다. 이전 백업은 그대로 남아 있습니다.\n"_s;
const QString kUnchanged = u"데이터베이스 복원에 실패하였습니다. 현재 데이터베이스는 바뀌지 않았습니다.\n"_s;
const QString kCaption = u"데이타복원"_s;
const QString kStartCaption = u"데이터베이스 확인"_s;
const QString kKeptAs = u"\n\n바뀌기 전의 데이터베이스는 다음 파일로 보관되어 있습니다:\n%1"_s;
const QString kForeign =
    u"백업 파일은 지금의 데이터베이스가 아닌 다른 데이터베이스의 백업입니다:\n%1\n"
    u"(%2의 백업, %3 저장)\n\n지금의 데이터베이스(%4)를 이 백업으로 바꾸시겠습니까? "
    u"지금의 데이터베이스는 먼저 백업하여 보관합니다.\n\n[아니오]를 누르면 복원하지 않습니다."_s;
const QString kChanged = u"백업 파일(%1)이 백업한 뒤에 바뀌었거나 손상되어 복원하지 않았습니다.\n"
                         u"온전한 백업 파일로 다시 하거나 관리자에게 문의하세요."_s;
const QString kTrialFailed = u"백업 파일을 시험 삼아 복원해 보았으나 복원되지 않았습니다.\n"_s;
const QString kNotOurs = u"백업 파일(%1)은 이 프로그램의 데이터베이스를 백업한 것이 아닙니다."_s;
const QString kUnread = u"gbak이 만든 백업 파일(%1)을 다시 읽을 수 없습니다."_s;
const QString kOthers = u"다른 프로그램(%1곳)이 데이터베이스를 사용하고 있습니다.\n"
                        u"다른 프로그램을 모두 끝낸 뒤 다시 하세요."_s;
const QString kShut =
    u"데이터베이스(%1)가 닫혀(shutdown) 있어 열 수 없습니다. 다른 컴퓨터에서 복원하는 중이거나, "
    u"끝나지 않은 복원이 남긴 상태입니다.\n"
    u"복원을 시작한 컴퓨터에서 프로그램을 다시 시작하거나 관리자에게 알리세요."_s;
const QString kRestoreUnderWay = u"데이터베이스를 복원하는 중이어서 지금은 열 수 없습니다. "
                                 u"복원이 끝난 뒤 프로그램을 다시 시작하세요."_s;
const QString kNoKeptBackup = u"지금의 데이터베이스를 먼저 백업하지 못하여 복원하지 않았습니다.\n"_s;
const QString kNoteUnwritten = u"복원 기록 파일(%1)을 쓸 수 없습니다: %2."_s;
const QString kRestartToMend =
    u"\n\n복원하기 전의 데이터베이스는 다음 파일로 보관되어 있습니다:\n%1\n\n"
    u"프로그램을 끝낸 뒤 다시 시작하면 이 파일로 데이터베이스를 되돌릴 수 있습니다. "
    u"그때까지 이 프로그램은 데이터베이스를 쓰지 않습니다."_s;
const QString kHeld =
    u"데이터베이스 복원이 끝나지 않아 데이터베이스를 쓰지 않습니다. 프로그램을 다시 시작하세요."_s;
const QString kAskKept = u"\n\n복원하기 전의 데이터베이스를 보관한 파일로 되돌리시겠습니까?\n%1 (%2 저장)\n\n"
                         u"[아니오]를 누르면 프로그램을 끝냅니다."_s;
const QString kKeptMissing =
    u"\n\n복원하기 전의 데이터베이스를 보관한 파일(%1)이 없거나 온전하지 않습니다.\n"
    u"관리자는 다른 곳에 보관해 둔 온전한 백업 파일을 gbak으로 복원할 수 있습니다."_s;
const QString kMendFailed = u"\n\n보관한 파일로 되돌리지 못했습니다.\n"_s;
const QString kOtherBackup =
    u"백업 파일은 지금의 데이터베이스가 아닌 다른 데이터베이스(%2)의 백업입니다:\n%1\n\n"
    u"지금의 데이터베이스를 백업하고 그 백업 파일은 다음 이름으로 옆에 보관하시겠습니까?\n%3\n\n"
    u"[아니오]를 누르면 백업하지 않습니다."_s;

bool aside(const std::function<bool()>& work) {
    return DM ? DM->runAlive(work, 10) : work();
}

QString backupFolderText() {
    return u"백업 폴더(%1)"_s.arg(Paths::backupDir());
}

QString serverText(const QString& target) {
    return u"데이터베이스 서버(%1)"_s.arg(target.left(target.indexOf(u':')));
}

QString savedAt(const QString& file) {
    return QFileInfo(file).lastModified().toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

Gbak::Outcome outcomeOf(Gbak::Cause cause, const QString& words = {}) {
    Gbak::Outcome o;
    o.cause = cause;
    o.words = words;
    return o;
}

// What the engine said when the database could not be held or looked at, as gbak's cause.
Gbak::Outcome heldOutcome(const QString& words) {
    SupportLog::write(u"holding the server database"_s, words);
    return outcomeOf(Gbak::causeOf(Gbak::Action::Restore, 1, 0, words), words);
}

// ---- the note of a restore under way ----

// What a restore that may leave the database unfinished keeps in the backup folder, on the disk
// before the database is shut down: the database, its creation time before the restore (a
// database that still has it was not replaced) and the kept backup. The note is locked while its
// restore runs.
struct Note {
    QString target;
    QString created;
    QString kept;
};

class NoteWriter {
public:
    ~NoteWriter() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // False with why (another restore of this computer holds the note, a folder that takes no file).
    bool write(const Note& note, QString* why) {
        const QByteArray path = QFile::encodeName(restoreNoteFile());
        m_fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0) {
            *why = SystemCause::text(errno);
            return false;
        }
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            *why = SystemCause::text(EBUSY);
            return false;
        }
        const QByteArray text =
            (u"target="_s + note.target + u"\ncreated="_s + note.created + u"\nkept="_s + note.kept + u'\n')
                .toUtf8();
        const bool ok = ::ftruncate(m_fd, 0) == 0 &&
                        ::write(m_fd, text.constData(), size_t(text.size())) == text.size() &&
                        ::fsync(m_fd) == 0;
        if (!ok) {
            *why = SystemCause::text(errno);
            return false;
        }
        syncDirOf(restoreNoteFile());
        return true;
    }
    void remove() {
        QFile::remove(restoreNoteFile());
        syncDirOf(restoreNoteFile());
    }

private:
    int m_fd = -1;
};

// The note a restore left; *underWay when a running restore of this computer holds it.
std::optional<Note> readNote(bool* underWay) {
    *underWay = false;
    QString error;
    const int fd = DatabaseCopies::openRegular(restoreNoteFile(), &error);
    if (fd < 0)
        return std::nullopt;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        *underWay = true;
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    Note note;
    for (const QByteArray& line : f.read(8192).split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (key == "target")
            note.target = value;
        else if (key == "created")
            note.created = value;
        else if (key == "kept")
            note.kept = value;
    }
    if (note.target.isEmpty() || note.kept.isEmpty())
        return std::nullopt;
    return note;
}

// ---- the backup file ----

// gbak's backup of `target` into `file` by way of its part; the part read back whole (its first
// record must name `target`), its digest beside it, then in place in one rename; with `keepAs`,
// the file it replaces (another database's backup) moves there first, with its digest. False with
// the box's words.
// `tries` above one is for a database held in single mode by this program: there the engine turns
// gbak away when another workstation's attempt to attach comes in at the same moment (that
// attempt is refused too), and gbak is simply run again.
bool writeBackup(const QString& target, const QString& file, QString* error, const QString& keepAs = {},
                 int tries = 1) {
    const QString part = file + u".part"_s;
    const BackupParts::Writing writing(QFileInfo(part).absolutePath());
    Gbak::Outcome o;
    for (int i = 0; i < tries; ++i) {
        QFile::remove(part);
        o = Gbak::run(Gbak::Action::Backup, {u"-b"_s, target, part},
                      [](qint64 pid) { step(u"gbak -b"_s, pid); });
        if (o.cause != Gbak::Cause::InUse || Termination::signalled())
            break;
    }
    if (!o.ok()) {
        QFile::remove(part);
        *error = Gbak::told(o, backupFolderText(), target, file);
        return false;
    }
    const Gbak::Header header = Gbak::readHeader(part);
    const std::optional<CopyDigest::Digest> digest = CopyDigest::ofFile(part);
    if (!header.valid || !Gbak::sameDatabase(header.database, target) || !digest) {
        QFile::remove(part);
        *error = kUnread.arg(part);
        return false;
    }
    Paths::makeOwnerOnly(part); // gbak made it so already; an older file keeps no other mode
    if (!DatabaseCopies::syncFile(part)) {
        QFile::remove(part);
        *error = u"%1: %2"_s.arg(part, SystemCause::text(EIO));
        return false;
    }
    if (!keepAs.isEmpty()) {
        const std::optional<CopyDigest::Digest> theirs = CopyDigest::read(file);
        if (std::rename(QFile::encodeName(file).constData(), QFile::encodeName(keepAs).constData()) != 0) {
            const int err = errno;
            QFile::remove(part);
            *error = u"%1: %2"_s.arg(keepAs, SystemCause::text(err));
            return false;
        }
        QString ignored;
        if (theirs)
            CopyDigest::write(keepAs, *theirs, &ignored);
        syncDirOf(keepAs);
    }
    QString why;
    if (!CopyDigest::write(file, *digest, &why)) {
        QFile::remove(part);
        *error = why;
        return false;
    }
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(file).constData()) != 0) {
        const int err = errno;
        QFile::remove(part);
        CopyDigest::remove(file); // the old backup lost its digest: it is checked the long way
        *error = u"%1: %2"_s.arg(file, SystemCause::text(err));
        return false;
    }
    syncDirOf(file);
    return true;
}

// Why the backup `bak` may not replace the database: empty when its bytes still give the digest
// written beside it, or, without one, when a trial restore into a scratch file here takes it
// whole and finds this program's tables in it.
QString backupRefused(const QString& bak) {
    const std::optional<CopyDigest::Digest> kept = CopyDigest::read(bak);
    if (kept) {
        const std::optional<CopyDigest::Digest> now = CopyDigest::ofFile(bak);
        return now && *now == *kept ? QString() : kChanged.arg(bak);
    }
    const QString scratch = bak + u".restore.part"_s;
    const BackupParts::Writing writing(QFileInfo(scratch).absolutePath());
    QFile::remove(scratch);
    const Gbak::Outcome o = Gbak::run(Gbak::Action::Restore, {u"-c"_s, bak, scratch});
    bool ours = false;
    if (o.ok())
        inConnection(scratch, [&ours](QSqlDatabase& db) { return ours = holdsProgramTables(db); });
    QFile::remove(scratch);
    if (!o.ok())
        return kTrialFailed + Gbak::told(o, backupFolderText(), QString(), bak);
    return ours ? QString() : kNotOurs.arg(bak);
}

// gbak restores `file` over `target`, shut down wholly beforehand where it can be. The outcome,
// and what the database is then.
struct Replaced {
    Gbak::Outcome outcome;
    ServerHold::Look after;
};
Replaced replace(const QString& file, const QString& target) {
    Replaced r;
    r.outcome = Gbak::run(Gbak::Action::Restore, {u"-rep"_s, file, target},
                          [](qint64 pid) { step(u"gbak -rep"_s, pid); });
    if (r.outcome.ok())
        step(u"restored"_s);
    r.after = ServerHold::look(target);
    return r;
}

bool whole(const ServerHold::Look& look) {
    return look.state == ServerHold::Look::State::Online && look.programTables;
}

// The database is the one a restore found (its creation time), shut down or not.
bool unreplaced(const ServerHold::Look& look, const QString& created) {
    using S = ServerHold::Look::State;
    return (look.state == S::Online || look.state == S::Shut) && !created.isEmpty() &&
           look.created == created;
}

// Opens the database a restore held again to everyone (quietly: it is there either way).
void reopen(const QString& target) {
    QString words;
    if (!ServerHold::set(target, ServerHold::Mode::Online, &words))
        SupportLog::write(u"opening the server database again"_s, words);
}

// The kept backup whose bytes are still those written.
bool keptWhole(const QString& kept) {
    if (!DatabaseCopies::notRegular(kept).isEmpty())
        return false;
    const std::optional<CopyDigest::Digest> digest = CopyDigest::read(kept);
    const std::optional<CopyDigest::Digest> now = digest ? CopyDigest::ofFile(kept) : std::nullopt;
    return now && *now == *digest;
}

// The start's mending of a restore of this computer that left the database unfinished: the kept
// backup back in its place when the user agrees.
bool offerKept(const QString& target, const Note& note) {
    const QString text = kUnfinished.arg(target);
    if (!keptWhole(note.kept)) {
        Dialogs::error(text + kKeptMissing.arg(note.kept), kStartCaption);
        return false;
    }
    if (!Dialogs::askYesNo(text + kAskKept.arg(note.kept, savedAt(note.kept)), kStartCaption,
                           Dialogs::Icon::Warning) ||
        Termination::signalled())
        return false;
    // Nobody else while gbak works (a database gbak dropped cannot be shut down: there is none).
    QString words;
    const ServerHold::Look before = ServerHold::look(target);
    if (before.state != ServerHold::Look::State::Unreachable &&
        !ServerHold::set(target, ServerHold::Mode::Full, &words)) {
        Dialogs::error(text + kMendFailed +
                           Gbak::told(heldOutcome(words), serverText(target), target, note.kept),
                       kStartCaption);
        return false;
    }
    const Replaced r = replace(note.kept, target);
    if (r.outcome.ok() && whole(r.after)) {
        NoteWriter().remove();
        Dialogs::show(kRestored);
        return true;
    }
    if (!Termination::signalled())
        Dialogs::error(text + kMendFailed +
                           Gbak::told(r.outcome.ok() ? outcomeOf(Gbak::Cause::Other) : r.outcome,
                                      serverText(target), target, note.kept),
                       kStartCaption);
    return false;
}

} // namespace

QString restoreNoteFile() {
    return QDir(Paths::backupDir()).filePath(u"ZOVEK.FBK.restoring"_s);
}

bool backup(const QString& target, const QString& backupFile, QString* error) {
    if (DM && DM->heldClosed()) {
        *error = kHeld;
        return false;
    }
    // The last backup of another database is never replaced without asking, and is kept.
    QString keepAs;
    const Gbak::Header last = Gbak::readHeader(backupFile);
    if (last.valid && !Gbak::sameDatabase(last.database, target)) {
        QDateTime at = QDateTime::currentDateTime();
        while (QFileInfo::exists(keptFileName(backupFile, at)))
            at = at.addSecs(1);
        keepAs = keptFileName(backupFile, at);
        if (!Dialogs::askYesNo(kOtherBackup.arg(backupFile, last.database, keepAs), u"데이터백업"_s,
                               Dialogs::Icon::Warning)) {
            error->clear();
            return false;
        }
    }
    // A database shut down (a restore holds it or left it half done) is no backup's to replace the
    // last good one with.
    ServerHold::Look look;
    aside([&] {
        look = ServerHold::look(target);
        return true;
    });
    if (look.state == ServerHold::Look::State::Shut || look.state == ServerHold::Look::State::Refused) {
        *error = kShut.arg(target);
        return false;
    }
    return aside([&] { return writeBackup(target, backupFile, error, keepAs); });
}

bool restore(const QString& target, const QString& bak, const QDateTime& now,
             const std::function<bool()>& closeConnection) {
    if (DM && DM->heldClosed()) {
        Dialogs::warning(kHeld);
        return false;
    }
    const QString kept = keptFileName(bak, now);
    // The backup first, before anything is touched: its first record, its digest or a trial.
    const Gbak::Header header = Gbak::readHeader(bak);
    if (!header.valid) {
        Dialogs::error(kUnchanged + Gbak::told(outcomeOf(Gbak::Cause::NotABackup), QString(), target, bak));
        return false;
    }
    if (!Gbak::sameDatabase(header.database, target) &&
        !Dialogs::askYesNo(
            kForeign.arg(bak, header.database, header.madeAt.toString(u"yyyy-MM-dd hh:mm:ss"_s), target),
            kCaption, Dialogs::Icon::Warning))
        return false;
    QString refused;
    aside([&] {
        refused = backupRefused(bak);
        return true;
    });
    if (Termination::signalled())
        return false;
    if (!refused.isEmpty()) {
        Dialogs::error(kUnchanged + refused);
        return false;
    }
    // Nobody else: this workstation's connection closed, no other attachment, then the database
    // shut down to everyone but the kept backup's gbak (refused by the engine when anyone came
    // meanwhile).
    if (!closeConnection())
        return false;
    ServerHold::Look before;
    aside([&] {
        before = ServerHold::look(target);
        return true;
    });
    using S = ServerHold::Look::State;
    if (before.state == S::Shut || before.state == S::Refused) {
        Dialogs::error(kUnchanged + kShut.arg(target));
        return false;
    }
    if (before.state == S::Unreachable) {
        Dialogs::error(kUnchanged + Gbak::told(heldOutcome(before.words), serverText(target), target, bak));
        return false;
    }
    if (before.others > 0) {
        Dialogs::warning(kUnchanged + kOthers.arg(before.others));
        return false;
    }
    NoteWriter note;
    QString why;
    if (!aside([&] { return note.write({target, before.created, kept}, &why); })) {
        Dialogs::error(kUnchanged + kNoteUnwritten.arg(restoreNoteFile(), why));
        return false;
    }
    // Each step that fails before gbak replaces the database opens it again as it was.
    const auto refuse = [&](const QString& text) {
        aside([&] {
            reopen(target);
            note.remove();
            return true;
        });
        if (!Termination::signalled())
            Dialogs::error(kUnchanged + text);
        return false;
    };
    QString words;
    const bool held = aside([&] {
        if (ServerHold::set(target, ServerHold::Mode::Single, &words))
            return true;
        note.remove();
        return false;
    });
    if (!held) {
        if (!Termination::signalled())
            Dialogs::error(kUnchanged + Gbak::told(heldOutcome(words), serverText(target), target, bak));
        return false;
    }
    step(u"shut"_s);
    QString error;
    if (!aside([&] { return writeBackup(target, kept, &error, {}, 3); }))
        return refuse(kNoKeptBackup + error);
    step(u"kept"_s);
    if (!aside([&] { return ServerHold::set(target, ServerHold::Mode::Full, &words); }))
        return refuse(Gbak::told(heldOutcome(words), serverText(target), target, bak));
    Replaced r;
    aside([&] {
        r = replace(bak, target);
        // Still shut down wholly: gbak never came to drop it.
        if (!r.outcome.ok() && r.after.state == S::Refused &&
            ServerHold::set(target, ServerHold::Mode::OneIn, &words))
            r.after = ServerHold::look(target);
        if (r.outcome.ok() && whole(r.after))
            note.remove();
        return true;
    });
    if (r.outcome.ok() && whole(r.after)) {
        Dialogs::show(kRestored + kKeptAs.arg(kept));
        return true;
    }
    const Gbak::Outcome told = r.outcome.ok() ? outcomeOf(Gbak::Cause::Other) : r.outcome;
    if (unreplaced(r.after, before.created))
        return refuse(Gbak::told(told, serverText(target), target, bak));
    // Replaced in part, or not known: nothing more goes into it from here, and the next start
    // offers the kept backup.
    if (DM)
        DM->holdClosed(kHeld);
    if (!Termination::signalled())
        Dialogs::error(kUnfinished.arg(target) + u"\n\n"_s +
                       Gbak::told(told, serverText(target), target, bak) + kRestartToMend.arg(kept));
    return false;
}

bool readyAtStart(const QString& target) {
    bool underWay = false;
    std::optional<Note> note = readNote(&underWay);
    if (note && note->target != target)
        note.reset(); // a restore of another database this computer used before
    if (note && underWay) {
        Dialogs::warning(kRestoreUnderWay, kStartCaption);
        return false;
    }
    using S = ServerHold::Look::State;
    ServerHold::Look look = ServerHold::look(target);
    if (!note) {
        if (look.state == S::Refused) {
            Dialogs::warning(kRestoreUnderWay, kStartCaption);
            return false;
        }
        if (look.state == S::Shut) {
            Dialogs::warning(kShut.arg(target), kStartCaption);
            return false;
        }
        return true;
    }
    // A restore of this computer ended before it was done. Shut down wholly, the database is the
    // one it found (gbak never came to it), unless another computer's restore holds it now: let
    // one attachment in to see.
    QString words;
    if (look.state == S::Refused && ServerHold::set(target, ServerHold::Mode::OneIn, &words))
        look = ServerHold::look(target);
    if (unreplaced(look, note->created)) {
        if (look.state == S::Shut)
            reopen(target);
        NoteWriter().remove();
        SupportLog::write(u"start"_s,
                          u"a restore ended before it replaced the database; it was opened again"_s);
        return true;
    }
    if (whole(look)) {
        NoteWriter().remove(); // the restore had finished
        return true;
    }
    if (look.state == S::Refused) {
        Dialogs::warning(kRestoreUnderWay, kStartCaption);
        return false;
    }
    // Unreachable for want of a network, a server or a password: the data module's opening tells it.
    if (look.state == S::Unreachable && !look.databaseFault)
        return true;
    return offerKept(target, *note);
}

} // namespace DatabaseBackup::Server
