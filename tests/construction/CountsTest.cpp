/*
 * Drives the TFCT3101_F screen the way a user does: sets period, filters and sort, clicks btnOk
 * and compares what its StatGrid then shows. The grid keeps headings in row 0, totals in row 1 and
 * groups from row 2, with the label in column 0 and the total in column 19. A changed filter or
 * sort reaches the counts only with the next btnOk, and both drill-downs and the Excel copy work
 * from the counts on show. The tests add no works themselves and share the fixture's six.
 */
#include "../workstats/WorkStatsRows.h"
#include "StatRows.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "construction/FCT3101.h"
#include "core/DM.h"

#include <QLabel>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace WorkStatsTesting;

namespace {

class Counts : public ConstructionStatsFixture {
protected:
    // Sets the period but runs no query, so a test still has to click btnOk before it reads
    // counts. The default period spans two years, which lets the month rows merge March 2010 with
    // March 2011.
    TFCT3101_F* openCounts(const QString& from = u"2010-01-01"_s, const QString& to = u"2011-12-31"_s) {
        auto* s = open<TFCT3101_F>();
        child<MaskEdit>(s, u"ME_QCST_DT1"_s)->setMaskText(from);
        child<MaskEdit>(s, u"ME_QCST_DT2"_s)->setMaskText(to);
        return s;
    }
    // Column 0, MNG-3, MNG-5 and the total of a row.
    static QStringList cells(const StatGrid* g, int r) {
        // StatGrid::cell takes the column first and the row second; cells(g, 1) under the default
        // period gives 합계, 2, 2, 6.
        return {g->cell(0, r), g->cell(3, r), g->cell(5, r), g->cell(19, r)};
    }
};

// Runs each grouping on one open screen, so every query also has to replace the rows of the one
// before. Item 0 groups by month, 1 by contractor and 2 by work name; type 0 sorts upwards and 1
// downwards, with the totals row first either way.
TEST_F(Counts, GroupingsInBothOrders) {
    auto* s = openCounts();
    StatGrid* g = s->grid();
    EXPECT_EQ(g->columnCount(), 20);
    EXPECT_EQ(row(g, 0, 0, 5), (QStringList{u"월별"_s, {}, {}, u"전기"_s, {}, u"설비"_s}));
    EXPECT_EQ(g->cell(19, 0), u"합계"_s);
    // There is nothing to export until a query has filled the table.
    EXPECT_FALSE(enabled(s, u"Btn_Excel"_s));
    struct Case {
        int item, type;
        QList<QStringList> rows; // from grid row 1 (the totals)
    };
    // Each grouping splits the same six works, so the last column adds up to 6 in every case:
    // 4+1+1 by month, 1+3+2 by contractor, 2+1+1+2 by work name.
    const QList<Case> cases{
        // Two years share their months; the other types count in the total only.
        {0,
         0,
         {{u"합계"_s, u"2"_s, u"2"_s, u"6"_s},
          {u"03월"_s, u"2"_s, u"0"_s, u"4"_s},
          {u"05월"_s, u"0"_s, u"1"_s, u"1"_s},
          {u"07월"_s, u"0"_s, u"1"_s, u"1"_s}}},
        {0,
         1,
         {{u"합계"_s, u"2"_s, u"2"_s, u"6"_s},
          {u"07월"_s, u"0"_s, u"1"_s, u"1"_s},
          {u"05월"_s, u"0"_s, u"1"_s, u"1"_s},
          {u"03월"_s, u"2"_s, u"0"_s, u"4"_s}}},
        // The work whose contractor is missing forms a row without a name.
        {1,
         0,
         {{u"합계"_s, u"2"_s, u"2"_s, u"6"_s},
          {{}, u"1"_s, u"0"_s, u"1"_s},
          {u"대한설비"_s, u"0"_s, u"1"_s, u"3"_s},
          {u"한빛건설"_s, u"1"_s, u"1"_s, u"2"_s}}},
        {1,
         1,
         {{u"합계"_s, u"2"_s, u"2"_s, u"6"_s},
          {u"한빛건설"_s, u"1"_s, u"1"_s, u"2"_s},
          {u"대한설비"_s, u"0"_s, u"1"_s, u"3"_s},
          {{}, u"1"_s, u"0"_s, u"1"_s}}},
        {2,
         0,
         {{u"합계"_s, u"2"_s, u"2"_s, u"6"_s},
          {u"도장공사"_s, u"0"_s, u"2"_s, u"2"_s},
          {u"방수공사"_s, u"0"_s, u"0"_s, u"1"_s},
          {u"배관공사"_s, u"0"_s, u"0"_s, u"1"_s},
          {u"조명공사"_s, u"2"_s, u"0"_s, u"2"_s}}},
    };
    for (const Case& c : cases) {
        setRadio(s, u"RG_SORTITEM"_s, c.item);
        setRadio(s, u"RG_SORTTYPE"_s, c.type);
        // The counter keeps running, so only the difference across the click counts. One statement
        // per group would break the limit of two, as even the months form three groups.
        const quint64 before = DM->statementCount();
        click(s, u"btnOk"_s);
        EXPECT_LE(DM->statementCount() - before, 2u); // the titles, the counts
        QList<QStringList> shown;
        // Row 0 holds the headings. Reading to rowCount makes a row left over from the previous
        // case fail the comparison too.
        for (int r = 1; r < g->rowCount(); ++r)
            shown << cells(g, r);
        EXPECT_EQ(shown, c.rows) << c.item << "/" << c.type;
        EXPECT_TRUE(g->isRed(19, 2) && g->isRed(1, 1));
    }
    EXPECT_TRUE(enabled(s, u"Btn_Excel"_s));
    // A range of one year; a range without works empties the table and leaves nothing to export.
    child<MaskEdit>(s, u"ME_QCST_DT2"_s)->setMaskText(u"2010-12-31"_s);
    // The last case left the grouping on work names; month order has to return for row 2 to be
    // 03월.
    setRadio(s, u"RG_SORTITEM"_s, 0);
    setRadio(s, u"RG_SORTTYPE"_s, 0);
    click(s, u"btnOk"_s);
    // March falls from 4 to 3 while MNG-3 stays at 2 and MNG-5 at 0, so the work that drops out is
    // a 2011 one of another type.
    EXPECT_EQ(cells(g, 2), (QStringList{u"03월"_s, u"2"_s, u"0"_s, u"3"_s}));
    child<MaskEdit>(s, u"ME_QCST_DT1"_s)->setMaskText(u"2012-01-01"_s);
    child<MaskEdit>(s, u"ME_QCST_DT2"_s)->setMaskText(u"2012-12-31"_s);
    click(s, u"btnOk"_s);
    // Headings and totals remain, and the totals are blank instead of 0.
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(cells(g, 1), (QStringList{u"합계"_s, {}, {}, {}}));
    EXPECT_FALSE(enabled(s, u"Btn_Excel"_s));
    EXPECT_TRUE(dialogs().records.isEmpty());
}

// Pressing a count lists the works behind it, each with its own count in brackets, and these add
// up to the cell: 1+1+2 gives the 4 of column 19, row 2. A 0 and the label column give no text.
TEST_F(Counts, DrillDownsAddUpToTheirCells) {
    auto* s = openCounts();
    StatGrid* g = s->grid();
    click(s, u"btnOk"_s);
    const QString head = u"DB정보[공사명]\n"_s;
    // A month cell, the totals row and the total column; the work without a contractor is listed.
    EXPECT_EQ(press(g, 3, 2), u"StringGird의 Cell 정보 : (3,2) 값 : 2\n"_s + head + u"조명공사(2)\n"_s);
    EXPECT_EQ(press(g, 5, 1), u"StringGird의 Cell 정보 : (5,1) 값 : 2\n"_s + head + u"도장공사(2)\n"_s);
    EXPECT_EQ(press(g, 19, 2), u"StringGird의 Cell 정보 : (19,2) 값 : 4\n"_s + head +
                                   u"방수공사(1)\n배관공사(1)\n조명공사(2)\n"_s);
    EXPECT_EQ(press(g, 5, 2), QString()); // a 0
    EXPECT_EQ(press(g, 0, 2), QString()); // the label

    // Under the contractor names a row lists its own works, the nameless row included.
    setRadio(s, u"RG_SORTITEM"_s, 1);
    // The new grouping needs its own query, as a press answers for the rows on show.
    click(s, u"btnOk"_s);
    EXPECT_EQ(press(g, 19, 2), u"StringGird의 Cell 정보 : (19,2) 값 : 1\n"_s + head + u"조명공사(1)\n"_s);
    EXPECT_EQ(press(g, 19, 3), u"StringGird의 Cell 정보 : (19,3) 값 : 3\n"_s + head +
                                   u"도장공사(1)\n방수공사(1)\n배관공사(1)\n"_s);
    // The period and filters stay those of the counts on show.
    child<MaskEdit>(s, u"ME_QCST_DT1"_s)->setMaskText(u"2011-01-01"_s);
    // Five line ends are the cell line, the heading and three works. Had the press used the new
    // start date, the 2010 work of this contractor would be missing.
    EXPECT_EQ(press(g, 19, 3).count(u'\n'), 5);
}

TEST_F(Counts, FiltersByContractorAndWorkWithTheirNames) {
    auto* s = openCounts();
    StatGrid* g = s->grid();
    struct Case {
        QString cust, work, custName, workName, total;
    };
    // Both edits are filled each time, so an empty value clears the filter of the case before. C2
    // with CST-1 finds both names but no work, because the two filters must hold together; the
    // quote in X'1 has to pass as plain text.
    for (const Case& c :
         {Case{u"C1"_s, {}, u"한빛건설"_s, {}, u"2"_s}, Case{{}, u"CST-6"_s, {}, u"도장공사"_s, u"1"_s},
          Case{u"C2"_s, u"CST-1"_s, u"대한설비"_s, u"조명공사"_s, {}}, Case{u"X'1"_s, {}, {}, {}, {}}}) {
        fill(s, {{u"ED_QCUST_CD"_s, c.cust}, {u"ED_QCST_CODE"_s, c.work}});
        // The names are checked before btnOk: they follow the codes, not the query.
        EXPECT_EQ(child<QLabel>(s, u"LB_QCUST_NM"_s)->text(), c.custName);
        EXPECT_EQ(child<QLabel>(s, u"LB_QCST_NM"_s)->text(), c.workName);
        click(s, u"btnOk"_s);
        EXPECT_EQ(g->cell(19, 1), c.total) << c.cust.toStdString() << c.work.toStdString();
    }
}

TEST_F(Counts, LookupsFillTheFilters) {
    auto* s = openCounts();
    // Each button opens its own lookup, which must carry the slot number expected for that edit;
    // inserting the first row puts its column 0 into the edit.
    for (const auto& [button, dialog, slot, edit] :
         {std::tuple{u"Sp_QCUST_CD"_s, u"TCUST_CD_F"_s, 33, u"ED_QCUST_CD"_s},
          std::tuple{u"SP_QCST_CODE"_s, u"TCST_CODE_F"_s, 8, u"ED_QCST_CODE"_s}}) {
        click(s, button);
        auto* lookup = qobject_cast<LookupDialog*>(Screens::find(dialog));
        ASSERT_NE(lookup, nullptr);
        EXPECT_EQ(lookup->CallerSlot, slot);
        lookup->grid()->setCurrentIndex(lookup->list()->index(0, 0));
        lookup->BTN_INSERTClick();
        EXPECT_EQ(ed(s, edit)->text(), lookup->list()->index(0, 0).data().toString());
    }
    EXPECT_FALSE(child<QLabel>(s, u"LB_QCST_NM"_s)->text().isEmpty());
}

TEST_F(Counts, ExcelCopyWithItsLook) {
    auto* s = openCounts();
    fill(s, {{u"ED_QCUST_CD"_s, u"C1"_s}});
    click(s, u"btnOk"_s);
    // The workbook is built in memory with a fixed date, which keeps the 조회일자 line the same on
    // every run. Sheet cells are addressed row first and from 1, so grid cell (19,0) becomes sheet
    // cell (4,20).
    const Excel::Workbook book = StatGridWorkbook(*s->grid(), s->excelSpec(), QDate(2024, 5, 1));
    const Excel::Sheet& sh = book.sheets().first();
    EXPECT_EQ(sh.find(1, 1)->value.toString(), u"공종별 월 공사건수 조회"_s);
    EXPECT_EQ(sh.find(2, 1)->value.toString(), u"조회기간: 2010-01-01 ~ 2011-12-31"_s);
    EXPECT_EQ(sh.find(2, 8)->value.toString(), u"조회일자: 2024-05-01"_s);
    EXPECT_EQ(sh.find(3, 6)->value.toString(), u"업체명 : 한빛건설"_s);
    EXPECT_EQ(sh.find(3, 1), nullptr); // no work filter
    EXPECT_EQ(sh.find(4, 20)->value.toString(), u"합계"_s);
    EXPECT_EQ(sh.find(4, 4)->style.font.size, 12);
    // A totals cell, a total column cell and that column's heading are red and bold; the ordinary
    // count at (6,2), checked below, is not red.
    for (const auto& [row, col] : {std::pair{5, 2}, {6, 20}, {4, 20}}) {
        EXPECT_EQ(sh.find(row, col)->style.font.color, QColor(255, 0, 0)) << row << "," << col;
        EXPECT_TRUE(sh.find(row, col)->style.font.bold);
    }
    EXPECT_NE(sh.find(6, 2)->style.font.color, QColor(255, 0, 0));
    EXPECT_EQ(sh.page.firstTitleRow, 4);
    EXPECT_EQ(sh.page.firstTitleCol, 1);
    EXPECT_TRUE(sh.page.landscape);
    EXPECT_EQ(sh.page.zoom, 70);
    EXPECT_EQ(sh.page.windowZoom, 85);
    EXPECT_EQ(sh.page.left, 50);

    // One click only, since writtenSheet accepts exactly one workbook in the folder. The export
    // also switches its button off again.
    click(s, u"Btn_Excel"_s);
    EXPECT_FALSE(enabled(s, u"Btn_Excel"_s));
    const Excel::SheetData sheet = writtenSheet();
    EXPECT_EQ(sheet.text(5, 1), u"합계"_s);
    EXPECT_EQ(sheet.text(6, 1), u"03월"_s);
    EXPECT_EQ(sheet.text(5, 20), u"2"_s);
}

} // namespace
