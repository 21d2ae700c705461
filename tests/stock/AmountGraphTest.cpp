/*
 * Checks the yearly graph of issue and receipt amounts: the monthly sums in grid and chart, the
 * query's conditions and boxes, the Excel export and the printed report. A test fills the query
 * tab, runs the query and compares the grid's rows with expected rows built by a helper. The month
 * picks the title and the cause comparison while the sums cover the whole range of years. The
 * export depends on a query run before it, whereas the print takes the conditions of its own tab
 * and runs the query itself.
 */
#include "AmountRows.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "platform/Chart.h"
#include "platform/Excel.h"
#include "stock/FRM4036.h"
#include "support/ScreenTesting.h"
#include "support/TemplateStoreStandIn.h"
#include "support/XlsxLook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace AmountTesting;

namespace {

class AmountGraph : public AmountFixture {
protected:
    TFRM4036_F* open() { return Screens::showOrCreate<TFRM4036_F>(); }
    // Item and supplier are written even when left out, so each call replaces the whole set of
    // conditions and nothing stays from the call before.
    static void conditions(const QWidget* s, const QString& y1, const QString& y2, const QString& month,
                           const QString& item = {}, const QString& cust = {}) {
        child<MaskEdit>(s, u"ME_IOT_YEAR1"_s)->setMaskText(y1);
        child<MaskEdit>(s, u"ME_IOT_YEAR2"_s)->setMaskText(y2);
        ed(s, u"ED_IOT_MONTH"_s)->setText(month);
        ed(s, u"ED_ITEM_CD"_s)->setText(item);
        ed(s, u"Ed_CUST_CD"_s)->setText(cust);
    }
};

TEST_F(AmountGraph, MonthlySumsOfTheRange) {
    struct Case {
        const char* what;
        QString y1, y2, item, cust;
        QStringList issues, receipts, difference;
    };
    // A row is its title, twelve months and a total; only the total has thousands separators. The
    // difference is receipts minus issues: February gives 100 - 300 = -200, and the totals
    // 1,238,167 - 1,700 = 1,236,467. The 777 of 2022 must not show up in the range from 2023 on.
    // Item and supplier match anywhere in the code, so "EC0" finds MEC001 and "UST" finds CUST-1,
    // and the quote in "ZZ'" must not break the query.
    const QList<Case> cases{
        {"the range's years only, every row by both amounts", u"2023"_s, u"2024"_s, {}, {},
         months(u" 출고금액"_s, {{1, u"400"_s}, {2, u"300"_s}, {3, u"1000"_s}}, u"1,700"_s),
         months(u" 입고금액"_s, {{1, u"1000"_s}, {2, u"100"_s}, {3, u"2500"_s}, {12, u"1234567"_s}}, u"1,238,167"_s),
         months(u" 금액대비"_s, {{1, u"600"_s}, {2, u"-200"_s}, {3, u"1500"_s}, {12, u"1234567"_s}}, u"1,236,467"_s)},
        {"one year", u"2022"_s, u"2022"_s, {}, {}, months(u" 출고금액"_s, {}, u"0"_s),
         months(u" 입고금액"_s, {{5, u"777"_s}}, u"777"_s), months(u" 금액대비"_s, {{5, u"777"_s}}, u"777"_s)},
        {"a first year after the last", u"2024"_s, u"2023"_s, {}, {}, months(u" 출고금액"_s, {}, u"0"_s),
         months(u" 입고금액"_s, {}, u"0"_s), months(u" 금액대비"_s, {}, u"0"_s)},
        {"an item code part", u"2023"_s, u"2024"_s, u"EC0"_s, {}, months(u" 출고금액"_s, {{3, u"1000"_s}}, u"1,000"_s),
         months(u" 입고금액"_s, {{3, u"2500"_s}}, u"2,500"_s), months(u" 금액대비"_s, {{3, u"1500"_s}}, u"1,500"_s)},
        {"a supplier code part", u"2023"_s, u"2024"_s, {}, u"UST"_s, months(u" 출고금액"_s, {{3, u"1000"_s}}, u"1,000"_s),
         months(u" 입고금액"_s, {{12, u"1234567"_s}}, u"1,234,567"_s),
         months(u" 금액대비"_s, {{3, u"-1000"_s}, {12, u"1234567"_s}}, u"1,233,567"_s)},
        {"a code no item has", u"2023"_s, u"2024"_s, u"ZZ'"_s, {}, months(u" 출고금액"_s, {}, u"0"_s),
         months(u" 입고금액"_s, {}, u"0"_s), months(u" 금액대비"_s, {}, u"0"_s)},
    };
    auto* s = open();
    StatGrid* g = s->graph().grid();
    auto* chart = child<Chart>(s, u"Chartfx1"_s);
    EXPECT_EQ(row(g, 0).mid(0, 3), (QStringList{u"구 분"_s, u"01월"_s, u"02월"_s}));
    EXPECT_EQ((QList<int>{g->columnWidth(0), g->columnWidth(1), g->columnWidth(12), g->columnWidth(13)}),
              (QList<int>{100, 85, 80, 100}));
    for (const Case& c : cases) {
        conditions(s, c.y1, c.y2, u"1"_s, c.item, c.cust);
        // Counted after the conditions are set, so that statements run by the edits do not enter
        // the difference.
        const quint64 before = DM->statementCount();
        ASSERT_TRUE(s->btnOk4Click()) << c.what;
        if (c.item.isEmpty() && c.cust.isEmpty()) {
            EXPECT_EQ(DM->statementCount() - before, 2u) << c.what; // the probe and the sums
        }
        EXPECT_EQ(row(g, 1), c.issues) << c.what;
        EXPECT_EQ(row(g, 2), c.receipts) << c.what;
        EXPECT_EQ(row(g, 3), c.difference) << c.what;
        for (int m = 0; m < 12; ++m) {
            // Position 0 of the expected row is its title, so month m of the chart, counted from
            // 0, is compared with position m + 1. Issues are series 0 and receipts series 1.
            EXPECT_EQ(chart->value(0, m), c.issues[m + 1].toDouble()) << c.what;
            EXPECT_EQ(chart->value(1, m), c.receipts[m + 1].toDouble()) << c.what;
        }
    }
    EXPECT_EQ(chart->data().seriesNames, (QStringList{u"출고금액"_s, u"입고금액"_s}));
    EXPECT_EQ(child<QLabel>(s, u"LB_ITEM_NM"_s)->text(), QString());
    // January has issues in the full range only; the others say so.
    EXPECT_EQ(dialogs().texts(), QStringList(5, u"1월 시작년도 자재 입/출고 금액 기록이 없습니다."_s));
}

TEST_F(AmountGraph, NamesChecksAndTheMonth) {
    auto* s = open();
    // The short code's prefix names the department and sums its items.
    conditions(s, u"2023"_s, u"2024"_s, u"03"_s, u"MEC"_s, u"CUST-1"_s);
    // The department comes from the item code alone, even though MEC is only the beginning of one.
    EXPECT_EQ(ed(s, u"Ed_PART_NM"_s)->text(), u"기계"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_CUST_NM"_s)->text(), u"자체"_s);
    ed(s, u"ED_ITEM_CD"_s)->setText(u"MEC001"_s);
    // The item's name needs the full code; the department stays the same as for the prefix.
    EXPECT_EQ(child<QLabel>(s, u"LB_ITEM_NM"_s)->text(), u"품목 MEC001"_s);
    EXPECT_EQ(ed(s, u"Ed_PART_NM"_s)->text(), u"기계"_s);

    // The month changes the title and the comparison, never the sums.
    conditions(s, u"2023"_s, u"2024"_s, u"3"_s);
    ASSERT_TRUE(s->btnOk4Click());
    // Kept to compare with the rows after a change of month and after each refused query.
    const QStringList sums = row(s->graph().grid(), 2);
    auto* chart = child<Chart>(s, u"Chartfx1"_s);
    EXPECT_EQ(chart->data().titles[ChartData::TopTitle], u"2023 ~ 2024년도 3월 자재 입/출고 금액 그래프"_s);
    CauseAnalysisPanel* p = s->causePanel();
    // March issues are 1000; with month 02 the same cell has to show February's 300.
    EXPECT_EQ(p->grid()->cell(1, 1), u"1000"_s);
    // Only the month changes, so a difference in the sums could come from nothing else. The title
    // repeats the month as typed, once "3월" and once "02월".
    ed(s, u"ED_IOT_MONTH"_s)->setText(u"02"_s);
    ASSERT_TRUE(s->btnOk4Click());
    EXPECT_EQ(row(s->graph().grid(), 2), sums);
    EXPECT_EQ(chart->data().titles[ChartData::TopTitle], u"2023 ~ 2024년도 02월 자재 입/출고 금액 그래프"_s);
    EXPECT_EQ(p->grid()->cell(1, 1), u"300"_s);
    EXPECT_TRUE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
    // The conditions went to the graph print tab.
    EXPECT_EQ(child<MaskEdit>(s, u"ED_RSU_RYEAR1"_s)->maskText(), u"2023"_s);
    EXPECT_EQ(ed(s, u"ED_RSU_RMONTH"_s)->text(), u"02"_s);

    // Checks in order; the grid stays as it was after a box.
    for (const auto& [y1, y2, month, message] :
         {std::tuple{QString(), u"2024"_s, u"3"_s, u" 입/출고 시작년도 를 입력후 작업하시요..."_s},
          std::tuple{u"2023"_s, QString(), u"3"_s, u"입/출고 종료년도 를 입력후 작업하시요..."_s},
          std::tuple{u"2023"_s, u"2024"_s, QString(), u" 입/출고월 을 입력후 작업하시요..."_s}}) {
        // Each round leaves out one condition and expects exactly one box, so the query stops at
        // the first failed check.
        dialogs().clear();
        conditions(s, y1, y2, month);
        EXPECT_FALSE(s->btnOk4Click());
        EXPECT_EQ(dialogs().texts(), QStringList{message});
        EXPECT_EQ(dialogs().messages().value(0).caption, u"오류"_s);
        EXPECT_EQ(row(s->graph().grid(), 2), sums);
    }

    // No movement whose supplier and item are registered: nothing at all, not even the checks.
    exec(u"DELETE FROM TF_RSU_ITEM"_s);
    // The conditions set next are all empty and would raise a box if they were checked. None
    // comes, so the look for any movement runs before the checks.
    dialogs().clear();
    conditions(s, {}, {}, {});
    EXPECT_FALSE(s->btnOk4Click());
    EXPECT_TRUE(dialogs().records.isEmpty());
}

TEST_F(AmountGraph, TreePanelHiddenByTheQueryAndShownWhenClosed) {
    // A visible window around the panel is needed, because isVisible() is false for a child whose
    // parent is not shown.
    QWidget window;
    auto* area = new QMdiArea(&window);
    auto* tree = new QWidget(&window);
    // The object name has to be set, as it is what sets this widget apart from the area beside it.
    tree->setObjectName(u"pnl1"_s);
    Screens::setMdiArea(area);
    window.show();
    // Runs once for the screen's own button and once for closing from outside; both ways have to
    // bring the panel back.
    for (bool byButton : {true, false}) {
        auto* s = open();
        conditions(s, {}, u"2024"_s, u"1"_s);
        EXPECT_FALSE(s->btnOk4Click()); // a query that stops at a check hides it too
        EXPECT_FALSE(tree->isVisible());
        if (byButton)
            click(s, u"BtnClose"_s);
        else
            Screens::closeAll();
        // Deletion is only posted when the screen closes, and no event loop runs here to carry it
        // out. Without this call the screen could still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Screens::find(u"TFRM4036_F"_s), nullptr);
        EXPECT_TRUE(tree->isVisible()) << byButton;
    }
    // The area dies with the local window at the end of the test, so the shared pointer must be
    // reset before that.
    Screens::setMdiArea(nullptr);
}

TEST_F(AmountGraph, ExcelCellByCell) {
    // A reference to a path shared between tests. It is emptied at the end, so that a later test
    // does not find this test's template.
    QString& stored = TestSupport::storedTemplate();
    stored = QDir(programDir()).filePath(u"amounts.xlsx"_s);
    Excel::Workbook tpl;
    // The mark in row 4 is expected in the exported sheet, which shows that the export fills the
    // stored template instead of starting a new book.
    tpl.addSheet(u"금액"_s).set(4, 1, u"양식"_s);
    ASSERT_TRUE(tpl.save(stored));
    TestSupport::standInTemplateStore();
    exec(u"INSERT INTO TF_RSU_ALY (RSALY_CD, RSU_YEAR1, RSU_YEAR2, RSU_MONTH, RSIRA_CUS, RSIRA_CTS) "
         u"VALUES ('K232401', '2023', '2024', '01', ?, '재고 조정')"_s,
         {u"1월 입고\r\n증가"_s});

    auto* s = open();
    conditions(s, u"2023"_s, u"2024"_s, u"01"_s, u"ELC"_s);
    // This query loads the cause stored under K232401 and enables the export button, which one
    // export disables again.
    ASSERT_TRUE(s->btnOk4Click());
    click(s, u"BtnExcel"_s);
    EXPECT_FALSE(child<QToolButton>(s, u"BtnExcel"_s)->isEnabled());
    Excel::SheetData sheet;
    // The returned number is 1 here and 2 after the second export, so it also proves that each
    // export wrote its own workbook.
    ASSERT_EQ(readNewestWorkbook(&sheet), 1) << dialogs().texts().join(u"|"_s).toStdString();
    // Rows and columns count from 1. Column 1 holds the row titles and the months follow in
    // columns 2 to 13, so {7, 3} is February's 100 - 300 and {6, 13} December's receipts. The rate
    // has two decimals here, 150.00, where the panel shows one. The stored line break \r\n arrives
    // as \n.
    const QList<std::tuple<int, int, QString>> cells{
        {1, 1, u"월별 자재 입/출고금액 그레프"_s},
        {2, 1, u"조회기긴: 2023 ~ 2024년도 01월"_s},
        {2, 11, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s)},
        {3, 1, u"자재코드 : ELC"_s},
        {3, 4, QString()},
        {3, 10, u"부서명 : 전기"_s},
        {4, 1, u"양식"_s},
        {5, 1, u" 출고금액"_s},
        {5, 2, u"400"_s},
        {6, 13, u"1234567"_s},
        {7, 1, u" 금액대비"_s},
        {7, 3, u"-200"_s},
        {8, 1, QString()},
        {10, 11, u"출고금액(01)월 실적"_s},
        {10, 13, u"400 [원]"_s},
        {11, 11, u"입고금액(01)월 실적"_s},
        {11, 13, u"1,000 [원]"_s},
        {12, 11, u"년대비(01)월 증감"_s},
        {12, 13, u"150.00 [%]"_s},
        {15, 11, u"1월 입고\n증가"_s},
        {24, 11, u"재고 조정"_s},
    };
    // This compares texts only and cannot tell a number from digits stored as text; the typed
    // cells below do that.
    for (const auto& [r, c, text] : cells)
        EXPECT_EQ(sheet.text(r, c), text) << r << "," << c;
    // The figures of the grid are numbers in the form shown, the total's "1,235,667" as the
    // month's "1234567"; the row titles stay texts.
    const QStringList files = QDir(programDir() + u"/ZkExcel"_s).entryList({u"*.xlsx"_s}, QDir::Files, QDir::Name);
    const TestSupport::FilledBook book(programDir() + u"/ZkExcel/"_s + files.last());
    // N6 is the receipt total of the ELC items, 1000 + 100 + 1234567 = 1235667, stored as a plain
    // number; the separators come from the format "#,##0".
    for (const auto& [cell, type, value, format] :
         {std::tuple{"B5", "number", "400", "0"}, std::tuple{"M6", "number", "1234567", "0"},
          std::tuple{"N6", "number", "1235667", "#,##0"}, std::tuple{"C7", "number", "-200", "0"},
          std::tuple{"A5", "text", " 출고금액", "General"}}) {
        const TestSupport::TypedCell t = book.typed(QString::fromLatin1(cell));
        EXPECT_EQ(QStringList({t.type, t.value, t.format}),
                  QStringList({QString::fromLatin1(type), QString::fromUtf8(value), QString::fromLatin1(format)}))
            << cell;
    }

    // Without a condition the third row says so; a second export needs another query.
    conditions(s, u"2023"_s, u"2024"_s, u"01"_s);
    // The query enables the export again; without it the second export would not run.
    ASSERT_TRUE(s->btnOk4Click());
    s->BtnExcelClick();
    ASSERT_EQ(readNewestWorkbook(&sheet), 2);
    EXPECT_EQ(sheet.text(3, 1), u"검색조건 : 전체"_s);
    stored.clear();
}

// Prints from the graph print tab without a query made beforehand, then checks the report's words,
// its data and the painted chart.
TEST_F(AmountGraph, GraphReportWithItsCause) {
    exec(u"INSERT INTO TF_RSU_ALY (RSALY_CD, RSU_YEAR1, RSU_YEAR2, RSU_MONTH, RSIRA_CUS, RSIRA_CTS) "
         u"VALUES ('K232403', '2023', '2024', '03', '펌프 교체', '예비품 확보')"_s);
    auto* s = open();
    const QString pdf = QDir(programDir()).filePath(u"graph.pdf"_s);
    child<MaskEdit>(s, u"ED_RSU_RYEAR1"_s)->setMaskText(u"2023"_s);
    child<MaskEdit>(s, u"ED_RSU_RYEAR2"_s)->setMaskText(u"2024"_s);
    ed(s, u"ED_RSU_RMONTH"_s)->setText(u"03"_s);
    ed(s, u"ED_RITEM_CD"_s)->setText(u"MEC"_s);
    ASSERT_TRUE(s->BtnPRINT1Click(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    // The print copies its conditions to the query tab and runs the query there, so the edits of
    // that tab are overwritten.
    EXPECT_EQ(ed(s, u"ED_ITEM_CD"_s)->text(), u"MEC"_s); // the print's conditions were queried
    const QString text = pdfWords(pdf);
    for (const QString& word :
         {u"월별입/출고금액그래프인쇄"_s, u"입/출고년도:2023년도부터2024년도까지"_s, u"입/출고월:03월"_s,
          u"자재코드:MEC"_s, u"부서명:기계"_s, u"출고금액"_s, u"전년대비"_s, u"2,500"_s, u"[03월]입/출고금액증감원인분석"_s,
          u"입고금액(03)월실적"_s, u"150.0%"_s, u"펌프교체"_s, u"예비품확보"_s, u"PAGE=1"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"인쇄조건:전체"_s));
    // Gives the report's data without reading the PDF, so titles and figures can be compared
    // exactly, with their spaces.
    const YearGraphReport r = s->graphReport();
    EXPECT_EQ(r.chartTitle, u"2023~2024년도 03월 입/출고금액 그래프"_s);
    EXPECT_EQ(r.seriesNames, (QStringList{u"출고금액"_s, u"입고금액"_s}));
    // Months count from 0 here, so 2 is March. The "previous" series carries the issues and
    // "current" the receipts.
    EXPECT_EQ(r.previous.value(2), 1000);
    EXPECT_EQ(r.current.value(2), 2500);

    // The page shows the chart: its red issue bars are painted.
    const QString pdftoppm = QStandardPaths::findExecutable(u"pdftoppm"_s);
    // Without pdftoppm the picture check is left out and the test goes on with the rest.
    if (!pdftoppm.isEmpty()) {
        const QString stem = QDir(programDir()).filePath(u"page"_s);
        // Only the first page is drawn, at 40 dpi, which keeps the loop over all pixels short. The
        // tool adds "-1" and the ending to the stem itself.
        QProcess::execute(pdftoppm, {u"-png"_s, u"-r"_s, u"40"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, stem});
        const QImage page(stem + u"-1.png"_s);
        ASSERT_FALSE(page.isNull());
        int red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // The limits take in a range of strong reds, because edges smoothed at low
                // resolution blend with the background.
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        // A handful of stray pixels is not enough; the bars have to cover some area.
        EXPECT_GT(red, 20);
    }

    // Missing print years: the query's box, and nothing printed.
    QFile::remove(pdf);
    // The PDF was removed first, so its absence after the failed prints means that neither of them
    // wrote one.
    child<MaskEdit>(s, u"ED_RSU_RYEAR1"_s)->setMaskText({});
    dialogs().clear();
    EXPECT_FALSE(s->BtnPRINT1Click(ListOutputMode::Pdf, pdf));
    EXPECT_EQ(dialogs().texts(), QStringList{u" 입/출고 시작년도 를 입력후 작업하시요..."_s});
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // No movement of the print's month: nothing printed, nothing said.
    child<MaskEdit>(s, u"ED_RSU_RYEAR1"_s)->setMaskText(u"2023"_s);
    // July has neither issues nor receipts in the range. Unlike an empty year this raises no box;
    // the return value alone tells the caller.
    ed(s, u"ED_RSU_RMONTH"_s)->setText(u"07"_s);
    dialogs().clear();
    EXPECT_FALSE(s->BtnPRINT1Click(ListOutputMode::Pdf, pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
