/*
 * Checks the two screens that set the monthly amounts of one year against another's, one for
 * receipts and one for issues, through the base class they share. A table holds the expected rows
 * of both, and the same steps run over each, from the typed years to the grid, the chart and the
 * print tab. Further tests follow the figures into the workbook and the PDF report, and push one
 * month's sum past what a double holds exactly. The grid, chart and workbook need a query first,
 * while the print tab works from its own years.
 */
#include "AmountRows.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "platform/Chart.h"
#include "platform/Excel.h"
#include "platform/NumberFormat.h"
#include "stock/FRM4037.h"
#include "support/ScreenTesting.h"
#include "support/TemplateStoreStandIn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace AmountTesting;

namespace {

class YearAmounts : public AmountFixture {
protected:
    // Only types the conditions; the caller runs the query. Leaving out the item clears the field,
    // so the filter of an earlier call is dropped.
    static void years(const QWidget* s, const QString& y1, const QString& y2, const QString& item = {}) {
        child<MaskEdit>(s, u"ME_IOT_YEAR1"_s)->setMaskText(y1);
        child<MaskEdit>(s, u"ME_IOT_YEAR2"_s)->setMaskText(y2);
        ed(s, u"ED_ITEM_CD"_s)->setText(item);
    }
};

// What differs between the two screens. In each row entry 0 is the label, so entries 1 to 12 are
// the months by their own number, and the year's total comes last.
struct Screen {
    QString className, noun;
    QStringList previous, current, difference; // 2023 against 2024
    int printShortSlot;
};

const QList<Screen>& Screens2() {
    // The difference is current less previous, month by month and in the total: for receipts
    // 1,237,067 - 1,100 = 1,235,967. Month cells are plain digits, while totals carry thousands
    // separators.
    static const QList<Screen> screens{
        {u"TFRM4037_F"_s, u"입고"_s, months(u" 전년도"_s, {{1, u"1000"_s}, {2, u"100"_s}}, u"1,100"_s),
         months(u" 당년도"_s, {{3, u"2500"_s}, {12, u"1234567"_s}}, u"1,237,067"_s),
         months(u"전년대비"_s, {{1, u"-1000"_s}, {2, u"-100"_s}, {3, u"2500"_s}, {12, u"1234567"_s}}, u"1,235,967"_s), 12},
        {u"TFRM4038_F"_s, u"출고"_s, months(u" 전년도"_s, {{1, u"400"_s}, {2, u"300"_s}}, u"700"_s),
         months(u" 당년도"_s, {{3, u"1000"_s}}, u"1,000"_s),
         months(u"전년대비"_s, {{1, u"-400"_s}, {2, u"-300"_s}, {3, u"1000"_s}}, u"300"_s), 13},
    };
    return screens;
}

TEST_F(YearAmounts, BothScreensSumTheirColumn) {
    for (const Screen& c : Screens2()) {
        auto* s = qobject_cast<YearAmountGraph*>(Screens::showOrCreate(c.className));
        ASSERT_NE(s, nullptr);
        const std::string what = c.className.toStdString();
        EXPECT_EQ(s->windowTitle(), u"월별 자재 "_s + c.noun + u"금액 그래프조회 프로그램"_s);
        EXPECT_EQ(child<QLabel>(s, u"Panel4"_s)->text(), u"월별 자재 "_s + c.noun + u"금액 그래프 조회"_s);
        EXPECT_EQ(child<QLabel>(s, u"Panel21"_s)->text(), u"월별 "_s + c.noun + u"금액 그래프  인쇄"_s);
        StatGrid* g = s->graph().grid();
        years(s, u"2023"_s, u"2024"_s);
        ASSERT_TRUE(s->btnOk4Click()) << what;
        EXPECT_EQ(row(g, 1), c.previous) << what;
        EXPECT_EQ(row(g, 2), c.current) << what;
        EXPECT_EQ(row(g, 3), c.difference) << what;
        auto* chart = child<Chart>(s, u"Chartfx1"_s);
        const ChartData& d = chart->data();
        EXPECT_EQ(d.titles[ChartData::TopTitle], u"2023 ~ 2024년도[월별 자재 "_s + c.noun + u"금액 그래프 조회]"_s);
        EXPECT_EQ(d.titles[ChartData::ValueAxisTitle], u"["_s + c.noun + u"금액]"_s);
        EXPECT_EQ(d.seriesNames, (QStringList{u"전년도"_s, u"당년도"_s}));
        // The chart counts series and months from 0, so series 1, point 2 is March of the current
        // year, which is entry 3 in the row with its label.
        EXPECT_EQ(chart->value(1, 2), c.current[3].toDouble()) << what;
        EXPECT_EQ(child<MaskEdit>(s, u"ED_IOT_PYEAR2"_s)->maskText(), u"2024"_s);

        // The same year twice: equal rows; a short year matches nothing.
        years(s, u"2023"_s, u"2023"_s);
        ASSERT_TRUE(s->btnOk4Click());
        // Dropping the first entry leaves the labels out, which differ even when the years are the
        // same.
        EXPECT_EQ(row(g, 1).mid(1), row(g, 2).mid(1));
        EXPECT_EQ(row(g, 3), months(u"전년대비"_s, {}, u"0"_s));
        years(s, u"20"_s, u"2024"_s, u"MEC"_s);
        ASSERT_TRUE(s->btnOk4Click());
        EXPECT_EQ(row(g, 1), months(u" 전년도"_s, {}, u"0"_s));
        // Column 3 of row 2 is March of the current year: the short previous year empties its own
        // row only, and the March amount passes the MEC filter.
        EXPECT_EQ(g->cell(3, 2), c.noun == u"입고"_s ? u"2500"_s : u"1000"_s);

        dialogs().clear();
        years(s, u"2023"_s, {});
        EXPECT_FALSE(s->btnOk4Click());
        EXPECT_EQ(dialogs().texts(), QStringList{u"당년도를 입력후 작업하시요..."_s});

        // The print tab's short-code lookup writes the prefix into its item code.
        click(s, u"SP_PSHORT_CD"_s);
        auto* lookup = qobject_cast<LookupDialog*>(::Screens::find(u"TSHORT_CD_F"_s));
        ASSERT_NE(lookup, nullptr);
        // Both screens open the same lookup, and the slot tells it which caller's fields to fill,
        // so each screen needs its own number.
        EXPECT_EQ(lookup->CallerSlot, c.printShortSlot);
        lookup->searchEdit()->setText(u"기계"_s);
        lookup->BTN_INSERTClick();
        EXPECT_EQ(ed(s, u"ED_PITEM_CD"_s)->text(), u"MEC"_s) << what;
        EXPECT_EQ(ed(s, u"Ed_PPART_NM"_s)->text(), u"기계"_s) << what;
        ::Screens::closeAll();
    }
}

TEST_F(YearAmounts, ExcelAndGraphReport) {
    QString& stored = TestSupport::storedTemplate();
    stored = QDir(programDir()).filePath(u"years.xlsx"_s);
    Excel::Workbook tpl;
    tpl.addSheet(u"금액"_s).set(4, 1, u"양식"_s);
    ASSERT_TRUE(tpl.save(stored));
    TestSupport::standInTemplateStore();

    auto* s = ::Screens::showOrCreate<TFRM4038_F>();
    years(s, u"2023"_s, u"2024"_s);
    ed(s, u"Ed_CUST_CD"_s)->setText(u"CST0001"_s);
    ASSERT_TRUE(s->btnOk4Click());
    click(s, u"BtnExcel"_s);
    Excel::SheetData sheet;
    ASSERT_EQ(readNewestWorkbook(&sheet), 1) << dialogs().texts().join(u"|"_s).toStdString();
    // Row 4 comes from the template and must survive the filling. Grid rows 1 to 3 land in sheet
    // rows 5 to 7 and each column moves one to the right, so the total of grid column 13 is in
    // sheet column 14.
    const QList<std::tuple<int, int, QString>> cells{
        {1, 1, u"월별 자재 출고금액 그레프"_s}, {2, 1, u"조회기긴: 2023 ~ 2024년도"_s},
        {3, 1, QString()},                       {3, 7, u"업체명 : 대한상사"_s},
        {4, 1, u"양식"_s},                       {5, 1, u" 전년도"_s},
        {5, 2, u"400"_s},                        {5, 14, u"700"_s},
        {7, 1, u"전년대비"_s},                   {7, 3, u"-300"_s},
    };
    for (const auto& [r, c, text] : cells)
        EXPECT_EQ(sheet.text(r, c), text) << r << "," << c;
    stored.clear();

    // The report of the print tab's conditions; the receipt screen's texts name receipts.
    ::Screens::closeAll();
    // No query is run on this new screen: the report has to fetch its figures from the print tab's
    // years alone.
    auto* in = ::Screens::showOrCreate<TFRM4037_F>();
    child<MaskEdit>(in, u"ED_IOT_PYEAR1"_s)->setMaskText(u"2023"_s);
    child<MaskEdit>(in, u"ED_IOT_PYEAR2"_s)->setMaskText(u"2024"_s);
    const QString pdf = QDir(programDir()).filePath(u"years.pdf"_s);
    ASSERT_TRUE(in->BtnPRINT1Click(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    const QString text = pdfWords(pdf);
    for (const QString& word : {u"월별입고금액그래프인쇄"_s, u"입고년도:2023년도부터2024년도까지"_s, u"인쇄조건:전체"_s,
                                u"전년도"_s, u"당년도"_s, u"전년대비"_s, u"1,237,067"_s, u"-1000"_s, u"PAGE=1"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    const YearGraphReport r = in->graphReport();
    EXPECT_EQ(r.chartTitle, u"2023~2024년도"_s);
    EXPECT_EQ(r.valueAxisTitle, u"입고금액"_s);
    // The report's months count from 0, so 11 is December.
    EXPECT_EQ(r.current.value(11), 1234567);

    // Missing years print nothing.
    QFile::remove(pdf);
    child<MaskEdit>(in, u"ED_IOT_PYEAR1"_s)->setMaskText({});
    EXPECT_FALSE(in->BtnPRINT1Click(ListOutputMode::Pdf, pdf));
    // The first report was deleted above, so a file found here could only come from the refused
    // call.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// A month of 901 receipts of 9,999,999,999,999 (the amount column's largest): the grid's month,
// its total and the difference are the engine's SUM digit for digit (through a double the month
// read ...100), and so are the chart's figure and the report's.
TEST_F(YearAmounts, TheLargestAmountsSumToTheEnginesDigits) {
    // The rows are dated 2021 but carry year 2024 and month 07, and the screen must count them
    // there: it groups by those two columns and not by the date.
    exec(u"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 901) DO BEGIN "
         "INSERT INTO TF_INOUT (IOT_DATE, SEQ_NO, INOUT, CUST_CD, ITEM_CD, IN_AMT, OUT_AMT, IOT_YEAR, IOT_MONTH) "
         "VALUES ('2021-01-01', :I + 1, '입고', 'CST0001', 'MEC001', 9999999999999, 0, '2024', '07'); "
         "I = I + 1; END END"_s);
    // Takes the engine's sum as text, so the reference itself does not pass through a double. Rows
    // without a month are left out to match the total over the twelve months.
    const auto sum = [this](const QString& where) {
        return scalar(u"SELECT SUM(IN_AMT) FROM TF_INOUT WHERE INOUT = '입고' AND IOT_MONTH IS NOT NULL AND "_s + where)
            .toString();
    };
    const QString july = sum(u"IOT_YEAR = '2024' AND IOT_MONTH = '07'"_s);
    const QString year = sum(u"IOT_YEAR = '2024'"_s), before = sum(u"IOT_YEAR = '2023'"_s);
    // 901 times 9,999,999,999,999. It is above 2^53 (9,007,199,254,740,992), where doubles are 2
    // apart, so this odd number has no exact double.
    ASSERT_EQ(july, u"9009999999999099"_s);
    auto* s = ::Screens::showOrCreate<TFRM4037_F>();
    years(s, u"2023"_s, u"2024"_s);
    ASSERT_TRUE(s->btnOk4Click());
    StatGrid* g = s->graph().grid();
    EXPECT_EQ(g->cell(7, 2), july);
    EXPECT_EQ(g->cell(13, 2), NumberFormat::format(u"#,##0"_s, year));
    // The month's sum plus the 1,237,067 that 2024 already held.
    EXPECT_EQ(g->cell(13, 2), u"9,010,000,001,236,166"_s);
    // Subtracted as 64-bit integers and formatted from text, so the expected value keeps its last
    // digits.
    EXPECT_EQ(g->cell(13, 3), NumberFormat::format(u"#,##0"_s, QString::number(year.toLongLong() - before.toLongLong())));
    // The literal is rounded to the nearest double as well, so this can only show that the chart
    // holds that same double; the exact digits are checked in the grid.
    EXPECT_EQ(child<Chart>(s, u"Chartfx1"_s)->value(1, 6), 9009999999999099.0);
    EXPECT_EQ(s->graphReport().current.value(6), july.toLongLong());
}

} // namespace
