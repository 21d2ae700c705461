#pragma once
// A code names a row of a master (a department, a supplier, an equipment): two codes that look
// the same must be the same. A code input therefore refuses a character that shows nothing (a
// zero-width space, a byte-order mark, a noncharacter, any control or format character): the save
// that would store it says so, naming the input, before anything is written.
#include <QString>

class QLineEdit;
class QWidget;

namespace CodeInputs {

// Whether the text holds a character that shows nothing.
bool hasInvisible(const QString& text);

// For a save: when the edit's text holds such a character, the box naming the input (its label,
// "접수부서코드"), the edit focused with the text selected; true when refused.
bool refuseInvisible(QLineEdit* edit, const QString& label);

// The same over every code input of `root` that the user can type into: the line edits named after
// a master's code column ("ED_RPI_CODE", "Ed_Cust_cd", "ED_PART_CD", "ED_FEQ_CODE", ...), each
// named in the box by what it holds. True when one was refused.
bool refuseInvisibleIn(const QWidget* root);

// The label a code column goes by in the boxes ("RPI_CODE" → "접수부서코드"); empty for a column
// that is no master's code.
QString labelOf(const QString& column);

} // namespace CodeInputs
