/*
 * Checks that text is read into numbers, days and times strictly, with a refusal naming its exact
 * cause. Each test runs a table of cases through one reader and compares two results: the fault
 * and the value. A refused text must also give an empty value, so a caller can't mistake a partial
 * reading for a good one. The faults are compared as words, which lets a failure print the cause
 * rather than a bare number.
 */
#include "platform/StrictReading.h"

#include <gtest/gtest.h>

using Strict::Fault;
using namespace Qt::StringLiterals;

namespace {
// The fault's numeric value is the index, so the words must stand in the enum's order. A fault
// added to the enum needs its word at the same place, or the lookup shows the wrong word or runs
// past the array. No two words may be alike, since the tests tell faults apart by these words
// only.
const char* name(Fault f) {
    static const char* const names[] = {"None",     "Blank",    "NotNumber", "Grouping", "Fraction",
                                        "TooManyDecimals", "TooLarge", "Negative", "Zero", "NotDate",
                                        "YearRange", "NotTime", "HalfTyped", "OutOfRange"};
    return names[int(f)];
}
} // namespace

// Every hostile text a user or a sheet may bring, against a NUMERIC(12,2) column unless the case
// names another rule; what is read is the value as a plain decimal text.
TEST(StrictReading, ReadsNumbersAsTheyStand) {
    // Ten digits before the point and two after it make up the column's twelve: 1234567890 passes,
    // 12345678901 is too large. Zeros at the end don't count as decimals, so 12.500 is read as
    // 12.5 while 12.345 is refused.
    const Strict::NumberRule money{10, 2};
    // With no decimals allowed, 12.0 still passes as 12 because nothing is lost, while 12.5 is a
    // fraction.
    const Strict::NumberRule whole{9, 0};
    // The last two flags refuse values below zero and zero itself, each with its own fault: -3 is
    // Negative, 0.00 is Zero.
    const Strict::NumberRule positive{5, 2, false, false, false};
    // Surplus decimals are rounded here instead of refused, halves away from zero: -2.005 becomes
    // -2.01. The size is judged after the rounding: 99999999999.995 has eleven digits before the
    // point, but rounds up to 100000000000, which has twelve and is too large.
    const Strict::NumberRule rounding{11, 2, true};
    // Bounded by value and not by digit count, so 2147483647 passes and 2147483648 is OutOfRange,
    // not TooLarge. Leading zeros don't matter.
    const Strict::NumberRule integer = Strict::integerRule();
    struct Case {
        QString text;
        // The rule belongs to the case because one text can end differently: 1000000000 is too
        // large for nine digits but fits the integer range.
        Strict::NumberRule rule;
        // Just one fault is reported even where several could apply: 1,234.5,6 has a misplaced
        // comma, yet counts as NotNumber and not as Grouping.
        Fault fault;
        QString value;
    } cases[] = {
        {u"1500.5"_s, money, Fault::None, u"1500.5"_s},
        {u"  1,620 "_s, money, Fault::None, u"1620"_s},
        {u"1,234,567.25"_s, money, Fault::None, u"1234567.25"_s},
        {u"-12"_s, money, Fault::None, u"-12"_s},
        {u"-0"_s, money, Fault::None, u"0"_s},
        {u".5"_s, money, Fault::None, u"0.5"_s},
        {u"007.50"_s, money, Fault::None, u"7.5"_s},
        {u"12.500"_s, money, Fault::None, u"12.5"_s},
        {u""_s, money, Fault::Blank, {}},
        {u"   "_s, money, Fault::Blank, {}},
        {u"abc"_s, money, Fault::NotNumber, {}},
        {u"N/A"_s, money, Fault::NotNumber, {}},
        {u"12개"_s, money, Fault::NotNumber, {}},
        {u"12h"_s, money, Fault::NotNumber, {}},
        {u"1a2"_s, money, Fault::NotNumber, {}},
        {u"1-2"_s, money, Fault::NotNumber, {}},
        {u"--5"_s, money, Fault::NotNumber, {}},
        {u"+5"_s, money, Fault::NotNumber, {}},
        {u"-"_s, money, Fault::NotNumber, {}},
        {u"."_s, money, Fault::NotNumber, {}},
        {u"1.2.3"_s, money, Fault::NotNumber, {}},
        {u"1 234"_s, money, Fault::NotNumber, {}},
        {u"1,5"_s, money, Fault::Grouping, {}},
        {u"12,34"_s, money, Fault::Grouping, {}},
        {u"1234,567"_s, money, Fault::Grouping, {}},
        {u",123"_s, money, Fault::Grouping, {}},
        {u"1,2345"_s, money, Fault::Grouping, {}},
        {u"1,234,"_s, money, Fault::Grouping, {}},
        {u"1,,234"_s, money, Fault::Grouping, {}},
        {u"1234,"_s, money, Fault::Grouping, {}},
        {u"999,999,999"_s, money, Fault::None, u"999999999"_s},
        {u"1,234.5,6"_s, money, Fault::NotNumber, {}},
        {u"1e+15"_s, money, Fault::NotNumber, {}},
        {u"1E309"_s, money, Fault::NotNumber, {}},
        {u"NaN"_s, money, Fault::NotNumber, {}},
        {u"inf"_s, money, Fault::NotNumber, {}},
        {u"-Infinity"_s, money, Fault::NotNumber, {}},
        {u"１２３"_s, money, Fault::NotNumber, {}},          // full-width digits
        {u"١٢٣"_s, money, Fault::NotNumber, {}},             // Arabic-Indic digits
        {u"१२"_s, money, Fault::NotNumber, {}},              // Devanagari digits
        {u"12\u00A0000"_s, money, Fault::NotNumber, {}},      // a no-break space inside
        {u"123456789012345678901234567890"_s, money, Fault::TooLarge, {}},
        {u"12345678901"_s, money, Fault::TooLarge, {}},
        {u"1234567890"_s, money, Fault::None, u"1234567890"_s},
        {u"12.345"_s, money, Fault::TooManyDecimals, {}},
        {u"12.5"_s, whole, Fault::Fraction, {}},
        {u"12.0"_s, whole, Fault::None, u"12"_s},
        {u"1000000000"_s, whole, Fault::TooLarge, {}},
        {u"-3"_s, positive, Fault::Negative, {}},
        {u"0"_s, positive, Fault::Zero, {}},
        {u"0.00"_s, positive, Fault::Zero, {}},
        {u"1,200.456"_s, rounding, Fault::None, u"1200.46"_s},
        {u"-2.005"_s, rounding, Fault::None, u"-2.01"_s},
        {u"99999999999.995"_s, rounding, Fault::TooLarge, {}},
        {u"0.004"_s, rounding, Fault::None, u"0"_s},
        // An INTEGER column: its whole range, ten digits included, and nothing past it.
        {u"2147483647"_s, integer, Fault::None, u"2147483647"_s},
        {u"2,147,483,647"_s, integer, Fault::None, u"2147483647"_s},
        {u"-2147483648"_s, integer, Fault::None, u"-2147483648"_s},
        {u"1000000000"_s, integer, Fault::None, u"1000000000"_s},
        {u"2147483648"_s, integer, Fault::OutOfRange, {}},
        {u"-2147483649"_s, integer, Fault::OutOfRange, {}},
        {u"9999999999"_s, integer, Fault::OutOfRange, {}},
        {u"12345678901"_s, integer, Fault::OutOfRange, {}},
        {u"0002147483647"_s, integer, Fault::None, u"2147483647"_s},
        {u"1.5"_s, integer, Fault::Fraction, {}},
    };
    for (const Case& c : cases) {
        const Strict::Number n = Strict::readNumber(c.text, c.rule);
        // A failed expectation doesn't end the loop, so the remaining cases still run; the text
        // printed tells which one failed.
        EXPECT_STREQ(name(n.fault), name(c.fault)) << c.text.toStdString();
        EXPECT_EQ(n.text, c.value) << c.text.toStdString();
    }
}

TEST(StrictReading, ReadsDaysTheDateColumnsHold) {
    struct Case {
        QString text;
        // Dashed wants four, two and two digits, so 2024-1-05 is refused. Sheet also takes short
        // months and days, slashes, dots, eight bare digits and a time behind the day, but not
        // mixed separators as in 2024-01/05.
        Strict::DateForm form;
        // An input mask with nothing but its dashes is Blank; one with some digits missing is
        // HalfTyped, not NotDate.
        Fault fault;
        // Left empty for a refusal: an invalid QDate equals only another invalid one.
        QDate day;
    } cases[] = {
        {u"2024-02-29"_s, Strict::DateForm::Dashed, Fault::None, QDate(2024, 2, 29)},
        {u"0001-01-01"_s, Strict::DateForm::Dashed, Fault::None, QDate(1, 1, 1)},
        {u"9999-12-31"_s, Strict::DateForm::Dashed, Fault::None, QDate(9999, 12, 31)},
        {u"    -  -  "_s, Strict::DateForm::Dashed, Fault::Blank, {}},
        {u"2024-0 -  "_s, Strict::DateForm::Dashed, Fault::HalfTyped, {}},
        {u"2023-02-29"_s, Strict::DateForm::Dashed, Fault::NotDate, {}},
        {u"2024-13-01"_s, Strict::DateForm::Dashed, Fault::NotDate, {}},
        {u"2024-04-31"_s, Strict::DateForm::Dashed, Fault::NotDate, {}},
        {u"2024-00-10"_s, Strict::DateForm::Dashed, Fault::NotDate, {}},
        {u"0000-01-01"_s, Strict::DateForm::Dashed, Fault::YearRange, {}},
        {u"-2024-01-05"_s, Strict::DateForm::Sheet, Fault::YearRange, {}},
        {u"-001-01-01"_s, Strict::DateForm::Sheet, Fault::YearRange, {}},
        {u"10000-01-01"_s, Strict::DateForm::Sheet, Fault::YearRange, {}},
        {u"２０２４-０１-０５"_s, Strict::DateForm::Sheet, Fault::NotDate, {}},
        {u"2024/1/5"_s, Strict::DateForm::Dashed, Fault::NotDate, {}},
        {u"2024/1/5"_s, Strict::DateForm::Sheet, Fault::None, QDate(2024, 1, 5)},
        {u"2024.01.05"_s, Strict::DateForm::Sheet, Fault::None, QDate(2024, 1, 5)},
        {u"20240105"_s, Strict::DateForm::Sheet, Fault::None, QDate(2024, 1, 5)},
        {u"2024-01-05 08:30"_s, Strict::DateForm::Sheet, Fault::None, QDate(2024, 1, 5)},
        {u"2024-01/05"_s, Strict::DateForm::Sheet, Fault::NotDate, {}},
        {u"2024-1-05"_s, Strict::DateForm::Dashed, Fault::NotDate, {}},
        {u"2024-1-05"_s, Strict::DateForm::Sheet, Fault::None, QDate(2024, 1, 5)},
        {u"2024-01-005"_s, Strict::DateForm::Dashed, Fault::NotDate, {}},
        {u"-01-05"_s, Strict::DateForm::Dashed, Fault::NotDate, {}},
        {u"2024--01-05"_s, Strict::DateForm::Dashed, Fault::NotDate, {}},
        {u"2024-01-05\n 08:30"_s, Strict::DateForm::Sheet, Fault::None, QDate(2024, 1, 5)},
        {u"yesterday"_s, Strict::DateForm::Sheet, Fault::NotDate, {}},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so a fault can't carry over from the one before.
        Fault f = Fault::None;
        const QDate d = Strict::readDate(c.text, &f, c.form);
        EXPECT_STREQ(name(f), name(c.fault)) << c.text.toStdString();
        EXPECT_EQ(d, c.day) << c.text.toStdString();
    }
}

TEST(StrictReading, ReadsTimesOnlyWhenWhole) {
    struct Case {
        QString text;
        // Whether the text has a seconds field; if so, it must be filled too: 12:30 with blank
        // seconds is HalfTyped.
        bool seconds;
        Fault fault;
        // A null QTime differs from midnight, so a refusal read as 00:00 would fail here.
        QTime at;
    } cases[] = {
        {u"09:00"_s, false, Fault::None, QTime(9, 0)},
        {u"23:59"_s, false, Fault::None, QTime(23, 59)},
        {u"23:59:59"_s, true, Fault::None, QTime(23, 59, 59)},
        {u"  :  "_s, false, Fault::Blank, {}},
        {u":"_s, false, Fault::Blank, {}},
        {u"1 :  "_s, false, Fault::HalfTyped, {}},
        {u"1 :"_s, false, Fault::HalfTyped, {}},
        {u"12:3 "_s, false, Fault::HalfTyped, {}},
        {u"12:30:  "_s, true, Fault::HalfTyped, {}},
        {u"24:00"_s, false, Fault::NotTime, {}},
        {u"12:60"_s, false, Fault::NotTime, {}},
        {u"ab:cd"_s, false, Fault::NotTime, {}},
        {u"１２:００"_s, false, Fault::NotTime, {}},
    };
    for (const Case& c : cases) {
        Fault f = Fault::None;
        const QTime t = Strict::readTime(c.text, &f, c.seconds);
        EXPECT_STREQ(name(f), name(c.fault)) << c.text.toStdString();
        EXPECT_EQ(t, c.at) << c.text.toStdString();
    }
}
