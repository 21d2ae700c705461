#pragma once
// The price, quantity and amount of a material line (a receipt, an issue, a request or an order)
// as its table stores them: the two edits read as they stand, the amount computed from exactly
// what is stored.
#include <QString>

class QLineEdit;

struct LineFigures {
    QString price, qty, amount; // plain decimal texts; empty for a blank price or quantity
};

struct LineColumns {
    QString table;
    QString price, qty, amount;
};

// Reads the price and the quantity as their columns hold them (two decimals; the quantity edits
// take whole numbers, a driving screen may hand over a fraction) and computes the amount, price x quantity with halves away from zero
// as the screens show it. A text that is no such number gets the box naming the field, focus on
// its edit, and false. A blank edit reads as 0, or stays empty when `blankStaysEmpty` (the amount
// is then 0).
// A fetched line whose price, quantity and amount (`amount`, when given) the user left alone
// keeps the stored amount.
bool ReadLineFigures(QLineEdit* price, QLineEdit* qty, const QString& qtyCaption, const LineColumns& columns,
                     LineFigures* out, bool blankStaysEmpty = false, const QLineEdit* amount = nullptr);

// The keys a price edit takes: digits, the grouping commas it shows, one point and two decimals.
void SetPriceKeys(QLineEdit* price);
