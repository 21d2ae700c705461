#pragma once
// A figure the program computes (a payment from its work, a day's use from the readings, a sum
// of the year) may be larger than the column that keeps it. Such a figure is refused before
// anything is written, with a box that names it and the largest value its column holds; it is
// never told as a typing mistake.
#include <QString>

namespace FigureLimit {

// The whole digits a NUMERIC column of the schema holds (its precision less its scale); 0 for a
// column that is no NUMERIC.
int wholeDigits(const QString& table, const QString& column);

// Whether a whole figure fits the column (any figure fits a column that is no NUMERIC).
bool fits(const QString& table, const QString& column, qint64 figure);

// The largest value of `whole` digits and `decimals` places, as a screen shows it
// ("99,999,999,999.99").
QString largest(int whole, int decimals);

// The box's sentence: "공사금액이 너무 커서 저장할 수 없습니다.\n(공사금액은 99,999,999,999.99까지
// 저장할 수 있습니다.)".
QString tooLarge(const QString& figure, int whole, int decimals);
// The same for a column of the schema.
QString tooLarge(const QString& figure, const QString& table, const QString& column);

} // namespace FigureLimit
