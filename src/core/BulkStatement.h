#pragma once
// One statement run for many rows (an upload) inside the caller's transaction: prepared once,
// then executed with each row's values, waiting for rows other connections hold no longer than
// ExecQuery does. Both return false with DM's lastError(), with no message; a caller whose row
// failed rolls its transaction back.
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

bool PrepareBulk(QSqlQuery& query, const QString& sql);
bool ExecBulk(QSqlQuery& query, const QVariantList& binds);
