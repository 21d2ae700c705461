#pragma once
// How a stored decimal figure reaches the program. The Qt driver turns a scaled NUMERIC into a
// double and, asked for high precision, hands over that double's shortest text ("3e+05",
// "0.35000000000000003"), so any caller that writes the value with toString() writes a figure
// that is not the stored one. The data module therefore asks the engine for every scaled NUMERIC
// output column as text: the engine writes the stored digits, the program trims the scale's
// trailing zeros ("300000.00" -> "300000", "-0.50" -> "-0.5"), and the driver hands that text
// over whatever its caller does with it. Every read through the driver is covered, the data
// module's helpers or not, because the change sits under the driver at the client entry points.
//
// Such a column's field (QSqlQuery::record()) is then a QString field with the column's decimals
// as its precision; IsFigureField tells it from a text column.
#include <ibase.h>

#include <QSqlField>

namespace FetchedFigures {

// Turns the described scaled NUMERIC columns of a statement's output into text columns the
// engine fills with the stored digits (the first min(sqld, sqln) columns, as described).
void describeAsText(XSQLDA* out);

// Around a call that fills `out` (a fetch, or an execute that returns a row): once the call has
// delivered a row (filled()), each such column's text is trimmed to the stored figure's digits.
class Filling {
public:
    explicit Filling(const XSQLDA* out);
    ~Filling();
    void filled() { m_filled = true; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    XSQLDA* m_out;
    bool m_filled = false;
};

// The stored digits of a decimal text as the engine writes a scaled NUMERIC ("300000.00",
// "-.50", "0.001"): no trailing zeros after the point, no point without decimals, a zero before
// a leading point. Any other text comes back unchanged.
QByteArray trimmed(const QByteArray& engineText);
// The same on the text in place: its new length (at most `room`, the bytes the text may take).
int trimInPlace(char* text, int length, int room);

// Whether a field of a query's record holds figures: a number type, or a scaled NUMERIC the
// engine hands over as its text.
bool IsFigureField(const QSqlField& field);
// The type a field's values stand for: a double for such a decimal column, else the field's own.
QMetaType FieldType(const QSqlField& field);

} // namespace FetchedFigures
