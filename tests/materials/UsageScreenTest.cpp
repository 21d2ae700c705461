/*
 * Drives the material usage screen TSGEDIT_F through its header fields, its grid and its buttons,
 * and checks what reaches the table TF_RESEPM. The fixture stores three items and one job and
 * opens the screen; order() fills the header, spAPPENDClick picks the mode (1 adds, 2 changes, 3
 * deletes), scan() and enter() work in the grid, and BtnSAVEClick writes the lines. stored() then
 * reads the rows back past the screen. Boxes collect in dialogs(), so a test clears them before
 * the step whose boxes it checks.
 */
#include "LineDesk.h"
#include "support/Hostile.h"
#include "materials/SGEDIT.h"
#include "common/registration/LookupDialog.h"
#include "common/base/WorkOrderHandOver.h"
#include "core/DM.h"
#include "platform/Dialogs.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Must stay the day that order() types as text into ME_ACCP_DATE: addLine() and stored() bind this
// date, so with another one the tests would read no rows.
const QDate UsageDay(2026, 3, 5);

class Usage : public LineFixture {
protected:
    void SetUp() override {
        LineFixture::SetUp();
        addItem(u"A"_s);
        addItem(u"B"_s);
        addItem(u"C"_s);
        // order() types this job code, and its kind 전기작업 is the text the screen has to show in
        // LB_EQJOB_TY.
        exec(u"INSERT INTO TF_EQUIP_JOB (EQJOB_CD, EQJOB_TY) VALUES ('EQJOB-1', '전기작업')"_s);
        s = Screens::showOrCreate<TSGEDIT_F>();
        // A fatal check, since it leaves SetUp before the next line would call grid() through a
        // null pointer.
        ASSERT_NE(s, nullptr);
        g = s->grid();
    }
    // The work order's header as the processing screen hands it over.
    void order(const QString& seq) {
        ed(s, u"ED_ACCP_SEQ"_s)->setText(seq);
        child<MaskEdit>(s, u"ME_ACCP_DATE"_s)->setMaskText(u"2026-03-05"_s);
        ed(s, u"ED_PART_CD"_s)->setText(u"PART-1"_s);
        ed(s, u"ED_EQJOB_CD"_s)->setText(u"EQJOB-1"_s);
    }
    // Gives one string for each line, "number:code:quantity:usage", such as "2:B:7:기존", in the
    // order of the line numbers. The quantity goes through a double so that its decimal places in
    // the column don't matter: 3.00 reads "3". A null usage reads as empty text and leaves the
    // last colon bare.
    QStringList stored(int seq) {
        QStringList out;
        QSqlQuery q = DM->newQuery();
        DM->OpenQuery(q, u"SELECT RES_SEQ, RES_CODE, RES_QTY, RES_EPM FROM TF_RESEPM WHERE ACCP_DATE = ? AND ACCP_SEQ = ? "
                         "ORDER BY RES_SEQ"_s,
                      {UsageDay, seq});
        while (q.next())
            out << q.value(0).toString() + u":"_s + q.value(1).toString() + u":"_s +
                       QString::number(q.value(2).toDouble()) + u":"_s + q.value(3).toString();
        return out;
    }
    // Writes a row straight into the table, so a test can start from lines the screen did not save
    // itself. The usage 기존 marks such a row: an update that should leave it alone must bring that
    // text back.
    void addLine(int seq, int line, const QString& code, const QString& qty = u"1"_s) {
        exec(u"INSERT INTO TF_RESEPM (ACCP_DATE, ACCP_SEQ, RES_SEQ, RES_CODE, RES_NM, UNIT, RES_QTY, RES_EPM, PART_CD, "
             "EQJOB_CD) VALUES (?, ?, ?, ?, '이름', 'EA', ?, '기존', 'PART-1', 'EQJOB-1')"_s,
             {UsageDay, seq, line, code, qty});
    }
    TSGEDIT_F* s = nullptr;
    LineGrid* g = nullptr;
};

TEST_F(Usage, TheScannerFillsNumbersAndAddsOnlyTheNewLines) {
    order(u"1"_s);
    // Before a mode: a key in the grid is refused with its box.
    QTest::keyClick(g, 'A');
    EXPECT_EQ(dialogs().texts(), QStringList{u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s});
    dialogs().clear();

    // An order without lines starts with one empty row. Columns used here: 0 line number, 1 item
    // code, 2 name, 4 unit, 5 quantity, 6 usage.
    s->spAPPENDClick(1);
    EXPECT_EQ(cursor(g), qMakePair(0, 6));
    g->setCurrentCell(0, 1);
    scan(g, u"A"_s);
    EXPECT_EQ(g->cell(0, 2), u"품목 A"_s);
    EXPECT_EQ(g->cell(0, 4), u"EA"_s);
    EXPECT_EQ(g->cell(0, 0), u"1"_s);
    // The code's Enter moves the cursor on to the name, so the three Enters below take it from
    // column 2 to the quantity in column 5.
    EXPECT_EQ(cursor(g), qMakePair(0, 2));
    enter(g);
    enter(g);
    enter(g);
    EXPECT_EQ(cursor(g), qMakePair(0, 5));
    scan(g, u"3"_s);
    scan(g, u"X"_s); // the usage column: Enter on the last row appends one
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(cursor(g), qMakePair(1, 1));
    scan(g, u"NOPE"_s); // no such item: nothing filled, no number
    EXPECT_EQ(g->cell(1, 2), QString());
    EXPECT_EQ(g->cell(1, 0), QString());
    g->setCurrentCell(1, 1);
    // The unknown code stays in its cell after the scan, so it is emptied before B is scanned
    // there.
    g->setCell(1, 1, QString());
    scan(g, u"B"_s);
    EXPECT_EQ(column(g, 0), (QStringList{u"1"_s, u"2"_s}));
    ASSERT_TRUE(s->BtnSAVEClick());
    // B never got a quantity or a usage; it is stored with 0 and an empty text.
    EXPECT_EQ(stored(1), (QStringList{u"1:A:3:X"_s, u"2:B:0:"_s}));
    EXPECT_EQ(g->rowCount(), 1);

    // "추가" again shows the stored lines; one more scanned line is the only one added.
    s->spAPPENDClick(1);
    EXPECT_EQ(column(g, 1), (QStringList{u"A"_s, u"B"_s}));
    // Enter in the usage column of the last row appends row 2, and the cursor stands on its code,
    // ready for C.
    g->setCurrentCell(1, 6);
    enter(g);
    scan(g, u"C"_s);
    EXPECT_EQ(column(g, 0), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    ASSERT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(stored(1), (QStringList{u"1:A:3:X"_s, u"2:B:0:"_s, u"3:C:0:"_s}));
}

TEST_F(Usage, ConfirmChangesOneLineAndDeleteTouchesOnlyThisOrder) {
    addLine(1, 1, u"A"_s);
    addLine(1, 2, u"B"_s);
    addLine(1, 3, u"C"_s);
    addLine(2, 3, u"C"_s); // another work order of the day, same line number
    order(u"1"_s);
    s->spAPPENDClick(2);
    EXPECT_EQ(column(g, 1), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    g->setCurrentCell(1, 5);
    scan(g, u"7"_s);
    g->setCell(2, 1, u"NEW"_s); // a line typed as new is not created by an update
    ASSERT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(stored(1), (QStringList{u"1:A:1:기존"_s, u"2:B:7:기존"_s, u"3:NEW:1:기존"_s}));

    s->spAPPENDClick(2);
    // The delete takes the line the cursor is on, here row 2 with line number 3.
    g->setCurrentCell(2, 1);
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it.
    dialogs().answers.enqueue(Dialogs::Yes);
    s->spAPPENDClick(3);
    EXPECT_EQ(stored(1), (QStringList{u"1:A:1:기존"_s, u"2:B:7:기존"_s}));
    // The other order's line has number 3 too; a delete by day and line number alone would have
    // taken it as well.
    EXPECT_EQ(stored(2).size(), 1);
    EXPECT_EQ(column(g, 1), (QStringList{u"A"_s, u"B"_s}));
}

TEST_F(Usage, ARefusedLineStoresNothingAndKeepsTheGrid) {
    exec(u"CREATE EXCEPTION LINE_REFUSED 'line refused for the test'"_s);
    // The refused code is the second of three, so A has already been accepted when B fails. A save
    // that kept each line by itself would leave A in the table.
    exec(u"CREATE TRIGGER REFUSE_B FOR TF_RESEPM BEFORE INSERT AS BEGIN "
         "IF (NEW.RES_CODE = 'B') THEN EXCEPTION LINE_REFUSED; END"_s);
    order(u"1"_s);
    s->spAPPENDClick(1);
    for (const QString& code : {u"A"_s, u"B"_s, u"C"_s}) {
        g->setCurrentCell(g->rowCount() - 1, 1);
        scan(g, code);
        g->setCurrentCell(g->rowCount() - 1, 6);
        // Enter in the usage column appends the row for the next code. The last code skips it, so
        // no empty row follows C.
        if (code != u"C"_s)
            enter(g);
    }
    EXPECT_EQ(column(g, 0), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    dialogs().clear();
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_TRUE(stored(1).isEmpty());
    const QStringList boxes = dialogs().texts();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().startsWith(u"2번째 줄을 저장하지 못하여 아무것도 저장하지 않았습니다."_s))
        << boxes.last().toStdString();
    EXPECT_TRUE(boxes.last().contains(u"line refused for the test"_s));
    // The typed lines stay in the grid, so the user can correct one and save again without
    // scanning them all anew.
    EXPECT_EQ(column(g, 1), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
}

// A code that no item holds, scanned last, is left without a number: the save names its line and
// why before asking, and stores nothing.
TEST_F(Usage, ALineOfAnUnregisteredItemIsNamedAndNothingIsStored) {
    order(u"1"_s);
    s->spAPPENDClick(1);
    for (const QString& code : {u"A"_s, u"C"_s, u"Z-9"_s}) {
        g->setCurrentCell(g->rowCount() - 1, 1);
        scan(g, code);
        g->setCurrentCell(g->rowCount() - 1, 6);
        if (code != u"Z-9"_s)
            enter(g);
    }
    // Looks at the first three rows alone; a further row would not fail the test.
    EXPECT_EQ(column(g, 0).mid(0, 3), (QStringList{u"1"_s, u"2"_s, QString()}));
    dialogs().clear();
    EXPECT_FALSE(s->BtnSAVEClick());
    // The whole list is compared, so this box must be the single one: a question asked before it
    // would show up here too.
    EXPECT_EQ(dialogs().texts(), QStringList{u"3번째 줄의 자재코드 [Z-9]: 등록되지 않은 자재코드입니다.\n"
                                             u"아무것도 저장하지 않았습니다. 자재코드를 확인후 작업하세요..."_s});
    EXPECT_TRUE(stored(1).isEmpty());
    EXPECT_EQ(column(g, 1).mid(0, 3), (QStringList{u"A"_s, u"C"_s, u"Z-9"_s}));
}

TEST_F(Usage, EachShowingTakesTheProcessingScreensOrder) {
    auto* source = dynamic_cast<WorkOrderSource*>(Screens::showOrCreate(u"TFWK2032_F"_s));
    ASSERT_NE(source, nullptr);
    // The interface gives SGEDIT_INClick but no widgets, so the same object is cast across to
    // QWidget to find its fields by name.
    auto* w = dynamic_cast<QWidget*>(source);
    child<MaskEdit>(w, u"ME_ACCP_DATE"_s)->setMaskText(u"2026-03-05"_s);
    ed(w, u"ED_ACCP_SEQ"_s)->setText(u"7"_s);
    ed(w, u"ED_PART_CD"_s)->setText(u"PART-1"_s);
    ed(w, u"ED_EQJOB_CD"_s)->setText(u"EQJOB-1"_s);
    auto* memo = child<QComboBox>(w, u"CB_PROC_MEMO"_s);
    memo->addItem(u"배관 교체"_s);
    // The added entry becomes the chosen one, as the processing memo is what arrives in the usage
    // field ED_RES_EPM.
    memo->setCurrentIndex(memo->count() - 1);
    // Closing only hides the screen; the next "자재사용내역" shows it with the order's values.
    s->BtnCLOSE1Click();
    EXPECT_FALSE(s->isVisible());
    source->SGEDIT_INClick();
    // The same object as the fixture's s, which shows that closing did not destroy it.
    EXPECT_EQ(Screens::find(u"TSGEDIT_F"_s), s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(ed(s, u"ED_ACCP_SEQ"_s)->text(), u"7"_s);
    EXPECT_EQ(child<MaskEdit>(s, u"ME_ACCP_DATE"_s)->maskText(), u"2026-03-05"_s);
    EXPECT_EQ(child<QLabel>(s, u"ST_PART_NM"_s)->text(), u"전기"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_EQJOB_TY"_s)->text(), u"전기작업"_s);
    EXPECT_EQ(ed(s, u"ED_RES_EPM"_s)->text(), u"배관 교체"_s);
    EXPECT_EQ(column(g, 1), QStringList{QString()}); // no lines until a mode is chosen
}

TEST_F(Usage, TheDateLookupLoadsAnOwner) {
    addLine(4, 1, u"A"_s);
    auto* lookup = LookupDialog::open(u"TACCP_DATE_F"_s, 0);
    ASSERT_NE(lookup, nullptr);
    lookup->searchEdit()->setText(u"전"_s);
    // Exactly one match, so index(0, 0) below is surely the order 4 stored above.
    ASSERT_EQ(lookup->list()->rowCount(), 1);
    // The mode is chosen while the header is still empty; the order's lines appear once the lookup
    // hands the order over.
    s->spAPPENDClick(1);
    lookup->grid()->setCurrentIndex(lookup->list()->index(0, 0));
    lookup->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"ED_ACCP_SEQ"_s)->text(), u"4"_s);
    EXPECT_EQ(child<MaskEdit>(s, u"ME_ACCP_DATE"_s)->maskText(), u"2026-03-05"_s);
    EXPECT_EQ(column(g, 1), QStringList{u"A"_s});
}

// A usage pasted into its cell is stored as the cell holds it: whole characters, no more code
// points than the column holds (100), no "?" for half a pair.
TEST_F(Usage, AUsagePastedIntoItsCellIsStoredInWholeCharacters) {
    struct Case {
        const char* what;
        QString pasted;
        int characters; // what the cell keeps
    };
    // With room for 100 code points, 33 characters of three take 99 and a 34th would need 102.
    // Flags of two code points fit 50 times, and families of five fit 20 times.
    const QList<Case> cases{
        {"decomposed syllables, three code points each", Hostile::DecomposedHan.repeated(40), 33},
        {"accents", Hostile::AccentedE.repeated(40), 33},
        {"flags", Hostile::KoreanFlag.repeated(60), 50},
        {"joined emoji", Hostile::Family.repeated(30), 20},
        {"lone halves", Hostile::LoneHalves, 6},
        {"a megabyte", Hostile::pastedTexts().last().text, 100},
    };
    int seq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a work order of its own, so stored(seq) holds its one line and nothing
        // from the case before.
        order(QString::number(++seq));
        s->spAPPENDClick(1);
        g->setCurrentCell(0, 1);
        scan(g, u"A"_s);
        g->setCurrentCell(0, 6);
        // F2 opens the cell's editor and the paste goes through it as a user's would. Setting the
        // cell directly would pass by what the editor does with pasted text.
        QTest::keyClick(g, Qt::Key_F2);
        QLineEdit* cell = editor(g);
        ASSERT_NE(cell, nullptr);
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        enter(g);
        const QString held = g->cell(0, 6);
        EXPECT_EQ(Hostile::characters(held), c.characters);
        // cutFault compares the pasted text with what the cell kept and answers empty text when it
        // finds nothing wrong with the cut.
        EXPECT_EQ(Hostile::cutFault(c.pasted, held), QString());
        ASSERT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u" | "_s).toStdString();
        // The stored usage is expected without outer blanks, which a cut may leave at the end of
        // the cell's text.
        EXPECT_EQ(stored(seq), QStringList{u"1:A:0:"_s + held.trimmed()});
    }
}

} // namespace
