/*
 * Checks the exact sums behind the statistics screens, and the grid, chart, windows and workbook
 * that show such figures. Amounts are added without binary fractions and rounded to a whole number
 * once, at the end; the year comparison rounds its amounts the same way. The grid tests fill a
 * StatGrid, whose setCell takes the column before the row, let pending events run where layout
 * matters, and then read widths or cells back.
 */
#include "common/statistics/ShowValuesWindow.h"
#include "common/statistics/StatGrid.h"
#include "common/statistics/YearCompareGraph.h"
#include "support/ZovekFixture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

TEST(StatAmountTest, ExactSumsRoundHalvesToTheEvenNeighbour) {
    struct Case {
        // The parts are added first and rounded once: 1.25 + 2.25 is 3.5 and gives 4, where
        // rounding each part first would give 1 + 2 = 3. Text that is no number counts as zero.
        QStringList parts;
        qint64 whole;
    } cases[] = {
        {{u"0.5"_s}, 0},  {{u"1.5"_s}, 2},  {{u"2.5"_s}, 2},   {{u"-2.5"_s}, -2},
        {{u"0.25"_s, u"0.25"_s}, 0},       // 0.5
        {{u"0.1"_s, u"0.2"_s, u"2.2"_s}, 2}, // 2.5 exactly, not a binary fraction above it
        {{u"1.25"_s, u"2.25"_s}, 4},         // 3.5
        {{u"abc"_s}, 0},
    };
    for (const Case& c : cases) {
        StatAmount sum;
        for (const QString& p : c.parts)
            sum += StatAmount::of(p);
        EXPECT_EQ(sum.whole(), c.whole) << c.parts.join(u'+').toStdString();
    }
    EXPECT_EQ(StatAmount::of(QVariant(qlonglong(7))).whole(), 7);
    EXPECT_TRUE(StatAmount::of(QVariant()).isZero());
}

// The largest figures the columns hold sum exactly, one or many: a receipt of 9,999,998,999,000
// (99,999,999.99 x 99,999.99) and a contract of 9,999,999,999,999, never a wrapped negative.
TEST(StatAmountTest, TheColumnsLargestFiguresSumExactly) {
    // In millionths, 9999998999000 is about 1.0e19, beyond the signed 64-bit limit of about
    // 9.22e18, so such a count would wrap. The last case lies beyond what a double holds exactly;
    // its half rounds up because 99999999999999999 is odd.
    struct Case {
        QVariantList parts;
        qint64 whole;
        QString text;
    } cases[] = {
        {{u"9999998999000.0001"_s}, 9999998999000, u"9999998999000.000100"_s},
        {{u"9999999999999"_s}, 9999999999999, u"9999999999999.000000"_s},
        {{qlonglong(9999999999999)}, 9999999999999, u"9999999999999.000000"_s},
        {{u"9999999999999"_s, u"9999999999999"_s, u"9999998999000"_s}, 29999998998998, u"29999998998998.000000"_s},
        {{u"-9999999999999.99"_s, u"-0.01"_s}, -10000000000000, u"-10000000000000.000000"_s},
        {{u"99999999999999999"_s, u"0.5"_s}, 100000000000000000, u"99999999999999999.500000"_s},
    };
    for (const Case& c : cases) {
        StatAmount sum;
        for (const QVariant& p : c.parts)
            sum += StatAmount::of(p);
        EXPECT_EQ(sum.whole(), c.whole) << c.text.toStdString();
        EXPECT_EQ(sum.text(), c.text);
    }
}

class StatWidgets : public NoDatabaseFixture {};

// The grouped rows of two years are placed by their year, whichever comes first; the extra
// figure is summed beside the count.
TEST_F(StatWidgets, YearRowsArePlacedByTheirYearNotTheirOrder) {
    YearCompareSpec spec;
    spec.columns = StatColumns::Months(u"A.AS_MONTH"_s);
    spec.amountMeasure = u"A.AS_AMT"_s;
    StatGrid grid;
    const YearCompareGraph graph(spec, &grid, nullptr);
    // The fields are year, month, count and amount; months sit at their number less one, so 03 is
    // read at index 2 and 05 at index 4.
    const QList<QVariantList> rows{{u"2023"_s, u"03"_s, 2, u"30000.5"_s},
                                   {u"2023"_s, u"05"_s, 1, u"5000"_s},
                                   {u"2024"_s, u"03"_s, 4, u"18000.5"_s},
                                   {u"2024"_s, u"13"_s, 9, u"1"_s}}; // no such month: counted nowhere
    QList<QVariantList> reversed(rows.rbegin(), rows.rend());
    for (const QList<QVariantList>& given : {rows, reversed}) {
        YearSums counts, amounts;
        graph.place(given, {u"2023"_s}, u"2024"_s, &counts, &amounts);
        EXPECT_EQ(counts.previous.value(2), 2);
        EXPECT_EQ(counts.previous.value(4), 1);
        EXPECT_EQ(counts.current.value(2), 4);
        EXPECT_EQ(counts.previousTotal, 3);
        // The 9 of month 13 stays out of the total as well; counted, it would give 13.
        EXPECT_EQ(counts.currentTotal, 4);
        EXPECT_EQ(amounts.previous.value(2), 30000); // halves to the even neighbour
        EXPECT_EQ(amounts.current.value(2), 18000);
        EXPECT_EQ(amounts.currentTotal, 18000);
    }
}

TEST_F(StatWidgets, ValuesWindowShowsTheTextWithItsOkButton) {
    QString shown;
    QSize client;
    QString caption, button;
    int panelHeight = 0, buttonWidth = 0;
    bool isDefault = false, scrollBar = false;
    // Set before the call below, which does not return until the window closes; the timer fires in
    // the window's own event loop. The values are copied out so that no widget is touched after
    // the click on OK.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        caption = w->windowTitle();
        client = w->size();
        auto* memo = w->findChild<QPlainTextEdit*>();
        shown = memo->toPlainText();
        scrollBar = memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn &&
                    memo->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        auto* ok = w->findChild<QPushButton*>();
        button = ok->text();
        buttonWidth = ok->width();
        isDefault = ok->isDefault();
        panelHeight = ok->parentWidget()->height();
        ok->click();
    });
    ShowValuesWindow(u"첫째 줄\r\n둘째 줄\r\n"_s);
    EXPECT_EQ(caption, u"Values"_s);
    EXPECT_EQ(client, QSize(400, 350));
    EXPECT_EQ(shown, u"첫째 줄\n둘째 줄\n"_s);
    EXPECT_TRUE(scrollBar);
    EXPECT_EQ(button, u"&OK"_s);
    EXPECT_EQ(buttonWidth, 75);
    EXPECT_TRUE(isDefault);
    EXPECT_EQ(panelHeight, 37);
}

TEST_F(StatWidgets, AlignmentRadiosNameTheOppositeSide) {
    StatGrid grid;
    QWidget box;
    QButtonGroup* radios = StatGrid::alignmentRadios(&box, {&grid});
    // The object name says where the text goes, the caption says the other side. With the cell
    // from 100 to 150 and a text of 20, left is 100 + 2 = 102, centre 100 + (50 - 20) / 2 = 115,
    // right 150 - 20 - 2 = 128.
    struct Case {
        const char* name;
        QString caption;
        int x; // of a 20-pixel text in the cell from 100 to 150
    } cases[] = {{"RB1_Left", u"오른쪽"_s, 102}, {"RB1_Center", u"중앙"_s, 115}, {"RB1_Right", u"왼쪽"_s, 128}};
    EXPECT_EQ(grid.alignment(), 1);
    for (const Case& c : cases) {
        auto* r = box.findChild<QRadioButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->text(), c.caption);
        r->click();
        EXPECT_EQ(StatGrid::textX(QRect(100, 0, 50, 20), 20, grid.alignment()), c.x) << c.name;
        EXPECT_EQ(radios->checkedButton(), r);
    }
}

// A telephone number in a narrow column is widened to be read whole (centred, it lost its
// first digits on the left); a name keeps the declared width.
TEST_F(StatWidgets, CodesAndNumbersAreWidenedToBeReadWhole) {
    StatGrid grid;
    grid.setRowCount(2);
    grid.setColumnCount(2);
    grid.setWidths({40, 40});
    grid.setCell(0, 1, u"02-123-4567"_s);
    grid.setCell(1, 1, u"시설관리부 기계설비팀"_s);
    grid.show();
    TestSupport::processEvents();
    // The text is measured bold at the grid's text size; a regular face would usually be narrower
    // and the check too weak. The 4 matches the 2 pixels that textX leaves on either side.
    QFont painted = grid.font();
    painted.setPointSize(grid.textSize());
    painted.setBold(true);
    EXPECT_GE(grid.columnWidth(0), QFontMetrics(painted).horizontalAdvance(u"02-123-4567"_s) + 4);
    // 40 is too narrow for this name, yet the column stays: widening goes by the kind of text, not
    // by its length alone.
    EXPECT_EQ(grid.columnWidth(1), 40);
}

// A statistics workbook written where no program opens .xlsx: the box names the saved file, as
// every other Excel output does (it used to say that Excel was not installed).
TEST_F(StatWidgets, WorkbookNotOpenedNamesTheSavedFile) {
    StatGrid grid;
    grid.setRowCount(2);
    grid.setColumnCount(2);
    grid.setCell(0, 0, u"구분"_s);
    grid.setCell(1, 0, u"합계"_s);
    grid.setCell(0, 1, u"RPI-1"_s);
    grid.setCell(1, 1, u"3"_s);
    StatExcelSpec spec;
    spec.title = u"접수부서별 작업건수"_s;
    shell().result = false; // no spreadsheet program here
    QString written;
    // Finding no program to open the file is not a failed export: it returns true and the file is
    // there.
    EXPECT_TRUE(ExportStatGridToExcel(grid, spec, &written));
    ASSERT_TRUE(QFile::exists(written));
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].contains(QDir::toNativeSeparators(written))) << dialogs().texts()[0].toStdString();
    EXPECT_FALSE(dialogs().texts()[0].contains(u"설치"_s));
}

TEST_F(StatWidgets, ReportChartMarksEachPointWithItsShare) {
    YearGraphReport r;
    r.chartTitle = u"2023~2024 년도 공종별 작업건수 그래프"_s;
    r.pointLabels = {u"전기"_s, u"기계"_s};
    r.previous = {1, 3};
    r.current = {2, 2};
    const ChartData c = YearGraphChart(r);
    // Series 0 is the previous year as red bars, series 1 the current year as a blue line.
    EXPECT_EQ(c.typeOf(0), ChartData::Bar);
    EXPECT_EQ(c.typeOf(1), ChartData::Line);
    EXPECT_EQ(c.seriesColors.value(0), QColor(Qt::red));
    EXPECT_EQ(c.seriesColors.value(1), QColor(Qt::blue));
    EXPECT_EQ(c.marks, ChartData::PercentMarks);
    EXPECT_EQ(c.titleFont->pointSize(), 16);
    EXPECT_EQ(c.titleColor, QColor(Qt::blue));
    EXPECT_EQ(c.values, (QList<QList<double>>{{1, 3}, {2, 2}}));
    // Drawn with its marks, the chart differs from the same chart without them.
    ChartData plain = c;
    plain.marks = ChartData::NoMarks;
    EXPECT_NE(c.toImage(QSize(400, 300)), plain.toImage(QSize(400, 300)));
}

// Frozen titles: scrolled to the far corner, the title row and column still show at the top and
// left, and a press there selects no title cell.
TEST_F(StatWidgets, FrozenTitlesStayInViewWhileTheRestScrolls) {
    StatGrid grid;
    grid.freezeTitles();
    grid.setColumnCount(30);
    grid.setRowCount(40);
    for (int c = 0; c < 30; ++c)
        for (int r = 0; r < 40; ++r)
            grid.setCell(c, r, u"%1,%2"_s.arg(c).arg(r));
    grid.setWidths(QList<int>(30, 60));
    grid.resize(400, 300);
    grid.show();
    QApplication::processEvents();
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QApplication::processEvents();
    // Finds the cell a user sees at a point: the widget there is taken as a table's viewport, and
    // its parent view is asked in that widget's coordinates. Without a table there, the index is
    // invalid and its row is -1.
    auto indexAt = [&grid](const QPoint& inViewport) {
        const QPoint at = grid.viewport()->mapTo(&grid, inViewport);
        QWidget* w = grid.childAt(at);
        auto* view = w ? qobject_cast<QTableView*>(w->parentWidget()) : nullptr;
        return view ? view->indexAt(w->mapFrom(&grid, at)) : QModelIndex();
    };
    EXPECT_EQ(indexAt({5, 5}).data().toString(), u"0,0"_s);
    // The title column stays at column 0 but follows the rows: near the bottom it shows one past
    // 30. The title row does the same across.
    EXPECT_EQ(indexAt({5, 250}).column(), 0);
    EXPECT_GT(indexAt({5, 250}).row(), 30);
    EXPECT_EQ(indexAt({200, 5}).row(), 0);
    EXPECT_GT(indexAt({200, 5}).column(), 20);
    // Gives the current row a known value; had the press chosen a title cell, it would become 0.
    grid.setCurrentCell(5, 5);
    QWidget* top = grid.childAt(grid.viewport()->mapTo(&grid, QPoint(200, 5)));
    ASSERT_NE(top, nullptr);
    // Sent to the widget actually under the point, as a real press would be, and in that widget's
    // own coordinates.
    QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(&grid, grid.viewport()->mapTo(&grid, QPoint(200, 5))));
    EXPECT_EQ(grid.currentRow(), 5);
}
