/*
 * Runs gbak, sorts what came of it into a cause, words that cause for the user, and reads the
 * header of a backup file without gbak. run() builds the command line and passes the exit status,
 * signal and output to causeOf(), which turns to the printed words only when the status does not
 * settle the matter. told() makes the sentence afterwards from the Outcome and the names its
 * caller supplies. readHeader() fetches the first bytes and parseHeader() decodes them, giving the
 * database name that sameDatabase() can compare. Nothing is kept between calls: the settings are
 * read again each time.
 */
#include "shell/Gbak.h"
#include "core/DatabaseCopies.h"
#include "core/EngineFailure.h"
#include "core/SupportLog.h"
#include "platform/AppSettings.h"
#include "platform/Shell.h"
#include "platform/SystemCause.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Gbak {

namespace {

// Sets the kind alone and leaves the other fields at their defaults, so told() can borrow
// EngineFailure's sentences for a cause that came from gbak's text.
EngineFailure::Failure failureOf(EngineFailure::Kind kind) {
    EngineFailure::Failure f;
    f.kind = kind;
    return f;
}

// gbak's words for each cause (lower case), the first that matches telling. The connection's
// words come before " shutdown", which a connection shut by the server also carries.
struct Words {
    Cause cause;
    // Must be lower case: fromWords() lowers gbak's output but not this text, so a capital here
    // would never match.
    const char* words;
};
// Order decides when several phrases occur in one output. A broad entry such as "login" or "is in
// use" has to stay below the more telling ones, or it would hide them.
const Words kWords[] = {
    {Cause::Version, "incompatible wire encryption"},
    {Cause::Version, "expected backup version"},
    {Cause::Version, "unsupported on-disk structure"},
    {Cause::Version, "wrong ods version"},
    {Cause::Version, "protocol version"},
    {Cause::ServerGone, "unable to complete network request"},
    {Cause::ServerGone, "error reading data from the connection"},
    {Cause::ServerGone, "error writing data to the connection"},
    {Cause::ServerGone, "connection lost"},
    {Cause::ServerGone, "connection shutdown"},
    {Cause::ServerGone, "connection rejected"},
    {Cause::ServerGone, "failed to establish a connection"},
    {Cause::WrongPassword, "user name and password are not defined"},
    {Cause::WrongPassword, "empty password file"},
    {Cause::WrongPassword, "login"},
    {Cause::DiskFull, "no space left on device"},
    {Cause::DiskFull, "disk full"},
    {Cause::FileTooLarge, "file too large"},
    {Cause::InUse, "could not drop database"},
    {Cause::InUse, "database might be in use"},
    {Cause::InUse, "is in use"},
    {Cause::InUse, "lock time-out"},
    {Cause::InUse, "shutdown unsuccessful"},
    {Cause::InUse, " shutdown"},
    {Cause::NotABackup, "expected backup description record"},
    {Cause::NotABackup, "cannot open backup file"},
    {Cause::NotABackup, "invalid backup file"},
    {Cause::BackupCut, "unexpected end of file"},
    {Cause::BackupCut, "expected data attribute"},
    {Cause::BackupCut, "expected record type"},
    {Cause::BackupCut, "bad attribute"},
    {Cause::BackupCut, "don't understand"},
    {Cause::BackupCut, "inconsistent"},
};

// Fits only outcomes that run() has logged, since it sends the user to the Log file; told() adds
// it to the general sentence alone.
const QString kLog = u"\n자세한 내용은 프로그램 폴더의 Log 파일에 남겼으니 관리자에게 문의하세요."_s;

// The action matters only for the volume question; the table gives the same cause for a backup and
// a restore. "ERROR: Disk full", for example, is lowered, finds "disk full" and yields DiskFull,
// and text without a known phrase yields Other.
Cause fromWords(Action action, const QString& words) {
    const QString lower = words.toLower();
    // The question gbak asks for the next file: when writing, the disk took no more; when
    // reading, the backup ended before its end. With its input closed, gbak gives up at once and
    // calls the backup incomplete.
    if (lower.contains(u"done with volume"_s) || lower.contains(u"backup incomplete"_s))
        return action == Action::Backup ? Cause::DiskFull : Cause::BackupCut;
    for (const Words& w : kWords)
        if (lower.contains(QLatin1String(w.words)))
            return w.cause;
    return Cause::Other;
}

} // namespace

// Status 0 is success whatever gbak printed. The Shell codes are settled before the test for
// negative values, so a negative one among them is not taken for NotRun. What remains is gbak's
// own failure status: 1 with "connection lost" in the words gives ServerGone.
Cause causeOf(Action action, int rc, int signal, const QString& words) {
    switch (rc) {
    case 0:
        return Cause::None;
    case Shell::TimedOut:
        return Cause::TimedOut;
    case Shell::Stopped:
        return Cause::Stopped;
    case Shell::Killed:
        // A process that writes past its file-size limit is ended by SIGXFSZ, so this signal tells
        // of the limit and not of somebody killing gbak.
        return signal == SIGXFSZ ? Cause::FileTooLarge : Cause::Killed;
    default:
        break;
    }
    if (rc < 0)
        return Cause::NotRun;
    return fromWords(action, words);
}

QString told(const Outcome& outcome, const QString& writtenAt, const QString& target,
             const QString& backupFile) {
    switch (outcome.cause) {
    case Cause::None:
        return {};
    case Cause::InUse:
        return u"다른 프로그램이 데이터베이스를 사용하고 있습니다.\n다른 프로그램을 모두 끝낸 뒤 다시 하세요."_s;
    case Cause::DiskFull:
        // The three-argument arg() fills all places in one pass, so a "%2" inside a folder name
        // stays as it is; chained calls would replace it.
        return u"%1: %2.\n%3"_s.arg(writtenAt, SystemCause::text(ENOSPC), SystemCause::advice(ENOSPC));
    case Cause::FileTooLarge:
        return u"%1: %2.\n%3"_s.arg(writtenAt, SystemCause::text(EFBIG), SystemCause::advice(EFBIG));
    case Cause::WrongPassword:
        return EngineFailure::sentence(failureOf(EngineFailure::Kind::LoginRefused),
                                       EngineFailure::Action::Open, 0, target);
    case Cause::Version:
        return u"이 컴퓨터의 gbak과 데이터베이스 서버 또는 백업 파일의 Firebird 버전이 맞지 않습니다.\n"
               u"서버와 같은 버전의 Firebird 도구를 설치하거나 관리자에게 문의하세요."_s;
    case Cause::Killed:
        return u"gbak이 끝나기 전에 강제로 종료되었습니다(신호 %1)."_s.arg(outcome.signal);
    case Cause::ServerGone:
        return EngineFailure::sentence(failureOf(EngineFailure::Kind::ConnectionLost),
                                       EngineFailure::Action::Open, 0, target);
    case Cause::TimedOut: {
        bool ok = false;
        const int ms = AppSettings::value(AppSettings::GbakTimeoutMs).toInt(&ok);
        // Rounds up to whole minutes, so a short limit is never told as 0: 90000 ms gives 149999 /
        // 60000 = 2, and the fallback of 1800000 gives 30. The fallback must stay equal to the one
        // in run(), or the box names a limit that was not applied.
        const int minutes = ((ok && ms > 0 ? ms : 1800000) + 59999) / 60000;
        return u"gbak이 제한 시간(%1분) 안에 끝나지 않아 멈추었습니다."_s.arg(minutes);
    }
    case Cause::Stopped:
        return u"프로그램을 끝내는 중이어서 gbak을 멈추었습니다."_s;
    case Cause::NotRun:
        return u"gbak을 실행할 수 없습니다. Firebird 도구(gbak)가 설치되어 있는지 확인하세요."_s;
    case Cause::BackupCut:
        return u"백업 파일(%1)이 중간에 잘렸거나 손상되어 있습니다."_s.arg(backupFile);
    case Cause::NotABackup:
        return u"파일(%1)은 읽을 수 있는 gbak 백업 파일이 아닙니다."_s.arg(backupFile);
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a Cause is added. Until it has a case, such a cause gets the general sentence
    // below.
    case Cause::Other:
        break;
    }
    return u"gbak이 작업을 마치지 못했습니다."_s + kLog;
}

// `args` must not be empty, as its first element is taken without a check. The outcome is complete
// on return: signal and words are filled by the runner, then the cause is derived from them.
Outcome run(Action action, const QStringList& args, const std::function<void(qint64)>& started) {
    bool ok = false;
    const int limitMs = AppSettings::value(AppSettings::GbakTimeoutMs).toInt(&ok);
    Shell::RunOptions options;
    options.ownerOnlyFiles = true;
    // The password travels in the options and not among the arguments, where a process listing
    // would show it.
    options.secret = AppSettings::value(AppSettings::DbPassword).toUtf8();
    options.started = started;
    Outcome outcome;
    // The runner writes through this pointer, so `outcome` has to exist before the call, and its
    // signal is valid only afterwards.
    options.endedBySignal = &outcome.signal;
    const QStringList login{u"-user"_s, AppSettings::value(AppSettings::DbUser), u"-fetch_password"_s,
                            Shell::SecretFile};
    // Puts the login between the switch and the rest: "-b", "db", "file" becomes "-b -user NAME
    // -fetch_password ... db file".
    const int rc = Shell::runLimited(u"gbak"_s, QStringList{args.first()} + login + args.mid(1),
                                     ok && limitMs > 0 ? limitMs : 1800000, &outcome.words, options);
    outcome.cause = causeOf(action, rc, outcome.signal, outcome.words);
    // A stop because the program is ending is not logged as a failure of gbak.
    if (!outcome.ok() && outcome.cause != Cause::Stopped)
        SupportLog::write(u"gbak "_s + args.first() +
                              u" (exit %1%2)"_s.arg(rc).arg(
                                  outcome.signal ? u", signal %1"_s.arg(outcome.signal) : QString()),
                          outcome.words.isEmpty() ? u"(no output)"_s : outcome.words);
    return outcome;
}

// Walks the attributes as [number][length][bytes]. With 0, 2, 1, 10, 7, 2, 'd', 'b', 0 and at
// least one byte more, format becomes 10, database "db", and the End makes the header valid. Input
// that breaks off earlier returns with valid false though some fields may be filled, so callers
// must test valid first.
Header parseHeader(const QByteArray& head) {
    // The first record (type 0) is a list of attributes ended by attribute 0: a number (its
    // length, then its value, low byte first) or a text (its length, then its bytes).
    enum : char { End = 0, Date = 1, Format = 2, File = 7 };
    Header h;
    if (head.size() < 2 || head.at(0) != 0)
        return h;
    qsizetype at = 1;
    bool format = false;
    while (at + 1 < head.size()) {
        const char attribute = head.at(at);
        if (attribute == End) {
            h.valid = format && !h.database.isEmpty();
            return h;
        }
        // Read as unsigned: a length of 200 in a signed char would be -56 and move the position
        // backwards.
        const int length = quint8(head.at(at + 1));
        if (at + 2 + length > head.size())
            return h;
        const QByteArray value = head.mid(at + 2, length);
        // At most four bytes fit the int. They are joined from the last to the first: 10, 1 gives
        // (1 << 8) | 10 = 266.
        if (attribute == Format && length >= 1 && length <= 4) {
            int v = 0;
            for (int i = length - 1; i >= 0; --i)
                v = (v << 8) | quint8(value.at(i));
            h.format = v;
            format = true;
        } else if (attribute == File) {
            h.database = QString::fromUtf8(value);
        } else if (attribute == Date) {
            // The C library's words for a time ("Wed Dec  6 21:25:40 2026").
            h.madeAt = QLocale::c().toDateTime(QString::fromLatin1(value).simplified(),
                                               u"ddd MMM d hh:mm:ss yyyy"_s);
        }
        // Unknown attributes are stepped over by their length as well. The step is at least 2, so
        // the loop ends on any input.
        at += 2 + length;
    }
    return h;
}

// Every failure, from opening to decoding, comes back as a header with valid false; the error text
// is dropped. A header that does not end within the 4096 bytes read counts as invalid too.
Header readHeader(const QString& fbk) {
    QString error;
    const int fd = DatabaseCopies::openRegular(fbk, &error);
    if (fd < 0)
        return {};
    QFile f;
    // Once opened, the QFile owns the descriptor and closes it on return; if opening fails, it
    // still has to be closed by hand.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    return parseHeader(f.read(4096));
}

bool sameDatabase(const QString& origin, const QString& target) {
    // "host:path" or "host/port:path"; a single letter before the colon is a drive.
    const auto path = [](const QString& name) {
        // Only the first colon counts. "srv1:/srv/A.FDB" has it at 4 and gives "/srv/A.FDB";
        // "C:/A.FDB" has it at 1 and "/srv/A.FDB" has none (-1), so both stay whole.
        // "srv1:C:/A.FDB" gives "C:/A.FDB".
        const qsizetype colon = name.indexOf(u':');
        return colon > 1 ? name.mid(colon + 1) : name;
    };
    // An empty origin matches nothing, not even an empty target. The comparison of the paths is
    // case-sensitive.
    return !origin.isEmpty() && path(origin.trimmed()) == path(target.trimmed());
}

} // namespace Gbak
