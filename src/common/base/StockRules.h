#pragma once
// Rules the stock screens share: the stock amount of an item and its shortfall mark, and the
// department that an item code's prefix names.
#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;

// Shown in the remark of an item whose stock is below its proper quantity.
inline const QString StockShortText = QStringLiteral("재고무");

struct StockAmount {
    qint64 amount = 0; // the unit price times the quantity, each rounded to a whole number
    bool shortOfProper = false; // the rounded quantity is below the rounded proper quantity
    QString remark() const { return shortOfProper ? StockShortText : QString(); }
};

// Roundings go halves to the even neighbour; a null or non-numeric value counts as 0. The
// amount is computed in 64 bits, so no product of the stored prices and quantities wraps.
StockAmount StockAmountOf(const QVariant& price, const QVariant& quantity, const QVariant& properQuantity);

// The department box of a page follows the item code typed on it: when the department table has
// rows, the box is emptied and then shows the name of each department whose short code equals
// the first three characters of the code (the last one found stays). It filters nothing.
void SelectPartByItemPrefix(QComboBox* box, const QString& itemCode);
// The same rule into a department edit.
void SelectPartByItemPrefix(QLineEdit* edit, const QString& itemCode);
// The name of the last department whose short code equals the first three characters of the code
// (empty for none; a department without a short code names no code). *anyDepartment is false
// when the department table is empty or cannot be read.
QString PartNameOfItemPrefix(const QString& itemCode, bool* anyDepartment = nullptr);
