#include "core/DatabaseCopies.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace DatabaseCopies {

QString keptName(const QString& file, const QDateTime& now) {
    return file + QStringLiteral(".") + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
}

QString restoredName(const QString& file) {
    return file + QStringLiteral(".restore");
}

QStringList of(const QString& databaseFile) {
    const QFileInfo db(databaseFile);
    const QString base = db.fileName();
    const QRegularExpression copy(
        QStringLiteral("^%1\\.(restore|\\d{8}-\\d{6})$").arg(QRegularExpression::escape(base)));
    QList<QFileInfo> found;
    for (const QFileInfo& f : QDir(db.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden))
        if (copy.match(f.fileName()).hasMatch())
            found << f;
    std::stable_sort(found.begin(), found.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    QStringList out;
    for (const QFileInfo& f : found)
        out << f.filePath();
    return out;
}

} // namespace DatabaseCopies
