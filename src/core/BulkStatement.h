#pragma once
// One statement run for many rows (an upload) inside the caller's transaction: prepared once,
// then executed with each row's values, a run of rows at a time beside the GUI thread (as every
// write runs), waiting for rows other connections hold no longer than ExecQuery does. Both return
// false with DM's lastError(), with no message; a caller whose row failed rolls its transaction
// back.
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

bool PrepareBulk(QSqlQuery& query, const QString& sql);
// Rows [from, to) of `rows`, each the values of the statement's marks in order; *failedAt names
// the row that failed.
bool ExecBulk(QSqlQuery& query, const QList<QVariantList>& rows, qsizetype from, qsizetype to, qsizetype* failedAt);
