#include "platform/AppSettings.h"
#include "platform/Paths.h"

#include <QFile>
#include <QSettings>

namespace AppSettings {

QString filePath() { return Paths::inWindowsDir(QStringLiteral("zovek.conf")); }

// The file holds the database administrator's password: one that others can read or write is
// made the owner's alone before it is used.
void keepPrivate() {
    const QString path = filePath();
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (QFile::exists(path) && (QFile::permissions(path) & others)) {
        qWarning("%s was readable by others; it is now readable by its owner only", qPrintable(path));
        Paths::makeOwnerOnly(path);
    }
}

QString value(const Key& key) {
    keepPrivate();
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
    Paths::makeOwnerOnly(filePath());
}

} // namespace AppSettings
