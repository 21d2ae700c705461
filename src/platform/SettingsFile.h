#pragma once
#include <QString>
#include <QStringList>

// The small settings text files beside the program (BAKTIME.TXT, WIRNET.TXT, ...).
// A missing file reads as empty without error; a file is always written whole.
// File names are matched without regard to case, as the settings files were on Windows. Lines
// are written with CR LF ends (other programs read them) and read with CR LF or LF ends.
namespace SettingsFile {

// Full path of a settings file in the program folder; an existing file whose name differs
// only in case is preferred.
QString path(const QString& fileName);

QString readLine(const QString& fileName);       // first line, without its line break
QStringList readLines(const QString& fileName);  // every line
// Every line of a small settings file elsewhere, given by its full path, read as those beside the
// program are.
QStringList readLinesAt(const QString& file);
bool writeLine(const QString& fileName, const QString& line);
bool writeLines(const QString& fileName, const QStringList& lines);

// name=value lines (LogoCH.sav).
QString readValue(const QString& fileName, const QString& name, const QString& defaultValue = {});
// The same from lines read before, for a reader of many values.
QString valueIn(const QStringList& lines, const QString& name, const QString& defaultValue = {});

} // namespace SettingsFile
