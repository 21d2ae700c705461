// An upload stores what the sheet shows: numbers in text columns through their formats
// (conditions, scaling, grouped fractions, dates and times, built-in formats), alike from .xls and
// .xlsx, texts with the characters a workbook escapes; a date in a number column and a text
// formula the file keeps no result for are refused before anything is written.
#include "UploadFixture.h"
#include "import/MaterialUploads.h"
#include "platform/Excel.h"
#include "support/XlsxParts.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace {

class SheetShownUpload : public UploadFixture {
protected:
    QVariant item(const QString& code, const QString& field) {
        return scalar(u"SELECT "_s + field + u" FROM TF_RSU_ITEM WHERE ITEM_CD = ?"_s, {code});
    }
};

TEST_F(SheetShownUpload, TextColumnsStoreWhatTheSheetShows) {
    exec(u"DELETE FROM TF_RSU_ITEM"_s);
    const auto styled = [](const QString& format) {
        Excel::Style s;
        s.numberFormat = format;
        return s;
    };
    Excel::Workbook wb;
    Excel::Sheet& sheet = wb.addSheet(u"Sheet1"_s);
    sheet.set(1, 1, u"자재코드"_s);
    sheet.set(2, 1, u"A-1"_s);
    sheet.set(2, 2, -1500.0, styled(u"[<0]\"음수\";0"_s));
    sheet.set(2, 3, 1234567.0, styled(u"#,##0,"_s));
    sheet.set(2, 4, 12345678.0, styled(u"0.0,,\"M\""_s));
    sheet.set(2, 5, 1234.5, styled(u"#,##0 ?/?"_s));
    sheet.set(3, 1, u"A-2"_s);
    sheet.set(3, 2, u"첫 줄\r\n둘째 줄"_s);
    sheet.set(3, 3, u"_x005F_x0041_"_s);
    sheet.set(3, 4, u"a\u0001b"_s);
    sheet.set(3, 5, u"_x000D_"_s);
    const QString path = QDir(programDir()).filePath(u"shown.xlsx"_s);
    QString error;
    ASSERT_TRUE(wb.save(path, &error)) << error.toStdString();
    ASSERT_TRUE(load(open<TRsuItem_F>(), path)) << dialogs().texts().join(u'|').toStdString();
    const struct {
        QString code, field, stored;
    } cases[] = {
        {u"A-1"_s, u"ITEM_NM"_s, u"음수"_s},         {u"A-1"_s, u"STD_GUE"_s, u"1,235"_s},
        {u"A-1"_s, u"MODEL_NO"_s, u"12.3M"_s},       {u"A-1"_s, u"UNIT"_s, u"1,234 1/2"_s},
        {u"A-2"_s, u"ITEM_NM"_s, u"첫 줄\r\n둘째 줄"_s}, {u"A-2"_s, u"STD_GUE"_s, u"_x005F_x0041_"_s},
        {u"A-2"_s, u"MODEL_NO"_s, u"a\u0001b"_s},    {u"A-2"_s, u"UNIT"_s, u"_x000D_"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item(c.code, c.field).toString(), c.stored) << c.code.toStdString() << " " << c.field.toStdString();
}

// Numbers of date, time, currency, comma and hidden formats in a text column (규격), written by
// python3-xlwt (.xls) and as a spreadsheet program writes its styles (.xlsx), built-in formats by
// their ids alone: the same text from both, the one Calc shows (built-ins in the forms of a Korean
// installation). 45356.75 is 2024-03-05 18:00, a Tuesday.
TEST_F(SheetShownUpload, NumbersOfEveryFormatAreStoredAsTheSheetShowsThemFromBothFormats) {
    using SheetFiles::builtIn, SheetFiles::styled;
    const double day = 45356.75, second = 1 / 86400.0;
    const struct {
        QVariant cell;
        QString stored;
    } cases[] = {
        {styled(1.5, u"[h]:mm:ss"_s), u"36:00:00"_s},
        {styled(day, u"h:mm AM/PM"_s), u"6:00 PM"_s},
        {styled(day, u"yyyy-mm-dd ddd"_s), u"2024-03-05 Tue"_s},
        {styled(day, u"yyyy\"년\" m\"월\" d\"일\""_s), u"2024년 3월 5일"_s},
        {styled(day, u"[$-412]AM/PM h:mm"_s), u"오후 6:00"_s},
        {styled(1234, u"[DBNum1]General"_s), u"1234"_s},
        {styled(5, u";;;"_s), u""_s},
        {styled(-1500, u"\"₩\"#,##0"_s), u"-₩1,500"_s},
        {builtIn(day, 14), u"2024-03-05"_s},
        {builtIn(day, 22), u"2024-03-05 18:00"_s},
        {builtIn(0.25, 18), u"6:00 AM"_s},
        {builtIn(day + 90 * second, 45), u"01:30"_s},
        {builtIn(2, 46), u"48:00:00"_s},
        {builtIn(day + 1.5 * second, 47), u"00:01.5"_s},
        {builtIn(1234.5, 5), u"₩1,235"_s},
        {builtIn(-1500, 5), u"₩-1,500"_s},
        {builtIn(1234.5, 7), u"₩1,234.50"_s},
        {builtIn(1234.5, 41), u"1,235"_s},
        {builtIn(-1500, 41), u"-1,500"_s},
        {builtIn(0, 41), u"-"_s},
        {builtIn(1234.5, 42), u"₩1,235"_s},
        {builtIn(1234.5, 43), u"1,234.50"_s},
        {builtIn(1234.5, 44), u"₩1,234.50"_s},
    };
    SheetFiles::Rows rows;
    for (int i = 0; i < int(std::size(cases)); ++i)
        rows << QVariantList{u"F-%1"_s.arg(i), u"자재"_s, cases[i].cell};
    for (const QString& name : {u"formats.xlsx"_s, u"formats.xls"_s}) {
        SCOPED_TRACE(name.toStdString());
        exec(u"DELETE FROM TF_RSU_ITEM"_s);
        ASSERT_TRUE(load(open<TRsuItem_F>(), book(name, rows))) << dialogs().texts().join(u'|').toStdString();
        for (int i = 0; i < int(std::size(cases)); ++i)
            EXPECT_EQ(item(u"F-%1"_s.arg(i), u"STD_GUE"_s).toString(), cases[i].stored) << "case " << i;
        Screens::closeAll();
    }
}

// A date or time where a number goes (적정수량) is refused, quoted as the sheet shows it, from
// either format; nothing is written.
TEST_F(SheetShownUpload, ADateOrTimeInANumberColumnIsRefusedAsTheSheetShowsIt) {
    const SheetFiles::Rows rows{
        {u"T-1"_s, u"자재"_s, QVariant(), QVariant(), QVariant(), SheetFiles::styled(2, u"[h]:mm:ss"_s)},
        {u"T-2"_s, u"자재"_s, QVariant(), QVariant(), QVariant(), SheetFiles::builtIn(45356.75, 14)},
        {u"T-3"_s, u"자재"_s, QVariant(), QVariant(), QVariant(), SheetFiles::styled(1.5, u"[h]"_s)},
    };
    for (const QString& name : {u"dated.xlsx"_s, u"dated.xls"_s}) {
        SCOPED_TRACE(name.toStdString());
        exec(u"DELETE FROM TF_RSU_ITEM"_s);
        dialogs().clear();
        EXPECT_FALSE(load(open<TRsuItem_F>(), book(name, rows)));
        const QString box = dialogs().texts().join(u'|');
        for (const QString& line : {u"1번째 줄의 적정수량 항목이 잘못 입력되었습니다. (숫자가 아닌 날짜·시간 서식의 값입니다: 48:00:00)"_s,
                                    u"2번째 줄의 적정수량 항목이 잘못 입력되었습니다. (숫자가 아닌 날짜·시간 서식의 값입니다: 2024-03-05)"_s,
                                    u"3번째 줄의 적정수량 항목이 잘못 입력되었습니다. (숫자가 아닌 날짜·시간 서식의 값입니다: 36)"_s})
            EXPECT_TRUE(box.contains(line)) << box.toStdString();
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_RSU_ITEM"_s), 0);
        Screens::closeAll();
    }
}

TEST_F(SheetShownUpload, ATextFormulaWithoutItsResultIsRefusedAndNothingIsWritten) {
    exec(u"DELETE FROM TF_RSU_ITEM"_s);
    const QString path = QDir(programDir()).filePath(u"text-formula.xlsx"_s);
    ASSERT_TRUE(XlsxParts::writeWorkbook(
        path, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>자재코드</t></is></c></row>)"
              R"(<row r="2"><c r="A2" t="inlineStr"><is><t>A-1</t></is></c><c r="B2" t="inlineStr"><is><t>전선</t></is></c></row>)"
              R"(<row r="3"><c r="A3" t="inlineStr"><is><t>A-2</t></is></c><c r="B3" t="str"><f>B2&amp;"!"</f></c></row>)"));
    EXPECT_FALSE(load(open<TRsuItem_F>(), path));
    const QString box = dialogs().texts().join(u'|');
    EXPECT_TRUE(box.contains(u"2번째 줄의"_s) && box.contains(u"수식의 결과가 저장되어 있지 않습니다"_s))
        << box.toStdString();
    EXPECT_FALSE(box.contains(u"저장이 완료"_s)) << box.toStdString();
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_RSU_ITEM"_s), 0);
}

} // namespace
