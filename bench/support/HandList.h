#pragma once
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVariant>

#include "core/DM.h"

namespace Bench {

// A hand-written list: the select prepared with its one bound value, opened into the model and
// every row fetched, as a screen's list is. Answers the rows listed.
inline int handList(QSqlQueryModel& rows, const QString& sql, const QVariant& value) {
    QSqlQuery list = DM->newQuery();
    list.prepare(sql);
    list.addBindValue(value);
    list.exec();
    rows.setQuery(std::move(list));
    while (rows.canFetchMore())
        rows.fetchMore();
    return rows.rowCount();
}

} // namespace Bench
