#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// The copies of a database file that a restore leaves beside it: the replaced file kept under a
// dated name and the restored copy waiting for its place. Where one of them lies and the
// database itself is missing, a database existed: the start never creates a new, empty one then.
namespace DatabaseCopies {

// The name under which a restore keeps the replaced database file (<file>.yyyyMMdd-hhmmss).
QString keptName(const QString& databaseFile, const QDateTime& now);
// The name of the restored copy before it takes the database's place (<file>.restore).
QString restoredName(const QString& databaseFile);

// The kept and restored copies of the file that exist, the last written first.
QStringList of(const QString& databaseFile);

} // namespace DatabaseCopies
