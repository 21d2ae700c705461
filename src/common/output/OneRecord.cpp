/*
 * Reads the record at the grid's current row, or at row 0 when the grid has none.
 */
#include "common/output/OneRecord.h"

#include <QSqlQueryModel>
#include <QTableView>

QSqlRecord CurrentOrFirstRecord(const QTableView* grid, const QSqlQueryModel* rows) {
    QModelIndex current = grid->currentIndex();
    if (!current.isValid() && rows->rowCount() > 0)
        current = rows->index(0, 0);
    return current.isValid() ? rows->record(current.row()) : QSqlRecord();
}
