// A number cell shown through its sheet's number format, as LibreOffice Calc shows the same cell
// of a workbook written with that format (its CSV "as shown", taken once for each case below).
#include "platform/ExcelReadParts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ShownCase {
    QString code;
    double value;
    QString shown;
    bool date1904 = false; // the workbook counts its days from 1904
};

template <size_t N>
void expectShown(const ShownCase (&cases)[N]) {
    for (const ShownCase& c : cases)
        EXPECT_EQ(Excel::detail::shownNumber(c.value, c.code, c.date1904), c.shown)
            << c.code.toStdString() << " " << c.value;
}

TEST(ShownNumber, AsCalcShowsEachFormat) {
    const ShownCase cases[] = {
        {u"00000"_s, 123, u"00123"_s},
        {u"0.00"_s, 2.5, u"2.50"_s},
        {u"#,##0"_s, 1234567, u"1,234,567"_s},
        {u"#,##0.00"_s, 1234.5, u"1,234.50"_s},
        {u"0%"_s, 0.125, u"13%"_s},
        {u"0.0%"_s, 0.125, u"12.5%"_s},
        {u"#,##0\"원\""_s, 1500, u"1,500원"_s},
        {u"[Red]#,##0;[Blue]-#,##0"_s, -1500, u"-1,500"_s},
        {u"\\-0\\-"_s, 7, u"-7-"_s},
        {u"#,##0_);(#,##0)"_s, -42, u"(42)"_s},
        {u"#,##0.0"_s, -0.04, u"0.0"_s},
        {u"0"_s, 2.5, u"3"_s},
        {u"0"_s, 3.5, u"4"_s},
        {u"_-* #,##0_-;-* #,##0_-;_-* \"-\"_-;_-@_-"_s, 1234, u" 1,234 "_s},
        {u"_-* #,##0_-;-* #,##0_-;_-* \"-\"_-;_-@_-"_s, 0, u" - "_s},
        {u"000-000"_s, 123456, u"123-456"_s},
        {u"000-000"_s, 35080, u"035-080"_s},
        {u"000-000"_s, 1234567, u"1234-567"_s},
        {u"#,##0;(#,##0);\"zero\""_s, 0, u"zero"_s},
        {u"[$₩-412]#,##0"_s, 1500, u"₩1,500"_s},
        // General and the text format show the number as it is.
        {u""_s, 0.1, u"0.1"_s},
        {u"General"_s, 1234.5, u"1234.5"_s},
        {u"@"_s, 3000, u"3000"_s},
    };
    expectShown(cases);
}

// Fractions and exponents, as Calc shows them: the whole part and the closest fraction with as
// many denominator digits as places (a fixed denominator's halves rounded down), blanks where a
// fraction that shows nothing would stand; the exponent stepped by the whole places, the
// decimals rounded half away from zero.
TEST(ShownNumber, FractionsAndExponentsAsCalcShowsThem) {
    const ShownCase cases[] = {
        {u"# ?/?"_s, 1.5, u"1 1/2"_s},
        {u"# ?/?"_s, 0.75, u" 3/4"_s},
        {u"# ?/?"_s, 1.23, u"1 2/9"_s},
        {u"# ?/?"_s, -1.5, u"-1 1/2"_s},
        {u"# ?/?"_s, 12345, u"12345    "_s},
        {u"# ?/?"_s, 0, u"0    "_s},
        {u"# ?/?"_s, 2.999, u"3    "_s},
        {u"# ?/?"_s, -0.0001, u"0    "_s},
        {u"# ?\?/?\?"_s, 1.5, u"1  1/2 "_s},
        {u"# ?\?/?\?"_s, 0.75, u"  3/4 "_s},
        {u"# ?\?/?\?"_s, 1.23, u"1 20/87"_s},
        {u"# ?\?/?\?"_s, 12345, u"12345      "_s},
        {u"# ?\?\?/?\?\?"_s, 3.14159265, u"3  16/113"_s},
        {u"# ?\?\?/?\?\?"_s, 0.001234, u"   1/810"_s},
        {u"?/?"_s, 7.125, u"57/8"_s},
        {u"?/?"_s, 0, u"0/1"_s},
        {u"# ?/4"_s, 0.375, u" 1/4"_s},
        {u"# ?/8"_s, 12345, u"12345   "_s},
        {u"# ?/16"_s, 0.05, u" 1/16"_s},
        {u"0/4\\x"_s, 7.125, u"28/4x"_s},
        {u"0 ?/?"_s, 0.75, u"0 3/4"_s},
        {u"?\? ?\?/?\?"_s, -1.5, u"- 1  1/2 "_s},
        {u"# #/#"_s, 12345, u"12345"_s},
        {u"# #/#"_s, 0.375, u"3/8"_s},
        {u"\"약 \"# ?/?"_s, -0.75, u"-약  3/4"_s},
        {u"# ?/?;-# ?/?"_s, -0.0001, u"-0    "_s},
        {u"0.00E+00"_s, 12345, u"1.23E+04"_s},
        {u"0.00E+00"_s, 7.125, u"7.13E+00"_s},
        {u"0.00E+00"_s, -0.0001, u"-1.00E-04"_s},
        {u"0.00E+00"_s, 0, u"0.00E+00"_s},
        {u"0.00E+00"_s, 1e100, u"1.00E+100"_s},
        {u"0.00E+00"_s, 1.005, u"1.01E+00"_s},
        {u"0.00E-00"_s, 12345, u"1.23E04"_s},
        {u"0.00e+00"_s, 0.75, u"7.50e-01"_s},
        {u"0E+0"_s, 0.75, u"8E-1"_s},
        {u"##0.0E+0"_s, 12345, u"12.3E+3"_s},
        {u"##0.0E+0"_s, 1e-10, u"100.0E-12"_s},
        {u"#,##0.00E+00"_s, 0.75, u"7,500.00E-04"_s},
        {u"00.00E+00"_s, 1.5, u"01.50E+00"_s},
        {u"000E+00"_s, 0.05, u"050E-03"_s},
        {u"0.0#E+00"_s, 99.99, u"1.0E+02"_s},
        {u"#.##E+00"_s, 0.05, u"5E-02"_s},
        {u"0.00E+00;\"neg\"0.00E+00"_s, -0.75, u"neg7.50E-01"_s},
    };
    expectShown(cases);
}

// Conditions choose the section (one meant for numbers below zero writes no sign of its own),
// commas after the last digit place divide by a thousand each, an empty section shows nothing,
// and a fraction's whole part is grouped as its format says; halves away from zero throughout.
TEST(ShownNumber, ConditionsScalingAndGroupedFractionsAsCalcShowsThem) {
    const ShownCase cases[] = {
        {u"[<0]\"음수\";0"_s, -1500, u"음수"_s},
        {u"[<0]\"음수\";0"_s, 1500, u"1500"_s},
        {u"[Red][<0]\"음수\";0"_s, -1, u"음수"_s},
        {u"[<=0]\"없음\";#,##0"_s, 0, u"없음"_s},
        {u"[<=0]\"없음\";#,##0"_s, 12345, u"12,345"_s},
        {u"[>=1000]#,##0,\"K\";0"_s, 1500, u"2K"_s},
        {u"[>=1000]#,##0,\"K\";0"_s, 999, u"999"_s},
        {u"[>100]\"큼\";[>0]\"작음\";\"없음\""_s, 50, u"작음"_s},
        {u"[>100]\"큼\";[>0]\"작음\";\"없음\""_s, -5, u"없음"_s},
        {u"#,##0,"_s, 1234567, u"1,235"_s},
        {u"#,##0,"_s, 1234500, u"1,235"_s},
        {u"#,##0,"_s, -2500, u"-3"_s},
        {u"0,"_s, 499, u"0"_s},
        {u"0.0,,\"M\""_s, 12345678, u"12.3M"_s},
        {u"#,##0.0,,"_s, 1234567890, u"1,234.6"_s},
        {u"0.00,"_s, 999, u"1.00"_s},
        {u"#,##0 ?/?"_s, 1234.5, u"1,234 1/2"_s},
        {u"#,##0 ?/?"_s, 1234567.25, u"1,234,567 1/4"_s},
        {u"0;-0;;@"_s, 0, u""_s},
        // Hidden: nothing shows. The sign goes before a section's leading text; a section of
        // texts ("@") takes no number.
        {u";;;"_s, 5, u""_s},
        {u"\"₩\"#,##0"_s, -1500, u"-₩1,500"_s},
        {u"[$₩-412]#,##0.00"_s, -0.5, u"-₩0.50"_s},
        {u"\"합계 \"0.0\"개\""_s, -2.25, u"-합계 2.3개"_s},
        {u"\"₩\"#,##0"_s, -0.4, u"₩0"_s},
        {u"0;@"_s, -5, u"-5"_s},
    };
    expectShown(cases);
}

// Dates and times as Calc shows them: only the parts the format names, elapsed hours, minutes and
// seconds, the 12-hour clock, English names (Korean under a Korean locale and for "aaa"), seconds
// rounded to what is shown and the parts above them as far as they go. 45356.75 is Tuesday
// 2024-03-05 18:00.
TEST(ShownNumber, DatesAndTimesAsCalcShowsThem) {
    const ShownCase cases[] = {
        {u"yyyy-mm-dd"_s, 45356.75, u"2024-03-05"_s},
        {u"yyyy-mm-dd ddd"_s, 45356.75, u"2024-03-05 Tue"_s},
        {u"yyyy\\-mm\\-dd;@"_s, 45356, u"2024-03-05"_s},
        {u"m/d/yy h:mm"_s, 45356.75, u"3/5/24 18:00"_s},
        {u"dddd, mmmm d, yyyy"_s, 45356.75, u"Tuesday, March 5, 2024"_s},
        {u"d-mmm-yy"_s, 45356, u"5-Mar-24"_s},
        {u"mmmmm"_s, 45356, u"M"_s},
        {u"yyyy\"년\" m\"월\" d\"일\" aaaa"_s, 45356, u"2024년 3월 5일 화요일"_s},
        {u"[$-412]yyyy-mm-dd ddd"_s, 45356, u"2024-03-05 화"_s},
        {u"yyyy-mm-dd"_s, 1, u"1899-12-31"_s},
        {u"yyyy-mm-dd"_s, 61, u"1900-03-01"_s},
        {u"yyyy-mm-dd"_s, 0, u"1904-01-01"_s, true},
        {u"yyyy-mm-dd hh:mm"_s, -0.25, u"1899-12-29 18:00"_s},
        {u"hh:mm"_s, 45356.75, u"18:00"_s},
        {u"h:mm AM/PM"_s, 45356.75, u"6:00 PM"_s},
        {u"h:mm AM/PM"_s, 0.25, u"6:00 AM"_s},
        {u"hh:mm am/pm"_s, 0, u"12:00 am"_s},
        {u"h:mm:ss A/P"_s, 0.5, u"12:00:00 P"_s},
        {u"[$-412]AM/PM h:mm"_s, 45356.75, u"오후 6:00"_s},
        {u"h\"시\" mm\"분\""_s, 0.40625, u"9시 45분"_s},
        {u"[h]:mm:ss"_s, 1.5, u"36:00:00"_s},
        {u"[h]:mm"_s, 2, u"48:00"_s},
        {u"[h]"_s, 1.5, u"36"_s},
        {u"[mm]:ss"_s, 1.5, u"2160:00"_s},
        {u"[ss]"_s, 0.5, u"43200"_s},
        {u"[h]:mm:ss"_s, -0.5, u"-12:00:00"_s},
        {u"mm:ss"_s, 45356.75 + 90 / 86400.0, u"01:30"_s},
        {u"mm:ss.0"_s, 1.5 / 86400, u"00:01.5"_s},
        {u"hh:mm:ss.000"_s, 0.5 + 0.25 / 86400, u"12:00:00.250"_s},
        {u"h:mm"_s, (12 * 3600 + 29 * 60 + 40) / 86400.0, u"12:29"_s},
        {u"h:mm:ss"_s, (12 * 3600 + 29 * 60 + 59.6) / 86400.0, u"12:30:00"_s},
        {u"yyyy-mm-dd hh:mm:ss"_s, 45356 + 86399.6 / 86400, u"2024-03-06 00:00:00"_s},
        {u"m"_s, 45356.75, u"3"_s},
        {u"h:m"_s, 45356.75 + 300 / 86400.0, u"18:5"_s},
        {u"[<1]h:mm;yyyy-mm-dd"_s, 0.5, u"12:00"_s},
        {u"[<1]h:mm;yyyy-mm-dd"_s, 45356.5, u"2024-03-05"_s},
        // Numbers no calendar holds show as numbers.
        {u"yyyy-mm-dd"_s, 5e6, u"5000000"_s},
    };
    expectShown(cases);
}

} // namespace
