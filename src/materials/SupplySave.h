#pragma once
// The save of one line of a material request or a purchase order: the line's number is taken
// inside the save's transaction, and an update or delete names the loaded line's whole key.
// No widgets: the screens ask their questions before and show the outcome after.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Where the lines of one kind are kept.
struct SupplyTable {
    QString table;          // TF_APPL, TF_ORDER
    QString dateColumn;     // APL_DATE, ODR_DATE
    QStringList keyColumns; // besides the date and SEQ_NO: the loaded line's values of these
                            // name it too (the order number)
    QStringList columns;    // written from the inputs, in the values' order
};

struct SupplyRequest {
    int mode = 1;          // 1 add, 2 update, 3 delete
    QDate date;            // the date of the line (add) or of the loaded line
    int seq = 0;           // the loaded line's number (update, delete)
    QVariantList key;      // the loaded line's keyColumns values
    QVariantList values;   // in the table's columns' order (add, update)
};

struct SupplyResult {
    bool ok = false;
    int seq = 0;       // the number written (an add's is taken inside the save)
    QString error;     // the database's text
};

// All or nothing, in one transaction: an add numbers its line with the date's highest number
// plus 1 and is tried again whole when another workstation took that number meanwhile.
SupplyResult SaveSupplyLine(const SupplyTable& table, const SupplyRequest& request);
