// The diary's Excel form read back from the filled copy: the work-order variant (its 22-row
// cap, the column titles, material lines meeting the instruction cells, the heading of A3,
// stamps at their cells) and the memo variant (the typed items, the template's row 5 kept).
#include "DiaryTesting.h"
#include "common/output/FillExcelTemplate.h"
#include "diaries/DiaryParts.h"
#include "diaries/EnergyPanel.h"
#include "platform/Jpeg.h"
#include "platform/Paths.h"
#include "support/ConformingXml.h"
#include "support/TemplateStoreStandIn.h"
#include "support/XlsxLook.h"

#include <QButtonGroup>
#include <QDir>
#include <QImage>

using namespace Qt::StringLiterals;

namespace {

class DiaryExcel : public DiaryFixture {
protected:
    void SetUp() override {
        DiaryFixture::SetUp();
        exec(u"UPDATE TF_TITLE SET TIT1 = '담당', TIT2 = '과장', TIT5 = '사장' WHERE TITLE_CD = 'TIT-2'"_s);
        TestSupport::standInTemplateStore();
        Excel::Workbook tpl;
        Excel::Sheet& sheet = tpl.addSheet(u"일지"_s);
        sheet.set(5, 1, u"양식 제목"_s);
        sheet.set(28, 1, u"양식 28행"_s);
        TestSupport::storedTemplate() = QDir(programDir()).filePath(u"일지.xlsx"_s);
        ASSERT_TRUE(tpl.save(TestSupport::storedTemplate()));
    }
    void TearDown() override {
        TestSupport::storedTemplate().clear();
        DiaryFixture::TearDown();
    }
    // The day's diary loaded for a change, with its plan, instructions and remarks.
    void loadDiary(const QDate& day, const QString& workItems) {
        addDiary(day, 1, u"PART-1"_s, workItems);
        exec(u"UPDATE TF_BSE_DY SET TMR_PRG_MT = ?, IDCT_MT = ?, SUA_MT = ?, PSCNT = ?"_s,
             {u"보관 계획"_s, u"보관 지시"_s, u"보관 특이"_s, workItems.isEmpty() ? QString() : u"교체\n완료"_s});
        open();
        s->spAPPENDClick(2);
        date()->setMaskText(day.toString(u"yyyy-MM-dd"_s));
        load(1);
        memo("MO_TMR_PRG_MT")->setPlainText(u"첫 계획\n둘째 계획\n셋째 계획"_s);
        memo("MO_IDCT_MT")->setPlainText(u"지시 하나\n지시 둘"_s);
        memo("MO_SUA_MT")->setPlainText(u"특이 없음\r\n끝"_s);
        for (int k = 0; k < Energy::KindCount; ++k)
            for (int which = 0; which < 3; ++which)
                s->energy()->edit(EnergyPanel::Which(which), k)->setText(QString::number((which + 1) * 100 + k));
    }
    Excel::SheetData fill() {
        EXPECT_TRUE(w<QToolButton>("BTN_EXCEL")->isEnabled());
        EXPECT_TRUE(s->BTN_EXCELClick());
        EXPECT_FALSE(w<QToolButton>("BTN_EXCEL")->isEnabled());
        Excel::SheetData sheet;
        EXPECT_TRUE(Excel::readSheet(shell().calls.value(0).target, &sheet));
        return sheet;
    }
    static void expectCells(const Excel::SheetData& sheet, const QList<std::pair<QString, QString>>& cells) {
        for (const auto& [name, text] : cells) {
            int row = 0, col = 0;
            ASSERT_TRUE(Excel::parseCell(name, &row, &col));
            EXPECT_EQ(sheet.text(row, col), text) << name.toStdString();
        }
    }
};

TEST_F(DiaryExcel, WorkOrderVariantCapsRowsAndMeetsMaterialsWithInstructions) {
    const QDate day(2024, 3, 11);
    for (int i = 1; i <= 30; ++i)
        addOrder(day, i, u"PART-1"_s, u"점검관리"_s, u"완료"_s, u"작업 %1"_s.arg(i));
    for (int line = 1; line <= 12; ++line)
        addLine(day, 1, line, Diary::lineKind(), u"M%1"_s.arg(line, 2, 10, QChar(u'0')));
    loadDiary(day, {});
    ASSERT_EQ(s->orders()->rowCount(), 30);
    // Two approvers stamped: their files are what the form inserts.
    QImage stamp(40, 40, QImage::Format_RGB32);
    stamp.fill(Qt::red);
    for (const char* file : {"DI_IMG.JPG", "AP_IMG.JPG"})
        ASSERT_TRUE(Jpeg::encodeFile(stamp, QDir(Paths::stampDir()).filePath(QString::fromLatin1(file))));

    const Excel::SheetData sheet = fill();
    expectCells(sheet, {
        {u"D1"_s, u"담당"_s}, {u"E1"_s, u"과장"_s}, {u"F1"_s, {}}, {u"H1"_s, u"사장"_s},
        {u"A1"_s, u"시설팀 업무일지"_s},
        {u"A3"_s, u"2024년 03월 11일  (월)요일  날씨 : 맑음  담당자 : 김"_s},
        {u"D3"_s, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s)},
        {u"A4"_s, u"금일 작업내역"_s}, {u"F4"_s, u"특이사항"_s},
        {u"A5"_s, u"순번"_s}, {u"B5"_s, u"작업 내용"_s}, {u"C5"_s, u"처리내용"_s}, {u"D5"_s, u"결과"_s},
        {u"A6"_s, u"1"_s}, {u"B6"_s, u"작업 1"_s}, {u"D6"_s, u"완료"_s},
        {u"A27"_s, u"22"_s}, {u"B27"_s, u"작업 22"_s}, {u"A28"_s, u"양식 28행"_s}, {u"B28"_s, {}},
        {u"E5"_s, u"특이 없음\n끝"_s},
        {u"A29"_s, u"첫 계획\n둘째 계획\n셋째 계획"_s}, {u"A30"_s, u"보관 계획"_s},
        {u"F30"_s, u"100"_s}, {u"G31"_s, u"201"_s}, {u"H35"_s, u"305"_s},
        // Twelve lines fill rows 41 to 52; the instruction cells take column A of rows 51 to 53.
        {u"A41"_s, u"M01"_s}, {u"B41"_s, u"M01 자재"_s}, {u"D41"_s, u"EA"_s}, {u"E41"_s, u"2"_s},
        {u"A50"_s, u"M10"_s}, {u"A51"_s, u"지시사항"_s}, {u"B51"_s, u"M11 자재"_s},
        {u"A52"_s, u"지시 하나\n지시 둘"_s}, {u"B52"_s, u"M12 자재"_s}, {u"A53"_s, u"보관 지시"_s},
    });
    ASSERT_EQ(sheet.pictures.size(), 2);
    const QList<std::pair<int, int>> anchors{{sheet.pictures[0].row, sheet.pictures[0].col},
                                             {sheet.pictures[1].row, sheet.pictures[1].col}};
    EXPECT_EQ(anchors, (QList<std::pair<int, int>>{{2, 4}, {2, 6}}));
    for (const Excel::PictureRef& p : sheet.pictures) {
        EXPECT_NEAR(p.widthPt, 45, 0.5);
        EXPECT_NEAR(p.heightPt, 45, 0.5);
    }
}

// Instructions pasted from a word processor (its line break U+000B), with a control character and
// what reads like an escape: the form holds them as typed. The program's reader and a conforming
// XML parser of another make read the filled copy whole, the instructions and the rows of the form
// around them kept.
TEST_F(DiaryExcel, InstructionsWithControlCharactersAreReadBackWhole) {
    const QDate day(2024, 3, 11);
    for (int line = 1; line <= 12; ++line)
        addLine(day, 1, line, Diary::lineKind(), u"M%1"_s.arg(line, 2, 10, QChar(u'0')));
    loadDiary(day, {});
    const QString typed = u"지시\u000B하나\u0001 _x0041_ 둘"_s;
    memo("MO_IDCT_MT")->setPlainText(typed);
    ASSERT_EQ(memo("MO_IDCT_MT")->toPlainText(), typed);
    const Excel::SheetData sheet = fill();
    expectCells(sheet, {{u"A51"_s, u"지시사항"_s}, {u"A52"_s, typed}, {u"B52"_s, u"M12 자재"_s},
                        {u"A53"_s, u"보관 지시"_s}, {u"E5"_s, u"특이 없음\n끝"_s}});
    const TestSupport::XmlVerdict parsed = TestSupport::readByConformingParser(shell().calls.value(0).target);
    if (parsed.ran) {
        EXPECT_EQ(parsed.refused.toStdString(), std::string());
    }
}

TEST_F(DiaryExcel, MemoVariantWritesTheTypedItemsAndKeepsRowFive) {
    loadDiary(QDate(2024, 3, 11), u"배관 점검\n밸브 교체"_s);
    memo("MO_WOK_NO")->setPlainText(u"1\n2"_s);
    ASSERT_TRUE(w<QWidget>("Panel6")->isVisibleTo(s));
    const Excel::SheetData sheet = fill();
    expectCells(sheet, {{u"A5"_s, u"양식 제목"_s},
                        {u"A6"_s, u"1\n2"_s},
                        {u"B6"_s, u"배관 점검\n밸브 교체"_s},
                        {u"C6"_s, u"교체\n완료"_s},
                        {u"A7"_s, {}},
                        {u"A3"_s, u"2024년 03월 11일  (월)요일  날씨 : 맑음  담당자 : 김"_s}});
    EXPECT_TRUE(sheet.pictures.isEmpty()); // no stamp files
}

// The figures of the form are numbers a spreadsheet sums, in the format the screen shows them;
// the codes, names and texts stay texts as typed, leading zeros and all.
TEST_F(DiaryExcel, FiguresAreNumbersAndCodesStayTexts) {
    const QDate day(2024, 3, 11);
    addOrder(day, 1, u"PART-1"_s, u"점검관리"_s, u"완료"_s, u"작업 1"_s);
    addLine(day, 1, 1, Diary::lineKind(), u"00123"_s);
    addLine(day, 1, 2, Diary::lineKind(), u"123"_s);
    loadDiary(day, {});
    LineGrid* lines = s->materials();
    lines->setCell(0, 5, u"1,234"_s);
    lines->setCell(0, 6, u"5"_s);
    lines->setCell(1, 6, u"3층 배관"_s);
    s->energy()->edit(EnergyPanel::Which(1), 0)->setText(u"1,235,667"_s);
    memo("MO_IDCT_MT")->setPlainText(u"2024"_s);
    fill();
    const TestSupport::FilledBook book(shell().calls.value(0).target);
    const QList<TestSupport::ExpectedCell> cells{
        // cell, type, value, format
        {u"A41"_s, u"text"_s, u"00123"_s, u"General"_s},
        {u"A42"_s, u"text"_s, u"123"_s, u"General"_s},
        {u"B42"_s, u"text"_s, u"123 자재"_s, u"General"_s},
        {u"E41"_s, u"number"_s, u"1234"_s, u"#,##0"_s},
        {u"E42"_s, u"number"_s, u"2"_s, u"0"_s},
        {u"F41"_s, u"text"_s, u"5"_s, u"General"_s},
        {u"F42"_s, u"text"_s, u"3층 배관"_s, u"General"_s},
        {u"G30"_s, u"number"_s, u"1235667"_s, u"#,##0"_s},
        {u"F30"_s, u"number"_s, u"100"_s, u"0"_s},
        {u"H35"_s, u"number"_s, u"305"_s, u"0"_s},
        {u"A6"_s, u"number"_s, u"1"_s, u"0"_s},
        {u"A30"_s, u"text"_s, u"보관 계획"_s, u"General"_s},
        {u"A52"_s, u"text"_s, u"2024"_s, u"General"_s},
        {u"A5"_s, u"text"_s, u"순번"_s, u"General"_s},
    };
    TestSupport::expectCells(book, cells);
}

// The sums of the previous day and of the month show as whole numbers; the form holds them as
// summed, in that format. A figure typed over a sum is the figure typed.
TEST_F(DiaryExcel, EnergySumsShownWholeAreWrittenAsSummed) {
    loadDiary(QDate(2024, 3, 11), {});
    Energy::Column previous, month;
    previous.fill(u"0"_s);
    month.fill(u"0"_s);
    previous[0] = u"1234.5"_s;
    previous[1] = u"0.25"_s;
    month[0] = u"12.75"_s;
    s->energy()->show(EnergyPanel::Previous, previous);
    s->energy()->show(EnergyPanel::Month, month);
    EXPECT_EQ(s->energy()->edit(EnergyPanel::Previous, 0)->text(), u"1,235"_s);
    s->energy()->edit(EnergyPanel::Month, 0)->setText(u"20"_s);
    fill();
    const TestSupport::FilledBook book(shell().calls.value(0).target);
    TestSupport::expectCells(book, {{u"F30"_s, u"number"_s, u"1234.5"_s, u"#,##0"_s},
                                    {u"F31"_s, u"number"_s, u"0.25"_s, u"0"_s},
                                    {u"H30"_s, u"number"_s, u"20"_s, u"0"_s}});
}

// The energy figures are blue and bold; three cells of the work-order variant a size smaller.
TEST_F(DiaryExcel, EnergyFontsFollowTheVariant) {
    loadDiary(QDate(2024, 3, 11), {});
    for (int variant : {0, 1}) {
        ScreenTesting::setRadio(s, u"LEK_EXCEL"_s, variant);
        const Excel::TemplateFill fill = BuildTemplateFill(s->excelDescription());
        QMap<QString, double> sizes;
        for (const Excel::TemplateCell& c : fill.cells)
            if (c.row >= 30 && c.row <= 35 && c.col >= 6 && c.col <= 8) {
                EXPECT_TRUE(c.setFont && c.font.bold && c.font.color == QColor(0, 0, 255));
                sizes.insert(Excel::cellName(c.row, c.col), c.font.size);
            }
        ASSERT_EQ(sizes.size(), 18);
        for (const QString& cell : {u"F34"_s, u"H30"_s, u"H31"_s})
            EXPECT_EQ(sizes.value(cell), variant == 0 ? 9 : 10) << cell.toStdString();
        EXPECT_EQ(sizes.value(u"G34"_s), 10);
    }
}

// With no variant chosen only the folders are made; no template is asked for.
TEST_F(DiaryExcel, NoVariantFillsNothing) {
    loadDiary(QDate(2024, 3, 11), {});
    QDir(Paths::stampDir()).removeRecursively();
    auto* box = w<QWidget>("LEK_EXCEL");
    for (QButtonGroup* g : s->findChildren<QButtonGroup*>())
        if (g->button(0) && box->isAncestorOf(g->button(0))) {
            g->setExclusive(false);
            for (QAbstractButton* b : g->buttons())
                b->setChecked(false);
            g->setExclusive(true);
        }
    EXPECT_FALSE(s->BTN_EXCELClick());
    EXPECT_TRUE(QDir(Paths::stampDir()).exists());
    EXPECT_TRUE(shell().calls.isEmpty());
    EXPECT_TRUE(w<QToolButton>("BTN_EXCEL")->isEnabled());
}

} // namespace
