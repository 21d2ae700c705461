#pragma once
#include "platform/Termination.h"

#include <QAbstractItemModel>

// Reads a list model to its end before it is walked. A model that offers more rows but gains
// none (a query model that was never opened says it can always fetch more) ends the read
// instead of spinning for ever; so does the program's end.
inline void FetchAllRows(const QAbstractItemModel* rows) {
    auto* model = const_cast<QAbstractItemModel*>(rows);
    if (!model)
        return;
    while (!Termination::ending() && model->canFetchMore(QModelIndex())) {
        const int before = model->rowCount();
        model->fetchMore(QModelIndex());
        if (model->rowCount() == before)
            break;
    }
}
