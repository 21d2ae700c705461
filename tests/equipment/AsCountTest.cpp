/*
 * Tests two screens that count A/S jobs per work type: TFEM5031_F with one row per piece of
 * equipment, TFEM5032_F with one row per month, name or class. A test opens a screen with a
 * period, sets the filters and the sort radios, and presses btnOk2, which runs the query and fills
 * the StatGrid. The inputs therefore have to be set before that press. The filled grid is then
 * compared row by row, pressed cell by cell to read the detail windows, or turned into an Excel
 * sheet.
 */
#include "AsStatsRows.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "equipment/FEM5031.h"
#include "equipment/FEM5032.h"
#include "platform/Excel.h"

#include <QComboBox>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace StatTesting;

namespace {

class AsCounts : public AsStatsFixture {
protected:
    // Opens the screen and sets its period but runs no query; the caller presses btnOk2 once the
    // other conditions are set.
    template <class T> T* screen(const QString& from, const QString& to) {
        T* s = open<T>();
        period(s, from, to);
        return s;
    }
    static void period(const QWidget* s, const QString& from, const QString& to) {
        child<MaskEdit>(s, u"Ed_AS_DATE1"_s)->setMaskText(from);
        child<MaskEdit>(s, u"ED_AS_DATE2"_s)->setMaskText(to);
    }
    // An empty string drops that condition: with an empty state, pending rows are counted beside
    // the completed ones. The text is typed rather than picked, so a value outside the list, such
    // as O'BRIEN, can be searched too.
    static void filters(const QWidget* s, const QString& name, const QString& kind, const QString& state) {
        child<QComboBox>(s, u"Ed_FEQ_NM"_s)->setEditText(name);
        child<QComboBox>(s, u"ED_FEQ_DV"_s)->setEditText(kind);
        child<QComboBox>(s, u"CB_TRANS_DIV"_s)->setEditText(state);
    }
    // Presses every count of the grid (the totals row, the type columns and the total column)
    // and checks that the window's lines add up to it.
    void drillDownsAddUp(StatGrid* g, int firstCount) {
        // Row 0 holds titles, so the loop starts at the totals in row 1. firstCount skips the
        // label columns: 3 on the equipment screen, 1 on the grouped one.
        for (int r = 1; r < g->rowCount(); ++r)
            for (int c = firstCount; c < g->columnCount(); ++c) {
                const QString cell = g->cell(c, r);
                const QString shown = press(g, c, r);
                if (cell == u"0"_s || cell.isEmpty()) {
                    EXPECT_EQ(shown, QString()) << c << "," << r;
                    continue;
                }
                EXPECT_TRUE(shown.contains(u"DB정보[A/S내역]"_s)) << c << "," << r;
                // The memo lines of a window carry their counts in brackets, so "(2)" and "벨트
                // 교체(1)" must add up to a cell of 3.
                EXPECT_EQ(lineSum(shown), cell.toInt()) << c << "," << r << "\n" << shown.toStdString();
            }
    }
};

TEST_F(AsCounts, PerEquipmentCases) {
    auto* s = screen<TFEM5031_F>(u"2024-01-01"_s, u"2024-12-31"_s);
    StatGrid* g = s->grid();
    // Three label columns, twelve work types and the total make 16. A row without counts is
    // therefore written as QStringList(13).
    EXPECT_EQ(g->columnCount(), 16);
    EXPECT_EQ(row(g, 0, 0, 8), (QStringList{u"장비코드"_s, u"기기명"_s, u"분류"_s, u"전기"_s, u"기계"_s, u"배관"_s,
                                            {}, u"도장"_s, {}}));
    EXPECT_EQ(g->cell(15, 0), u"합계"_s);
    EXPECT_EQ(child<QComboBox>(s, u"CB_TRANS_DIV"_s)->currentText(), u"완료"_s);
    EXPECT_EQ(child<QComboBox>(s, u"Ed_FEQ_NM"_s)->count(), 4);
    EXPECT_EQ(child<QComboBox>(s, u"ED_FEQ_DV"_s)->count(), 3);
    EXPECT_FALSE(child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled());

    // counts takes pairs of type number and count, then the row's total. Type 1 stands in grid
    // column 3, so {2, 2} puts a 2 under 기계 in column 4.
    const QString eq1 = line({u"EQ-1"_s, u"냉각탑"_s, u"공조"_s}, counts({{2, 2}}, 2));
    const QString eq2 = line({u"EQ-2"_s, u"냉동기"_s, u"공조"_s}, counts({{1, 1}, {2, 1}}, 2));
    const QString eq4 = line({u"EQ-4"_s, u"보일러"_s, u"열원"_s}, counts({{3, 1}}, 1));
    // item picks the sort key (0 code, 1 name, 2 class) and type the direction (0 ascending, 1
    // descending). The totals row stays on top in both directions.
    struct Case {
        QString name, kind, state;
        int item, type;
        QStringList rows;
    };
    // The totals row adds up the rows below it: 2 + 2 + 1 = 5 for completed jobs. With the state
    // left empty the types give 1 + 3 + 1 + 1 = 6 but the total is 7, because one job of EQ-1 is
    // counted in the total column alone.
    const QList<Case> cases{
        // Completed rows.
        {{}, {}, u"완료"_s, 0, 0, {line({u"합계"_s, {}, {}}, counts({{1, 1}, {2, 3}, {3, 1}}, 5)), eq1, eq2, eq4}},
        // Every state: the plans of JOB-0 raise only the total.
        {{}, {}, {}, 0, 0,
         {line({u"합계"_s, {}, {}}, counts({{1, 1}, {2, 3}, {3, 1}, {5, 1}}, 7)),
          line({u"EQ-1"_s, u"냉각탑"_s, u"공조"_s}, counts({{2, 2}}, 3)), eq2,
          line({u"EQ-3"_s, u"펌프"_s, u"위생"_s}, counts({{5, 1}}, 1)), eq4}},
        // By name, descending.
        {{}, {}, u"완료"_s, 1, 1, {line({u"합계"_s, {}, {}}, counts({{1, 1}, {2, 3}, {3, 1}}, 5)), eq4, eq2, eq1}},
        // By class, descending: the rows of one class stay together.
        {{}, {}, u"완료"_s, 2, 1, {line({u"합계"_s, {}, {}}, counts({{1, 1}, {2, 3}, {3, 1}}, 5)), eq4, eq1, eq2}},
        // The name and the class are exact.
        {u"냉각탑"_s, {}, u"완료"_s, 0, 0, {line({u"합계"_s, {}, {}}, counts({{2, 2}}, 2)), eq1}},
        {u"냉각"_s, {}, u"완료"_s, 0, 0, {line({u"합계"_s, {}, {}}, QStringList(13))}},
        {{}, u"공조"_s, u"완료"_s, 0, 0, {line({u"합계"_s, {}, {}}, counts({{1, 1}, {2, 3}}, 4)), eq1, eq2}},
        // A quote is searched as typed.
        {u"O'BRIEN"_s, {}, {}, 0, 0, {line({u"합계"_s, {}, {}}, QStringList(13))}},
    };
    for (const Case& c : cases) {
        filters(s, c.name, c.kind, c.state);
        setRadio(s, u"RG_SORTITEM"_s, c.item);
        setRadio(s, u"RG_SORTTYPE"_s, c.type);
        const quint64 before = DM->statementCount();
        click(s, u"btnOk2"_s);
        EXPECT_EQ(DM->statementCount() - before, 2u); // the titles and the counts
        // A filter without hits still leaves the totals row, with blanks instead of zeros.
        EXPECT_EQ(rows(g), c.rows) << c.name.toStdString() << c.kind.toStdString() << c.state.toStdString();
    }
    EXPECT_TRUE(dialogs().messages().isEmpty());

    // An empty period: titles and "합계" only.
    filters(s, {}, {}, {});
    // The filters were cleared just before, so the empty result comes from the period alone.
    period(s, u"2030-01-01"_s, u"2030-12-31"_s);
    click(s, u"btnOk2"_s);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(row(g, 1, 0, 4), (QStringList{u"합계"_s, {}, {}, {}, {}}));
    EXPECT_TRUE(child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled()); // kept from the query before
}

TEST_F(AsCounts, ADateThatIsNoDayIsRefused) {
    auto* s = screen<TFEM5031_F>(u"2024-01-01"_s, u"2024-12-31"_s);
    click(s, u"btnOk2"_s);
    const QStringList shown = rows(s->grid());
    for (const QString& bad : {u"2024-02-30"_s, u"2024"_s}) {
        child<MaskEdit>(s, u"ED_AS_DATE2"_s)->setMaskText(bad);
        // The box list is compared as a whole, so the box raised by the first bad date has to be
        // cleared before the second.
        dialogs().clear();
        const quint64 before = DM->statementCount();
        click(s, u"btnOk2"_s);
        EXPECT_EQ(DM->statementCount(), before);
        EXPECT_EQ(dialogs().texts(), QStringList{u"정비 일자를 정확하게 지정후 작업하세요..."_s});
        EXPECT_EQ(lastCaption(), u"정비일자 점검"_s);
        EXPECT_EQ(rows(s->grid()), shown);
    }
}

TEST_F(AsCounts, DrillDownsAddUpToTheirCells) {
    auto* s = screen<TFEM5031_F>(u"2023-01-01"_s, u"2024-12-31"_s);
    StatGrid* g = s->grid();
    // Run with and without a state, because the window has to apply the same state filter as the
    // grid or its lines would not add up.
    for (const QString& state : {u"완료"_s, QString()}) {
        filters(s, {}, {}, state);
        click(s, u"btnOk2"_s);
        drillDownsAddUp(g, 3);
    }
    // EQ-2's total: the rows without a memo (missing or empty) are one line.
    filters(s, {}, {}, u"완료"_s);
    click(s, u"btnOk2"_s);
    ASSERT_EQ(g->cell(0, 3), u"EQ-2"_s);
    // The period covers two years here, so EQ-2 has 3 jobs where 2024 alone gives 2. The window
    // repeats column, row and value, then lists one line per memo: 2 blank + 1 belt change = 3.
    EXPECT_EQ(press(g, 15, 3), u"StringGird의 Cell 정보 : (15,3) 값 : 3\nDB정보[A/S내역]\n(2)\n벨트 교체(1)\n"_s);
    // No window on a title, a label column or a zero.
    // (A title cell leaves the cell pressed before current.)
    for (const auto& [c, r] : {std::pair{1, 2}, {0, 2}, {2, 2}, {3, 0}, {5, 2}})
        EXPECT_EQ(press(g, c, r), QString()) << c << "," << r;

    auto* m = screen<TFEM5032_F>(u"2023-01-01"_s, u"2024-12-31"_s);
    // item is the grouping here: 0 month, 1 name, 2 class. The middle pass leaves the state empty
    // so that pending rows are pressed on this screen as well.
    for (int item = 0; item < 3; ++item) {
        filters(m, {}, {}, item == 1 ? QString() : u"완료"_s);
        setRadio(m, u"RG_SORTITEM"_s, item);
        click(m, u"btnOk2"_s);
        drillDownsAddUp(m->grid(), 1);
    }
}

TEST_F(AsCounts, MonthNameAndClassGroupings) {
    auto* s = screen<TFEM5032_F>(u"2024-01-01"_s, u"2024-12-31"_s);
    StatGrid* g = s->grid();
    EXPECT_EQ(g->columnCount(), 14);
    EXPECT_EQ(row(g, 0, 0, 2), (QStringList{u"월별"_s, u"전기"_s, u"기계"_s}));
    struct Case {
        QString from, to, state;
        int item, type;
        QStringList rows;
    };
    // In the case over the year's end, March 2023 brings two 기계 jobs and March 2024 brings 1 + 3,
    // so row 03 shows {1, 1}, {2, 5} and a total of 6. The one job of May makes 7, and descending
    // order puts 05 above 03.
    const QList<Case> cases{
        {u"2024-01-01"_s, u"2024-12-31"_s, u"완료"_s, 0, 0,
         {line({u"합계"_s}, counts({{1, 1}, {2, 3}, {3, 1}}, 5)), line({u"03"_s}, counts({{1, 1}, {2, 3}}, 4)),
          line({u"06"_s}, counts({{3, 1}}, 1))}},
        // Over a year's end the same month of both years is one row.
        {u"2023-03-01"_s, u"2024-03-31"_s, u"완료"_s, 0, 1,
         {line({u"합계"_s}, counts({{1, 1}, {2, 5}, {5, 1}}, 7)), line({u"05"_s}, counts({{5, 1}}, 1)),
          line({u"03"_s}, counts({{1, 1}, {2, 5}}, 6))}},
        {u"2024-01-01"_s, u"2024-12-31"_s, u"완료"_s, 1, 1,
         {line({u"합계"_s}, counts({{1, 1}, {2, 3}, {3, 1}}, 5)), line({u"보일러"_s}, counts({{3, 1}}, 1)),
          line({u"냉동기"_s}, counts({{1, 1}, {2, 1}}, 2)),
          line({u"냉각탑"_s}, counts({{2, 2}}, 2))}},
        {u"2024-01-01"_s, u"2024-12-31"_s, {}, 2, 0,
         {line({u"합계"_s}, counts({{1, 1}, {2, 3}, {3, 1}, {5, 1}}, 7)), line({u"공조"_s}, counts({{1, 1}, {2, 3}}, 5)),
          line({u"열원"_s}, counts({{3, 1}}, 1)), line({u"위생"_s}, counts({{5, 1}}, 1))}},
    };
    for (const Case& c : cases) {
        period(s, c.from, c.to);
        filters(s, {}, {}, c.state);
        setRadio(s, u"RG_SORTITEM"_s, c.item);
        setRadio(s, u"RG_SORTTYPE"_s, c.type);
        const quint64 before = DM->statementCount();
        click(s, u"btnOk2"_s);
        EXPECT_EQ(DM->statementCount() - before, 2u);
        EXPECT_EQ(rows(g), c.rows) << c.item;
        EXPECT_EQ(g->cell(0, 0), u"월별"_s);
    }
    // A class row lists the memos of its equipment's rows.
    ASSERT_EQ(g->cell(0, 3), u"열원"_s);
    // The grid still holds the last case, grouped by class, so row 3 is 열원. Column 13 is the
    // total: one label column and twelve types come before it.
    EXPECT_EQ(press(g, 13, 3), u"StringGird의 Cell 정보 : (13,3) 값 : 1\nDB정보[A/S내역]\n버너 청소(1)\n"_s);
}

TEST_F(AsCounts, ExcelListsOfBothScreens) {
    auto* s = screen<TFEM5031_F>(u"2024-01-01"_s, u"2024-12-31"_s);
    filters(s, {}, u"공조"_s, u"완료"_s);
    click(s, u"btnOk2"_s);
    click(s, u"Btn_Excel"_s);
    EXPECT_FALSE(child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled());
    Excel::SheetData sheet;
    ASSERT_EQ(readNewestWorkbook(&sheet), 1) << dialogs().texts().join(u"|"_s).toStdString();
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    EXPECT_EQ(sheet.text(1, 1), u"장비별 AS건수 조회"_s);
    EXPECT_EQ(sheet.text(2, 1), u"조회기간: 2024-01-01 ~ 2024-12-31"_s);
    EXPECT_EQ(sheet.text(2, 8), u"조회일자: "_s + today);
    EXPECT_EQ(sheet.text(3, 1), u"장비분류(공조)"_s);
    // Sheet cells are addressed row first from 1, grid cells column first from 0. Grid column 3 is
    // thus sheet column 4, and the grid's titles land in row 4, below three heading lines.
    EXPECT_EQ(sheet.text(4, 1), u"장비코드"_s);
    EXPECT_EQ(sheet.text(4, 4), u"전기"_s);
    EXPECT_EQ(sheet.text(4, 16), u"합계"_s);
    EXPECT_EQ(sheet.text(5, 1), u"합계"_s);
    EXPECT_EQ(sheet.text(5, 5), u"3"_s);
    EXPECT_EQ(sheet.text(5, 16), u"4"_s);
    EXPECT_EQ(sheet.text(6, 2), u"냉각탑"_s);

    // The same grid is built into a workbook in memory with a fixed date, which gives access to
    // value types, column widths and page setup.
    const Excel::Workbook book = StatGridWorkbook(*s->grid(), s->excelSpec(), QDate(2024, 5, 1));
    const Excel::Sheet& sh = book.sheets()[0];
    EXPECT_EQ(sh.find(5, 5)->value.typeId(), QMetaType::Double);
    EXPECT_EQ(sh.columnWidth(1), 15);
    EXPECT_EQ(sh.columnWidth(2), 23);
    EXPECT_EQ(sh.columnWidth(3), 15);
    EXPECT_TRUE(sh.page.landscape);
    EXPECT_DOUBLE_EQ(sh.page.left, 47.6);
    EXPECT_DOUBLE_EQ(sh.page.bottom, 31);

    // The grouped twin: the name comes first in row 3, the date in column J, portrait.
    auto* m = screen<TFEM5032_F>(u"2024-01-01"_s, u"2024-12-31"_s);
    filters(m, u"냉동기"_s, u"공조"_s, u"완료"_s);
    click(m, u"btnOk2"_s);
    const Excel::Workbook monthly = StatGridWorkbook(*m->grid(), m->excelSpec(), QDate(2024, 5, 1));
    const Excel::Sheet& ms = monthly.sheets()[0];
    EXPECT_EQ(ms.find(1, 1)->value.toString(), u"공종별 월 AS건수 조회"_s);
    EXPECT_EQ(ms.find(2, 10)->value.toString(), u"조회일자: 2024-05-01"_s);
    EXPECT_EQ(ms.find(3, 1)->value.toString(), u"기기명(냉동기)"_s);
    EXPECT_EQ(ms.find(6, 1)->value.toString(), u"03"_s);
    EXPECT_EQ(ms.lastCol(), 14);
    EXPECT_EQ(ms.columnWidth(1), 6);
    EXPECT_EQ(ms.columnWidth(14), 8);
    EXPECT_FALSE(ms.page.landscape);
    EXPECT_DOUBLE_EQ(ms.page.left, 53.2);
    EXPECT_DOUBLE_EQ(ms.page.bottom, 30.8);
}

} // namespace
