#include "platform/SettingsFile.h"
#include "platform/PartFiles.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace SettingsFile {

QString path(const QString& fileName) {
    QDir dir(Paths::programDir());
    const QString exact = dir.filePath(fileName);
    if (QFile::exists(exact))
        return exact;
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return exact;
}

QStringList readLines(const QString& fileName) { return readLinesAt(path(fileName)); }

QStringList readLinesAt(const QString& file) {
    // Read as a settings file is: only a plain file (a pipe or a device would never end) of no
    // more than a settings file could hold; anything else reads as a file that is not there.
    constexpr qint64 MaxSettingsBytes = 4 * 1024 * 1024;
    const QFileInfo info(file);
    QFile f(file);
    if (!info.isFile() || info.size() > MaxSettingsBytes || !f.open(QIODevice::ReadOnly))
        return {};
    // One that grew past the bound since is never read on, nor taken in part.
    const QByteArray bytes = f.read(MaxSettingsBytes + 1);
    if (bytes.size() > MaxSettingsBytes)
        return {};
    // A line ends in CR LF or in LF alone.
    QTextStream in(bytes);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

QString readLine(const QString& fileName) {
    const QStringList lines = readLines(fileName);
    return lines.isEmpty() ? QString() : lines.first();
}

bool writeLines(const QString& fileName, const QStringList& lines) {
    Paths::ensureDir(Paths::programDir());
    QSaveFile f(path(fileName));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Other programs read these files too: every line ends in CR LF, as they always did.
    QTextStream out(&f);
    for (const QString& l : lines)
        out << l << "\r\n";
    out.flush();
    return PartFiles::commitWhole(f);
}

bool writeLine(const QString& fileName, const QString& line) { return writeLines(fileName, {line}); }

QString readValue(const QString& fileName, const QString& name, const QString& defaultValue) {
    return valueIn(readLines(fileName), name, defaultValue);
}

QString valueIn(const QStringList& lines, const QString& name, const QString& defaultValue) {
    for (const QString& l : lines) {
        const int eq = l.indexOf(QLatin1Char('='));
        if (eq > 0 && l.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return l.mid(eq + 1);
    }
    return defaultValue;
}

} // namespace SettingsFile
