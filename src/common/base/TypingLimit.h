#pragma once
// The length limit of an edit is a limit on typing: what the user types, pastes or drops stops at
// the limit, counted in whole characters (a character outside the basic plane is one, never cut
// in half), while a text the program puts in with setText (a lookup's code, a posted line, a
// fetched row, a formatted price) is kept whole. QLineEdit::setMaxLength would cut those, so no
// screen uses it; each sets its limit here.
#include <QStringView>

class QLineEdit;
class QValidator;

namespace TypingLimit {

// Limits typing into the edit to `characters` (0: no limit). An edit keeps one limit; a validator
// it has already is kept and asked first.
void set(QLineEdit* edit, int characters);
// The edit's limit; 0 when it has none.
int of(const QLineEdit* edit);
// Gives the edit a validator (upper case, digits only) without losing its limit.
void addValidator(QLineEdit* edit, QValidator* validator);
} // namespace TypingLimit
