#pragma once
// Another workstation's connection to this test's database (or to `target`, a server's), opened by
// the caller under its own connection name (removed by the caller when done).
#include "platform/AppSettings.h"
#include "platform/Paths.h"

#include <QSqlDatabase>
#include <QString>

namespace TestSupport {

inline QSqlDatabase secondConnection(const QString& name, const QString& target = Paths::databaseFile()) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
    db.setDatabaseName(target);
    db.setUserName(AppSettings::value(AppSettings::DbUser));
    db.setPassword(AppSettings::value(AppSettings::DbPassword));
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    return db;
}

} // namespace TestSupport
