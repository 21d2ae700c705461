#pragma once
// The one reading of a typed or imported number, date or time. A text is taken as it stands:
// surrounding blanks and the grouping commas of "#,##0" are allowed, nothing else is cleaned
// away, so a text that is no number never becomes one.
#include <QDate>
#include <QString>
#include <QTime>

namespace Strict {

enum class Fault : quint8 {
    None,
    Blank,           // nothing typed
    NotNumber,       // letters, signs in the wrong place, exponents, other digits than 0-9
    Grouping,        // commas that are not the thousands separators of the number
    Fraction,        // a fraction where whole numbers are asked for
    TooManyDecimals, // more decimals than the column holds
    TooLarge,        // more digits before the point than the column holds
    Negative,        // below zero where that is not allowed
    Zero,            // zero where that is not allowed
    NotDate,         // no day of the calendar
    YearRange,       // a year a date column cannot hold
    NotTime,         // no time of day
    HalfTyped,       // a date or time typed in part
    OutOfRange,      // a whole number an INTEGER column cannot hold
};

// What a column (or an edit) takes.
struct NumberRule {
    int wholeDigits = 13;  // digits before the point
    int decimals = 2;      // digits after it
    bool round = false;    // more decimals are rounded (halves away from zero) instead of refused
    bool negative = true;  // a value below zero is allowed
    bool zero = true;      // zero is allowed
    bool int32 = false;    // the value lies between -2,147,483,648 and 2,147,483,647 (an INTEGER column)
};
// A NUMERIC(precision, scale) column.
inline NumberRule columnRule(int precision, int scale) { return {precision - scale, scale}; }
// An INTEGER column: whole numbers of its whole range, ten digits at most.
inline NumberRule integerRule() {
    NumberRule r{10, 0};
    r.int32 = true;
    return r;
}

struct Number {
    Fault fault = Fault::Blank;
    QString text; // the value as a plain decimal text ("-1234.5", "0"), when read
    bool ok() const { return fault == Fault::None; }
    double value() const; // the double QString::toDouble reads, without its locale machinery
    qint64 whole() const; // the digits before the point
};

// Reads a number: an optional minus sign, ASCII digits (grouped by commas in threes or not at
// all), an optional point and decimals; blanks around it. Trailing zeros of the decimals count
// for nothing ("12.500" is 12.5).
Number readNumber(const QString& text, const NumberRule& rule = {});

// How a date may be written: as the date edits give it ("yyyy-mm-dd"), or also as a sheet
// holds one ("yyyy/mm/dd", "yyyy.mm.dd", "yyyymmdd", "yyyy-m-d", a time of day after a blank).
enum class DateForm { Dashed, Sheet };
// Reads a day of the years 0001 to 9999, the years a DATE column holds. A date edit's blank
// text ("    -  -  ") is Blank; one typed in part is HalfTyped.
QDate readDate(const QString& text, Fault* fault = nullptr, DateForm form = DateForm::Dashed);

// Reads a time of day "hh:mm" (or "hh:mm:ss" with seconds) as a time edit gives it. The blank
// text ("  :  ", ":") is Blank; one typed in part ("1 :  ") is HalfTyped.
QTime readTime(const QString& text, Fault* fault = nullptr, bool seconds = false);

// The characters of a text as a text column counts them: a character outside the basic plane
// (a surrogate pair) is one.
int characters(QStringView text);

// What is wrong, in a few Korean words, for the boxes ("숫자가 아닙니다", ...).
QString faultText(Fault fault, const NumberRule& rule = {});

} // namespace Strict
