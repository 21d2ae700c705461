#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/SystemCause.h"

#include <functional>
#include <memory>

class QLockFile;
namespace CopyDigest {
struct Digest;
}

// The copies of a database file that a restore leaves beside it: the replaced file kept under a
// dated name and the restored copy waiting for its place. Where one of them lies and the
// database itself is missing, a database existed: the start never creates a new, empty one then.
namespace DatabaseCopies {

// The name under which a restore keeps the replaced database file (<file>.yyyyMMdd-hhmmss).
QString keptName(const QString& databaseFile, const QDateTime& now);
// A dated name beside `file` that nothing bears yet, later than every dated name there, so that
// the names say in which order copies were set aside (seconds apart or not).
QString freeKeptName(const QString& file);
// The name of the restored copy before it takes the database's place (<file>.restore).
QString restoredName(const QString& databaseFile);

// The kept and restored copies of the file that exist, the last written first.
QStringList of(const QString& databaseFile);
// The copies a start may put in the database's place: those of(databaseFile) finds and the
// backup file with the dated copies beside it, the last written first (of two written in the
// same second, the one whose name says it is newer). Whatever bears such a name is listed, also
// what is no regular file: notRegular() tells the caller to pass it over.
QStringList offered(const QString& databaseFile, const QString& backupFile);

// The dated copies that a backup keeps beside the backup file (another database's backup, one it
// could not show to be of this database), the last written first; only regular files.
QStringList dated(const QString& backupFile);
// How many of them are kept: the newest few, so that changes of database do not fill the disk.
inline constexpr int KeptDatedCopies = 3;
// Those beyond the newest `keep` of dated(backupFile), which a backup removes.
QStringList beyondKept(const QString& backupFile, int keep = KeptDatedCopies);

// Why something could not be done or checked, in the words of a box: the cause, and what the
// administrator can do about it (empty when there is nothing beyond trying again).
struct Cause {
    QString text;
    QString advice;
};

// A refused file operation in the words of a box: the system's phrase for `err` with the path it
// concerned ("디스크 공간이 부족합니다 (/x/ZOVEKBAK)"); the system's own words go to the support log.
QString refusal(int err, const QString& path, SystemCause::Doing doing = SystemCause::Doing::Any);

// Why `path` is not a file to read as a copy (a folder, a pipe, a device, a link to one of
// them, nothing at all), in words for a box; empty for a regular file. Looked at without opening.
QString notRegular(const QString& path);
// Opens `path` for reading without waiting for anything (a pipe would wait for a writer for ever)
// and only when it is a regular file; -1 with the reason otherwise (and the system's error number,
// 0 when the file is no regular file).
int openRegular(const QString& path, QString* error, int* errorNumber = nullptr);
// For tests, which run as a user whom file modes do not stop: `refuse` gives the error number that
// opening a path for reading meets instead of opening it (0: it opens). Empty to end it.
void refuseOpeningFor(std::function<int(const QString& path)> refuse);

// The engine's creation stamp in a database file's header page: two files with different stamps
// are different databases (a copy keeps it, a new database gets its own). Empty when the file is
// no database this can tell, *why then saying so in the words of a box.
QByteArray creationStamp(const QString& file, QString* why = nullptr);

// Where a backup written to `backupFile` goes: the file itself, or, when it is a symbolic link (a
// site's way to keep its backup on another disk), the file it leads to, renamed over in that
// file's own folder. Empty, with the reason for a box, when the link leads to nothing whole to
// write over (a missing file, a folder, a device) or to the database itself.
QString writtenThrough(const QString& backupFile, const QString& databaseFile, QString* why);

struct CopyOptions {
    // The digest of the bytes written, taken in the same pass.
    CopyDigest::Digest* digest = nullptr;
    // False: the copy is left to the caller to put on the disk (syncFile), e.g. while it reopens.
    bool syncNow = true;
    // Set when the copy failed for want of room on the target's disk.
    bool* diskFull = nullptr;
    // The system's error number of a failure (0 for one the system did not report).
    int* errorNumber = nullptr;
};

// Copies a regular file into a new file that is its owner's alone from the first byte (a
// database holds password hashes), on the disk when this returns. Holes stay holes, and the copy
// is not begun where the target's disk has no room for it. A signal that ends the program stops
// it. False with the reason when it failed.
bool copyOwnerOnly(const QString& from, const QString& to, QString* error, const CopyOptions& options = {});
// Puts what was written into `file` on the disk; false when the system reports a failure.
bool syncFile(const QString& file);

// What the engine's full validation of every page found in a copy.
enum class Validation {
    Whole,
    Damaged,   // the engine found page errors or could not read the file as a database
    Unchecked, // the check itself could not be made (no room for the copy, gfix missing, time limit)
};

// The engine's full validation of every page (gfix -v -full, changing no page), in a child process
// that is stopped after `timeoutMs`; *report gets what it printed or why it did not run. Whole when
// it finds no error (pages allocated and not used are only a warning). Damaged only for what the
// check found in the copy; a check that could not be made (gfix missing, of another Firebird,
// stopped, out of memory, no room) is Unchecked, *why saying why and what to do. The engine
// attaches the file, which rewrites its header page: only for a file of one's own (a private copy).
Validation validate(const QString& ownFile, int timeoutMs, QString* report, Cause* why = nullptr);

// validate() begun while the copy is still being written: gfix starts at once and readies its
// engine meanwhile, and its first opening of the copy waits until release() (Shell::openGateModule).
// The time limit counts from the release. A verdict counts only where gfix says it opened the copy
// after the release; otherwise (a gfix that opened it by another name, or without the gate) the
// copy is checked again the usual way. Where no gate can be set up, the check begins at the
// verdict. Dropped without a release (the copy failed), gfix is refused the file and ends at once.
class EarlyCheck {
public:
    EarlyCheck(const QString& ownFile, int timeoutMs);
    ~EarlyCheck();
    EarlyCheck(const EarlyCheck&) = delete;
    EarlyCheck& operator=(const EarlyCheck&) = delete;

    // The copy is whole and stays as it is: gfix may open it.
    void release();
    // Releases the copy, waits for the check and gives its verdict, as validate() does.
    Validation verdict(QString* report, Cause* why = nullptr);
    // Waits until gfix waits at its first opening of the copy; false where it never will (it
    // ended, or did not start with the gate).
    bool waitAtGate();

private:
    bool readTold(bool untilWaiting);
    struct State;
    std::unique_ptr<State> m;
};
// The verdict on what gfix gave: its exit code (or Shell::TimedOut, Shell::Stopped, -1 when it did
// not start or did not end normally) and what it printed.
Validation judge(int exitCode, const QString& output, int timeoutMs, Cause* why = nullptr);
// How many validations this process has begun (tests see which copies went unchecked).
int validationsBegun();

// A private copy of a database copy, in a folder of its own beside the database (the same file
// system, so that a whole one takes the database's place in one rename). The copy examined is
// only read: attaching a file rewrites its header page, so the engine sees the private copy
// alone. The folder goes with this object; one a start that was killed left behind is removed
// by the next (removeAbandoned).
class PrivateCopy {
public:
    PrivateCopy(const QString& source, const QString& folder);
    ~PrivateCopy();
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    bool made() const { return !m_path.isEmpty(); }
    // Why the copy was not made, in the words of a box ("디스크 공간이 부족합니다 (<folder>)").
    QString error() const { return m_error; }
    // The copy was not made for want of room on the disk of `folder`.
    bool diskFull() const { return m_diskFull; }
    // The system's error number of the failure (0 when it reported none).
    int errorNumber() const { return m_errorNumber; }
    QString path() const { return m_path; }

    // Puts the private copy in `target`'s place in one rename; false with the reason.
    bool moveTo(const QString& target, QString* error);

private:
    QString m_dir;
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    QString m_error;
    bool m_diskFull = false;
    int m_errorNumber = 0;
};

// Removes the private folders of checks that ended with their program in `folder`.
void removeAbandoned(const QString& folder);

} // namespace DatabaseCopies
