#pragma once
// The save of a material movement (a receipt or an issue): its number, the stock check of an
// issue, the stock entries and the movement row, all in one transaction. No widgets: the
// screens ask their questions before and show the outcome after.
#include "common/registration/DayList.h"
#include "core/Stock.h"

#include <QDate>
#include <QString>

// What makes a receipt a receipt and an issue an issue, as far as the save goes.
struct MovementKind {
    QString inout;              // "입고", "출고": the INOUT of its rows
    StockDirection direction;
    const char* priceColumn;    // IN_PRICE / OUT_PRICE
    const char* qtyColumn;      // IN_QTY / OUT_QTY
    const char* amtColumn;      // IN_AMT / OUT_AMT
    bool stockCheck;            // an issue may not take more than the item's stock
};
const MovementKind& ReceiptMovement();
const MovementKind& IssueMovement();

// The day list of TF_INOUT: movements of a day with their supplier's and item's names (columns
// below, the kind's quantity, price and amount after the unit).
const DayListDecl& MovementDayList(const MovementKind& kind);
enum MovementColumn {
    MvDate, MvSeq, MvInout, MvItem, MvItemName, MvSpec, MvCust, MvCustName, MvMemo, MvUnit, MvQty, MvPrice,
    MvAmt, MvChnDt, MvChnId, MvColumns
};

// A movement row as the screen holds it: typed, or fetched from the day list.
struct MovementRow {
    QDate date;
    int seq = 0;
    QString inout, custCd, itemCd, memo;
    QString price, qty, amt; // plain decimal texts, as the strict reading gives them
    QString chnDt, chnId;
    bool isValid() const { return date.isValid() && seq > 0; }
};

struct MovementRequest {
    int mode = 1;          // 1 add, 2 update, 3 delete
    MovementRow values;    // the inputs: date, supplier, item, memo, price, quantity, amount, stamps
    MovementRow fetched;   // update and delete: the row fetched from the day list
    bool postStock = true; // add: the item's price flag lets its stock move
};

enum class MovementFailure {
    None,
    StockShort, // an issue above the item's stock
    RowChanged, // the fetched row was changed or removed meanwhile
    Stock,      // the stock could not be moved
    Statement,  // the number or the movement row could not be written
};

struct MovementResult {
    MovementFailure failure = MovementFailure::None;
    int seq = 0;       // the number written (an add's is read inside the save)
    QString error;     // the database's text
    int attempts = 0;
    bool ok() const { return failure == MovementFailure::None; }
};

// Saves in one transaction, in order: the stored row of an update or delete, read with a lock
// and compared with the fetched one; an add's number (the date's highest over both kinds + 1);
// for an issue the quantity against the item's locked stock (greater is refused; equal and
// negative pass); the stock entries ([1], [3, 1] or [3]); the movement statement. All or
// nothing. A save that meets another workstation's at the same moment (update or lock conflict,
// a number taken meanwhile) is tried again whole a few times.
MovementResult SaveMovement(const MovementKind& kind, const MovementRequest& request);

// The whole number shown for price x quantity (halves away from zero); empty when either is no
// number.
QString MovementAmount(const QString& price, const QString& quantity);
