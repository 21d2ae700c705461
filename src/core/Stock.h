#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

enum StockDirection : quint8 { StockReceipt = 1, StockIssue = 2 };
enum StockOperation : quint8 { StockPost = 1, StockReverse = 3 };

struct StockEntry {
    quint8 operation;  // StockPost or StockReverse; others do nothing
    QString itemCode;
    QString quantity;  // as typed or stored, read as it stands
};

// What a screen shows when the stock could not be moved (with the database's text below it).
inline const QString StockFailureText = QStringLiteral("재고자료 처리중 오류가 발생하였습니다!");

// Moves TF_STOCK.QTY for a receipt or issue: post adds (receipt) or subtracts (issue), reverse
// undoes a stored movement and does nothing for an item without a stock row. A missing row is
// created on post by one MERGE, so two saves can never both insert it. Quantities are decimal.
// Every quantity is checked before any statement runs. The statements run in the caller's
// transaction and commit nothing of it (without one they run in their own); the caller writes
// its movement row in the same transaction and commits or rolls back all. Shows no box: false
// with the database's text (or the refused quantity) in *error, so the caller can retry or show
// StockFailureText once.
bool PostStockMovement(quint8 direction, const QList<StockEntry>& entries, QString* error = nullptr);

// Runs one stock statement with its bound values; false with the database's text in *error.
bool ExecStockSql(const QString& sql, const QVariantList& binds, QString* error = nullptr);

// The current stock of one item, read with a row lock that holds until the caller's transaction
// ends, so that no other save moves it between the check and the movement. "0" for an item
// without a stock row. Must run inside a transaction; false with the database's text otherwise.
bool LockedStockQuantity(const QString& itemCode, QString* quantity, QString* error = nullptr);
