#pragma once
#include <QDateTime>
#include <QString>

#include <functional>

// The backup and restore of a database on a Firebird server ("host:path"), through gbak.
//
// A backup is gbak's file under a temporary name, read back whole (its first record must name
// this database) and given its digest before it replaces the last one; the last backup of another
// database is replaced only when the user says so, and kept beside under a dated name.
//
// A restore is all or nothing. The backup is checked before anything is touched: its first record
// names the database it was made of (another database's backup is restored only when the user says
// so), and its bytes must still give the digest written beside it; one without a digest is first
// restored for a trial into a scratch file on this computer. Then the database is shut down for
// everyone else (refused while anyone is attached), the kept backup is taken of it, shut, and gbak
// replaces it, so that no work saved meanwhile goes missing. A restore that gbak did not finish
// leaves the database shut down: this session uses it no more, the box names the kept backup, and
// the next start on this computer (a note in the backup folder tells it) offers to put that kept
// backup back. A restore refused before gbak dropped the database opens it again as it was.
namespace DatabaseBackup::Server {

// "데이터백업": false with the box's words in *error (none when the user declined).
bool backup(const QString& target, const QString& backupFile, QString* error);

// "데이타복원", boxes included: `now` names the kept backup; `closeConnection` closes the data
// module's connection (false after its own box).
bool restore(const QString& target, const QString& backupFile, const QDateTime& now,
             const std::function<bool()>& closeConnection);

// The start's check of the server database, before the data module: false (after a box) when the
// program must end. A restore under way, or a database shut down by another computer's restore,
// is told; what a restore of this computer left unfinished is mended (the database it did not
// replace opened again, or the kept backup put back when the user agrees).
bool readyAtStart(const QString& target);

// The note a restore keeps in the backup folder while it may leave the database unfinished.
QString restoreNoteFile();

} // namespace DatabaseBackup::Server
