#pragma once
// The tables a database holds, read over a short connection of its own (the second database of
// the work diary, which the program never creates).
#include <QString>
#include <QStringList>

namespace TableCatalog {

// The user tables of the database `target` names (host:path, or a file, relative to the program
// folder), upper case; an empty target lists the main database's. False with the engine's text
// in *error when the database cannot be opened.
bool tableNames(const QString& target, QStringList* names, QString* error = nullptr);

// The second database the diary's settings name (empty = the main database).
QString diarySource();

} // namespace TableCatalog
