/*
 * Runs one set of tests over two code-list screens that share a base class. The table in cases()
 * holds what differs between them, from class, widget and column names to message texts and
 * limits, and the tests read it through c(). A typical test seeds the table, opens the screen,
 * picks a mode, fills the edits and saves, then checks the recorded dialogs and the rows left in
 * the database. Two smaller suites at the end cover the reason that the limit leaves out and the
 * lookup slot of the processing screen.
 */
#include "common/base/TypingLimit.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "platform/Dialogs.h"
#include "platform/Excel.h"
#include "support/ZovekFixture.h"
#include "workorders/WorkCodeList.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The two code lists that classify work orders, told apart by their texts.
struct ListCase {
    // A code is the prefix followed by a number, as in "EQJOB-" and 12. The screen and lookup
    // names are the ones Screens opens and finds the windows by.
    QString screen, lookup, table, prefix, codeCol, nameCol;
    // Object names of the widgets: the register edits first, then the filters and lookup buttons
    // of the query (q) and of the print (p).
    QString codeEdit, nameEdit, qCode, qName, pCode, pName, qButton, pButton;
    // The row count at which an add is still accepted. With 20 the table can reach 21 rows, and
    // the add after that is refused.
    int cap;
    QString capText, capCaption;
    QString checkCode, checkCaption, checkName, addError, updateError, deleteError;
    QString codeCond, nameCond, queryNameLabel, note;
    QString excelTitle, excelNote;
    // Index into the columns of listSpec(true), checked together with the width expected there.
    int sheetColumn;
    double sheetWidth;
    // The typing limit of the code edit. The name edit's limit is 20 in both lists and so is not
    // kept here.
    int codeLength;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.screen.toStdString(); }

// The list is built on the first call, so the suite's registration can use it without depending on
// the order in which globals are initialized. The rows are filled by position: a field added to
// ListCase needs its value at the same place in both.
const QList<ListCase>& cases() {
    static const QList<ListCase> c = {
        {u"TFWK2023_F"_s, u"TEQJOB_CD_F"_s, u"TF_EQUIP_JOB"_s, u"EQJOB-"_s, u"EQJOB_CD"_s, u"EQJOB_TY"_s,
         u"ED_EQJOB_CD"_s, u"ED_EQJOB_TY"_s, u"Ed_QEQJOB_CD"_s, u"ED_QEQJOB_TY"_s, u"ED_PEQJOB_CD"_s,
         u"ED_PEQJOB_TY"_s, u"Sp_QEQJOB_CD"_s, u"Sp_PEQJOB_CD"_s, 20,
         u"작업 공종 코드수가 19개로 입력이제한되어 있습니다"_s, u"입력 작업 공종코드수 확인"_s,
         u"작업 공종코드를 지정후 작업하시요..."_s, u"작업 공종코드 점검"_s, u"작업 공종명을 지정후 작업하시요..."_s,
         u"공정정보 테이블 추가도중 ERROR 발생!!!"_s, u"공정정보 테이블 수정도중 ERROR 발생!!!"_s,
         u"공정정보 테이블 삭제도중 ERROR 발생!!!"_s, u"공종코드 : "_s, u"공종명 : "_s, u"공종명"_s,
         u"공종코드는 19개 공종으로 제한되여 있으며 수정은 허용하나 추가할 수 없음."_s, u"공종 정보 조회 LIST"_s,
         u"작업 공종명("_s, 4, 30, 20},
        {u"TFWK2024_F"_s, u"TDLY_CODE_F"_s, u"TF_DELBY"_s, u"DLY-"_s, u"DLY_CODE"_s, u"DLY_NM"_s, u"ED_DLY_CODE"_s,
         u"ED_DLY_NM"_s, u"Ed_QDLY_CODE"_s, u"ED_QDLY_NM"_s, u"ED_PDLY_CODE"_s, u"ED_PDLY_NM"_s, u"Sp_QDLY_CODE"_s,
         u"Sp_PDLY_CODE"_s, 12, u"미처리 코드수가 12개로 입력이제한되어 있습니다"_s, u"입력 미처리코드수 확인"_s,
         u"미처리코드를 지정후 작업하시요..."_s, u"미처리코드 점검"_s, u"미처리내역을 지정후 작업하시요..."_s,
         u"미처리 정보 테이블 추가도중 ERROR 발생!!!"_s, u"미처리정보 테이블 수정도중 ERROR 발생!!!"_s,
         u"미처리정보 테이블 삭제도중 ERROR 발생!!!"_s, u"미처리코드 : "_s, u"미처리내역 : "_s, u"미철리내역"_s,
         u"미처리코드는 12개로 제한되여 있으며 수정은 허용하나 추가할 수 없음."_s, u"미처리 정보 조회 LIST"_s,
         u"미처리내역("_s, 1, 28, 7},
    };
    return c;
}

// Types text key by key, Korean included, as the keyboard delivers it.
void typeText(QWidget* w, const QString& text) {
    // Each character is sent as the text of a key event with no key code, since Korean letters
    // have none. Unlike setText(), this passes through the screen's key handling, which is what
    // refuses keys or enables saving.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Every TEST_P below runs once per ListCase, on its own database state. The helpers build their
// SQL from the case's table and column names, while codes and names are bound as values.
class WorkCodeLists : public ZovekFixture, public ::testing::WithParamInterface<ListCase> {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        Session::writeOperatorId(u"OPER1"_s);
        // The list starts empty here; the placeholder rows a new database holds are tested apart.
        exec(u"DELETE FROM "_s + c().table);
    }
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
    const ListCase& c() const { return GetParam(); }
    void addRow(const QString& code, const QString& name) {
        exec(u"INSERT INTO "_s + c().table + u" ("_s + c().codeCol + u", "_s + c().nameCol + u") VALUES (?, ?)"_s,
             {code, name});
    }
    // Adds consecutive numbers beginning at from: addRows(1, 2) gives the prefix with 1 and 2,
    // named "항목 1" and "항목 2".
    void addRows(int from, int count) {
        for (int i = from; i < from + count; ++i)
            addRow(c().prefix + QString::number(i), u"항목 "_s + QString::number(i));
    }
    int rows() { return rowCount(u"SELECT * FROM "_s + c().table); }
    QString nameOf(const QString& code) {
        return scalar(u"SELECT "_s + c().nameCol + u" FROM "_s + c().table + u" WHERE "_s + c().codeCol + u" = ?"_s,
                      {code})
            .toString();
    }
    // Both screens are opened by class name and used through their common base, so the tests need
    // neither concrete type.
    WorkCodeScreen* open() {
        auto* s = qobject_cast<WorkCodeScreen*>(Screens::showOrCreate(c().screen));
        EXPECT_NE(s, nullptr);
        return s;
    }
    QLineEdit* ed(QWidget* s, const QString& name) {
        auto* e = s->findChild<QLineEdit*>(name);
        EXPECT_NE(e, nullptr) << name.toStdString();
        return e;
    }
    QPushButton* save(QWidget* s) { return s->findChild<QPushButton*>(u"BtnSAVE"_s); }
    // A real mouse click, which a disabled button ignores. Tests that must reach the save code
    // whatever the button's state call BtnSAVEClick() directly.
    void click(QWidget* s, const QString& name) {
        auto* b = s->findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Column 0 holds the code in both the query list and the lookup list.
    QStringList codes(const QAbstractItemModel* m) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
};

TEST_P(WorkCodeLists, EmptyListOpensWithItsNoteAndProposesNumberZero) {
    WorkCodeScreen* s = open();
    EXPECT_EQ(s->EditMode, 0);
    EXPECT_FALSE(save(s)->isEnabled());
    // With no row there is no highest number, and the proposal starts at 0.
    EXPECT_EQ(ed(s, c().codeEdit)->text(), c().prefix + u"0"_s);
    EXPECT_EQ(TypingLimit::of(ed(s, c().codeEdit)), c().codeLength);
    EXPECT_EQ(TypingLimit::of(ed(s, c().nameEdit)), 20); // what the column holds
    // The note is searched for by its text among all labels of the screen, so the test does not
    // depend on the label's name or place.
    bool noted = false;
    for (const QLabel* l : s->findChildren<QLabel*>())
        noted = noted || l->text() == c().note;
    EXPECT_TRUE(noted);
    bool captioned = false;
    // Searched in the query panel only, because the same caption elsewhere on the screen would not
    // prove anything about the query.
    for (const QLabel* l : s->queryPanel()->findChildren<QLabel*>())
        captioned = captioned || l->text() == c().queryNameLabel;
    EXPECT_TRUE(captioned);
    // Typing into the register tab before a mode is refused; the query tab takes keys.
    typeText(ed(s, c().nameEdit), u"a"_s);
    EXPECT_EQ(ed(s, c().nameEdit)->text(), QString());
    // Exactly one message also shows that opening the screen raised none of its own.
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s);
    typeText(ed(s, c().qName), u"a"_s);
    EXPECT_EQ(ed(s, c().qName)->text(), u"a"_s);
}

// The numbers 0, 1 and 3 give 4: a gap is not filled. The numbers 0, 9 and 10 give 11, which needs
// a comparison as numbers, since as text "9" is higher than "10" and the proposal would be 10, a
// code already taken.
TEST_P(WorkCodeLists, ProposalIsHighestNumberPlusOne) {
    struct Proposal {
        QList<int> numbers;
        int next;
    };
    for (const Proposal& p : QList<Proposal>{{{0, 1, 2, 3, 4, 5, 6}, 7}, {{0, 1, 3}, 4}, {{0, 9, 10}, 11}}) {
        // The rounds share one database, so the rows of the round before have to go first.
        exec(u"DELETE FROM "_s + c().table);
        for (int n : p.numbers)
            addRow(c().prefix + QString::number(n), u"항목"_s);
        WorkCodeScreen* s = open();
        // Switching the mode must bring the same proposal back in all three modes, not only when
        // adding.
        for (const char* mode : {"spAPPEND", "spUPDATE", "spDELETE"}) {
            click(s, QString::fromLatin1(mode));
            EXPECT_EQ(ed(s, c().codeEdit)->text(), c().prefix + QString::number(p.next)) << mode;
        }
        // The next round then opens a new screen on the new rows.
        Screens::closeAll();
    }
}

// One screen goes through all three modes, and later steps build on the rows left by earlier ones.
// The add leaves number 0, two more rows are inserted before the deletes, and the confirmed delete
// brings three rows down to two.
TEST_P(WorkCodeLists, AddUpdateDeleteAndTheirChecks) {
    WorkCodeScreen* s = open();
    click(s, u"spAPPEND"_s);
    EXPECT_FALSE(save(s)->isEnabled());
    // Eleven letters take 33 bytes in UTF-8, so they fit the limit of 20 only because it counts
    // characters.
    const QString longName = u"가나다라마바사아자차카"_s; // 11 Korean characters fit the column
    typeText(ed(s, c().nameEdit), longName);
    EXPECT_TRUE(save(s)->isEnabled());
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_EQ(nameOf(c().prefix + u"0"_s), longName);
    // After a save the screen stays in add mode and already proposes the next code, ready for
    // another entry.
    EXPECT_EQ(ed(s, c().codeEdit)->text(), c().prefix + u"1"_s);
    EXPECT_EQ(s->EditMode, 1);

    // The two input checks, then a code that exists: the database refuses it and the input stays.
    ed(s, c().codeEdit)->clear();
    // Called directly so that the check itself is reached, whether or not the button is enabled at
    // this point.
    s->BtnSAVEClick();
    EXPECT_EQ(dialogs().messages().last().text, c().checkCode);
    EXPECT_EQ(dialogs().messages().last().caption, c().checkCaption);
    // With a code present the first check passes, and the name left empty by the earlier save is
    // reported instead.
    ed(s, c().codeEdit)->setText(c().prefix + u"1"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(dialogs().messages().last().text, c().checkName);
    ed(s, c().codeEdit)->setText(c().prefix + u"0"_s);
    ed(s, c().nameEdit)->setText(u"다른 이름"_s);
    click(s, u"BtnSAVE"_s);
    // Only the beginning is compared, because more text may follow the part that names the
    // duplicate code.
    EXPECT_TRUE(dialogs().messages().last().text.startsWith(c().addError + u"\n같은 코드"_s))
        << dialogs().messages().last().text.toStdString();
    EXPECT_EQ(dialogs().messages().last().caption, u"오류"_s);
    EXPECT_EQ(ed(s, c().nameEdit)->text(), u"다른 이름"_s);
    EXPECT_EQ(rows(), 1);

    // Update: enabled only while the code exists; typing a name never enables it.
    click(s, u"spUPDATE"_s);
    // Number 7 does not exist, so there is nothing to update and the typed name must not enable
    // saving.
    ed(s, c().codeEdit)->setText(c().prefix + u"7"_s);
    typeText(ed(s, c().nameEdit), u"새"_s);
    EXPECT_FALSE(save(s)->isEnabled());
    // Entering an existing code loads its stored name over what was typed, so new values have to
    // be set after the code.
    ed(s, c().codeEdit)->setText(c().prefix + u"0"_s);
    EXPECT_EQ(ed(s, c().nameEdit)->text(), longName);
    EXPECT_TRUE(save(s)->isEnabled());
    ed(s, c().nameEdit)->setText(u"미지정"_s);
    // The quote and the percent sign must come back from the database exactly as entered.
    ed(s, u"Ed_ETC_USE"_s)->setText(u"오'닐 50%"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(nameOf(c().prefix + u"0"_s), u"미지정"_s);
    // No condition is needed here, because the table holds a single row at this point.
    EXPECT_EQ(scalar(u"SELECT CHN_ID FROM "_s + c().table).toString(), u"OPER1"_s);
    EXPECT_EQ(scalar(u"SELECT ETC_USE FROM "_s + c().table).toString(), u"오'닐 50%"_s);

    // Delete: the placeholder and a code that a work order holds are kept; others go after Yes.
    addRow(c().prefix + u"1"_s, u"하나"_s);
    addRow(c().prefix + u"2"_s, u"둘"_s);
    // The order names number 1 of the list under test and the placeholder of the other list, so
    // one statement serves both cases.
    exec(u"INSERT INTO TF_WK_INOUT (ACCP_DATE, ACCP_SEQ, RPI_CODE, PART_CD, EQJOB_CD, DLY_CODE) "
         "VALUES ('2026-12-01', 1, 'RPI-1', 'PART-0', ?, ?)"_s,
         {c().codeCol == u"EQJOB_CD"_s ? c().prefix + u"1"_s : u"EQJOB-0"_s,
          c().codeCol == u"DLY_CODE"_s ? c().prefix + u"1"_s : u"DLY-0"_s});
    click(s, u"spDELETE"_s);
    // Number 0 is kept as the placeholder and number 1 because the order holds it. Both end in one
    // notice and no delete question.
    for (const QString& kept : {c().prefix + u"0"_s, c().prefix + u"1"_s}) {
        ed(s, c().codeEdit)->setText(kept);
        dialogs().clear();
        click(s, u"BtnSAVE"_s);
        ASSERT_EQ(dialogs().messages().size(), 1);
        EXPECT_EQ(dialogs().messages()[0].caption, u"알림"_s);
    }
    ed(s, c().codeEdit)->setText(c().prefix + u"2"_s);
    // The answer No must leave all three rows. The same delete is then repeated with Yes.
    dialogs().answers << Dialogs::No;
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rows(), 3);
    dialogs().answers << Dialogs::Yes;
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().messages().last().caption, u"삭제확인"_s);
    EXPECT_EQ(rows(), 2);
}

TEST_P(WorkCodeLists, RowCapStopsAddsOnly) {
    // Fills the numbers 0 to cap - 1. For a cap of 20 that is 0 to 19, and the add below stores
    // the proposed number 20 as the 21st row.
    addRows(0, c().cap);
    WorkCodeScreen* s = open();
    click(s, u"spAPPEND"_s);
    ed(s, c().nameEdit)->setText(u"마지막"_s);
    click(s, u"BtnSAVE"_s); // at the cap an add is still taken
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_EQ(rows(), c().cap + 1);

    // Above it an add asks, and neither answer stores it; the input stays.
    for (int answer : {Dialogs::No, Dialogs::Yes}) {
        // Set again in both rounds, so that finding it afterwards shows this round's refusal kept
        // the input.
        ed(s, c().nameEdit)->setText(u"넘침"_s);
        dialogs().clear();
        dialogs().answers << answer;
        click(s, u"BtnSAVE"_s);
        ASSERT_EQ(dialogs().messages().size(), 1);
        EXPECT_EQ(dialogs().messages()[0].text, c().capText);
        EXPECT_EQ(dialogs().messages()[0].caption, c().capCaption);
        EXPECT_EQ(dialogs().messages()[0].icon, Dialogs::Icon::Question);
        EXPECT_EQ(ed(s, c().nameEdit)->text(), u"넘침"_s);
        EXPECT_EQ(rows(), c().cap + 1);
    }

    // Updates and deletes go on, so the list can be corrected and pruned.
    dialogs().clear();
    click(s, u"spUPDATE"_s);
    ed(s, c().codeEdit)->setText(c().prefix + u"1"_s);
    // Comes after the code, because setting an existing code loads the stored name into this edit.
    ed(s, c().nameEdit)->setText(u"고침"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(nameOf(c().prefix + u"1"_s), u"고침"_s);
    click(s, u"spDELETE"_s);
    ed(s, c().codeEdit)->setText(c().prefix + u"2"_s);
    click(s, u"BtnSAVE"_s); // the delete question is answered Yes
    // One above the cap less the deleted row gives the cap again.
    EXPECT_EQ(rows(), c().cap);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].caption, u"삭제확인"_s);
}

// A row deleted meanwhile on another PC: the update or delete that finds it gone says so and
// keeps what was typed.
TEST_P(WorkCodeLists, RowDeletedMeanwhileIsReportedAndTheInputsStay) {
    addRows(1, 2);
    WorkCodeScreen* s = open();
    for (const char* mode : {"spUPDATE", "spDELETE"}) {
        click(s, QString::fromLatin1(mode));
        ed(s, c().codeEdit)->setText(c().prefix + u"1"_s);
        ed(s, c().nameEdit)->setText(u"고친 이름"_s);
        // The code still exists while it is entered, so saving is enabled. The row is removed only
        // after this, which leaves it to the save itself to find it gone.
        ASSERT_TRUE(save(s)->isEnabled());
        exec(u"DELETE FROM "_s + c().table + u" WHERE "_s + c().codeCol + u" = ?"_s, {c().prefix + u"1"_s});
        dialogs().clear();
        dialogs().answers << Dialogs::Yes;
        click(s, u"BtnSAVE"_s);
        ASSERT_FALSE(dialogs().messages().isEmpty()) << mode;
        EXPECT_EQ(dialogs().messages().last().caption, u"오류"_s) << mode;
        EXPECT_TRUE(dialogs().messages().last().text.contains(u"할 자료가 없습니다"_s)) << mode;
        EXPECT_EQ(ed(s, c().nameEdit)->text(), u"고친 이름"_s) << mode;
        // Of the two seeded rows number 2 must remain: the failed save neither puts number 1 back
        // nor touches its neighbour.
        EXPECT_EQ(rows(), 1) << mode;
        // Puts the row back, since the delete round needs to find it when its code is entered.
        addRow(c().prefix + u"1"_s, u"항목 1"_s);
    }
}

TEST_P(WorkCodeLists, QueryPrintAndExcelMatchAnyPartOfTheFilters) {
    // The numbers 0 to 18 are chosen so that "1" matches ten of them: 1 itself and 10 to 18.
    addRows(0, 19);
    WorkCodeScreen* s = open();
    ed(s, c().qCode)->setText(u"1"_s);
    click(s, u"btnOk2"_s);
    QStringList expected{c().prefix + u"1"_s};
    for (int i = 10; i <= 18; ++i)
        expected << c().prefix + QString::number(i);
    EXPECT_EQ(codes(s->queryList()), expected);
    EXPECT_EQ(ed(s, c().qName)->text(), QString()); // "1" is no code of the list
    // A complete code in the filter fills in its name, unlike the fragment "1" above.
    ed(s, c().qCode)->setText(c().prefix + u"12"_s);
    EXPECT_EQ(ed(s, c().qName)->text(), u"항목 12"_s);

    // Excel: the name filter in row 3, once per query.
    ed(s, c().qCode)->clear();
    ed(s, c().qName)->setText(u"항목 1"_s);
    click(s, u"btnOk2"_s);
    EXPECT_EQ(s->queryList()->rowCount(), 10);
    const ListSpec xl = s->listSpec(true);
    EXPECT_EQ(xl.columns.value(c().sheetColumn).sheetWidth, c().sheetWidth);
    click(s, u"BTN_Excel"_s);
    // The export switches its own button off, so the same result is not written twice.
    EXPECT_FALSE(s->findChild<QPushButton*>(u"BTN_Excel"_s)->isEnabled());
    // The file's name is not fixed in the test, so the only file in the folder is taken from the
    // listing.
    const QStringList files = QDir(programDir() + u"/ZkExcel"_s).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(programDir() + u"/ZkExcel/"_s + files.first(), &sheet));
    EXPECT_EQ(sheet.text(1, 1), c().excelTitle);
    // excelNote ends with an opening bracket, which is closed here after the filter: "작업 공종명(항목
    // 1)".
    EXPECT_EQ(sheet.text(3, 1), c().excelNote + u"항목 1)"_s);

    // Print: substring filters; an empty condition is not printed; no row prints nothing.
    ed(s, c().pName)->setText(u"항목 1"_s);
    s->printList(ListOutputMode::Pdf, programDir() + u"/list.pdf"_s);
    EXPECT_EQ(s->printRows()->rowCount(), 10);
    // A list of one entry proves that the empty code filter added no condition.
    EXPECT_EQ(s->listSpec(false).conditions, QStringList{c().nameCond + u"항목 1"_s});
    ed(s, c().pCode)->setText(u"99"_s);
    // The conditions are read from the edits at the time of the call, with the code ahead of the
    // name.
    EXPECT_EQ(s->listSpec(false).conditions.first(), c().codeCond + u"99"_s);
    dialogs().clear();
    // No code contains "99", so there is nothing to print: the call returns false and no message
    // is shown.
    EXPECT_FALSE(s->printList(ListOutputMode::Pdf, programDir() + u"/none.pdf"_s));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// One dialog serves both lookup buttons of the screen and tells them apart by CallerSlot, 0 for
// the query and 1 for the print. The slot decides which pair of edits receives the chosen code and
// name.
TEST_P(WorkCodeLists, LookupFillsTheFilterItWasOpenedFor) {
    addRow(c().prefix + u"0"_s, u"기계"_s);
    addRow(c().prefix + u"1"_s, u"전기"_s);
    addRow(c().prefix + u"2"_s, u"기계설비"_s);
    WorkCodeScreen* s = open();
    click(s, c().qButton);
    auto* d = qobject_cast<LookupDialog*>(Screens::find(c().lookup));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->CallerSlot, 0);
    typeText(d->searchEdit(), u"기계"_s);
    // The search leaves numbers 0 and 2, so row 1 of the filtered list is number 2. Taking the row
    // from the unfiltered list would give number 1.
    EXPECT_EQ(codes(d->list()), (QStringList{c().prefix + u"0"_s, c().prefix + u"2"_s}));
    d->grid()->setCurrentIndex(d->list()->index(1, 0));
    QTest::mouseClick(d->findChild<QPushButton*>(u"BTN_INSERT"_s), Qt::LeftButton);
    EXPECT_EQ(ed(s, c().qCode)->text(), c().prefix + u"2"_s);
    EXPECT_EQ(ed(s, c().qName)->text(), u"기계설비"_s);
    EXPECT_FALSE(d->isVisible());

    click(s, c().pButton);
    // The hidden dialog is used again, not replaced, so its slot has to change with the button
    // that opens it.
    EXPECT_EQ(Screens::find(c().lookup), d);
    EXPECT_EQ(d->CallerSlot, 1);
    d->grid()->setCurrentIndex(d->list()->index(0, 0));
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(s, c().pCode)->text(), c().prefix + u"0"_s);
    EXPECT_EQ(ed(s, c().pName)->text(), u"기계"_s);
    // Filling the print filter must leave the query filter as the first lookup set it.
    EXPECT_EQ(ed(s, c().qCode)->text(), c().prefix + u"2"_s);
}

TEST_P(WorkCodeLists, RefusedStatementsNameTheirMode) {
    addRows(0, 3);
    exec(u"CREATE EXCEPTION E_REFUSED 'refused'"_s);
    // The trigger refuses inserts too, so the rows have to be seeded before it is created.
    exec(u"CREATE TRIGGER T_REFUSE FOR "_s + c().table +
         u" BEFORE INSERT OR UPDATE OR DELETE AS BEGIN EXCEPTION E_REFUSED; END"_s);
    WorkCodeScreen* s = open();
    const QString errors[3] = {c().addError, c().updateError, c().deleteError};
    // The modes are numbered 1 for add, 2 for update and 3 for delete. The error texts stand in
    // the same order, one index lower.
    for (int mode = 1; mode <= 3; ++mode) {
        s->spAPPENDClick(mode);
        // An add keeps the proposed code, number 3. Update and delete need an existing one, and
        // number 2 is neither the placeholder nor held by an order, so the statement does reach
        // the trigger.
        if (mode > 1)
            ed(s, c().codeEdit)->setText(c().prefix + u"2"_s);
        ed(s, c().nameEdit)->setText(u"거절"_s);
        dialogs().clear();
        s->BtnSAVEClick();
        ASSERT_FALSE(dialogs().messages().isEmpty()) << mode;
        EXPECT_EQ(dialogs().messages().last().text,
                  errors[mode - 1] + u"\nrefused"_s); // the trigger's own words
        EXPECT_EQ(dialogs().messages().last().caption, u"오류"_s);
    }
    EXPECT_EQ(rows(), 3);
}

// The screen's name becomes the last part of the test name. It must therefore be unique among the
// cases and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lists, WorkCodeLists, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ListCase>& p) { return p.param.screen.toStdString(); });

// A new database holds the completed orders' reason "0" beside the placeholder "DLY-0": the
// program's own row is not one of the reasons the limit counts, so the list takes as many
// reasons as the limit allows.
class ReasonLimit : public ZovekFixture {
protected:
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
};

TEST_F(ReasonLimit, TheCompletedOrdersReasonIsNotCounted) {
    // Guards the counts below, which all start from these two rows.
    ASSERT_EQ(rowCount(u"SELECT * FROM TF_DELBY WHERE DLY_CODE IN ('0', 'DLY-0')"_s), 2);
    for (int i = 1; i <= 11; ++i) // with DLY-0, twelve reasons
        exec(u"INSERT INTO TF_DELBY (DLY_CODE, DLY_NM) VALUES (?, ?)"_s,
             {u"DLY-"_s + QString::number(i), u"사유 "_s + QString::number(i)});
    auto* s = qobject_cast<WorkCodeScreen*>(Screens::showOrCreate(u"TFWK2024_F"_s));
    ASSERT_NE(s, nullptr);
    s->spAPPENDClick(1);
    auto* code = s->findChild<QLineEdit*>(u"ED_DLY_CODE"_s);
    auto* name = s->findChild<QLineEdit*>(u"ED_DLY_NM"_s);
    code->setText(u"DLY-12"_s);
    name->setText(u"열셋째 사유"_s);
    s->BtnSAVEClick(); // twelve counted: taken, as the list may grow past its limit once
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
    // Thirteen are the placeholder, the eleven inserted above and DLY-12. The row "0" is left out,
    // as the limit leaves it out.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_DELBY WHERE DLY_CODE <> '0'"_s), 13);
    code->setText(u"DLY-13"_s);
    name->setText(u"넘침"_s);
    // Thirteen counted reasons are above the limit of 12, so this add is refused with the limit's
    // text.
    s->BtnSAVEClick();
    EXPECT_EQ(dialogs().texts(), QStringList{u"미처리 코드수가 12개로 입력이제한되어 있습니다"_s});
    // The thirteen reasons and the row "0" make 14, so DLY-13 was not stored.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_DELBY"_s), 14);
}

// Slots 0 and 1 of a lookup belong to the code list's own filters, as tested above. Slot 2 of this
// one leads to the processing screen's edit, and 3 is past the last slot, where find() returns
// null. The slots can be looked up without a database or an open screen, so no fixture is needed.
TEST(WorkTypeLookup, ServesTheProcessingScreensWorkType) {
    const CallerSlots::Slot* s = CallerSlots::find(u"TEQJOB_CD_F"_s, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->callerClass, u"TFWK2032_F"_s);
    EXPECT_EQ(s->edit, u"ED_EQJOB_CD"_s);
    EXPECT_EQ(CallerSlots::find(u"TEQJOB_CD_F"_s, 3), nullptr);
}

} // namespace
