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
// Formats a whole number from its digits (every digit of the widest, never through a double).
QString format(const QString& pattern, qint64 value);
QString format(const QString& pattern, int value);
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

// The one way a stored, read or computed number becomes the text of an input, a label or a
// cell: plain digits with "-" and ".", no grouping, never an exponent, no trailing zeros
// (200000 -> "200000", 1234567.50 -> "1234567.5", 0.0001 -> "0.0001").
// A double is written with the fifteen significant digits it carries; past them lies only the
// binary rest of a decimal (the database driver hands a stored 0.35 over as
// "0.35000000000000003"), which is no digit of the value.
QString plain(double value);
// A number as a text, as the database driver hands a scaled NUMERIC over (a double's shortest
// text: "1e+05", "1234567.5", "0.35000000000000003"), written as plain(double) writes it; whole
// digits stay exactly as they stand. A text of any other form (a code "00123" or "1E5", a typed
// "1,000" or "1.50", a name) comes back unchanged.
QString plain(const QString& text);
// A database or model value: a whole number of any width as its digits, a double or a number's
// text as above, anything else (a null value: empty) as its text.
QString plain(const QVariant& value);

} // namespace NumberFormat
