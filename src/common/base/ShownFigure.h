#pragma once
// A stored or proposed number that the program puts into an edit in a display format ("#,##0")
// stays the number it is: while the edit shows exactly the text the program wrote, a save reads
// the value itself, never its rounded display (1234567.5 shown "1,234,568" is saved 1234567.5).
// Once the user types, the edit's text is read as it stands.
#include <QString>
#include <QVariant>

class QLineEdit;
class QTableWidgetItem;

namespace ShownFigure {

// Writes the value into the edit in the display format (empty: plain digits) and remembers it.
// The edit's change handling runs as for any text set by code, and sees the value remembered.
void show(QLineEdit* edit, const QVariant& value, const QString& pattern = {});

// The number behind the edit as a save reads it: the remembered value (plain digits) while the
// edit still shows what show() wrote, otherwise the edit's text, trimmed.
QString text(const QLineEdit* edit);

// Whether the edit still shows the value show() wrote into it.
bool untouched(const QLineEdit* edit);

// The same for a cell of a string grid.
void show(QTableWidgetItem* cell, const QVariant& value, const QString& pattern = {});
QString text(const QTableWidgetItem* cell);

} // namespace ShownFigure
