/*
 * Appends one tab-separated UTF-8 line per outcome to a log in the data folder and reads the lines
 * back. Each call opens the file anew, so nothing is held between calls.
 */
#include "import/UploadLog.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

QString UploadLog::path() { return Paths::dataDir() + QLatin1Char('/') + QLatin1String(FileName); }

bool UploadLog::append(const QDateTime& when, const QString& screen, const QString& workbook, const QString& text) {
    if (!Paths::ensureDir(Paths::dataDir()))
        return false;
    QFile f(path());
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return false;
    // One line per outcome: a message's own line breaks would split it.
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Only the workbook's file name is logged, without its folder.
    const QString line = when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char('\t') + screen +
                         QLatin1Char('\t') + QFileInfo(workbook).fileName() + QLatin1Char('\t') + flat.trimmed() +
                         QLatin1Char('\n');
    // write() gives -1 on failure, which becomes false here.
    return f.write(line.toUtf8()) >= 0;
}

QStringList UploadLog::lines() {
    QFile f(path());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
