/*
 * Checks the template store's query and print pages against rows inserted straight into
 * TF_ECL_ITM_FILE, with the department names coming from the base fixture. A test sets the filters
 * of page 1, clicks btnOk and reads the file names back from the grid. The Excel tests go on from
 * such a query: they export what it listed and read the written workbook again. Printing has its
 * own date and department on page 2 and needs no query first.
 */
#include "DocStoreSupport.h"

#include "platform/Excel.h"
#include "support/XlsxLook.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

class DocStoreQueryTest : public DocStoreFixture {
protected:
    // The codes are built as the store builds them: E, the day as yymmdd, then the department's
    // number, so 2026-12-12 with PART-3 gives E2612123. Two rows share a day and two share a
    // department, so a filter on either one alone finds two rows. No file bytes are stored, as the
    // lists do not need them.
    void storeRows() {
        const char* rows[][4] = {{"E2612123", "a.xlsx", "2026-12-12", "PART-3"},
                                 {"E26121212", "b.xlsx", "2026-12-12", "PART-12"},
                                 {"E2611303", "c.xlsx", "2026-11-30", "PART-3"}};
        for (auto& r : rows)
            exec("INSERT INTO TF_ECL_ITM_FILE (ECL_CODE, ITEM_SEQ, ITEM_FILE_NAME, IN_USER, IN_DATE, PART_CD) "
                 "VALUES (?, 1, ?, 'kim', ?, ?)",
                 {r[0], r[1], r[2], r[3]});
    }
    // Reads through the model, so it works for whatever kind of model the grid has. Columns count
    // from 0; a grid without rows gives an empty list.
    static QStringList column(const QTableView* grid, int c) {
        const QAbstractItemModel* g = grid->model();
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->index(r, c).data().toString();
        return out;
    }
};

// The Excel button is enabled only by a query that lists something, so here it must stay disabled.
TEST_F(DocStoreQueryTest, NothingStoredLeavesTheGridAsItWas) {
    TECLFILE_F s;
    click(s, "btnOk");
    EXPECT_EQ(column(s.queryGrid(), 3), QStringList{});
    EXPECT_FALSE(s.findChild<QPushButton*>("Btn_Excel")->isEnabled());
}

// The code is matched as a pattern: E2612% finds two rows, while E2612 without a wildcard must
// equal a whole code and finds none. Quotes in the text are part of the value, and an empty code
// lifts the filter. Codes sort as text, so E26121212 comes before E2612123: they first differ at
// the eighth character, 1 against 3.
TEST_F(DocStoreQueryTest, CodeFiltersMatchAsTypedAndSort) {
    storeRows();
    TECLFILE_F s;
    struct Case {
        QString code;
        bool desc;
        QStringList files;
    };
    // Sorted by code: E2611303 (c) < E26121212 (b) < E2612123 (a).
    const Case cases[] = {{u"E2612%"_s, false, {u"b.xlsx"_s, u"a.xlsx"_s}},
                          {u"E2612%"_s, true, {u"a.xlsx"_s, u"b.xlsx"_s}},
                          {u"E26121212"_s, false, {u"b.xlsx"_s}},
                          {u"E2612"_s, false, {}},
                          {u"x' OR '1'='1"_s, false, {}},
                          {QString(), false, {u"c.xlsx"_s, u"b.xlsx"_s, u"a.xlsx"_s}}};
    s.findChild<QRadioButton*>("Rg_SortItem_1")->setChecked(true);
    for (const Case& c : cases) {
        s.findChild<QRadioButton*>(c.desc ? "Rg_SortType_1" : "Rg_SortType_0")->setChecked(true);
        s.codeEdit(1)->setText(c.code);
        click(s, "btnOk");
        EXPECT_EQ(column(s.queryGrid(), 3), c.files) << c.code.toStdString();
    }
    // By department: PART-3 on both days.
    s.masterEdit(1)->setText("PART-3");
    // Setting the department also writes a document code, which would narrow the list further.
    // With it cleared, the department alone decides.
    s.codeEdit(1)->clear();
    s.findChild<QRadioButton*>("Rg_SortType_0")->setChecked(true);
    click(s, "btnOk");
    EXPECT_EQ(column(s.queryGrid(), 3), (QStringList{u"c.xlsx"_s, u"a.xlsx"_s}));
    EXPECT_EQ(column(s.queryGrid(), 1), (QStringList{u"시설팀"_s, u"시설팀"_s}));
    EXPECT_EQ(s.findChild<QLabel*>("Lb_JoKunSu")->text(), u" 총 [2] 건."_s);
}

// The filters take any length: typed or pasted past their 20-character columns they list what
// matches, with no box; a pattern of thousands of "%" matches as one does.
TEST_F(DocStoreQueryTest, FiltersTypedPastTheirColumnListWhatMatches) {
    storeRows();
    TECLFILE_F s;
    struct Case {
        const char* what;
        QString department, code;
        QStringList files; // by code, ascending
    };
    // The texts run from 26 to 9005 characters, all past the 20 of the columns. PART, wildcards
    // and 3 match PART-3 but not PART-12, which ends in 2, so b.xlsx is missing there.
    const Case cases[] = {
        {"a code no row holds", {}, u"E2612123"_s + QString(20, u'X'), {}},
        {"a code pattern with wildcards", {}, u"E2612"_s + QString(25, u'%'), {u"b.xlsx"_s, u"a.xlsx"_s}},
        {"a department no row holds", u"PART-3"_s + QString(20, u'X'), {}, {}},
        {"a department pattern with wildcards", u"PART"_s + QString(25, u'%') + u"3"_s, {}, {u"c.xlsx"_s, u"a.xlsx"_s}},
        {"a department pattern of thousands of wildcards", u"PART"_s + QString(9000, u'%') + u"3"_s, {},
         {u"c.xlsx"_s, u"a.xlsx"_s}},
    };
    s.findChild<QRadioButton*>("Rg_SortItem_1")->setChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The department first: it writes its document code into the code edit.
        for (const auto& [edit, text] : {std::pair{s.masterEdit(1), c.department}, {s.codeEdit(1), c.code}}) {
            // Removes the previous case's text and, in the code edit, the code that the department
            // has just written.
            edit->clear();
            edit->setFocus();
            // The 9005 characters go in with one Ctrl+V instead of a key event for each.
            if (text.size() > 100) { // pasted
                QApplication::clipboard()->setText(text);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(edit, text);
            }
            // The edit must hold the whole text; if it were cut, the query would run with a
            // different filter.
            EXPECT_EQ(edit->text(), text);
        }
        dialogs().clear();
        click(s, "btnOk");
        EXPECT_TRUE(dialogs().messages().isEmpty());
        EXPECT_EQ(column(s.queryGrid(), 3), c.files);
    }
}

TEST_F(DocStoreQueryTest, ExcelListHoldsTheQueriedRows) {
    storeRows();
    TECLFILE_F s;
    // Day and department together leave one row: b.xlsx belongs to another department and c.xlsx
    // to another day.
    setDay(s, "2026-12-12", "PART-3", 1);
    click(s, "btnOk");
    auto* excel = s.findChild<QPushButton*>("Btn_Excel");
    ASSERT_TRUE(excel->isEnabled());
    QString written;
    s.Btn_ExcelClick(&written);
    EXPECT_FALSE(excel->isEnabled());
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(written, &sheet));
    // Rows and columns count from 1 here. Title, day and department fill rows 2 to 4, the headings
    // row 5, and the data starts at row 6. Row 7 must be empty because one row was queried.
    EXPECT_EQ(sheet.text(2, 1), u" 엑셀양식 조회"_s);
    EXPECT_EQ(sheet.text(3, 1), u"2026년 12월 12일"_s);
    EXPECT_EQ(sheet.text(4, 1), u"부서명 : 시설팀"_s);
    EXPECT_EQ(sheet.text(5, 3), u"엑셀코드"_s);
    EXPECT_EQ(sheet.text(6, 3), u"E2612123"_s);
    EXPECT_EQ(sheet.text(6, 4), u"a.xlsx"_s);
    EXPECT_EQ(sheet.text(7, 1), QString());
}

// The entry days are date cells; the codes, file names and operators stay texts, however
// much they look like numbers.
TEST_F(DocStoreQueryTest, ExcelListWritesDaysAsDatesAndKeepsTexts) {
    // The file name 123 and the operator 0012 would pass for numbers; as a number, 0012 would lose
    // its zeros.
    exec("INSERT INTO TF_ECL_ITM_FILE (ECL_CODE, ITEM_SEQ, ITEM_FILE_NAME, IN_USER, IN_DATE, PART_CD) "
         "VALUES ('E2612123', 1, '123', '0012', '2026-12-12', 'PART-3')");
    exec("INSERT INTO TF_ECL_ITM_FILE (ECL_CODE, ITEM_SEQ, ITEM_FILE_NAME, IN_USER, IN_DATE, PART_CD) "
         "VALUES ('E2611303', 1, 'c.xlsx', 'kim', '2026-11-30', 'PART-3')");
    TECLFILE_F s;
    s.findChild<QRadioButton*>("Rg_SortItem_1")->setChecked(true); // by code
    click(s, "btnOk");
    QString written;
    s.Btn_ExcelClick(&written);
    const TestSupport::FilledBook book(written);
    // Sorted by code, E2611303 lands in row 6 and E2612123 in row 7, the reverse of the order they
    // were inserted in.
    const QList<TestSupport::ExpectedCell> cells{
        {u"A6"_s, u"date"_s, u"2026-11-30"_s, u"yyyy-mm-dd"_s},
        {u"A7"_s, u"date"_s, u"2026-12-12"_s, u"yyyy-mm-dd"_s},
        {u"B7"_s, u"text"_s, u"시설팀"_s, u"General"_s},
        {u"C7"_s, u"text"_s, u"E2612123"_s, u"General"_s},
        {u"D7"_s, u"text"_s, u"123"_s, u"General"_s},
        {u"E7"_s, u"text"_s, u"0012"_s, u"General"_s},
        {u"A5"_s, u"text"_s, u"작성일자"_s, u"General"_s},
    };
    TestSupport::expectCells(book, cells);
}

TEST_F(DocStoreQueryTest, PrintsOnlyWhatMatches) {
    storeRows();
    TECLFILE_F s;
    const QString pdf = programDir() + "/list.pdf";
    setDay(s, "2026-12-12", "PART-3", 2);
    EXPECT_TRUE(s.BtnPRINTClick(ListOutputMode::Pdf, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // A department without a date: the code holds blanks, which no stored code matches.
    s.dateEdit(2)->setMaskText("    -  -  ");
    s.masterEdit(2)->setText("PART-12");
    dialogs().clear();
    // Finding nothing is told by the return value alone, without a box.
    EXPECT_FALSE(s.BtnPRINTClick(ListOutputMode::Pdf, programDir() + "/none.pdf"));
    EXPECT_TRUE(dialogs().texts().isEmpty());
}
