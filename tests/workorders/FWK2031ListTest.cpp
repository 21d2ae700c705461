/*
 * Runs the work order reception screen's query page and its two outputs, an Excel file and a
 * printed PDF, against five orders on two days. The fixture stores the orders, opens the screen
 * and fills both date ranges, so a test only sets its own filters before it clicks or prints.
 * Query and print have separate inputs. The Excel export takes what the last query left in the
 * grid, so that query has to run first, while printing selects its own rows and leaves them in the
 * day list.
 */
#include "common/ListOutput.h"
#include "common/MaskEdit.h"
#include "common/Screens.h"
#include "platform/Excel.h"
#include "support/ScreenTesting.h"
#include "workorders/FWK2031.h"
#include "WorkOrderRows.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

const QDate Mar4(2026, 3, 4);
const QDate Mar5(2026, 3, 5);

// Orders of two days: 3-04 #1 and #2, 3-05 #1 to #3; one of 3-05 is complete, one of 3-04
// waits for a reason no master holds and so is listed nowhere.
class ReceptionList : public WorkOrderFixture {
protected:
    // The orders go in before the screen is created, because its combo boxes are filled on
    // opening. The base set-up comes first, since the orders are written to its tables.
    void SetUp() override {
        WorkOrderFixture::SetUp();
        order(Mar4, 1, u"RPI-1"_s, u"MECH"_s, u"민원접수"_s);
        order(Mar4, 2, u"RPI-2"_s, u"MECH-2"_s, u"작업지시"_s, u"DLY-9"_s);
        order(Mar5, 1, u"RPI-2"_s, u"ELEC"_s, u"작업지시"_s);
        order(Mar5, 2, u"RPI-1"_s, u"MECH"_s, u"민원접수"_s, u"0"_s, u"완료"_s);
        order(Mar5, 3, u"RPI-2"_s, u"MECH-2"_s, u"점검관리"_s);
        s = Screens::showOrCreate<TFWK2031_F>();
        // March covers both order days, for the query inputs as well as the print inputs, so any
        // row missing from a result was dropped by another filter.
        for (const char* name : {"ME_QACCP_DATE1", "ME_PACCP_DATE1"})
            child<MaskEdit>(s, QString::fromLatin1(name))->setMaskText(u"2026-03-01"_s);
        for (const char* name : {"ME_QACCP_DATE2", "ME_PACCP_DATE2"})
            child<MaskEdit>(s, QString::fromLatin1(name))->setMaskText(u"2026-03-31"_s);
    }
    // The screen closes while the fixture it was opened on still stands.
    void TearDown() override {
        Screens::closeAll();
        WorkOrderFixture::TearDown();
    }
    // The base helper inserts the row, then the update finds it by date and number to add
    // equipment, category and memo. The memo identifies the order in exported text: 5 March,
    // number 2 gives "내용5-2", with no leading zero in the day.
    void order(const QDate& day, int seq, const QString& rpi, const QString& equipment, const QString& category,
               const QString& dly = u"DLY-0"_s, const QString& state = u"미처리"_s) {
        addOrder(day, seq, rpi, dly, state);
        exec(u"UPDATE TF_WK_INOUT SET FEQ_CODE = ?, ACCP_NM = ?, ACCP_MEMO = ? WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s,
             {equipment, category, u"내용"_s + QString::number(day.day()) + u"-"_s + QString::number(seq), day, seq});
    }
    QComboBox* combo(const char* name) { return child<QComboBox>(s, QString::fromLatin1(name)); }
    // "day-seq" of the query grid's filled rows.
    QStringList gridRows() {
        // An empty first cell means an emptied row, because the grid keeps its row count when a
        // query finds nothing. The day is the last two characters of the date, so 2026-03-05
        // number 3 reads "05-3".
        auto* g = child<QTableWidget>(s, u"StringGrid1"_s);
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0))
                out << g->item(r, 0)->text().right(2) + u"-"_s + g->item(r, 1)->text();
        return out;
    }
    TFWK2031_F* s = nullptr;
};

TEST_F(ReceptionList, QueryFiltersAndSort) {
    struct Case {
        const char* what;
        QString equipment, department, category;
        int sortItem = 0, sortType = 0;
        QStringList rows;
    };
    // Equipment has to match whole, so MECH leaves out MECH-2, while department and category match
    // on a part. Department "2" with category "작업" fits 04-2 and 05-1, but 04-2 holds the unknown
    // reason DLY-9, which leaves 05-1 alone.
    const QList<Case> cases{
        {"the range, by date", {}, {}, {}, 0, 0, {u"04-1"_s, u"05-1"_s, u"05-2"_s, u"05-3"_s}},
        // Descending by date keeps the days in order, the numbers within a day go down.
        {"descending by date", {}, {}, {}, 0, 1, {u"04-1"_s, u"05-3"_s, u"05-2"_s, u"05-1"_s}},
        {"equipment matches exactly", u"MECH"_s, {}, {}, 0, 0, {u"04-1"_s, u"05-2"_s}},
        {"department anywhere", {}, u"RPI-"_s, {}, 0, 0, {u"04-1"_s, u"05-1"_s, u"05-2"_s, u"05-3"_s}},
        {"department and category", {}, u"2"_s, u"작업"_s, 0, 0, {u"05-1"_s}},
        {"a quote is a value", u"O'NEIL"_s, {}, {}, 0, 0, {}},
    };
    // The cases share one screen, so each sets every filter and both radio groups again; a value
    // left from the case before would narrow the next result.
    for (const Case& c : cases) {
        combo("CB_QFEQ_CODE")->setEditText(c.equipment);
        ed(s, u"ED_QRPI_CODE"_s)->setText(c.department);
        combo("CB_QACCP_NM")->setEditText(c.category);
        setRadio(s, u"RG_SORTITEM"_s, c.sortItem);
        setRadio(s, u"RG_SORTTYPE"_s, c.sortType);
        click(s, u"btnOk"_s);
        EXPECT_EQ(gridRows(), c.rows) << c.what;
        EXPECT_EQ(child<QLabel>(s, u"Lb_JoKunSu"_s)->text(), u" 총 ["_s + QString::number(c.rows.size()) + u"] 건."_s)
            << c.what;
    }
    // The last case finds no order, so this also shows that an empty result raises no box.
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

TEST_F(ReceptionList, EmptyQueryKeepsTheGridRowsEmptiedAndBadDatesAreRefused) {
    click(s, u"btnOk"_s);
    auto* grid = child<QTableWidget>(s, u"StringGrid1"_s);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_TRUE(child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled());
    combo("CB_QACCP_NM")->setEditText(u"없는구분"_s);
    click(s, u"btnOk"_s);
    // The row count stays at the four of the earlier query; only the cells are gone, which is why
    // the filled rows are checked separately.
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_TRUE(gridRows().isEmpty());
    // Nothing new to export.
    EXPECT_FALSE(child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled());

    child<MaskEdit>(s, u"ME_QACCP_DATE2"_s)->setMaskText(u"2026-13-01"_s);
    click(s, u"btnOk"_s);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"작업접수 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s});
    EXPECT_EQ(child<QLabel>(s, u"Lb_JoKunSu"_s)->text(), u" 총 [0] 건."_s);
}

TEST_F(ReceptionList, ExcelListOfTheGrid) {
    combo("CB_QFEQ_CODE")->setEditText(u"MECH"_s);
    click(s, u"btnOk"_s);
    click(s, u"Btn_Excel"_s);
    EXPECT_FALSE(child<QToolButton>(s, u"Btn_Excel"_s)->isEnabled());
    const QStringList files = QDir(programDir() + u"/ZkExcel"_s).entryList(QDir::Files);
    // Exactly one file must exist, since the next step opens the first one. On failure the texts
    // of the boxes shown are printed, which may tell why the export stopped.
    ASSERT_EQ(files.size(), 1) << dialogs().texts().join(u"|"_s).toStdString();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(programDir() + u"/ZkExcel/"_s + files.first(), &sheet));
    EXPECT_EQ(sheet.text(1, 1), u"작업 접수등록 조회 LIST"_s);
    EXPECT_EQ(sheet.text(2, 1), u"조회기간: 2026-03-01 ~ 2026-03-31"_s);
    EXPECT_EQ(sheet.text(2, 7), u"장비코드: (MECH)"_s);
    EXPECT_EQ(sheet.text(3, 7), u"조회건수:  총 [2] 건."_s);
    EXPECT_EQ(sheet.text(4, 1), u"접수일자"_s);
    EXPECT_EQ(sheet.text(4, 12), u"변경자ID"_s);
    // Row 1 holds the title, rows 2 and 3 the conditions and row 4 the headings, so data starts at
    // row 5. The filter leaves 04-1 in row 5 and 05-2 in row 6, and row 7 must be empty.
    EXPECT_EQ(sheet.text(5, 1), u"2026-03-04"_s);
    EXPECT_EQ(sheet.text(6, 2), u"2"_s);
    EXPECT_EQ(sheet.text(6, 9), u"내용5-2"_s);
    EXPECT_EQ(sheet.text(7, 1), QString());
    // The workbook is built again in memory from the same specification and grid, so page settings
    // and cell borders can be inspected directly. Medium lines frame the table from heading row 4
    // to last data row 6, with thin lines inside.
    const Excel::Workbook book = ListWorkbook(s->excelSpec(), child<QTableWidget>(s, u"StringGrid1"_s)->model(), Mar5);
    const Excel::Sheet& sh = book.sheets()[0];
    EXPECT_EQ(sh.page.zoom, 88);
    EXPECT_TRUE(sh.page.landscape);
    EXPECT_EQ(sh.find(4, 1)->style.top, Excel::Border::Medium);
    EXPECT_EQ(sh.find(6, 12)->style.bottom, Excel::Border::Medium);
    EXPECT_EQ(sh.find(5, 2)->style.bottom, Excel::Border::Thin);
}

TEST_F(ReceptionList, PrintCountsTheStatesAndReplacesTheDayList) {
    const QString pdf = programDir() + u"/list.pdf"_s;
    ed(s, u"ED_PRPI_CODE"_s)->setText(u"RPI-"_s); // no department of that code: no label, still a filter
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf)) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(s->dayRows()->rowCount(), 4); // the day list holds the printed selection
    const QString text = pdfWords(pdf);
    for (const QString& word : {u"작업접수관리정보LIST"_s, u"접수일자:2026-03-01부터2026-03-31까지"_s, u"전체합계"_s,
                                u"접수건수:4건"_s, u"처리건수:1건"_s, u"미처리건수:3건"_s, u"내용4-1"_s, u"내용5-3"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString();
    EXPECT_FALSE(text.contains(u"접수부서:"_s));
    EXPECT_FALSE(text.contains(u"장비코드:"_s));
    EXPECT_FALSE(text.contains(u"내용4-2"_s)); // its reason has no master row

    // ELEC in RPI-2 selects only 05-1, which is pending, hence one received and none processed.
    // The code is now a complete one, so the department's name is printed too.
    combo("CB_PFEQ_CODE")->setEditText(u"ELEC"_s);
    ed(s, u"ED_PRPI_CODE"_s)->setText(u"RPI-2"_s);
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    const QString one = pdfWords(pdf);
    for (const QString& word : {u"장비코드:ELEC"_s, u"접수부서:관리팀"_s, u"접수건수:1건"_s, u"처리건수:0건"_s})
        EXPECT_TRUE(one.contains(word)) << word.toStdString();

    // Nothing to print: no report, no box, and the day list is left empty.
    combo("CB_PACCP_NM")->setEditText(u"없는구분"_s);
    EXPECT_FALSE(s->printList(ListOutputMode::Pdf, pdf));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

} // namespace
