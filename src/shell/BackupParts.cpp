/*
 * Turns the given file names into one pattern for PartFiles::removeStale, which does the removing.
 */
#include "shell/BackupParts.h"

#include <QRegularExpression>

namespace BackupParts {

QStringList removeStale(const QString& folder, const QStringList& fileNames) {
    // With no names the group would be empty and match a bare ".part".
    if (fileNames.isEmpty())
        return {};
    QStringList names;
    for (const QString& n : fileNames)
        names << QRegularExpression::escape(n);
    return PartFiles::removeStale(
        folder,
        QRegularExpression(
            QStringLiteral("^(%1)(\\.(restore|\\d{8}-\\d{6}))?\\.part$").arg(names.join(QLatin1Char('|')))));
}

} // namespace BackupParts
