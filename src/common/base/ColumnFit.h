#pragma once
class QAbstractItemView;
class QModelIndex;

// Grid columns sized for the values users read whole: a column is widened (never narrowed)
// until every code, date, time and number it shows fits its cell, whatever the font. Texts
// (names, addresses, notes) keep the column's declared width. The grid is checked again
// whenever its rows change, after its owner has set the declared widths.
void KeepCodesWhole(QAbstractItemView* grid);

// The width a cell needs to show its value whole when the value is a code, date, time or
// number (a short text of printable ASCII characters, or a typed date, time or number); 0 for
// other values.
int WholeValueWidth(const QAbstractItemView* grid, const QModelIndex& index);
