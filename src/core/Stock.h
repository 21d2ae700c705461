#pragma once
#include <QList>
#include <QString>

enum StockDirection : quint8 { StockReceipt = 1, StockIssue = 2 };
enum StockOperation : quint8 { StockPost = 1, StockReverse = 3 };

struct StockEntry {
    quint8 operation;  // StockPost or StockReverse; others do nothing
    QString itemCode;
    QString quantity;  // as typed or stored; cleaned by NumericText
};

// Moves TF_STOCK.QTY for a receipt or issue: post adds (receipt) or subtracts (issue), reverse
// undoes a stored movement; a missing stock row is inserted on post. Quantities are decimal.
// Every quantity is checked before anything runs: one that is not a number shows a box and
// nothing moves. The entries run in one transaction; a caller that opens its own Transaction
// around this call and its movement row gets all or nothing. False after a box on failure.
bool PostStockMovement(quint8 direction, const QList<StockEntry>& entries);

// Runs one stock statement with its bound values; on failure shows
// "재고자료 처리중 오류가 발생하였습니다!" and returns false.
bool ExecStockSql(const QString& sql, const QVariantList& binds);
