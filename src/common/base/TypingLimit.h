#pragma once
// The length limit of an edit is a limit on typing: what the user types, pastes or drops stops at
// the limit, counted in whole characters as a reader sees them (a letter with its accents, a
// syllable of jamo, a flag, a joined emoji are one each, never cut), while a text the program puts
// in with setText (a lookup's code, a posted line, a fetched row, a formatted price) is kept whole.
// QLineEdit::setMaxLength would cut those, so no screen uses it; each sets its limit here.
//
// A column counts code points, not characters: a limit that stands for a column lets no more code
// points in than the column holds, so a character of several code points that would not fit is
// left out whole rather than stored in part or refused by the database.
//
// No edit passes half of a surrogate pair on: every line edit of the program (a grid cell's editor
// and a combo box's edit included) removes such halves from what is typed, pasted or dropped into
// it, limit or not; the application takes care of that for every edit it shows.
#include "platform/WholeCharacters.h"

#include <QStringView>

class QLineEdit;
class QValidator;

namespace TypingLimit {

using Bound = WholeCharacters::Bound;

// Limits typing into the edit to `characters` characters, and as many code points: a limit of a
// column's width (0: no limit). An edit keeps one limit; a validator it has already is kept and
// asked first.
void set(QLineEdit* edit, int characters);
// A limit that is narrower than its column, or counts otherwise: the bound as it is given.
void set(QLineEdit* edit, const Bound& bound);
// The edit's limit in characters (or positions); 0 when it has none.
int of(const QLineEdit* edit);
Bound boundOf(const QLineEdit* edit);
// Gives the edit a validator (upper case, digits only) without losing its limit.
void addValidator(QLineEdit* edit, QValidator* validator);

} // namespace TypingLimit
