#pragma once
// A code names a row (a department, a supplier, an equipment, a weekly report, an operator): two
// codes that look the same must be the same. A key input therefore refuses a character that shows
// nothing or turns the text around (a zero-width space, a byte-order mark, a right-to-left
// override, a noncharacter, any control or format character): the save or login that would take
// it says so, naming the input, before anything is written.
//
// Which inputs are keys follows from declarations, not from a list per screen: an edit named
// after a column ("ED_BES_CD", "ME_ASDET_CD", "Ed_FEQ_CODE") is a key input when that column is
// text in a table's key or a code that names a master's row (its name ends in _CD or _CODE); an
// edit whose name says nothing of its column (a login's ID) is declared one with declareKey.
#include <QList>
#include <QString>

class QLineEdit;
class QWidget;

namespace CodeInputs {

// Whether the text holds a character that shows nothing.
bool hasInvisible(const QString& text);

// For a save: when the edit's text holds such a character, the box naming the input (its label,
// "접수부서코드"), the edit focused with the text selected; true when refused.
bool refuseInvisible(QLineEdit* edit, const QString& label);

// Whether a column of the database holds keys: text in a table's primary key, or a code column
// (_CD, _CODE) of a table. False for a name that is no column ("QPART_CD", a query's filter).
bool isKeyColumn(const QString& column);

// Makes `edit` a key input of its window (a login's ID), named `label` in the box; without a
// label, by the caption the window shows beside it.
void declareKey(QLineEdit* edit, const QString& label = {});

// Whether the user can type a key into the edit: enabled, writable, shown as typed, and declared
// a key or named after a key column.
bool isKeyInput(const QLineEdit* edit);
// The key inputs of `root`, in the order of the window.
QList<QLineEdit*> keyInputs(const QWidget* root);

// The same check over every key input of `root`, each named in the box by what it holds: the
// declared label, a master's code by its name ("접수부서코드"), else the caption the screen shows
// beside the input. True when one was refused.
bool refuseInvisibleIn(const QWidget* root);
// The same over the key inputs among `inputs`.
bool refuseInvisibleAmong(const QList<QWidget*>& inputs);

// The label a master's code column goes by in the boxes ("RPI_CODE" → "접수부서코드"); empty for
// another column.
QString labelOf(const QString& column);

// The caption the window shows for an input: the label that is its buddy, the label of its form
// row, else the nearest label before it on its line. Empty when there is none.
QString captionOf(const QWidget* input);

} // namespace CodeInputs
