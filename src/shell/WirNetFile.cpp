/*
 * Ties the four settings to the lines of WIRNET.TXT by position alone, so read and write must keep
 * the same order.
 */
#include "shell/WirNetFile.h"
#include "platform/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

WirNetFile WirNetFile::read() {
    const QStringList lines = SettingsFile::readLines(QString::fromLatin1(FileName));
    auto line = [&](int i) { return i < lines.size() ? lines.at(i) : QString(); };
    return {line(0), line(1), line(2), line(3)};
}

bool WirNetFile::write() const {
    return SettingsFile::writeLines(QString::fromLatin1(FileName), {databasePath, netCode, company, sharedFolder});
}

QString WirNetFile::NetFolder() {
    QString folder = read().sharedFolder.trimmed();
    if (folder.isEmpty())
        return {};
    folder = QDir::fromNativeSeparators(folder);
    // The added slash lets a file name be appended directly: "D:/share" and "D:/share/" both give
    // "D:/share/".
    return QFileInfo(folder).isDir() ? QDir::cleanPath(folder) + QLatin1Char('/') : QString();
}
