// The query and print tabs of the usage and barcode screens, and their item finder.
#include "LineDesk.h"
#include "masterdata/Finders.h"
#include "materials/RSUIPT.h"
#include "materials/SGEDIT.h"
#include "platform/Excel.h"

#include <QItemSelectionModel>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Every test starts with items A, B and C and with three usage lines and three receiving lines, of
// which the period used here covers two each.
class LineLists : public LineFixture {
protected:
    void SetUp() override {
        // The base comes first because the rows below need its database.
        LineFixture::SetUp();
        for (const QString& code : {u"A"_s, u"B"_s, u"C"_s})
            addItem(code);
        // Days 2 and 3 lie within the period 1 to 5 March and day 9 after it, so a query that
        // ignored the end date would return three lines.
        for (int day : {2, 3, 9}) {
            exec(u"INSERT INTO TF_RESEPM (ACCP_DATE, ACCP_SEQ, RES_SEQ, RES_CODE, RES_NM, UNIT, RES_QTY, RES_EPM, "
                 "PART_CD, EQJOB_CD) VALUES (?, 1, 1, 'A', '품목 A', 'EA', 1234, '교체', 'PART-1', 'EQJOB-1')"_s,
                 {QDate(2026, 3, day)});
            // The date is bound as text here, but as a date for the usage lines above.
            exec(u"INSERT INTO TF_RSUIPT (RSU_DATE, RSU_SEQ, ITEM_SEQ, ITEM_CD, CUST_CD, ITEM_NM, UNIT, QTY) "
                 "VALUES (?, 1, 1, 'B', 'CST0001', '품목 B', 'EA', 2)"_s,
                 {QDate(2026, 3, day).toString(u"yyyy-MM-dd"_s)});
        }
    }
    // The query and print tabs have their own date edits, so the names are passed in and each tab
    // has to be given its period.
    void period(QWidget* s, const char* from, const char* to) {
        child<MaskEdit>(s, QString::fromLatin1(from))->setMaskText(u"2026-03-01"_s);
        child<MaskEdit>(s, QString::fromLatin1(to))->setMaskText(u"2026-03-05"_s);
    }
    // Reads the latest file handed to the shell, so an export must have run before; last() on an
    // empty list is not allowed.
    Excel::SheetData sheet() {
        Excel::SheetData data;
        EXPECT_TRUE(Excel::readSheet(shell().calls.last().target, &data));
        return data;
    }
};

TEST_F(LineLists, UsageListsSheetAndPrintout) {
    auto* s = Screens::showOrCreate<TSGEDIT_F>();
    period(s, "ME_QACCP_DATE1", "ME_QACCP_DATE2");
    s->btnOkClick();
    // The qualified name is needed because the fixture's own column(), which reads a LineGrid,
    // hides this one inside the class.
    EXPECT_EQ(ScreenTesting::column(s->listed(), 2), (QStringList{u"A"_s, u"A"_s}));
    s->BTN_EXCELClick();
    const Excel::SheetData data = sheet();
    EXPECT_EQ(data.text(1, 1), u"자재 사용내역 조회 LIST"_s);
    EXPECT_EQ(data.text(2, 1), u"조회기간: 2026-03-01 ~ 2026-03-05"_s);
    EXPECT_EQ(data.text(4, 8), u"사용내역"_s);
    // The sheet holds the bare number, while the printout groups it as 1,234.
    EXPECT_EQ(data.text(5, 7), u"1234"_s);
    // Four rows of title, period and headings, then the two lines within the period.
    EXPECT_EQ(data.rowCount(), 6);

    period(s, "ME_PACCP_DATE1", "ME_PACCP_DATE2");
    const QString pdf = programDir() + u"/usage.pdf"_s;
    ASSERT_TRUE(s->BtnPREVIEW1Click(ListOutputMode::Pdf, pdf));
    const QString words = pdfWords(pdf);
    EXPECT_TRUE(words.contains(u"자재사용내역List"_s)) << words.toStdString();
    EXPECT_TRUE(words.contains(u"접수일자:2026-03-01부터2026-03-05까지"_s)) << words.toStdString();
    EXPECT_TRUE(words.contains(u"합계견수"_s));
    EXPECT_TRUE(words.contains(u"1,234"_s));
    // A period that is no dates: the box, nothing printed.
    child<MaskEdit>(s, u"ME_PACCP_DATE1"_s)->clear();
    dialogs().clear();
    EXPECT_FALSE(s->BtnPREVIEW1Click(ListOutputMode::Pdf, pdf));
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"예방정비 접수 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s});
}

TEST_F(LineLists, ReceivingListsSheetAndPrintout) {
    auto* s = Screens::showOrCreate<TRSUIPT_F>();
    period(s, "ME_QRSU_DATE1", "ME_QRSU_DATE2");
    // The beginning of a supplier code is enough to find CST0001.
    ed(s, u"ED_QCUST_CD"_s)->setText(u"CST"_s);
    s->btnOkClick();
    const QAbstractItemModel* grid = child<QTableView>(s, u"StringGrid2"_s)->model();
    // Only guards the cell read below; the exact number of lines is checked on the count label.
    ASSERT_GE(grid->rowCount(), 2);
    // The stored line has only the supplier's code, so the name has to be looked up.
    EXPECT_EQ(grid->index(0, 2).data().toString(), u"대한상사"_s);
    EXPECT_EQ(child<QLabel>(s, u"Lb_JoKunSu"_s)->text(), Look::CountText(2));
    s->BTN_EXCELClick();
    const Excel::SheetData data = sheet();
    EXPECT_EQ(data.text(1, 1), u"       자재입고 조회 LIST"_s);
    EXPECT_EQ(data.text(5, 3), u"대한상사"_s);

    period(s, "ME_PRSU_DATE1", "ME_PRSU_DATE2");
    const QString pdf = programDir() + u"/receiving.pdf"_s;
    ASSERT_TRUE(s->BtnPREVIEW1Click(ListOutputMode::Pdf, pdf));
    const QString words = pdfWords(pdf);
    EXPECT_TRUE(words.contains(u"바코드자재입고List"_s)) << words.toStdString();
    EXPECT_TRUE(words.contains(u"입고일자:2026-03-01부터2026-03-05까지"_s)) << words.toStdString();
}

TEST_F(LineLists, TheFinderFillsRowsFromTheCurrentOne) {
    auto* s = Screens::showOrCreate<TRSUIPT_F>();
    child<MaskEdit>(s, u"ME_RSU_DATE"_s)->setMaskText(u"2026-03-20"_s);
    s->spAPPENDClick(1);
    // The finder fills from the current cell's row, so the cursor is put on the first line.
    s->grid()->setCurrentCell(0, 1);
    // Queued before the click because the finder is modal: Mn001Click does not return until it
    // closes, and the timer fires inside the finder's own event loop.
    QTimer::singleShot(0, [] {
        auto* finder = qobject_cast<TCALLUForm1*>(QApplication::activeModalWidget());
        ASSERT_NE(finder, nullptr);
        // Rows 0 and 2 leave B out, so a fill that took the whole range between them would be
        // noticed. Select without clearing keeps the first pick when the second is added.
        for (int row : {0, 2})
            finder->DBGrid1->selectionModel()->select(finder->QR_ALLT->index(row, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Closing ends the modal loop with the picks in place and lets Mn001Click go on to fill
        // the grid.
        finder->bb_CloseClick();
    });
    s->Mn001Click();
    // column() reads every row of the grid, so this also shows that no blank or extra line is
    // left.
    EXPECT_EQ(column(s->grid(), 1), (QStringList{u"A"_s, u"C"_s}));
    EXPECT_EQ(column(s->grid(), 2), (QStringList{u"품목 A"_s, u"품목 C"_s}));
    // The line numbers run on without a gap, although the picked rows were not next to each other.
    EXPECT_EQ(column(s->grid(), 0), (QStringList{u"1"_s, u"2"_s}));
}

} // namespace
