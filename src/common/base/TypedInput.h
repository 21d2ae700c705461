#pragma once
// What an entry screen reads from a number or time edit before it writes anything: the strict
// reading of the text as it stands, and the box that names the field when it is no value.
#include "platform/StrictReading.h"

#include <QString>

class MaskEdit;
class QLineEdit;

namespace TypedInput {

// The digits a table's column holds (a NUMERIC's precision and scale, an INTEGER's nine digits).
Strict::NumberRule columnRule(const QString& table, const QString& column);

// The edit's number as a plain decimal text in *out (a blank edit reads as `blank`; an empty
// `blank` refuses it; a figure the program showed and the user left alone is its stored value,
// see ShownFigure). Otherwise the box "<caption>을 숫자로 정확하게 입력하세요..." with what is
// wrong, under "<caption> 점검", and the edit gets the focus.
bool number(QLineEdit* edit, const QString& caption, const Strict::NumberRule& rule, QString* out,
            const QString& blank = QStringLiteral("0"));

// The time edit's "hh:mm" in *out; a blank edit gives `blank` when `blankAllowed`. A time typed
// in part, or no time of day, gets the box "<caption>을 시:분(00:00)으로 정확하게 입력하세요..."
// under "<caption> 점검".
bool time(MaskEdit* edit, const QString& caption, QString* out, bool blankAllowed, const QString& blank = {});

// Whether the input's text (trimmed, counted as the column counts it: in code points) fits the
// table's column. When it does not: the box "<label>은 <n>자까지 입력할수 있습니다..." under
// "알림", the input gets the focus, and nothing is cut.
bool fits(QWidget* input, const QString& label, const QString& table, const QString& column);

} // namespace TypedInput
