/*
 * Turns a refusal from the Firebird engine, given as a status vector, as text or as both, into a
 * Failure and then into Korean sentences for a message box. The classify functions share
 * classifyWith, which asks first for a site's own exception message, then for the codes of the
 * vector, and last for known phrases in the text. report() and creationRefused() write the
 * engine's words to the support log before they choose a sentence, because the sentence may send
 * the reader to that log. kindOfShown() and carriesEngineWords() go the other way and examine text
 * meant for a box. The tables, the sentences and these last two functions depend on each other's
 * exact wording, so a change in one has to be carried to the others.
 */
#include "core/EngineFailure.h"
#include "core/SupportLog.h"

#include <QRegularExpression>

#include <cerrno>

namespace EngineFailure {

namespace {

// The engine's words for each kind, for a refusal whose codes were not kept (lower case).
struct Words {
    Kind kind;
    // Compared by a case-sensitive contains() with text already put in lower case, so a phrase
    // with a capital letter would never match.
    const char* words;
};
// Searched from the top, and the first phrase found decides, so the order is part of the meaning.
// The two precise foreign key phrases stand before the general "violation of foreign key", which
// can appear in the same message. "numeric value is out of range" stands before "string
// truncation", because the engine's general arithmetic message names string truncation even when a
// number was the cause.
const Words kWords[] = {
    {Kind::LockWait, "lock time-out on wait transaction"},
    {Kind::DuplicateKey, "violation of primary or unique key"},
    {Kind::DuplicateKey, "attempt to store duplicate value"},
    {Kind::MissingReference, "foreign key reference target does not exist"},
    {Kind::StillReferenced, "foreign key references are present"},
    {Kind::MissingReference, "violation of foreign key"},
    {Kind::ChangedMeanwhile, "update conflicts with concurrent update"},
    {Kind::ChangedMeanwhile, "deadlock"},
    {Kind::ChangedMeanwhile, "lock conflict"},
    {Kind::TooLong, "string right truncation"},
    {Kind::OutOfRange, "numeric value is out of range"},
    {Kind::TooLong, "string truncation"},
    {Kind::DiskFull, "no space left on device"},
    {Kind::ReadOnly, "read-only database"},
    {Kind::ReadOnly, "read-write access to database"},
    {Kind::NoRights, "no permission for"},
    {Kind::ReadOnly, "read-only file system"},
    {Kind::ReadOnly, "permission denied"},
    {Kind::ConnectionLost, "connection lost"},
    {Kind::ConnectionLost, "connection shutdown"},
    {Kind::ConnectionLost, "unable to complete network request"},
    {Kind::ConnectionLost, "error reading data from the connection"},
    {Kind::ConnectionLost, "error writing data to the connection"},
    {Kind::Cancelled, "operation was cancelled"},
    {Kind::PasswordUnreadable, "malformed string"},
    {Kind::PasswordUnreadable, "cannot transliterate"},
    {Kind::PasswordUnreadable, "invalid clumplet buffer structure"},
    {Kind::LoginRefused, "user name and password are not defined"},
    {Kind::HeldElsewhere, "already opened"},
    {Kind::HeldElsewhere, "\"lock\" operation"},
    {Kind::NotADatabase, "is not a valid database"},
    {Kind::NotADatabase, "unsupported on-disk structure"},
    {Kind::Damaged, "database file appears corrupt"},
    {Kind::Damaged, "short read"},
    {Kind::Damaged, "file size is less than expected"},
    // After "connection shutdown" above: the database itself is shut down.
    {Kind::ShutDown, " shutdown"},
};

// Maps one entry of a status vector. The caller passes either an engine code with unixError 0 or
// code 0 with a system error number, never both. `opening` says that the refusal came while
// attaching, where a few codes mean something else than they do in a statement.
Kind kindOfCode(ISC_STATUS code, int unixError, bool opening) {
    switch (code) {
    case isc_lock_timeout: return Kind::LockWait;
    case isc_unique_key_violation:
    case isc_no_dup: return Kind::DuplicateKey;
    case isc_foreign_key_references_present: return Kind::StillReferenced;
    case isc_foreign_key:
    case isc_foreign_key_target_doesnt_exist: return Kind::MissingReference;
    case isc_update_conflict:
    case isc_deadlock:
    case isc_lock_conflict:
    case isc_concurrent_transaction: return Kind::ChangedMeanwhile;
    case isc_string_truncation: return Kind::TooLong;
    case isc_numeric_out_of_range: return Kind::OutOfRange;
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_att_shutdown: return Kind::ConnectionLost;
    // The database, not the network: its administrator shut it down.
    case isc_shutdown: return Kind::ShutDown;
    // Attaching asks only for read-write access to the file; a statement, for a table's rights.
    case isc_no_priv: return opening ? Kind::ReadOnly : Kind::NoRights;
    case isc_cancelled: return Kind::Cancelled;
    case isc_read_only_database: return Kind::ReadOnly;
    // While attaching, the text that cannot be converted is the user name or password; in a
    // statement it is taken as a fault of the text entered. fromText() makes the same distinction
    // for the phrases.
    case isc_malformed_string:
    case isc_transliteration_failed: return opening ? Kind::PasswordUnreadable : Kind::TooLong;
    case isc_login: return Kind::LoginRefused;
    case isc_bad_db_format:
    case isc_wrong_ods:
    case isc_badodsver: return Kind::NotADatabase;
    case isc_db_corrupt:
    case isc_io_read_err: return Kind::Damaged;
    // An engine code not listed ends as None, since its unixError is 0. That leaves the choice to
    // a later entry of the vector or to the text.
    default: break;
    }
    // Either no room on the disk or a used-up quota: the user can do the same about both.
    if (unixError == ENOSPC || unixError == EDQUOT)
        return Kind::DiskFull;
    if (unixError == EACCES || unixError == EROFS || unixError == EPERM)
        return Kind::ReadOnly;
    return Kind::None;
}

// Of several codes, the one that tells most: a lock wait before the conflict it is reported
// with, a full disk before the input/output error it causes.
int rank(Kind k) {
    switch (k) {
    case Kind::None: return 0;
    case Kind::Other: return 1;
    case Kind::ChangedMeanwhile: return 2;
    case Kind::ReadOnly: return 3;
    case Kind::StillReferenced: return 5; // said beside the general foreign key code
    case Kind::DiskFull: return 6;
    case Kind::LockWait: return 7;
    default: return 4;
    }
}

// Takes the values out of the engine's line about a duplicate key, in the order of the key's
// columns. The line in the example below gives "A-1" and "3". The list is empty when the text has
// no such line, and sentence() then leaves out the brackets.
QStringList keyValuesIn(const QString& text) {
    // Problematic key value is ("CODE" = 'A-1', "SEQ" = 3)
    static const QRegularExpression keyLine(QStringLiteral("Problematic key value is \\((.*)\\)\\s*$"),
                                            QRegularExpression::MultilineOption);
    // Group 1 is the whole value and group 2 the inside of a quoted one. In the quoted form a
    // doubled quote belongs to the value, so a comma or bracket between the quotes does not end
    // it; an unquoted value ends at the next comma or bracket.
    static const QRegularExpression pair(QStringLiteral("\"[^\"]*\"\\s*=\\s*('((?:[^']|'')*)'|[^,)]+)"));
    QStringList out;
    // The greedy group runs to the last bracket on the line, so a value such as 'A(1)' stays
    // whole.
    const QRegularExpressionMatch m = keyLine.match(text);
    if (!m.hasMatch())
        return out;
    auto it = pair.globalMatch(m.captured(1));
    while (it.hasNext()) {
        const QRegularExpressionMatch p = it.next();
        // An empty quoted value leaves group 2 empty just as an unquoted one does, so the leading
        // quote of group 1 tells them apart: '' is added as an empty string, not as two quote
        // marks. 'O''Neil' becomes O'Neil.
        out << (p.capturedLength(2) > 0 || p.captured(1).startsWith(QLatin1Char('\''))
                    ? p.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"))
                    : p.captured(1).trimmed());
    }
    return out;
}

// The permitted length as the engine words it: "expected length 20, actual 25" gives 20. Without
// such words the result is -1, which sentence() treats as unknown.
int limitIn(const QString& text) {
    static const QRegularExpression limits(QStringLiteral("expected length (\\d+), actual (\\d+)"));
    const QRegularExpressionMatch m = limits.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Classifies by phrase alone and fills in nothing but the kind. None comes back only for blank
// text; words that match no phrase give Other, so a refusal with any text is never taken for no
// failure.
Failure fromText(const QString& engineText, bool opening) {
    Failure f;
    const QString lower = engineText.toLower();
    for (const Words& w : kWords) {
        if (lower.contains(QLatin1String(w.words))) {
            f.kind = w.kind;
            break;
        }
    }
    // The table has one kind for unreadable text, and outside an attach it becomes TooLong, as in
    // kindOfCode().
    if (f.kind == Kind::PasswordUnreadable && !opening)
        f.kind = Kind::TooLong;
    if (f.kind == Kind::None && !engineText.trimmed().isEmpty())
        f.kind = Kind::Other;
    return f;
}

// The message of an exception a trigger raised: the engine's lines are "exception N", its name,
// then the message the site wrote for it.
QString siteMessageIn(const QString& text) {
    // Both the name and the message may begin with the "-" the engine puts before continued lines,
    // and one such sign is dropped. From "exception 3", "-E_CLOSED", "-Month is closed" on three
    // lines the result is "Month is closed". Only the first line of a longer message is taken. A
    // blank message gives an empty string, which the callers treat as no exception.
    static const QRegularExpression raised(QStringLiteral("(?:^|\\n)-?exception \\d+\\s*\\n[^\\n]*\\n-?([^\\n]*)"));
    const QRegularExpressionMatch m = raised.match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// Does the work for all the classify functions. `status` may be null, and then the text alone
// decides.
Failure classifyWith(const ISC_STATUS* status, const QString& engineText, bool opening) {
    Failure f;
    // A site's trigger said why in its own words: a kind they tell, else Other (whose report shows
    // them, see report()).
    const QString site = siteMessageIn(engineText);
    // A site's message comes before the codes of the vector and returns early, so code, keyValues
    // and limit stay as a new Failure has them.
    if (!site.isEmpty()) {
        f = fromText(site, opening);
        if (f.kind == Kind::None)
            f.kind = Kind::Other;
        return f;
    }
    int limit = -1;
    ISC_STATUS code = 0;
    if (status) {
        // The vector is a run of tagged entries that ends at isc_arg_end. Stopping one short of
        // ISC_STATUS_LENGTH keeps the value after the last tag inside the array, even when no end
        // mark is found.
        for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
            const ISC_STATUS type = status[i];
            // Keeps the first engine code that is not 0, which need not be the one that decides
            // the kind. report() shows it when the log cannot be written.
            if (type == isc_arg_gds && !code)
                code = status[i + 1];
            if (type == isc_arg_gds || type == isc_arg_unix) {
                const Kind k = type == isc_arg_gds ? kindOfCode(status[i + 1], 0, opening)
                                                   : kindOfCode(0, int(status[i + 1]), opening);
                if (rank(k) > rank(f.kind))
                    f.kind = k;
                // The engine follows this code with two numbers, the expected and the actual
                // length. status[i + 2] is the tag of the first and status[i + 3] its value, so
                // the limit is the expected length.
                if (type == isc_arg_gds && status[i + 1] == isc_trunc_limits && status[i + 2] == isc_arg_number)
                    limit = int(status[i + 3]);
            }
            // A counted string takes three slots (tag, length, pointer) and other entries two. A
            // wrong step would read values as tags from there on.
            i += type == isc_arg_cstring ? 3 : 2;
        }
    }
    // Reached without a vector, or when none of its codes is known here. The whole Failure is
    // replaced, which is why keyValues, limit and code are filled in only afterwards.
    if (f.kind == Kind::None)
        f = fromText(engineText, opening);
    // The values are read from the text even when a code gave the kind.
    if (f.kind == Kind::DuplicateKey)
        f.keyValues = keyValuesIn(engineText);
    // The number from the vector goes first, and the text is searched only when the vector had
    // none.
    if (f.kind == Kind::TooLong)
        f.limit = limit >= 0 ? limit : limitIn(engineText);
    f.code = code;
    return f;
}

// The closing words that most sentences below share: what was not done. The words before them
// therefore end in a space.
QString doneWord(Action action) {
    switch (action) {
    case Action::Save: return QStringLiteral("저장하지 않았습니다.");
    case Action::Delete: return QStringLiteral("삭제하지 않았습니다.");
    case Action::Read: return QStringLiteral("자료를 읽지 못했습니다.");
    case Action::Open: return QStringLiteral("데이터베이스를 열지 못했습니다.");
    }
    return {};
}

// The sentences that use this must end with it exactly, because unlessNotLogged() finds it with
// endsWith() and cuts it off by its length.
const QString kSupport = QStringLiteral("자세한 내용은 프로그램 폴더의 Log 파일에 남겼으니 관리자에게 문의하세요.");
// In its place when the log could not be written.
const QString kNotLogged =
    QStringLiteral("프로그램 폴더에 Log 파일을 쓸 수 없어 자세한 내용을 남기지 못했습니다");
// Stands between kNotLogged and the full stop, which is why kNotLogged itself ends without one.
const QString kNotLoggedCode = QStringLiteral("(데이터베이스 오류 번호 %1)");
const QString kAskAdministrator = QStringLiteral("\n관리자에게 문의하세요.");

} // namespace

Failure classify(const ISC_STATUS* status, const QString& engineText) {
    return classifyWith(status, engineText, false);
}

Failure classify(const QString& engineText) { return classifyWith(nullptr, engineText, false); }

// For a refusal met while attaching. The difference shows in missing rights, which become ReadOnly
// instead of NoRights, and in unreadable text, which becomes PasswordUnreadable instead of
// TooLong.
Failure classifyOpening(const ISC_STATUS* status, const QString& engineText) {
    return classifyWith(status, engineText, true);
}

// Builds the box text for one kind. waitSeconds is used for LockWait alone, and target, the
// database's place, may be empty, in which case the brackets disappear as well. Some kinds have
// the same words whatever the action is.
QString sentence(const Failure& failure, Action action, int waitSeconds, const QString& target) {
    const QString done = doneWord(action);
    // "데이터베이스 파일(/srv/zovek/Data/ZOVEK.FDB)이": the particle follows the word, the place in brackets.
    const QString where = target.isEmpty() ? QString() : QStringLiteral("(%1)").arg(target);
    const QString restore = QStringLiteral("\nZOVEKBAK 폴더의 백업으로 복원하거나 관리자에게 문의하세요. 파일은 그대로 두었습니다.");
    switch (failure.kind) {
    // Empty means nothing to tell; report() turns None into Other beforehand so that its box is
    // never blank for this reason.
    case Kind::None:
        return {};
    case Kind::DuplicateKey:
        return failure.keyValues.isEmpty()
                   ? QStringLiteral("같은 코드의 자료가 이미 저장되어 있어 ") + done
                   : QStringLiteral("같은 코드[%1]의 자료가 이미 저장되어 있어 ").arg(failure.keyValues.join(QStringLiteral(", "))) + done;
    case Kind::MissingReference:
        return QStringLiteral("연결된 자료가 없거나 다른 PC에서 삭제되어 ") + done;
    case Kind::StillReferenced:
        return QStringLiteral("이 자료를 쓰는 다른 자료가 있어 ") + done;
    case Kind::ChangedMeanwhile:
        return QStringLiteral("다른 PC에서 같은 자료를 그 사이에 변경하거나 삭제하여 ") + done +
               QStringLiteral("\n다시 조회한 뒤 하세요.");
    case Kind::LockWait:
        return QStringLiteral("다른 사용자가 같은 자료를 저장하는 중이어서 %1초를 기다린 뒤 멈추었습니다. "
                              "잠시 후 다시 저장하세요.")
            .arg(waitSeconds);
    // A limit of 0 or -1 is not known, and the sentence then names no number.
    case Kind::TooLong:
        return failure.limit > 0
                   ? QStringLiteral("입력한 글자가 저장할 수 있는 길이(%1자)보다 길어 ").arg(failure.limit) + done
                   : QStringLiteral("입력한 글자가 저장할 수 있는 길이보다 길어 ") + done;
    case Kind::OutOfRange:
        return QStringLiteral("입력한 숫자가 저장할 수 있는 범위를 넘어 ") + done;
    case Kind::ConnectionLost:
        return action == Action::Open
                   ? QStringLiteral("데이터베이스%1에 연결할 수 없습니다.\n네트워크와 서버를 확인하거나 관리자에게 문의하세요.").arg(where)
                   : QStringLiteral("데이터베이스와의 연결이 끊어져 ") + done +
                         QStringLiteral("\n네트워크와 서버를 확인한 뒤 프로그램을 다시 시작하세요.");
    case Kind::DiskFull:
        return QStringLiteral("데이터베이스가 있는 디스크에 빈 공간이 없어 ") + done +
               QStringLiteral("\n디스크를 정리하거나 관리자에게 문의하세요.");
    case Kind::ReadOnly:
        return action == Action::Open
                   ? QStringLiteral("데이터베이스 파일%1이나 그 폴더에 쓸 권한이 없어 데이터베이스를 열지 못했습니다.\n"
                                    "관리자에게 쓰기 권한을 요청하세요. 파일은 그대로 두었습니다.")
                         .arg(where)
                   : QStringLiteral("데이터베이스에 쓸 수 없는 상태(읽기 전용)여서 ") + done +
                         QStringLiteral("\n관리자에게 문의하세요.");
    case Kind::Damaged:
        return QStringLiteral("데이터베이스 파일%1이 손상되어 ").arg(where) +
               (action == Action::Open ? doneWord(Action::Open) : done) + restore;
    case Kind::NotADatabase:
        return QStringLiteral("파일%1은 이 프로그램의 데이터베이스가 아니거나 손상되어 데이터베이스를 열지 못했습니다.").arg(where) +
               restore;
    case Kind::PasswordUnreadable:
        return QStringLiteral("설정 파일(zovek.conf)의 데이터베이스 비밀번호(또는 사용자 이름)를 읽을 수 없어 데이터베이스%1에 "
                              "연결하지 못했습니다.\n"
                              "관리자에게 설정을 확인해 달라고 하세요.")
            .arg(where);
    case Kind::LoginRefused:
        return QStringLiteral("데이터베이스%1가 설정 파일(zovek.conf)의 사용자나 비밀번호를 받아들이지 않았습니다.\n"
                              "관리자에게 설정을 확인해 달라고 하세요.")
            .arg(where);
    case Kind::HeldElsewhere:
        return QStringLiteral("다른 프로그램이 데이터베이스 파일%1을 사용하고 있어 데이터베이스를 열지 못했습니다.\n"
                              "그 프로그램을 닫은 뒤 다시 하세요.")
            .arg(where);
    // A colon beyond the second character marks a place on a server: "srv:/data/a.fdb" has it at
    // index 3. A drive as in "C:\data\a.fdb" has it at 1 and a path without one gives -1, and both
    // get the local sentence.
    case Kind::ShutDown:
        // On a server a restore shuts the database down, and one that did not finish leaves it so:
        // opening it again for everyone would hand out a half-restored database.
        if (action == Action::Open && target.indexOf(QLatin1Char(':')) > 1)
            return QStringLiteral("데이터베이스%1는 닫혀(shutdown) 있어 열 수 없습니다. 다른 컴퓨터에서 복원하는 "
                                  "중이거나 끝나지 않은 복원이 남긴 상태일 수 있습니다.\n"
                                  "복원을 시작한 컴퓨터에서 프로그램을 다시 시작하거나 관리자에게 문의하세요.")
                .arg(where);
        return action == Action::Open
                   ? QStringLiteral(
                         "데이터베이스%1는 관리자가 관리 작업을 위해 닫아 둔(shutdown) 상태여서 열 수 "
                         "없습니다.\n"
                         "관리자에게 데이터베이스를 다시 열어 달라고(gfix -online) 하세요. 파일은 그대로 "
                         "두었습니다.")
                         .arg(where)
                   : QStringLiteral("관리자가 데이터베이스를 관리 작업을 위해 닫아(shutdown) ") + done +
                         QStringLiteral("\n데이터베이스가 다시 열린 뒤 프로그램을 다시 시작하세요.");
    // No code or phrase above leads to this kind; a caller has to set it. The same holds for
    // ForeignDatabase and UserNameUnreadable.
    case Kind::ReadOnlyFile:
        return QStringLiteral("데이터베이스 파일%1에 쓸 권한이 없어 데이터베이스를 열지 못했습니다.\n"
                              "관리자에게 이 파일의 쓰기 권한을 요청하세요. 파일은 그대로 두었습니다.")
            .arg(where);
    case Kind::ForeignDatabase:
        return QStringLiteral(
                   "파일%1은 이 프로그램의 자료가 하나도 없는 다른 프로그램의 데이터베이스여서 쓰지 "
                   "않았습니다. 그 안에는 아무것도 만들지 않았습니다.\n"
                   "이 프로그램의 데이터베이스 파일을 그 자리에 두거나 관리자에게 문의하세요.")
            .arg(where);
    case Kind::NoRights:
        return action == Action::Open
                   ? QStringLiteral("설정 파일(zovek.conf)의 데이터베이스 사용자에게 데이터베이스%1의 자료를 "
                                    "다룰 권한이 없어 데이터베이스를 열지 않았습니다.\n"
                                    "관리자에게 설정을 확인해 달라고 하세요.")
                         .arg(where)
                   : QStringLiteral("데이터베이스 사용자에게 이 자료를 다룰 권한이 없어 ") + done +
                         kAskAdministrator;
    case Kind::UserNameUnreadable:
        return QStringLiteral("설정 파일(zovek.conf)의 데이터베이스 사용자 이름에 읽을 수 없는 글자가 있어 "
                              "데이터베이스%1에 연결하지 않았습니다.\n"
                              "관리자에게 설정을 확인해 달라고 하세요.")
            .arg(where);
    case Kind::Cancelled:
        return QStringLiteral("프로그램을 끝내는 중이어서 ") + done;
    case Kind::Other:
        break;
    }
    // Other arrives here. Both sentences end in kSupport, so that unlessNotLogged() can replace
    // that part when there is no log to point to.
    if (action == Action::Open)
        return QStringLiteral("데이터베이스%1를 열지 못했습니다.\n").arg(where) + kSupport;
    return QStringLiteral("데이터베이스가 처리하지 못해 ") + done + QLatin1Char('\n') + kSupport;
}

namespace {

// Writes the engine's words to the log, unless the program cancelled the call itself; false when
// the log could not be written.
bool logged(const Failure& failure, const QString& engineText, const QString& context) {
    // The order matters: a cancelled call or blank text counts as logged before
    // SupportLog::write() is reached, so nothing is written for them and the sentence is left
    // unchanged.
    return failure.kind == Kind::Cancelled || engineText.trimmed().isEmpty() ||
           SupportLog::write(context, engineText);
}

// A sentence that sends the reader to a log that could not be written says so instead.
QString unlessNotLogged(QString text, bool wasLogged, ISC_STATUS code) {
    // Sentences that do not mention the log pass unchanged, also when writing it failed.
    if (wasLogged || !text.endsWith(kSupport))
        return text;
    // The reference to the log gives way to the note that none could be written, then the engine
    // code in brackets, a full stop and the advice to ask the administrator. A code of 0 is left
    // out, since it would tell the administrator nothing.
    text.chop(kSupport.size());
    return text + kNotLogged + (code ? kNotLoggedCode.arg(code) : QString()) + QLatin1Char('.') +
           kAskAdministrator;
}

} // namespace

// Logs the refusal and gives the text to show. The log is written first because the sentence
// depends on whether that worked, and so that the engine's words are kept even when the site's own
// message is shown.
QString report(const Failure& failure, const QString& engineText, Action action, const QString& context,
               int waitSeconds, const QString& target) {
    const bool wasLogged = logged(failure, engineText, context);
    // A refusal a site's own trigger raised is told in the words the site wrote for it.
    if (failure.kind == Kind::Other || failure.kind == Kind::None) {
        // Only for Other and None: where the site's words matched a known kind, the sentence of
        // that kind is shown instead.
        const QString site = siteMessageIn(engineText);
        if (!site.isEmpty())
            return site;
    }
    // A copy, because the caller's Failure is const. A refusal without a known kind still needs a
    // sentence, and sentence() gives none for None.
    Failure told = failure;
    if (told.kind == Kind::None)
        told.kind = Kind::Other;
    return unlessNotLogged(sentence(told, action, waitSeconds, target), wasLogged, told.code);
}

// The counterpart of report() for a database file that could not be created. Missing rights are
// told of the folder, since that is where a new file needs them.
QString creationRefused(const Failure& failure, const QString& engineText, const QString& folder,
                        const QString& file) {
    const bool wasLogged = logged(failure, engineText, QStringLiteral("database creation"));
    switch (failure.kind) {
    case Kind::ReadOnly:
    case Kind::ReadOnlyFile:
        return QStringLiteral(
                   "폴더(%1)에 쓸 권한이 없어 데이터베이스 파일(%2)을 만들지 못했습니다.\n"
                   "관리자에게 이 폴더의 쓰기 권한을 요청하거나, 쓸 수 있는 폴더에 프로그램을 설치하세요.")
            .arg(folder, file);
    case Kind::DiskFull:
        return QStringLiteral("디스크에 빈 공간이 없어 데이터베이스 파일(%1)을 만들지 못했습니다.\n"
                              "디스크를 정리하거나 관리자에게 문의하세요.")
            .arg(file);
    case Kind::UserNameUnreadable:
    case Kind::PasswordUnreadable:
        // The wait is 0 because neither of these two sentences uses it.
        return sentence(failure, Action::Open, 0, file);
    default:
        return unlessNotLogged(QStringLiteral("데이터베이스 파일(%1)을 만들지 못했습니다.\n").arg(file) +
                                   kSupport,
                               wasLogged, failure.code);
    }
}

// Finds the kind again from a text already shown. Three kinds are known by pieces of the sentences
// in sentence(), and other text goes through the English phrases of fromText(). The Korean
// sentence for a full disk, for instance, has neither and gives Other.
Kind kindOfShown(const QString& text) {
    struct Mark {
        Kind kind;
        const char* words;
    };
    // Each piece must stay word for word as in sentence(). The first begins after the place of the
    // key values, so it fits both "같은 코드의" and "같은 코드[A-1]의".
    static const Mark marks[] = {
        {Kind::DuplicateKey, "의 자료가 이미 저장되어 있어 "},
        {Kind::ChangedMeanwhile, "다른 PC에서 같은 자료를 그 사이에 변경하거나 삭제하여 "},
        {Kind::LockWait, "다른 사용자가 같은 자료를 저장하는 중이어서 "},
    };
    // The marks are narrow literals, so the text is compared as UTF-8 bytes.
    const QByteArray utf8 = text.toUtf8();
    for (const Mark& m : marks)
        if (utf8.contains(m.words))
            return m.kind;
    return fromText(text, false).kind;
}

bool carriesEngineWords(const QString& text) {
    // Words the engine's messages are made of and no Korean box uses. Whole words, any case; a
    // code a user typed ("SQL-1") or a file name may hold letters, so only the engine's phrases and
    // words that never stand alone in a box count.
    static const QRegularExpression words(
        QStringLiteral("\\b(violation|constraint|deadlock|truncation|transliterate|concurrent|"
                       "dynamic sql|sql error|sqlcode|sqlstate|gds|isc_|engine code|"
                       "lock conflict|lock time-?out|update conflicts|malformed|arithmetic exception|"
                       "numeric overflow|not a valid database|unsupported on-disk|i/o error|"
                       "unable to complete|connection lost|connection shutdown|error while|"
                       "problematic key|attempt to store|read-only database|"
                       "unknown column|token unknown|table unknown|column unknown|"
                       "is not a valid|unsuccessful metadata|undefined name|driver|database error|engine|already opened)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Hangul does not count as a word character here, as Unicode properties are not switched on,
    // so an engine word with a Korean particle joined to it is still found. The word "shutdown"
    // alone is not in the list, since sentence() uses it in its own boxes.
    return words.match(text).hasMatch();
}

} // namespace EngineFailure
