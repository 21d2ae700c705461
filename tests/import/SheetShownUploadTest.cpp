// An upload stores what the sheet shows: numbers in text columns through their formats
// (conditions, scaling, grouped fractions), texts with the characters a workbook escapes, and a
// text formula the file keeps no result for refused before anything is written.
#include "UploadFixture.h"
#include "import/MaterialUploads.h"
#include "platform/Excel.h"
#include "support/XlsxParts.h"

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
