/*
 * Maps registry-style keys and value names onto groups and entries of one INI file. Each call
 * opens its own QSettings, after making sure the folder exists, and passes the key through
 * group(), so reads, writes and removals agree on its spelling.
 */
#include "platform/Registry.h"
#include "platform/Paths.h"

#include <QSettings>

namespace {
QString group(const QString& key) {
    QString g = key;
    // QSettings separates groups by slashes: "\Software\ODBC" becomes "Software/ODBC".
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.startsWith(QLatin1Char('/')))
        g.remove(0, 1);
    return g;
}

QSettings open() {
    Paths::ensureDir(Paths::windowsDir());
    return QSettings(Registry::filePath(), QSettings::IniFormat);
}
} // namespace

namespace Registry {

QString filePath() { return Paths::inWindowsDir(QStringLiteral("registry.ini")); }

bool keyExists(const QString& key) {
    QSettings s = open();
    const QString g = group(key);
    const QStringList keys = s.allKeys();
    // The added slash keeps "Software/A" from matching "Software/AB/x". A key exists only while
    // some value lies below it.
    for (const QString& k : keys)
        if (k.startsWith(g + QLatin1Char('/')))
            return true;
    return false;
}

QString value(const QString& key, const QString& name, const QString& defaultValue) {
    QSettings s = open();
    return s.value(group(key) + QLatin1Char('/') + name, defaultValue).toString();
}

bool setValues(const QString& key, const QList<QPair<QString, QString>>& values) {
    QSettings s = open();
    s.beginGroup(group(key));
    for (const auto& [name, v] : values)
        s.setValue(name, v);
    s.endGroup();
    // setValue() may only hold the change in memory; sync() writes it out, so status() can report
    // a failed write.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool setValue(const QString& key, const QString& name, const QString& v) { return setValues(key, {{name, v}}); }

void removeKey(const QString& key) {
    QSettings s = open();
    // Takes the values and subkeys below the key along.
    s.remove(group(key));
    s.sync();
}

} // namespace Registry
