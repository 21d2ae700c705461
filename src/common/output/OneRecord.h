#pragma once
// The record a one-record report or filled form takes from a list: the grid's current row, else
// the list's first; an empty record when the list has none.
#include <QSqlRecord>

class QSqlQueryModel;
class QTableView;

QSqlRecord CurrentOrFirstRecord(const QTableView* grid, const QSqlQueryModel* rows);
