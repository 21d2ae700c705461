// A number cell shown through its sheet's number format, as LibreOffice Calc shows the same cell
// of an .xls written with that format (its CSV "as shown", taken once for each case below).
#include "platform/ExcelReadParts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ShownNumber, AsCalcShowsEachFormat) {
    const struct {
        QString code;
        double value;
        QString shown;
    } cases[] = {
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
    for (const auto& c : cases)
        EXPECT_EQ(Excel::detail::shownNumber(c.value, c.code), c.shown) << c.code.toStdString();
}

} // namespace
