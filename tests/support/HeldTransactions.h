#pragma once
// What the engine says of the transactions an attachment holds, asked from another connection
// (the monitoring tables, each look a fresh snapshot of them).
#include "core/DM.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace TestSupport {

struct HeldTransaction {
    qint64 id = 0;
    bool readOnly = false;
    int isolation = -1; // 0 consistency, 1 concurrency, 2 and 3 read committed
};

// The engine's id of the data module's attachment (read to its end: its read leaves nothing open).
inline qint64 attachmentId() {
    QSqlQuery own = DM->newQuery();
    if (!DM->OpenQuery(own, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")) || !own.next())
        return -1;
    const qint64 id = own.value(0).toLongLong();
    while (own.next()) {
    }
    return id;
}

inline QList<HeldTransaction> heldTransactions(const QSqlDatabase& by, qint64 attachment) {
    QList<HeldTransaction> out;
    QSqlQuery q(by);
    q.prepare(QStringLiteral("SELECT MON$TRANSACTION_ID, MON$READ_ONLY, MON$ISOLATION_MODE FROM MON$TRANSACTIONS "
                             "WHERE MON$ATTACHMENT_ID = ?"));
    q.addBindValue(attachment);
    if (!q.exec())
        return {{-1, false, -1}};
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toInt() == 1, q.value(2).toInt()});
    return out;
}

// The oldest active transaction of the database, as its header tells it.
inline qint64 oldestActive(const QSqlDatabase& by) {
    QSqlQuery q(by);
    if (!q.exec(QStringLiteral("SELECT MON$OLDEST_ACTIVE FROM MON$DATABASE")) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

} // namespace TestSupport
