#pragma once
// Database files in the states a start may find them, made deterministically from the pristine
// database: whole ones with rows in a marker table, and damaged ones cut short, with pages zeroed,
// of another program, or no database at all.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class QSqlDatabase;

namespace TestSupport {

// Runs `use` on a connection of its own to the file (SYSDBA, UTF8); false when it does not open,
// else what `use` returns.
bool withConnection(const QString& file, const std::function<bool(QSqlDatabase&)>& use);

// A copy of the pristine database whose marker table T_END holds rows 1..rows (owner-only).
bool makeWholeDatabase(const QString& file, int rows);
// The rows of T_END, or {-1} when the file does not open or has no such table. Attaches the file.
QList<int> markerRows(const QString& file);
// 1..n, the rows a whole database of makeWholeDatabase(file, n) holds.
QList<int> rowsUpTo(int n);

int pageSize(const QString& file);
qint64 pageCount(const QString& file);
// Keeps the first `bytes` bytes.
bool cutTo(const QString& file, qint64 bytes);
// Overwrites pages first..first+count-1 with zeros; the file keeps its length.
bool zeroPages(const QString& file, qint64 first, qint64 count);
// A Firebird database of another program: a table of its own, none of this program's.
bool makeForeignDatabase(const QString& file);
// Gives the database file the creation stamp of another database (`seed` picks it), as a database
// made anew has: the same tables and rows, told apart from its copies' only by the stamp.
bool restamp(const QString& file, quint32 seed);
// `pages` pages of random bytes from `seed`; with a header, the first bytes say "header page of
// 8192 bytes" so that only the engine tells it from a database.
bool makeRandomFile(const QString& file, int pages, quint32 seed, bool withHeader);

// What the engine's full validation of every page reports for a private copy of the file (the
// file itself is not attached): empty when it is whole.
QString validationReport(const QString& file);

QByteArray fileHash(const QString& file);
bool setWritten(const QString& file, const QDateTime& at);

} // namespace TestSupport
