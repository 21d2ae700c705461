#pragma once
// The receipt and issue ledger: for every item that moved in a period, the stock at its start,
// its receipts and issues, those after it, the stock at its end and the current stock, derived
// backwards from the current stock.
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlQueryModel;

// The ledger's columns, in the grid's, the sheet's and the report's order.
enum LedgerColumn {
    LgItem, LgName, LgSpec, LgOpening, LgIn, LgInAfter, LgOut, LgOutAfter, LgClosing, LgCurrent, LgRemark, LgColumns
};
// Their titles in the grid and the sheet.
const QStringList& LedgerTitles();

struct LedgerConditions {
    QString from{}, to{}; // "yyyy-mm-dd"
    QString item{};   // matched anywhere in the code; empty = every item
    int sortItem = 0; // 0 code, 1 name
    int sortType = 0; // 0 ascending, 1 descending
    bool print = false; // the print page names the ascending order too
};

// The statement with its bound values: the period's movements summed per item with the item's
// stock, its name and standard, and its movements after the period (looked up only when anything
// moved after it); only items with a movement in the period stay. Unplanned, it names no index
// and reads the movements from the period's start on in one scan. False, with nothing built, when
// a date is not a day.
bool LedgerStatement(const LedgerConditions& c, QString* sql, QVariantList* binds, bool planned = true);

// Runs the ledger into the model with the ledger's titles; false (an empty model) when a date is
// not a day or the database refused the statement.
bool OpenLedger(QSqlQueryModel* model, const LedgerConditions& c);
