#pragma once
#include <QString>
#include <QVariant>

// The current user's registry, kept as an INI file (registry.ini in the Windows folder).
// Keys are written as on Windows ("\Software\ODBC\ODBC.INI\ZOVEK"); value names unchanged.
namespace Registry {

QString filePath();
bool keyExists(const QString& key);
QString value(const QString& key, const QString& name, const QString& defaultValue = {});
// Writes the values in the order given; true when the file could be written.
bool setValues(const QString& key, const QList<QPair<QString, QString>>& values);
bool setValue(const QString& key, const QString& name, const QString& value);
void removeKey(const QString& key);

} // namespace Registry
