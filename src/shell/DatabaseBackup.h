#pragma once
#include <QDateTime>
#include <QString>

// Copying the database to the backup folder and back. The data module's connection is closed
// around the copy and reopens with the next query. A copy is written under a temporary name,
// checked, and only then renamed over the previous backup, so a failed copy leaves the last
// good backup in place; a restore keeps the database file it replaces beside it.
// On a server connection ("host:path") gbak makes and restores the backup instead.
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

// True when the file looks like a whole Firebird database: a header page of a known page size,
// and a length that is a whole number of pages.
bool looksLikeDatabase(const QString& path);

} // namespace DatabaseBackup
