#pragma once
#include "common/ListOutput.h"

#include <QStringList>

class QAbstractItemModel;

// The reception list report: the work orders of the print tab's selection, landscape, with the
// received, completed and pending counts at the end.
struct TFWK20311_F {
    // rows: the work-order list (columns of the reception day list); conditions: the given ones.
    static ListSpec spec(const QAbstractItemModel* rows, const QStringList& conditions);
    static bool print(const QAbstractItemModel* rows, const QStringList& conditions, ListOutputMode mode,
                      const QString& pdfPath = {});
};
