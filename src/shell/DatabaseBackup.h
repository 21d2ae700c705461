#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

class TDM;

// Copying the database to the backup folder and back. The data module's connection is closed
// around the copy and reopens right after it. A copy is written under a temporary name, validated
// by the engine once the database is open again, and only then renamed over the previous backup,
// so a failed copy or a damaged database leaves the last good backup in place; the backup of
// another database is replaced only when the user agrees, and kept beside under a dated name.
// A restore keeps the database file it replaces beside it and puts the restored copy in its place
// in one step, so a crash leaves the old database or the restored one. On a server connection
// ("host:path") gbak makes and restores the backup instead; a restore that gbak did not finish
// leaves the database shut down, and the next start says so. The copying and checking run beside
// the window's thread: the window keeps painting with a wait notice, the user's input waits, and
// nothing reaches the database meanwhile.
namespace DatabaseBackup {

// The database the connection uses and the one-generation backup file.
QString databaseFile();
QString backupFile();
// True when the connection goes to a Firebird server rather than a file on this PC.
bool isServerTarget(const QString& target);

// "데이터백업": false (after a box) when no good backup was made. Success shows nothing.
bool backup();
// "데이타복원": false (after a box) when nothing was restored; success shows the completion box.
// `now` names the kept file of the replaced database.
bool restore(const QDateTime& now = QDateTime::currentDateTime());

// The name under which a restore keeps the replaced database file.
QString keptFileName(const QString& databaseFile, const QDateTime& now);

// Before the data module: false (after a box) when the program must end rather than start. A
// missing database file (or Data folder) with any copy of it (those a restore left beside it, the
// backup and its dated copies) is not created anew, and a file the engine cannot read as a
// database is not used: the box names what was found and offers the last
// written copy (beside the file or in the backup folder) that the engine's full validation finds
// whole and that holds this program's tables; a damaged file it replaces stays beside under a
// dated name. Without such a copy the box says what the administrator can do, and nothing is
// created or changed. Only regular files are read as copies; anything else under a copy's name
// is named in the box and passed over. A signal that ends the program ends the check: false,
// nothing taken, no box. A server database that a restore is writing, or one a restore left
// unfinished, gets its box (the latter with the offer to restore again from this workstation's
// backup). With `keepAttachment`, the attachment that found the file whole stays open until
// handStartAttachmentTo() gives it to the data module as its connection (one attach at a start,
// not two), or releaseStartAttachment() closes it.
bool checkAtStart(bool keepAttachment = false);
void handStartAttachmentTo(TDM& dm);
void releaseStartAttachment();
// Begins checkAtStart()'s look at an existing database file on a thread of its own, so that the
// engine starts while the window is being built; checkAtStart() then waits for its outcome.
// Nothing for a server database or a missing file. releaseStartAttachment() ends it too.
void beginStartCheck();

// At the start, before checkAtStart(): removes the parts of copies that a program ended meanwhile
// left in the backup folder and beside a database file on this computer (whole or half copies of
// the database, password hashes included), unless a copy is being written there now.
void removeStaleParts();

// Runs at each step of a restore ("copied", "kept", "replaced"; on a server "gbak -b" and
// "gbak -rep" once gbak runs, with its process id, "kept" and "restored" after it) and of a file
// backup ("looked", "closed", "copied", "reopened"); for tests that stop the program at a given
// moment and benchmarks that see where the time goes.
void onStep(std::function<void(const QString& step, qint64 gbakPid)> hook);

// True when the file may be a Firebird database: a header page of a known page size, and a length
// that is a whole number of pages (only the engine's validation tells whether it is whole).
bool looksLikeDatabase(const QString& path);

} // namespace DatabaseBackup
