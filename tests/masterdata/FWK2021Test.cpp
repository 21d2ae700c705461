/*
 * Drives the reception department screen through its own widgets against a database table, then
 * compares edits, lists, message boxes and stored rows. A test usually adds rows, opens the
 * screen, picks a mode with one of the sp buttons, fills the edits and presses save. The fixture
 * records each box in dialogs(), and an answer to a question must be queued there before the click
 * that asks it. The later tests follow the query and print tabs, the lookup dialog with its
 * numbered caller slots, and the PDF and Excel output.
 */
#include "common/base/TypingLimit.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "masterdata/FWK2021.h"
#include "masterdata/RPI_CODE.h"
#include "platform/Excel.h"
#include "support/ScreenTesting.h"
#include "support/ZovekFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// A later work-order screen stands in as a caller whose slot also presses its button.
class TFakeReception_F : public QWidget {
    Q_OBJECT
public:
    // The object names are what the slot entry below refers to, so both must change together. The
    // click copies the edit's text at that moment, which lets a test see whether the code was
    // written before the button was pressed.
    TFakeReception_F() {
        auto* e = new QLineEdit(this);
        e->setObjectName(u"ED_RPI_CODE"_s);
        auto* b = new QPushButton(this);
        b->setObjectName(u"BTN_NEXT"_s);
        connect(b, &QPushButton::clicked, this, [this, e] { pressedWith = e->text(); });
    }
    QString pressedWith;
};
// Both registrars are namespace-scope objects: they do their work on construction, before a test
// body runs, and the names given to the second are matched as plain text.
const Screens::Registrar<TFakeReception_F> fakeRegistrar(Screens::WindowKind::OwnWindow);
const CallerSlots::Registrar fakeSlots(u"TRPI_CODE_F"_s, {{2, u"TFakeReception_F"_s, u"ED_RPI_CODE"_s, u"BTN_NEXT"_s}});

// Types text key by key, Korean included, as the keyboard delivers it.
void typeKeyByKey(QWidget* w, const QString& text) {
    // The loop goes by UTF-16 unit, so a character outside the basic plane would arrive as two
    // halves; the test with such a character pastes it instead. The events are sent straight to
    // the widget, whether or not it has the focus.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class ReceptionDepartments : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        // The table is created only when the database lacks it, so an existing definition is used
        // with its own widths and keys.
        if (!DM->tableExists(u"TF_REPIPT"_s))
            exec(u"CREATE TABLE TF_REPIPT (RPI_CODE VARCHAR(20) NOT NULL, RPI_NM VARCHAR(20) NOT NULL, "
                 "TEL_NO VARCHAR(20), CHN_DT VARCHAR(20), CHN_ID VARCHAR(20), ETC_USE VARCHAR(40), "
                 "PRIMARY KEY (RPI_CODE, RPI_NM))"_s);
        // The add test expects this id in CHN_ID of the row it saves.
        Session::writeOperatorId(u"OPER1"_s);
    }
    // Screens are closed before the base fixture is taken down, so none is left open on a database
    // that fixture is finished with.
    void TearDown() override {
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
    // Writes to the table directly, past the screen and its checks. The tests call it before the
    // open() whose screen is meant to see the row.
    void addRow(const QString& code, const QString& name, const QString& tel = {}) {
        exec(u"INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO) VALUES (?, ?, ?)"_s, {code, name, tel});
    }
    // A fatal ASSERT needs a function returning void, so this one uses EXPECT: a null screen is
    // reported here and still handed to the caller.
    TFWK2021_F* open() {
        auto* s = Screens::showOrCreate<TFWK2021_F>();
        EXPECT_NE(s, nullptr);
        return s;
    }
};

// Mode 0 means that none of the three buttons has been pressed. The code proposal is already
// there, RPI-1 for an empty table, but a typed key is turned away with one message and leaves the
// name empty.
TEST_F(ReceptionDepartments, FreshScreenRefusesTypingBeforeAMode) {
    TFWK2021_F* s = open();
    EXPECT_EQ(s->EditMode, 0);
    EXPECT_FALSE(child<QPushButton>(s, u"BtnSAVE"_s)->isEnabled());
    EXPECT_EQ(ed(s, u"ED_RPI_CODE"_s)->text(), u"RPI-1"_s);
    EXPECT_FALSE(child<QPushButton>(s, u"BTN_Excel"_s)->isEnabled());
    typeKeyByKey(ed(s, u"ED_RPI_NM"_s), u"a"_s);
    EXPECT_EQ(ed(s, u"ED_RPI_NM"_s)->text(), QString());
    // Fatal on purpose: the lines below index the first message.
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s);
    EXPECT_EQ(dialogs().messages()[0].caption, u"알림"_s);
}

// One row goes through add, change and delete, and each part starts from the state the part before
// it left, so the order matters.
TEST_F(ReceptionDepartments, AddUpdateDeleteEndToEnd) {
    TFWK2021_F* s = open();
    QPushButton* save = child<QPushButton>(s, u"BtnSAVE"_s);
    click(s, u"spAPPEND"_s);
    EXPECT_EQ(s->EditMode, 1);
    EXPECT_FALSE(save->isEnabled()); // code proposed, name empty
    typeKeyByKey(ed(s, u"ED_RPI_NM"_s), u"시설과"_s);
    EXPECT_TRUE(save->isEnabled());
    ed(s, u"ED_RPI_CODE"_s)->clear();
    EXPECT_FALSE(save->isEnabled());
    typeKeyByKey(ed(s, u"ED_RPI_CODE"_s), u"rpi-1"_s);
    EXPECT_EQ(ed(s, u"ED_RPI_CODE"_s)->text(), u"RPI-1"_s); // upper case
    // The name is typed a second time, yet the saved row must hold it just once. Changing the code
    // after the first typing therefore has to have emptied the name; otherwise the name would be
    // doubled.
    typeKeyByKey(ed(s, u"ED_RPI_NM"_s), u"시설과"_s);
    typeKeyByKey(ed(s, u"ED_TEL_NO"_s), u"1234"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_REPIPT WHERE RPI_CODE = 'RPI-1' AND RPI_NM = '시설과' AND TEL_NO = '1234' "
                       "AND CHN_ID = 'OPER1' AND CHN_DT <> ''"_s),
              1);
    // A successful add stays in add mode and prepares the next entry: with RPI-1 stored the
    // proposal becomes RPI-2 and the name is empty again.
    EXPECT_EQ(s->EditMode, 1);
    EXPECT_EQ(ed(s, u"ED_RPI_CODE"_s)->text(), u"RPI-2"_s);
    EXPECT_EQ(ed(s, u"ED_RPI_NM"_s)->text(), QString());
    EXPECT_EQ(s->registerList()->rowCount(), 1);

    // Update: the proposal has no row; the grid's double click loads one.
    click(s, u"spUPDATE"_s);
    EXPECT_FALSE(save->isEnabled());
    auto* grid = child<QTableView>(s, u"DBGrid1"_s);
    // The handler is called directly, with no mouse event to pick a row, so the current row has to
    // be set first.
    grid->setCurrentIndex(s->registerList()->index(0, 0));
    s->DBGrid1DblClick();
    EXPECT_EQ(ed(s, u"ED_RPI_CODE"_s)->text(), u"RPI-1"_s);
    EXPECT_EQ(ed(s, u"ED_RPI_NM"_s)->text(), u"시설과"_s);
    EXPECT_TRUE(save->isEnabled());
    ed(s, u"ED_TEL_NO"_s)->setText(u"5678"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar(u"SELECT TEL_NO FROM TF_REPIPT WHERE RPI_CODE = 'RPI-1'"_s).toString(), u"5678"_s);

    // Delete: No keeps everything, Yes deletes.
    click(s, u"spDELETE"_s);
    ed(s, u"ED_RPI_CODE"_s)->setText(u"RPI-1"_s);
    // The question is asked inside the click, so its answer must be waiting beforehand. After No
    // the row and the shown name both remain.
    dialogs().answers << Dialogs::No;
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_REPIPT"_s), 1);
    EXPECT_EQ(ed(s, u"ED_RPI_NM"_s)->text(), u"시설과"_s);
    dialogs().answers << Dialogs::Yes;
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_REPIPT"_s), 0);
    EXPECT_EQ(dialogs().messages().last().caption, u"삭제확인"_s);
}

// Checks run in order, code before name, each with its own message. A refused insert comes last.
TEST_F(ReceptionDepartments, SaveChecksAndFailedSaveKeepsTheInput) {
    addRow(u"RPI-1"_s, u"총무과"_s);
    TFWK2021_F* s = open();
    click(s, u"spAPPEND"_s);
    ed(s, u"ED_RPI_CODE"_s)->clear();
    s->BtnSAVEClick(); // the button is disabled; a driving screen calls the handler
    EXPECT_EQ(dialogs().messages().last().text, u"접수부서코드를 지정후 작업하시요..."_s);
    EXPECT_EQ(dialogs().messages().last().caption, u"접수부서코드 점검"_s);
    ed(s, u"ED_RPI_CODE"_s)->setText(u"RPI-1"_s); // loads the row of that code
    EXPECT_EQ(ed(s, u"ED_RPI_NM"_s)->text(), u"총무과"_s);
    ed(s, u"ED_RPI_NM"_s)->clear();
    s->BtnSAVEClick();
    EXPECT_EQ(dialogs().messages().last().text, u"접수부서명을 지정후 작업하시요..."_s);

    // This code and name are already stored, so the insert fails. Only the start of the message is
    // compared because the reason follows on its second line; the row count stays 1 and the typed
    // name stays in the edit.
    ed(s, u"ED_RPI_NM"_s)->setText(u"총무과"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(
        dialogs().messages().last().text.startsWith(u"접수부서정보 테이블 추가도중 ERROR 발생!!!\n"_s));
    EXPECT_EQ(dialogs().messages().last().caption, u"오류"_s);
    EXPECT_EQ(ed(s, u"ED_RPI_NM"_s)->text(), u"총무과"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_REPIPT"_s), 1);
}

// A code holding a character that shows nothing would look like another code in every list: the
// save says so, naming the input, writes nothing and keeps what was typed.
TEST_F(ReceptionDepartments, CodesWithCharactersThatShowNothingAreRefused) {
    TFWK2021_F* s = open();
    // The characters stand in the middle, at the front and at the end of the code, so a check that
    // only trimmed the ends would not pass.
    for (const QString& code : {u"RPI\u200B1"_s, u"\uFEFFRPI1"_s, u"RPI1\uFFFF"_s, u"RPI\u00AD1"_s, u"RPI\u00071"_s}) {
        click(s, u"spAPPEND"_s);
        ed(s, u"ED_RPI_CODE"_s)->setText(code);
        ed(s, u"ED_RPI_NM"_s)->setText(u"시설과"_s);
        // Emptied just before the save, so the whole list of texts can be compared and an extra
        // box would fail the test as well.
        dialogs().clear();
        click(s, u"BtnSAVE"_s);
        EXPECT_EQ(dialogs().texts(), QStringList{u"접수부서코드에 보이지 않는 문자가 들어 있습니다.\n"
                                                 u"접수부서코드를 확인후 다시 입력하세요..."_s});
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_REPIPT"_s), 0);
        EXPECT_EQ(ed(s, u"ED_RPI_CODE"_s)->text(), code);
        EXPECT_EQ(ed(s, u"ED_RPI_NM"_s)->text(), u"시설과"_s);
    }
}

// A statement the database refuses gives the mode's line and beneath it why, in Korean; the
// inputs stay.
TEST_F(ReceptionDepartments, FailedSavesSayWhy) {
    addRow(u"RPI-1"_s, u"총무과"_s);
    addRow(u"RPI-2"_s, u"시설과"_s);
    // The foreign key makes RPI-2 a row in use, which is what has the database refuse its
    // deletion.
    exec(u"CREATE TABLE T_TEST_USES (RPI_CODE VARCHAR(20) REFERENCES TF_REPIPT (RPI_CODE))"_s);
    exec(u"INSERT INTO T_TEST_USES VALUES ('RPI-2')"_s);
    exec(u"CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"_s);
    // The trigger fires on updates only, so the add and delete cases reach their own refusals.
    exec(
        u"CREATE TRIGGER T_TEST_NO_UPDATE FOR TF_REPIPT BEFORE UPDATE AS BEGIN EXCEPTION E_TEST_REFUSED; END"_s);
    struct Case {
        const char* mode;
        QString code, name, box;
    };
    // The add case takes a stored code with a different name: RPI-1 exists as 총무과 and is offered
    // as 경리과, so the code alone has to count as the duplicate.
    const QList<Case> cases{
        {"spAPPEND", u"RPI-1"_s, u"경리과"_s,
         u"접수부서정보 테이블 추가도중 ERROR 발생!!!\n같은 코드[RPI-1]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s},
        {"spDELETE", u"RPI-2"_s, u"시설과"_s,
         u"접수부서정보 테이블 삭제도중 ERROR 발생!!!\n이 자료를 쓰는 다른 자료가 있어 삭제하지 않았습니다."_s},
        // A trigger of the site says why in its own words.
        {"spUPDATE", u"RPI-1"_s, u"경리과"_s,
         u"접수부서정보 테이블 수정도중 ERROR 발생!!!\nrefused by the test"_s},
    };
    TFWK2021_F* s = open();
    for (const Case& c : cases) {
        click(s, QString::fromLatin1(c.mode));
        ed(s, u"ED_RPI_CODE"_s)->setText(c.code);
        ed(s, u"ED_RPI_NM"_s)->setText(c.name);
        dialogs().clear();
        dialogs().answers << Dialogs::Yes; // the delete's question
        click(s, u"BtnSAVE"_s);
        // The last message is the one to compare, since a delete first shows its question and then
        // the error.
        EXPECT_EQ(dialogs().messages().last().text, c.box) << c.mode;
        EXPECT_EQ(dialogs().messages().last().caption, u"오류"_s) << c.mode;
        EXPECT_EQ(ed(s, u"ED_RPI_NM"_s)->text(), c.name) << c.mode;
    }
    // After three refusals both rows are still there, and RPI-1 keeps its first name, so neither
    // the add nor the update left a trace.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_REPIPT"_s), 2);
    EXPECT_EQ(scalar(u"SELECT RPI_NM FROM TF_REPIPT WHERE RPI_CODE = 'RPI-1'"_s).toString(), u"총무과"_s);
}

TEST_F(ReceptionDepartments, ProposalIsHighestNumberPlusOne) {
    struct Case {
        QStringList codes;
        QString proposal;
    };
    // The last case shows that numbers are compared, not text: as text RPI-9 sorts after RPI-10,
    // and adding one to it would propose RPI-10, a code already in use.
    const QList<Case> cases = {
        {{}, u"RPI-1"_s},
        {{u"RPI-1"_s, u"RPI-2"_s, u"RPI-3"_s}, u"RPI-4"_s},
        {{u"RPI-1"_s, u"RPI-3"_s}, u"RPI-4"_s}, // RPI-2 deleted: no code repeats
        {{u"RPI-9"_s, u"RPI-10"_s}, u"RPI-11"_s},
    };
    for (const Case& c : cases) {
        exec(u"DELETE FROM TF_REPIPT"_s);
        for (const QString& code : c.codes)
            addRow(code, u"부서 "_s + code);
        // Each case needs a screen opened after its rows are in place; closing all screens at the
        // end of the round keeps showOrCreate from bringing back the old one with its old
        // proposal.
        TFWK2021_F* s = open();
        EXPECT_EQ(ed(s, u"ED_RPI_CODE"_s)->text(), c.proposal) << c.codes.join(',').toStdString();
        Screens::closeAll();
    }
}

TEST_F(ReceptionDepartments, QueryFiltersAndSorts) {
    TFWK2021_F* s0 = open();
    click(s0, u"btnOk2"_s); // an empty table: nothing happens
    EXPECT_FALSE(child<QPushButton>(s0, u"BTN_Excel"_s)->isEnabled());
    Screens::closeAll();

    addRow(u"RPI-1"_s, u"다동"_s);
    addRow(u"RPI-2"_s, u"가동"_s);
    addRow(u"RPI-12"_s, u"나동"_s);
    TFWK2021_F* s = open();
    // The two numbers pick the sort column (0 code, 1 name) and the direction (0 ascending, 1
    // descending). Codes sort as text, so RPI-12 comes before RPI-2. By name ascending the order
    // is 가동, 나동, 다동, that is RPI-2, RPI-12, RPI-1. A filter matches inside the value: "-1" finds
    // RPI-1 and RPI-12.
    const QList<QueryCase> cases = {
        {{}, {}, 0, 0, {u"RPI-1"_s, u"RPI-12"_s, u"RPI-2"_s}},
        {{}, {}, 0, 1, {u"RPI-2"_s, u"RPI-12"_s, u"RPI-1"_s}},
        {{}, {}, 1, 0, {u"RPI-2"_s, u"RPI-12"_s, u"RPI-1"_s}},
        {{}, {}, 1, 1, {u"RPI-1"_s, u"RPI-12"_s, u"RPI-2"_s}},
        {u"-1"_s, {}, 0, 0, {u"RPI-1"_s, u"RPI-12"_s}},
        {{}, u"동"_s, 1, 1, {u"RPI-1"_s, u"RPI-12"_s, u"RPI-2"_s}},
    };
    expectQueryCases(s, u"ED_QRPI_CODE"_s, u"Ed_QRPI_NM"_s, s->queryList(), cases);
    EXPECT_TRUE(child<QPushButton>(s, u"BTN_Excel"_s)->isEnabled());
    // A typed filter code fills the name filter with that department's name.
    ed(s, u"ED_QRPI_CODE"_s)->setText(u"RPI-12"_s);
    EXPECT_EQ(ed(s, u"Ed_QRPI_NM"_s)->text(), u"나동"_s);
}

TEST_F(ReceptionDepartments, QuotesPercentAndKoreanAreStoredAndFoundAsTyped) {
    TFWK2021_F* s = open();
    click(s, u"spAPPEND"_s);
    // Each value carries a quote or a percent sign, or both, next to Korean text where it can, and
    // stays within the typing limit of its edit.
    const QString code = u"A'%1"_s, name = u"오'닐 50% 과"_s, tel = u"02'%내선"_s, remark = u"비'고%한글"_s;
    ed(s, u"ED_RPI_CODE"_s)->setText(code);
    typeKeyByKey(ed(s, u"ED_RPI_NM"_s), name);
    typeKeyByKey(ed(s, u"ED_TEL_NO"_s), tel);
    typeKeyByKey(ed(s, u"ED_ETC_USE"_s), remark);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_REPIPT WHERE RPI_CODE = ? AND RPI_NM = ? AND TEL_NO = ? AND ETC_USE = ?"_s,
                       {code, name, tel, remark}),
              1);
    for (const QString& filter : {u"'"_s, u"%"_s, u"오'닐"_s, u"50%"_s}) {
        // Emptied before the name filter is set, because a filter code narrows the list too and
        // can fill in the name filter itself.
        ed(s, u"ED_QRPI_CODE"_s)->clear();
        ed(s, u"Ed_QRPI_NM"_s)->setText(filter);
        click(s, u"btnOk2"_s);
        EXPECT_EQ(column(s->queryList(), 1), QStringList{name}) << filter.toStdString();
    }
    // Reading the row back through update mode shows that a code with a quote and a percent sign
    // also finds its row by exact match.
    click(s, u"spUPDATE"_s);
    ed(s, u"ED_RPI_CODE"_s)->setText(code);
    EXPECT_EQ(ed(s, u"ED_TEL_NO"_s)->text(), tel);
    EXPECT_EQ(ed(s, u"ED_ETC_USE"_s)->text(), remark);
}

// These limits bind typing, not loading: the next test loads RPI-1000, eight characters, into the
// code edit whose limit is 7.
TEST_F(ReceptionDepartments, EditsNeverExceedTheirColumns) {
    TFWK2021_F* s = open();
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_RPI_CODE"_s)), 7);
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_RPI_NM"_s)), 20); // the column holds 20
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_TEL_NO"_s)), 13);
}

// A stored code longer than the typing limit shows whole and its row is changed; a pasted
// character outside the basic plane is kept whole when it fits, left out when it does not, never
// halved into a "?".
TEST_F(ReceptionDepartments, LongCodesAndPastedCharactersPassWhole) {
    addRow(u"RPI-1000"_s, u"기계실"_s, u"11"_s);
    TFWK2021_F* s = open();
    click(s, u"spUPDATE"_s);
    child<QTableView>(s, u"DBGrid1"_s)->setCurrentIndex(s->registerList()->index(0, 0));
    s->DBGrid1DblClick();
    EXPECT_EQ(ed(s, u"ED_RPI_CODE"_s)->text(), u"RPI-1000"_s);
    // The update has to find its row by the whole code; cut to the limit it would look for RPI-100
    // and change nothing.
    ed(s, u"ED_TEL_NO"_s)->setText(u"5678"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar(u"SELECT TEL_NO FROM TF_REPIPT WHERE RPI_CODE = 'RPI-1000'"_s).toString(), u"5678"_s);

    const QString smile = u"\U0001F600"_s;
    struct Case {
        QString pasted;
        QString stored;
    };
    // The telephone limit is 13 and the smile counts as one character although it takes two UTF-16
    // units. The first text has 12 characters, so the smile is the 13th and fits; the second
    // already has 13, so the smile is dropped and the digits stay.
    const QList<Case> cases{{u"010-1234-567"_s + smile, u"010-1234-567"_s + smile},
                            {u"010-1234-5678"_s + smile, u"010-1234-5678"_s}};
    for (const Case& c : cases) {
        // Removes the row of the round before, so the SELECT by name at the end can only read the
        // one just saved.
        exec(u"DELETE FROM TF_REPIPT WHERE RPI_NM = '시설과'"_s);
        click(s, u"spAPPEND"_s);
        typeKeyByKey(ed(s, u"ED_RPI_NM"_s), u"시설과"_s);
        QLineEdit* tel = ed(s, u"ED_TEL_NO"_s);
        tel->clear();
        // The text goes in through the clipboard and Ctrl+V, not setText, so that the edit's own
        // handling of a paste is what gets tested.
        tel->setFocus();
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(tel, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(tel->text(), c.stored);
        click(s, u"BtnSAVE"_s);
        EXPECT_EQ(scalar(u"SELECT TEL_NO FROM TF_REPIPT WHERE RPI_NM = '시설과'"_s).toString(), c.stored);
    }
}

TEST_F(ReceptionDepartments, LookupWritesIntoTheOpenCallerOnly) {
    addRow(u"RPI-1"_s, u"기계실"_s, u"11"_s);
    addRow(u"RPI-2"_s, u"전산실"_s, u"22"_s);
    addRow(u"RPI-3"_s, u"기획실"_s, u"33"_s);
    TFWK2021_F* s = open();
    click(s, u"Sp_QRPI_CODE"_s);
    auto* d = Screens::find<TRPI_CODE_F>();
    ASSERT_NE(d, nullptr);
    // The slot number records which edit asked: 0 for the query tab, 1 for the print tab. Insert
    // later uses it to find where to write.
    EXPECT_EQ(d->CallerSlot, 0);
    EXPECT_EQ(d->list()->rowCount(), 3);
    typeKeyByKey(d->searchEdit(), u"기"_s);
    EXPECT_EQ(d->searchEdit()->text(), u"기"_s);
    EXPECT_TRUE(d->SearchSql.contains(u"RPI_NM LIKE CAST(? AS VARCHAR(8000))"_s));
    EXPECT_EQ(column(d->list()), (QStringList{u"RPI-1"_s, u"RPI-3"_s}));
    // Row 1 is counted in the narrowed list, where it is RPI-3; in the full list of three it would
    // be RPI-2.
    d->grid()->setCurrentIndex(d->list()->index(1, 0));
    QTest::mouseClick(d->findChild<QPushButton*>(u"BTN_INSERT"_s), Qt::LeftButton);
    EXPECT_EQ(ed(s, u"ED_QRPI_CODE"_s)->text(), u"RPI-3"_s);
    EXPECT_EQ(ed(s, u"Ed_QRPI_NM"_s)->text(), u"기획실"_s);
    EXPECT_FALSE(d->isVisible());

    click(s, u"Sp_PRPI_CODE"_s);
    EXPECT_EQ(Screens::find<TRPI_CODE_F>(), d); // the same instance, shown again
    EXPECT_EQ(d->CallerSlot, 1);
    d->grid()->setCurrentIndex(d->list()->index(0, 0));
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"ED_PRPI_CODE"_s)->text(), u"RPI-1"_s);
    EXPECT_EQ(ed(s, u"ED_PRPI_NM"_s)->text(), u"기계실"_s);

    // A slot that also presses a button of its caller.
    auto* caller = Screens::showOrCreate<TFakeReception_F>();
    LookupDialog::open(u"TRPI_CODE_F"_s, 2);
    d->BTN_INSERTClick();
    // The click handler copied the edit's text, so RPI-1 here proves that the code was written
    // first and the button pressed afterwards.
    EXPECT_EQ(caller->pressedWith, u"RPI-1"_s);

    // A closed caller receives nothing, and nothing breaks.
    caller->close();
    // The closed screen is destroyed by a deferred delete, which waits for the event loop. Sending
    // it here ends the caller now, so the insert below really meets a slot without a caller.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Screens::find<TFakeReception_F>(), nullptr);
    LookupDialog::open(u"TRPI_CODE_F"_s, 2);
    d->BTN_INSERTClick();
    EXPECT_FALSE(d->isVisible());
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The same check for the real screen: slot 0 still exists, but its screen has been closed and
    // deleted.
    LookupDialog::open(u"TRPI_CODE_F"_s, 0);
    d->BTN_INSERTClick();
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

TEST_F(ReceptionDepartments, PrintAndExcelTakeTheTabsConditions) {
    addRow(u"RPI-1"_s, u"기계실"_s);
    addRow(u"RPI-2"_s, u"전기실"_s);
    TFWK2021_F* s = open();
    ed(s, u"ED_PRPI_CODE"_s)->setText(u"RPI-2"_s);
    const QString pdf = programDir() + u"/list.pdf"_s;
    // The result may be false where no PDF can be written. The selected rows and the list
    // description are checked in either case, and the branch below then expects either the right
    // words in the file or a message.
    const bool printed = s->printList(ListOutputMode::Pdf, pdf);
    EXPECT_EQ(column(s->printRows()), QStringList{u"RPI-2"_s});
    const ListSpec spec = s->listSpec(false);
    EXPECT_EQ(spec.title, u"접수부서 정보 등록 LIST"_s);
    // Only the code was entered, yet the name appears as a second condition, because setting the
    // code fills in its name.
    EXPECT_EQ(spec.conditions, (QStringList{u"접수부서코드 : RPI-2"_s, u"접수부서명 : 전기실"_s}));
    EXPECT_EQ(spec.columns.size(), 6);
    if (printed) {
        const QString text = pdfWords(pdf);
        EXPECT_TRUE(text.contains(u"전기실"_s));
        EXPECT_FALSE(text.contains(u"기계실"_s));
    } else {
        EXPECT_FALSE(dialogs().messages().isEmpty()); // the list output said why
    }

    ed(s, u"Ed_QRPI_NM"_s)->setText(u"실"_s);
    click(s, u"btnOk2"_s);
    // True asks for the query tab's list and false, above, for the print tab's; each has its own
    // title and conditions, so RPI-2 from the print tab must not show up here.
    const ListSpec xl = s->listSpec(true);
    EXPECT_EQ(xl.title, u"접수부서 정보 조회 LIST"_s);
    EXPECT_EQ(xl.sheetCondition, u"접수부서명(실)"_s);
    dialogs().clear();
    click(s, u"BTN_Excel"_s);
    const QStringList files = QDir(programDir() + u"/ZkExcel"_s).entryList(QDir::Files);
    // Fatal, because the first file is opened next; on failure the number of messages is printed
    // as a hint.
    ASSERT_EQ(files.size(), 1) << dialogs().messages().size();
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(programDir() + u"/ZkExcel/"_s + files.first(), &sheet));
    EXPECT_EQ(sheet.text(1, 1), u"접수부서 정보 조회 LIST"_s);
    EXPECT_EQ(sheet.text(3, 1), u"접수부서명(실)"_s);
}

} // namespace

#include "FWK2021Test.moc"
