#include "platform/AppSettings.h"
#include "platform/Paths.h"

#include <QFile>
#include <QSettings>

namespace AppSettings {

QString filePath() { return Paths::inWindowsDir(QStringLiteral("zovek.conf")); }

QString value(const Key& key) {
    QSettings s(filePath(), QSettings::IniFormat);
    return s.value(QLatin1String(key.name), QString::fromUtf8(key.defaultValue)).toString();
}

void setValue(const Key& key, const QString& v) {
    Paths::ensureDir(Paths::windowsDir());
    {
        QSettings s(filePath(), QSettings::IniFormat);
        s.setValue(QLatin1String(key.name), v);
        s.sync();
    }
    QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace AppSettings
