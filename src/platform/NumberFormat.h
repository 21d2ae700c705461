#pragma once
#include <QString>
#include <QVariant>

// Displayed numbers and whole-number conversions.
//
// Format strings follow the picture syntax the screens use: '0' a digit that is always shown,
// '#' a digit shown only when significant, ',' anywhere in the integer part turns on thousands
// grouping, '.' the decimal point, '%' multiplies by 100, any other character (and text in
// double or single quotes) is copied. "positive;negative;zero" sections are understood.
// Examples: "#,##0" 1234.5 -> "1,235"; "###0" -> "1235"; "#,##0.0 %" 0.1234 -> "12.3 %";
// "#,##" 0 -> ""; "0.00" 2.005 -> "2.01". Halves round away from zero.
namespace NumberFormat {

// Formats a number. The value is rounded in decimal, so 2.675 is taken as written, not as the
// nearest binary fraction below it.
QString format(const QString& pattern, double value);
// Formats a decimal text as NUMERIC columns deliver it ("1234.50", "-0.5", "1e3").
// A text that is no number comes back unchanged.
QString format(const QString& pattern, const QString& decimalText);
// Formats a database or model value: numbers and numeric texts are formatted, anything else
// (and a null value) is returned as its text.
QString format(const QString& pattern, const QVariant& value);

// Rounds to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
qint64 toWhole(double value);
// The same for a decimal text; *ok (when given) is false for a text that is no number.
qint64 toWhole(const QString& decimalText, bool* ok = nullptr);

// Parses a decimal text strictly (optional sign, digits, one '.', optional exponent).
bool parse(const QString& decimalText, double* value = nullptr);

} // namespace NumberFormat
