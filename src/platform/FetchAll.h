#pragma once
#include "platform/Termination.h"

#include <QAbstractItemModel>
#include <QMetaObject>

// One fetch of more rows for code that walks them: a list read beside the window (one that offers
// readRest()) waits there for its rest, which a view's own fetch of it never does.
inline void FetchRest(QAbstractItemModel* model) {
    if (model->metaObject()->indexOfMethod("readRest()") >= 0)
        QMetaObject::invokeMethod(model, "readRest", Qt::DirectConnection);
    else
        model->fetchMore(QModelIndex());
}

// Reads a list model to its end before it is walked. A model that offers more rows but gains
// none (a query model that was never opened says it can always fetch more) ends the read
// instead of spinning for ever; so does the program's end.
inline void FetchAllRows(const QAbstractItemModel* rows) {
    auto* model = const_cast<QAbstractItemModel*>(rows);
    if (!model)
        return;
    while (!Termination::ending() && model->canFetchMore(QModelIndex())) {
        const int before = model->rowCount();
        FetchRest(model);
        if (model->rowCount() == before)
            break;
    }
}
