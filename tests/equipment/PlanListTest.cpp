// The plans of a period: the query tab's string grid and its Excel list, the print tab's list
// report with its state counts, the period boxes and filters that search for what was typed.
#include "EquipTesting.h"
#include "common/base/MaskEdit.h"
#include "equipment/FEM5011.h"
#include "platform/Excel.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace EquipTesting;

namespace {

// Of the five plans set up here, three fall in March and have a master row; those are the ones the
// tests expect to see. In them the memos 벨트, 버너 and O'Neil identify the plans, so a list of memos
// shows both selection and order.
class PlanList : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        addPart(u"P2"_s, u"전기팀"_s);
        addWorkType(u"JOB-0"_s, u"점검계획"_s);
        addEquipment(u"EQ-1"_s, u"냉각탑"_s);
        addEquipment(u"EQ-2"_s, u"보일러"_s);
        addPlan(u"2024-03-04"_s, 1, u"EQ-1"_s, u"월간점검"_s, u"완료"_s, u"벨트"_s);
        addPlan(u"2024-03-05"_s, 1, u"EQ-2"_s, u"주간점검"_s, u"미처리"_s, u"버너"_s, u"P2"_s);
        addPlan(u"2024-03-05"_s, 2, u"EQ-1"_s, u"월간점검'B"_s, u"보류"_s, u"O'Neil"_s);
        addPlan(u"2024-03-06"_s, 1, u"EQ-9"_s, u"월간점검"_s); // no master row: listed nowhere
        addPlan(u"2024-04-01"_s, 1, u"EQ-1"_s, u"월간점검"_s); // after the period
        // The division filters offer the divisions the plans use once the register holds one.
        exec(u"INSERT INTO TF_INSP_DIV (INSP_CD, INSP_NM) VALUES ('INSP001', '월간점검')"_s);
        // Opened after the rows are in place, so that anything the screen loads on opening already
        // finds them.
        s = open<TFEM5011_F>();
        // The first index selects the tab, 0 for the query and 1 for the print; the second selects
        // the start (0) or the end (1) of the period. Both tabs get the whole of March.
        for (int which = 0; which < 2; ++which) {
            s->periodEdit(which, 0)->setMaskText(u"2024-03-01"_s);
            s->periodEdit(which, 1)->setMaskText(u"2024-03-31"_s);
        }
    }
    // Returns the column's text from top to bottom in the order shown, so comparing lists checks
    // the sorting too. Blank lines are included, and callers strip them.
    QStringList gridColumn(int col) {
        const QAbstractItemModel* grid = child<QTableView>(s, u"StringGrid1"_s)->model();
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->index(r, col).data().toString();
        return out;
    }
    TFEM5011_F* s = nullptr;
};

TEST_F(PlanList, QueryListsThePeriodFilteredAndSorted) {
    // The five plans use three different divisions: 월간점검, 주간점검 and 월간점검'B. The register holds only
    // the first, so the other two must come from the plans themselves.
    EXPECT_EQ(s->divisionFilter(0)->count(), 3);
    struct Case {
        QString part, division;
        int item, type;
        QStringList memos;
    };
    // The plans in date and number order are 벨트 (03-04, 1), 버너 (03-05, 1) and O'Neil (03-05, 2).
    // Type 1 with item 0 keeps the dates ascending and turns only the numbers round, giving 벨트,
    // O'Neil, 버너. With item 2 the same type sorts the divisions downwards: 주간점검, 월간점검'B, 월간점검.
    const QList<Case> cases = {
        {{}, {}, 0, 0, {u"벨트"_s, u"버너"_s, u"O'Neil"_s}},
        {{}, {}, 0, 1, {u"벨트"_s, u"O'Neil"_s, u"버너"_s}}, // the direction goes to the number
        {u"2"_s, {}, 0, 0, {u"버너"_s}},                     // part of the department code
        {{}, u"월간"_s, 0, 0, {u"벨트"_s, u"O'Neil"_s}},
        {{}, {}, 2, 1, {u"버너"_s, u"O'Neil"_s, u"벨트"_s}}, // by division, descending
        {{}, u"'B"_s, 0, 0, {u"O'Neil"_s}},                  // a quote is searched for
        {u"P'1"_s, {}, 0, 0, {}},                            // no such code: the grid emptied
    };
    // One screen serves every case, so each query must replace the rows of the one before. All
    // four inputs are set each time, which keeps a filter from leaking into the next case.
    for (const Case& c : cases) {
        input(s, u"ED_QPART_CD"_s)->setText(c.part);
        s->divisionFilter(0)->setEditText(c.division);
        setRadio(s, u"Rg_SortItem"_s, c.item);
        setRadio(s, u"Rg_SortType"_s, c.type);
        dialogs().clear();
        click(s, u"btnOk"_s);
        EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
        // Column 7 holds the memo that identifies a plan.
        QStringList shown = gridColumn(7);
        shown.removeAll(QString()); // an emptied grid keeps its lines
        EXPECT_EQ(shown, c.memos) << c.part.toStdString() << c.division.toStdString();
    }
    // The name appears as soon as the code is in the edit; no query is run in between.
    input(s, u"ED_QPART_CD"_s)->setText(u"P2"_s);
    EXPECT_EQ(child<QLabel>(s, u"ST_QPART_NM"_s)->text(), u"전기팀"_s);
}

// Filters typed past their column (the department code takes 30 keys for a 20-character column,
// the division's "%" around it pass the column too): the list holds what matches, no box.
TEST_F(PlanList, FiltersTypedPastTheirColumnListWhatMatches) {
    struct Case {
        const char* what;
        QString part, division;
        QStringList memos;
    };
    // The department texts are 30 characters long (2 + 28, and 1 + 28 + 1), the division texts 20
    // (4 x 5, and 18 + 2). A typed "%" works as a wildcard: "P", 28 of them and "2" still match
    // the code P2, which finds 버너.
    const QList<Case> cases = {
        {"a department code no row holds", u"P2"_s + QString(28, u'X'), {}, {}},
        {"a department pattern with wildcards", u"P"_s + QString(28, u'%') + u"2"_s, {}, {u"버너"_s}},
        {"a division filling its edit", {}, u"월간점검"_s.repeated(5), {}},
        {"a division pattern filling its edit", {}, QString(18, u'%') + u"'B"_s, {u"O'Neil"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both edits are gone through even when a text is empty, because the clear() has to remove
        // what the previous case typed.
        for (const auto& [edit, text] :
             {std::pair{input(s, u"ED_QPART_CD"_s), c.part}, {s->divisionFilter(0)->lineEdit(), c.division}}) {
            edit->clear();
            edit->setFocus();
            // Sent key by key, as an operator would type, so the edit's own length limit applies.
            // The comparison after the loop then proves that no key was dropped.
            for (const QChar ch : text)
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            EXPECT_EQ(edit->text(), text); // within the typing limit
        }
        dialogs().clear();
        click(s, u"btnOk"_s);
        EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
        QStringList shown = gridColumn(7);
        shown.removeAll(QString()); // an emptied grid keeps its lines
        EXPECT_EQ(shown, c.memos);
    }
}

TEST_F(PlanList, APeriodThatIsNoPeriodGetsItsBox) {
    for (int which = 0; which < 2; ++which) {
        // 30 February does not exist, while the start date stays valid, so the end date alone
        // makes the period wrong.
        s->periodEdit(which, 1)->setMaskText(u"2024-02-30"_s);
        dialogs().clear();
        if (which == 0)
            click(s, u"btnOk"_s);
        else
            EXPECT_FALSE(s->printList(ListOutputMode::Pdf, programDir() + u"/none.pdf"_s));
        // Query and print both refuse with exactly one box, and the wording tells which of the two
        // it was.
        ASSERT_EQ(dialogs().texts().size(), 1);
        EXPECT_EQ(dialogs().texts()[0],
                  which == 0
                      ? u"작업점검 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s
                      : u"작업접수 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s);
    }
    // The refused query left the grid untouched: its first cell is still empty.
    EXPECT_EQ(child<QTableView>(s, u"StringGrid1"_s)->model()->index(0, 0).data().toString(), QString());
}

TEST_F(PlanList, PrintedListWithItsConditionsAndStateCounts) {
    const QString pdf = programDir() + u"/plans.pdf"_s;
    // Writing to a PDF lets the test read the report's text back without a printer.
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    QString text = pdfWords(pdf);
    // Three plans are received: one done (벨트), one unprocessed (버너) and one on hold (O'Neil). The
    // one on hold adds to the received count but to neither of the other two, hence 3, 1 and 1.
    for (const QString& expected : {u"장비점검계획정보LIST"_s, u"점검일자:2024-03-01부터2024-03-31까지"_s,
                                    u"접수건수:3건"_s, u"처리건수:1건"_s, u"미처리건수:1건"_s, u"전체합계"_s,
                                    u"(주)한국시설관리"_s, u"O'Neil"_s, u"보일러"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"점검부서:"_s)); // conditions not given are not printed

    // These are the print tab's own filters. P2 together with 주간 leaves only 버너, so received and
    // unprocessed both become 1. The department condition is printed by its name, not by the typed
    // code.
    input(s, u"ED_PPART_CD"_s)->setText(u"P2"_s);
    s->divisionFilter(1)->setEditText(u"주간"_s);
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    text = pdfWords(pdf);
    for (const QString& expected :
         {u"점검부서:전기팀"_s, u"점검구분:주간"_s, u"접수건수:1건"_s, u"미처리건수:1건"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // Nothing to print: no report and no box.
    input(s, u"ED_PPART_CD"_s)->setText(u"P'9"_s);
    dialogs().clear();
    // A false result has two forms: an invalid period comes with a box, while an empty list, as
    // here, stays silent.
    EXPECT_FALSE(s->printList(ListOutputMode::Pdf, programDir() + u"/empty.pdf"_s));
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(PlanList, ExcelListReadBack) {
    auto* excel = child<QPushButton>(s, u"Btn_Excel"_s);
    // The export needs a query first. It is disabled again once the list has been written, so a
    // second export takes another query.
    EXPECT_FALSE(excel->isEnabled());
    s->divisionFilter(0)->setEditText(u"월간"_s);
    click(s, u"btnOk"_s);
    ASSERT_TRUE(excel->isEnabled());
    click(s, u"Btn_Excel"_s);
    EXPECT_FALSE(excel->isEnabled());
    const QStringList files = QDir(programDir() + u"/ZkExcel"_s).entryList(QDir::Files);
    // The file's name is not known here, so the folder is listed; the assertion keeps
    // files.first() below from running on an empty list.
    ASSERT_EQ(files.size(), 1) << dialogs().texts().join('|').toStdString();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(programDir() + u"/ZkExcel/"_s + files.first(), &sheet));
    EXPECT_EQ(sheet.text(1, 1), u"장비 점검계획 조회 LIST"_s);
    EXPECT_EQ(sheet.text(2, 1), u"조회기간: 2024-03-01 ~ 2024-03-31"_s);
    EXPECT_EQ(sheet.text(2, 7), u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    // Unlike the printed report, the sheet keeps a condition that was not given, with empty
    // brackets.
    EXPECT_EQ(sheet.text(3, 1), u"점검부서()"_s);
    EXPECT_EQ(sheet.text(3, 4), u"점검구분(월간)"_s);
    // Only 벨트 and O'Neil have a division containing 월간 within March, so the count is 2.
    EXPECT_EQ(sheet.text(3, 7), u"조회건수:  총 [2] 건."_s);
    const QStringList headings{u"점검일자"_s, u"점검시간"_s, u"점검구분"_s, u"작성자"_s,
                               u"점검부서"_s, u"점검주기"_s, u"장비명"_s,   u"점검내용"_s,
                               u"처리구분"_s, u"변경일시"_s, u"변경자ID"_s};
    for (int i = 0; i < headings.size(); ++i)
        EXPECT_EQ(sheet.text(4, i + 1), headings[i]);
    // Rows 1 to 3 hold the title and conditions and row 4 the headings, so the two plans take rows
    // 5 and 6. Row 7 must be blank, which shows that spare grid lines are not exported as text.
    EXPECT_EQ(sheet.text(5, 1), u"2024-03-04"_s);
    EXPECT_EQ(sheet.text(6, 8), u"O'Neil"_s);
    EXPECT_EQ(sheet.text(6, 9), u"보류"_s);
    EXPECT_EQ(sheet.text(7, 1), QString());
    // Widths and page setup are checked on a workbook built in memory from the same list
    // specification and grid, with a fixed date. The column numbers count from 1, as in the sheet.
    const Excel::Workbook book =
        ListWorkbook(s->listSpec(true), child<QTableView>(s, u"StringGrid1"_s)->model(), QDate(2026, 1, 2));
    for (const auto& [col, width] : QList<QPair<int, double>>{{1, 10}, {6, 9}, {7, 24}, {9, 16}})
        EXPECT_EQ(book.sheets()[0].columnWidth(col), width) << col;
    EXPECT_TRUE(book.sheets()[0].page.landscape);
    EXPECT_EQ(book.sheets()[0].page.zoom, 90);
}

} // namespace
