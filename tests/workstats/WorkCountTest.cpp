/*
 * Checks the statistics screens that count work orders by department, by month, category or state,
 * and by processor, against the orders seeded in WorkStatsRows.h. A test opens a screen with a
 * date range, sets filters and sort radios, clicks the query button and compares the grid's rows,
 * joined to text, with hand-computed ones. Drill-down texts and workbook copies are read from the
 * grid that the latest query filled, so a query has to come before them. The statement counter is
 * read before and after a click to bound or rule out database work.
 */
#include "common/base/MaskEdit.h"
#include "common/statistics/StatGrid.h"
#include "core/DM.h"
#include "platform/Excel.h"
#include "support/ScreenTesting.h"
#include "workstats/FWK2041.h"
#include "workstats/FWK2042.h"
#include "workstats/FWK2044.h"
#include "WorkStatsRows.h"

#include <QComboBox>
#include <QDir>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace WorkStatsTesting;

namespace {

// Eighteen work-type cells: the given leading counts, then zeros.
QStringList counts(QStringList leading, const QString& total) {
    // Pads to eighteen cells before the total goes on, so a full list has nineteen: counts({"1"},
    // "1") is "1", seventeen zeros, then "1". The total is passed in rather than summed, because
    // orders of the placeholder type make it larger than the sum of the visible cells.
    while (leading.size() < 18)
        leading << u"0"_s;
    return leading << total;
}

// Shared helpers of the count tests. Text goes straight into the screen's widgets, found by object
// name, and nothing is queried until the test clicks the button itself.
class WorkCounts : public WorkStatsFixture {
protected:
    // Sets the range but does not run the query, so a test can still add filters before its first
    // click. The category and state keep whatever the screen itself starts with.
    template <class T> T* open(const QString& from, const QString& to) {
        auto* s = Screens::showOrCreate<T>();
        child<MaskEdit>(s, u"ME_ACCP_DATE1"_s)->setMaskText(from);
        child<MaskEdit>(s, u"ME_ACCP_DATE2"_s)->setMaskText(to);
        return s;
    }
    // An empty text means no restriction on that field, which is how the cases ask for all states
    // or all categories.
    static void filters(const QWidget* s, const QString& category, const QString& state) {
        child<QComboBox>(s, u"CB_ACCP_NM"_s)->setEditText(category);
        child<QComboBox>(s, u"CB_PROC_NM"_s)->setEditText(state);
    }
    // Every row from row 1 on, cells joined by "|".
    static QStringList rows(const StatGrid* g) {
        // Row 0 holds the titles and is skipped, so the first entry is the "합계" row and entry n
        // belongs to grid row n + 1.
        QStringList out;
        for (int r = 1; r < g->rowCount(); ++r)
            out << row(g, r).join(u'|');
        return out;
    }
    // Builds an expected row in the same form as rows(). Three labels plus nineteen counts match
    // the 22 columns of the department grid, one label the 20 columns of the other two; empty
    // labels still leave their separators.
    static QString line(const QStringList& labels, const QStringList& cells) { return (labels + cells).join(u'|'); }
};

// Expected figures come from the five orders of 2024, three of them completed. With the state
// filter, the rows give 1 + 1 + 1 = 3. Without it, the unprocessed orders of RPI-1 and RPI-2 join
// in and the total becomes 5.
TEST_F(WorkCounts, DepartmentsCellByCellWithAndWithoutTheStateFilter) {
    auto* s = open<TFWK2041_F>(u"2024-01-01"_s, u"2024-12-31"_s);
    StatGrid* g = s->grid();
    // Row 0, columns 0 to 5: three department columns come first, so work types start at column 3
    // and the total lands in column 3 + 18 = 21.
    EXPECT_EQ(row(g, 0, 0, 5), (QStringList{u"접수코드"_s, u"접수부서"_s, u"전화/내선"_s, u"전기"_s, u"기계"_s, u"영선"_s}));
    EXPECT_EQ(g->cell(6, 0), QString()); // a work type without a master row: no title
    EXPECT_EQ(g->cell(21, 0), u"합계"_s);
    EXPECT_EQ(child<QComboBox>(s, u"CB_PROC_NM"_s)->currentText(), u"완료"_s);

    struct Case {
        QString state;
        int sortType;
        QStringList rows;
    };
    // In the second case the total row shows 2, 1 and 1 but a total of 5: the fifth order has type
    // EQJOB-0, which has no column here. The same order makes RPI-2 read 1 with a total of 2. Sort
    // type 1 reverses the department rows while "합계" stays first.
    const QList<Case> cases{
        // Completed orders only; the orders without a master department are one unnamed row.
        {u"완료"_s, 0,
         {line({u"합계"_s, {}, {}}, counts({u"1"_s, u"1"_s, u"1"_s}, u"3"_s)),
          line({{}, {}, {}}, counts({u"0"_s, u"1"_s}, u"1"_s)),
          line({u"RPI-1"_s, u"시설팀"_s, u"111"_s}, counts({u"1"_s}, u"1"_s)),
          line({u"RPI-2"_s, u"관리팀"_s, u"222"_s}, counts({u"0"_s, u"0"_s, u"1"_s}, u"1"_s))}},
        // Every state: the placeholder type counts in the totals only.
        {{}, 1,
         {line({u"합계"_s, {}, {}}, counts({u"2"_s, u"1"_s, u"1"_s}, u"5"_s)),
          line({u"RPI-2"_s, u"관리팀"_s, u"222"_s}, counts({u"0"_s, u"0"_s, u"1"_s}, u"2"_s)),
          line({u"RPI-1"_s, u"시설팀"_s, u"111"_s}, counts({u"2"_s}, u"2"_s)),
          line({{}, {}, {}}, counts({u"0"_s, u"1"_s}, u"1"_s))}},
    };
    for (const Case& c : cases) {
        filters(s, {}, c.state);
        setRadio(s, u"RG_SORTTYPE"_s, c.sortType);
        // Two readings around the click bound the whole query at two statements, however many
        // departments and work types the grid shows.
        const quint64 before = DM->statementCount();
        click(s, u"btnOk2"_s);
        EXPECT_LE(DM->statementCount() - before, 2u);
        EXPECT_EQ(rows(g), c.rows) << c.state.toStdString();
        EXPECT_TRUE(child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled());
    }
    // The sort items that name no department column still order by the department code.
    setRadio(s, u"RG_SORTITEM"_s, 2);
    // The loop left the sort type at 1, so it is set back to ascending before the row position is
    // checked.
    setRadio(s, u"RG_SORTTYPE"_s, 0);
    click(s, u"btnOk2"_s);
    EXPECT_EQ(row(g, 3, 0, 0), QStringList{u"RPI-1"_s});

    // A range without orders: titles and "합계" only, the totals not computed.
    child<MaskEdit>(s, u"ME_ACCP_DATE1"_s)->setMaskText(u"2030-01-01"_s);
    child<MaskEdit>(s, u"ME_ACCP_DATE2"_s)->setMaskText(u"2030-12-31"_s);
    click(s, u"btnOk2"_s);
    // Two rows are the titles and "합계". Its count cells are expected to be empty strings, not "0",
    // which is how an empty range differs from a total of zero.
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(row(g, 1, 0, 4), (QStringList{u"합계"_s, {}, {}, {}, {}}));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// One date is incomplete, the other complete but not in the calendar, since February 2024 ends on
// the 29th. Both must stop before a statement is run, show one message and leave the earlier
// result in the grid.
TEST_F(WorkCounts, AnIncompleteOrImpossibleDateIsRefusedAndRunsNothing) {
    auto* s = open<TFWK2041_F>(u"2024-01-01"_s, u"2024-12-31"_s);
    click(s, u"btnOk2"_s);
    // Taken after a valid query, so the later comparison is against a filled grid and would notice
    // it being cleared.
    const QStringList shown = rows(s->grid());
    for (const QString& bad : {u"2024"_s, u"2024-02-30"_s}) {
        child<MaskEdit>(s, u"ME_ACCP_DATE2"_s)->setMaskText(bad);
        // Cleared in each round, because the check below expects exactly one text and the previous
        // round's message would otherwise be counted too.
        dialogs().clear();
        const quint64 before = DM->statementCount();
        click(s, u"btnOk2"_s);
        EXPECT_EQ(DM->statementCount(), before) << bad.toStdString();
        EXPECT_EQ(dialogs().texts(), QStringList{u"접수 일자를 정확하게 지정후 작업하세요..."_s});
        EXPECT_EQ(rows(s->grid()), shown);
    }
}

// A press on a count returns a text with the cell's position, its value and the notes behind it,
// each with its number of orders in parentheses. Those numbers sum to the value: for the grand
// total, five lines of (1) give 5. An order whose note is null appears as a bare "(1)".
TEST_F(WorkCounts, DepartmentDrillDownAddsUpToTheCount) {
    auto* s = open<TFWK2041_F>(u"2024-01-01"_s, u"2024-12-31"_s);
    filters(s, {}, {});
    click(s, u"btnOk2"_s);
    StatGrid* g = s->grid();
    // Column comes before row, as in press() and in the "(21,3)" of the expected text.
    struct Case {
        int col, row;
        QString text;
    };
    // The rows follow the default ascending order: 1 is "합계", 2 the unnamed department, 3 RPI-1
    // and 4 RPI-2. A change to the sort or to the seeded departments shifts these positions.
    const QList<Case> cases{
        // RPI-1's total: the order without a note is a line of its own.
        {21, 3, u"StringGird의 Cell 정보 : (21,3) 값 : 2\nDB정보[작업내용]\n(1)\n조명 교체(1)\n"_s},
        // The grand total: every order of the range.
        {21, 1, u"StringGird의 Cell 정보 : (21,1) 값 : 5\nDB정보[작업내용]\n(1)\n도색(1)\n신규 접수(1)\n외부 요청(1)\n조명 교체(1)\n"_s},
        // The row of the orders whose department has no master row.
        {4, 2, u"StringGird의 Cell 정보 : (4,2) 값 : 1\nDB정보[작업내용]\n외부 요청(1)\n"_s},
        // RPI-2's total counts its placeholder-type order too.
        {21, 4, u"StringGird의 Cell 정보 : (21,4) 값 : 2\nDB정보[작업내용]\n도색(1)\n신규 접수(1)\n"_s},
        {3, 2, {}}, // "0"
        {1, 3, {}}, // the name column
    };
    for (const Case& c : cases)
        EXPECT_EQ(press(g, c.col, c.row), c.text) << c.col << "," << c.row;

    // Another button examines the cell current before, not the one under the pointer.
    g->setCurrentCell(2, 4);
    // setCurrentCell takes the row first, so (2, 4) above is row 2, column 4, which the text
    // writes as (4,2). The press itself points at column 21, row 1, and that cell's value of 5
    // must not appear.
    EXPECT_EQ(press(g, 21, 1, Qt::RightButton), u"StringGird의 Cell 정보 : (4,2) 값 : 1\nDB정보[작업내용]\n외부 요청(1)\n"_s);
}

// The item radio selects the grouping: 0 by month, 1 by category, 2 by state. The first column's
// title is expected to stay "월별" in all three.
TEST_F(WorkCounts, MonthsCategoriesAndStates) {
    auto* s = open<TFWK2042_F>(u"2023-12-01"_s, u"2024-01-31"_s);
    StatGrid* g = s->grid();
    EXPECT_EQ(g->columnCount(), 20);
    EXPECT_EQ(row(g, 0, 0, 1), (QStringList{u"월별"_s, u"전기"_s}));
    struct Case {
        QString from, to, category, state;
        int item;
        QStringList rows;
    };
    // December 2023 to January 2024 holds four orders, one of them of the placeholder type, so the
    // totals row shows 2 and 1 beside a total of 4. In the last case the single matching order has
    // that type, so all eighteen cells are "0" and the total is 1.
    const QList<Case> cases{
        // Across a year end the month "01" comes before "12".
        {u"2023-12-01"_s, u"2024-01-31"_s, {}, {}, 0,
         {line({u"합계"_s}, counts({u"2"_s, u"1"_s}, u"4"_s)), line({u"01"_s}, counts({u"2"_s}, u"3"_s)),
          line({u"12"_s}, counts({u"0"_s, u"1"_s}, u"1"_s))}},
        {u"2023-01-01"_s, u"2024-12-31"_s, {}, u"완료"_s, 1,
         {line({u"합계"_s}, counts({u"2"_s, u"2"_s, u"1"_s}, u"5"_s)), line({u"민원접수"_s}, counts({u"2"_s}, u"2"_s)),
          line({u"작업지시"_s}, counts({u"0"_s, u"2"_s, u"1"_s}, u"3"_s))}},
        {u"2024-01-01"_s, u"2024-12-31"_s, {}, {}, 2,
         {line({u"합계"_s}, counts({u"2"_s, u"1"_s, u"1"_s}, u"5"_s)), line({u"미처리"_s}, counts({u"1"_s}, u"2"_s)),
          line({u"완료"_s}, counts({u"1"_s, u"1"_s, u"1"_s}, u"3"_s))}},
        // Grouped by state while the state is filtered: one row.
        {u"2024-01-01"_s, u"2024-12-31"_s, u"민원접수"_s, u"미처리"_s, 2,
         {line({u"합계"_s}, counts({}, u"1"_s)), line({u"미처리"_s}, counts({}, u"1"_s))}},
    };
    for (const Case& c : cases) {
        child<MaskEdit>(s, u"ME_ACCP_DATE1"_s)->setMaskText(c.from);
        child<MaskEdit>(s, u"ME_ACCP_DATE2"_s)->setMaskText(c.to);
        filters(s, c.category, c.state);
        setRadio(s, u"RG_SORTITEM"_s, c.item);
        const quint64 before = DM->statementCount();
        click(s, u"btnOk"_s);
        EXPECT_LE(DM->statementCount() - before, 2u);
        EXPECT_EQ(rows(g), c.rows) << c.item;
        EXPECT_EQ(g->cell(0, 0), u"월별"_s);
    }

    // A category row and a state row list the notes of their own orders.
    filters(s, {}, {});
    // Just the start date is changed; the end stays at 2024-12-31 from the last case, so the range
    // covers both seeded years.
    child<MaskEdit>(s, u"ME_ACCP_DATE1"_s)->setMaskText(u"2023-01-01"_s);
    setRadio(s, u"RG_SORTITEM"_s, 1);
    click(s, u"btnOk"_s);
    // Asserted first, because the press below addresses the row by number and would otherwise read
    // another category's notes.
    ASSERT_EQ(g->cell(0, 3), u"작업지시"_s);
    EXPECT_EQ(press(g, 2, 3), u"StringGird의 Cell 정보 : (2,3) 값 : 2\nDB정보[작업내역]\n배관 누수(1)\n외부 요청(1)\n"_s);
    setRadio(s, u"RG_SORTITEM"_s, 2);
    click(s, u"btnOk"_s);
    ASSERT_EQ(g->cell(0, 2), u"미처리"_s);
    // Column 19 is the total. The two unprocessed orders are the one with a null note, listed as
    // "(1)", and the one of the placeholder type, which appears in no work-type column.
    EXPECT_EQ(press(g, 19, 2), u"StringGird의 Cell 정보 : (19,2) 값 : 2\nDB정보[작업내역]\n(1)\n신규 접수(1)\n"_s);
    EXPECT_EQ(press(g, 5, 2), QString());

    // The saved filter outlives the screen: a new instance's empty cells run nothing, but the
    // class keeps what the drill-down needs.
    Screens::closeAll();
    TestSupport::processEvents();
    // The filter is looked up by class name after the screen is closed. Grouping 2 and the 2023
    // start date are the last values the queries above used.
    EXPECT_EQ(StatFilters::of(u"TFWK2042_F"_s).grouping, 2);
    EXPECT_EQ(StatFilters::of(u"TFWK2042_F"_s).from, u"2023-01-01"_s);
}

// Both rows print an empty label, so the grid text alone cannot tell which is which. The null
// processor belongs to the order without a note and is expected in row 2, the empty string to "신규
// 접수" in row 3; the two drill-downs confirm that their orders are not mixed.
TEST_F(WorkCounts, ProcessorsKeepANullAndAnEmptyProcessorApart) {
    auto* s = open<TFWK2044_F>(u"2024-01-01"_s, u"2024-12-31"_s);
    filters(s, {}, {});
    click(s, u"btnOk"_s);
    StatGrid* g = s->grid();
    EXPECT_EQ(rows(g), (QStringList{line({u"합계"_s}, counts({u"2"_s, u"1"_s, u"1"_s}, u"5"_s)),
                                    line({{}}, counts({u"1"_s}, u"1"_s)), line({{}}, counts({}, u"1"_s)),
                                    line({u"P1"_s}, counts({u"1"_s, u"0"_s, u"1"_s}, u"2"_s)),
                                    line({u"P2"_s}, counts({u"0"_s, u"1"_s}, u"1"_s))}));
    EXPECT_EQ(g->cell(0, 0), u"처리자"_s);
    EXPECT_EQ(press(g, 19, 2), u"StringGird의 Cell 정보 : (19,2) 값 : 1\nDB정보[작업내역]\n(1)\n"_s);
    EXPECT_EQ(press(g, 19, 3), u"StringGird의 Cell 정보 : (19,3) 값 : 1\nDB정보[작업내역]\n신규 접수(1)\n"_s);
}

// Covers the workbook in two ways: the file written by the button is read back as text, then a
// workbook is built in memory from the same grid to inspect value types, borders, widths and page
// setup.
TEST_F(WorkCounts, ExcelCopiesOfTheTwoLayouts) {
    auto* s = open<TFWK2041_F>(u"2024-01-01"_s, u"2024-12-31"_s);
    filters(s, u"민원접수"_s, u"완료"_s);
    click(s, u"btnOk2"_s);
    click(s, u"Btn_Excel"_s);
    // The button is disabled once the copy has been made, although the grid still shows its
    // result.
    EXPECT_FALSE(child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled());
    Excel::SheetData sheet;
    ASSERT_EQ(readNewestWorkbook(&sheet), 1) << dialogs().texts().join(u"|"_s).toStdString();
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // Sheet positions are row, column and start at 1. Rows 1 to 3 carry title, range and filter,
    // so grid row 0 lands in sheet row 4 and grid column 3 in sheet column 4. With both filters a
    // single order of 2024 is left, hence the 1 in (5, 4).
    EXPECT_EQ(sheet.text(1, 1), u"접수부서 작업건수 자료조회"_s);
    EXPECT_EQ(sheet.text(2, 1), u"조회기간: 2024-01-01 ~ 2024-12-31"_s);
    EXPECT_EQ(sheet.text(2, 8), u"조회일자: "_s + today);
    EXPECT_EQ(sheet.text(3, 1), u"접수구분(민원접수)"_s); // the category, not the state
    EXPECT_EQ(sheet.text(4, 1), u"접수코드"_s);
    EXPECT_EQ(sheet.text(4, 22), u"합계"_s);
    EXPECT_EQ(sheet.text(5, 1), u"합계"_s);
    EXPECT_EQ(sheet.text(5, 4), u"1"_s);
    EXPECT_EQ(sheet.text(6, 1), u"RPI-1"_s);

    // The date is passed in here, so this copy does not depend on the day the test runs.
    const Excel::Workbook book = StatGridWorkbook(*s->grid(), s->excelSpec(), QDate(2024, 5, 1));
    const Excel::Sheet& sh = book.sheets()[0];
    EXPECT_EQ(sh.find(5, 4)->value.typeId(), QMetaType::Double); // counts are numbers
    EXPECT_EQ(sh.find(5, 4)->style.numberFormat, u"#,##0"_s);
    EXPECT_EQ(sh.find(6, 1)->value.typeId(), QMetaType::QString);
    EXPECT_EQ(sh.find(4, 5)->style.fill, Excel::fromExcelColor(15780518));
    EXPECT_EQ(sh.find(4, 1)->style.font.size, 12);
    // The outer edge is medium and the inner lines are thin. Row 6, column 22 is the last cell of
    // this grid, since the filter leaves one department; with more rows the medium bottom edge
    // would move down.
    EXPECT_EQ(sh.find(4, 1)->style.left, Excel::Border::Medium);
    EXPECT_EQ(sh.find(6, 22)->style.bottom, Excel::Border::Medium);
    EXPECT_EQ(sh.find(5, 3)->style.bottom, Excel::Border::Thin);
    EXPECT_EQ(sh.columnWidth(1), 8);
    EXPECT_EQ(sh.columnWidth(2), 12);
    EXPECT_EQ(sh.columnWidth(3), 10);
    EXPECT_EQ(sh.rowHeight(4), 28);
    EXPECT_TRUE(sh.page.landscape);
    EXPECT_DOUBLE_EQ(sh.page.left, 33.6);
    EXPECT_EQ(sh.page.firstTitleRow, 4);

    // The monthly twin: twenty columns, the date in column J, its own widths and margins; the
    // state alone fills row 3.
    auto* m = open<TFWK2042_F>(u"2024-01-01"_s, u"2024-12-31"_s);
    // No filter is set on this screen, so the "완료" expected in row 3 is the state it starts with.
    click(m, u"btnOk"_s);
    const Excel::Workbook monthly = StatGridWorkbook(*m->grid(), m->excelSpec(), QDate(2024, 5, 1));
    const Excel::Sheet& ms = monthly.sheets()[0];
    EXPECT_EQ(ms.find(2, 10)->value.toString(), u"조회일자: 2024-05-01"_s);
    EXPECT_EQ(ms.find(3, 1)->value.toString(), u"처리구분(완료)"_s);
    EXPECT_EQ(ms.find(6, 1)->value.toString(), u"01"_s); // a month stays text
    EXPECT_EQ(ms.lastCol(), 20);
    // The list starts at 0 and the sheet columns at 1, hence widths[c - 1]; there is one entry for
    // each of the twenty columns.
    const QList<double> widths{8, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 7};
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(ms.columnWidth(c), widths[c - 1]) << c;
    EXPECT_DOUBLE_EQ(ms.page.left, 53.2);
    EXPECT_DOUBLE_EQ(ms.page.right, 53.2);
}

} // namespace
