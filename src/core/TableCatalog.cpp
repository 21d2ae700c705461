/*
 * Lists a database's tables in one of two ways. An empty target goes through the shared DM
 * connection; otherwise a separate, uniquely named connection is opened with the program's own
 * user and password, read once and removed again.
 */
#include "core/TableCatalog.h"
#include "core/DM.h"
#include "core/EngineFailure.h"
#include "platform/AppSettings.h"
#include "platform/Paths.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>

using namespace Qt::StringLiterals;

namespace TableCatalog {

namespace {
// A file target without a host is taken beside the program when it is relative.
QString resolved(const QString& target) {
    // "server:/db/a.fdb" has its colon at 6 and "C:\a.fdb" at 1, so only the first has a host;
    // "data\a.fdb" has none and becomes data/a.fdb below the program folder.
    const qsizetype colon = target.indexOf(u':');
    const bool hasHost = colon > 1; // "C:" of a drive is no host
    if (hasHost || QDir::isAbsolutePath(target))
        return target;
    return QDir(Paths::programDir()).absoluteFilePath(QString(target).replace(u'\\', u'/'));
}
} // namespace

QString diarySource() { return AppSettings::value(AppSettings::DiarySourceDb).trimmed(); }

// The list is emptied first, so a failure leaves no names from an earlier call.
bool tableNames(const QString& target, QStringList* names, QString* error) {
    names->clear();
    if (target.trimmed().isEmpty()) {
        if (!DM || !DM->ensureConnected()) {
            if (error)
                *error = DM ? DM->lastError() : QString();
            return false;
        }
        *names = DM->tableNames();
        return true;
    }
    static int serial = 0;
    const QString name = u"zovek-catalog-%1"_s.arg(++serial);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QIBASE"_s, name);
        db.setDatabaseName(resolved(target.trimmed()));
        db.setUserName(AppSettings::value(AppSettings::DbUser));
        db.setPassword(AppSettings::value(AppSettings::DbPassword));
        db.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
        ok = db.open();
        if (ok) {
            for (const QString& t : db.tables(QSql::Tables))
                *names << t.trimmed().toUpper();
            db.close();
        } else if (error) {
            const QString engineText = db.lastError().text();
            *error = EngineFailure::report(EngineFailure::classifyOpening(nullptr, engineText), engineText,
                                           EngineFailure::Action::Open, u"opening "_s + target.trimmed(), 0,
                                           target.trimmed());
        }
    }
    // Runs after the inner block has destroyed db, since Qt wants no QSqlDatabase object left on a
    // connection that is removed.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace TableCatalog
