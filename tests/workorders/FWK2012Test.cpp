/*
 * Drives the reception category screen TFWK2012_F through its button and edit names and checks
 * what reaches the table TF_ACCP_NM, the list models, the printed PDF and the Excel file. Tests
 * insert rows before opening the screen, since it proposes a code as soon as it opens. Message
 * boxes go to a recorder, so an answer has to be queued before the click that asks the question.
 * The last test drives the lookup dialog TACPNM_CD_F, which writes its chosen row back into the
 * open screen.
 */
#include "common/base/TypingLimit.h"
#include "workorders/FWK2012.h"
#include "../masterdata/Typing.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "platform/Excel.h"
#include "platform/Sound.h"
#include "support/ScreenTesting.h"
#include "support/ZovekFixture.h"
#include "workorders/ACPNM_CD.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Gives each test a recording sound player and the operator OPER1 on top of the base fixture. Rows
// added here go straight into the table, past the checks and the row limit of the screen.
class ReceptionCategories : public ZovekFixture {
protected:
    void SetUp() override {
        ZovekFixture::SetUp();
        auto sound = std::make_unique<Sound::RecordingSound>();
        // The pointer is taken before the move, because the unique_ptr gives up the recorder when
        // it is installed.
        m_sound = sound.get();
        Sound::install(std::move(sound));
        // This is the operator that the add test expects in CHN_ID of the saved row.
        Session::writeOperatorId(u"OPER1"_s);
    }
    void TearDown() override {
        // Screens go first, while the sound recorder and the base fixture they may still use are
        // in place.
        Screens::closeAll();
        // From here on m_sound must not be used, as the recorder is no longer installed.
        Sound::install(nullptr);
        ZovekFixture::TearDown();
    }
    void addRow(const QString& code, const QString& name, const QString& memo = {}) {
        exec(u"INSERT INTO TF_ACCP_NM (ACPNM_CD, ACCP_NM, NM_MEMO) VALUES (?, ?, ?)"_s, {code, name, memo});
    }
    // Codes are padded to three digits and start at 1, so addRows(14) yields ACCP001 to ACCP014
    // and the screen proposes ACCP015 next.
    void addRows(int n) {
        for (int i = 1; i <= n; ++i)
            addRow(u"ACCP%1"_s.arg(i, 3, 10, QLatin1Char('0')), u"구분%1"_s.arg(i));
    }
    // An instance that is already open is shown again, so a test that needs freshly loaded rows
    // calls Screens::closeAll() first. A failed open is reported here, but the null still reaches
    // the caller.
    TFWK2012_F* open() {
        auto* s = Screens::showOrCreate<TFWK2012_F>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    bool saveEnabled(QWidget* s) { return child<QPushButton>(s, u"BtnSAVE"_s)->isEnabled(); }
    // Not owned; valid from SetUp until TearDown removes the recorder.
    Sound::RecordingSound* m_sound = nullptr;
};

TEST_F(ReceptionCategories, OpensFromItsMenuNameAndRefusesTypingBeforeAMode) {
    ASSERT_TRUE(Screens::isRegistered(u"TFWK2012_F"_s));
    auto* s = qobject_cast<TFWK2012_F*>(Screens::showOrCreate(u"TFWK2012_F"_s));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), u"접수구분 정보 등록 프로그램"_s);
    // 0 means that no mode has been chosen; after an add the mode is 1.
    EXPECT_EQ(s->EditMode, 0);
    EXPECT_FALSE(saveEnabled(s));
    EXPECT_FALSE(child<QPushButton>(s, u"BTN_Excel"_s)->isEnabled());
    // The proposal for an empty table is there before any mode button is pressed.
    EXPECT_EQ(ed(s, u"ED_ACPNM_CD"_s)->text(), u"ACCP001"_s);
    // The edits never take more than their columns hold.
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_ACPNM_CD"_s)), 7);
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_ACCP_NM"_s)), 20);
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_NM_MEMO"_s)), 13);
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_ETC_USE"_s)), 13);

    // With no mode chosen the key is dropped and one notice appears, so the edit stays empty.
    typeText(ed(s, u"ED_NM_MEMO"_s), u"a"_s);
    EXPECT_EQ(ed(s, u"ED_NM_MEMO"_s)->text(), QString());
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s);
    EXPECT_EQ(dialogs().messages()[0].caption, u"알림"_s);
}

// The number comes from the highest code, not from the row count: with ACCP002 and ACCP003 a count
// of two would give ACCP003, which is taken, while the highest plus one gives ACCP004.
TEST_F(ReceptionCategories, ProposalIsTheHighestNumberPlusOne) {
    struct Case {
        QStringList codes;
        QString proposal;
    };
    // The last two cases cross a digit boundary: 009 becomes 010 with its padding kept, and 099
    // with 100 gives 101.
    const QList<Case> cases = {
        {{}, u"ACCP001"_s},
        {{u"ACCP001"_s}, u"ACCP002"_s},
        {{u"ACCP002"_s, u"ACCP003"_s}, u"ACCP004"_s}, // ACCP001 deleted: no code in use is proposed
        {{u"ACCP009"_s}, u"ACCP010"_s},
        {{u"ACCP099"_s, u"ACCP100"_s}, u"ACCP101"_s},
    };
    for (const Case& c : cases) {
        // Leaves just this case's codes in the table, so an earlier, higher code cannot decide the
        // proposal.
        exec(u"DELETE FROM TF_ACCP_NM"_s);
        for (const QString& code : c.codes)
            addRow(code, u"구분 "_s + code);
        TFWK2012_F* s = open();
        EXPECT_EQ(ed(s, u"ED_ACPNM_CD"_s)->text(), c.proposal) << c.codes.join(',').toStdString();
        // Without this, the next open() would return the same screen instead of one built from the
        // next case's rows.
        Screens::closeAll();
    }
}

// One row passes through add, update and delete on the same screen, so each part relies on the
// state the previous one left.
TEST_F(ReceptionCategories, AddUpdateDeleteEndToEnd) {
    TFWK2012_F* s = open();
    click(s, u"spAPPEND"_s);
    EXPECT_EQ(ed(s, u"ED_ACPNM_CD"_s)->text(), u"ACCP001"_s);
    // The proposed code alone is not enough to save; the button comes on once a name is typed.
    EXPECT_FALSE(saveEnabled(s));
    typeText(ed(s, u"ED_ACCP_NM"_s), u"긴급"_s);
    EXPECT_TRUE(saveEnabled(s));
    typeText(ed(s, u"ED_NM_MEMO"_s), u"urgent"_s);
    typeText(ed(s, u"ED_ETC_USE"_s), u"memo"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().messages().isEmpty());
    // CHN_DT is checked only for being filled, since its value depends on when the test runs.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ACCP_NM WHERE ACPNM_CD = 'ACCP001' AND ACCP_NM = '긴급' AND "
                       u"NM_MEMO = 'urgent' "
                       "AND ETC_USE = 'memo' AND CHN_ID = 'OPER1' AND CHN_DT <> ''"_s),
              1);
    // A save stays in add mode, clears the inputs and proposes the next code, ready for another
    // category.
    EXPECT_EQ(s->EditMode, 1);
    EXPECT_EQ(ed(s, u"ED_ACPNM_CD"_s)->text(), u"ACCP002"_s);
    EXPECT_EQ(ed(s, u"ED_ACCP_NM"_s)->text(), QString());
    EXPECT_EQ(s->registerList()->rowCount(), 1);

    // Update: 저장 only while the typed code exists; the row loads with the code.
    click(s, u"spUPDATE"_s);
    EXPECT_FALSE(saveEnabled(s)); // ACCP002 has no row
    ed(s, u"ED_ACPNM_CD"_s)->setText(u"ACCP001"_s);
    EXPECT_TRUE(saveEnabled(s));
    EXPECT_EQ(ed(s, u"ED_ACCP_NM"_s)->text(), u"긴급"_s);
    EXPECT_EQ(ed(s, u"ED_NM_MEMO"_s)->text(), u"urgent"_s);
    // The name is set after the code because a code that exists loads its row and would overwrite
    // a name entered earlier.
    ed(s, u"ED_ACCP_NM"_s)->setText(u"일반"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar(u"SELECT ACCP_NM FROM TF_ACCP_NM WHERE ACPNM_CD = 'ACCP001'"_s).toString(), u"일반"_s);

    // Delete: No leaves the inputs as they were, Yes deletes.
    click(s, u"spDELETE"_s);
    EXPECT_FALSE(saveEnabled(s));
    auto* grid = child<QTableView>(s, u"DBGrid1"_s);
    // The double click handler works on the grid's current row, so the row has to be selected
    // before the call.
    grid->setCurrentIndex(s->registerList()->index(0, 0));
    s->DBGrid1DblClick();
    EXPECT_EQ(ed(s, u"ED_ACPNM_CD"_s)->text(), u"ACCP001"_s);
    EXPECT_TRUE(saveEnabled(s));
    // Queued before the click, since the box is answered while the click is being handled.
    dialogs().answers << Dialogs::No;
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(dialogs().messages().last().text, u"정말로 삭제 하시겠습니까?"_s);
    EXPECT_EQ(dialogs().messages().last().caption, u"삭제확인"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ACCP_NM"_s), 1);
    EXPECT_EQ(ed(s, u"ED_ACCP_NM"_s)->text(), u"일반"_s);
    dialogs().answers << Dialogs::Yes;
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ACCP_NM"_s), 0);
    EXPECT_EQ(ed(s, u"ED_ACCP_NM"_s)->text(), QString());
}

// The code is checked before the name: with both empty the first message is about the code, and
// once ACCP009 is set the second is about the name.
TEST_F(ReceptionCategories, SaveChecksAndATakenCodeKeepTheInput) {
    addRow(u"ACCP001"_s, u"긴급"_s);
    TFWK2012_F* s = open();
    click(s, u"spAPPEND"_s);
    ed(s, u"ED_ACPNM_CD"_s)->clear();
    s->BtnSAVEClick(); // the button is disabled; a driving screen calls the handler
    EXPECT_EQ(dialogs().messages().last().text, u"접수구분코드를 지정후 작업하시요..."_s);
    EXPECT_EQ(dialogs().messages().last().caption, u"접수구분코드 점검"_s);
    ed(s, u"ED_ACPNM_CD"_s)->setText(u"ACCP009"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(dialogs().messages().last().text, u"접수구분명을 지정후 작업하시요..."_s);
    EXPECT_EQ(dialogs().messages().last().caption, u"접수구분명 점검"_s);

    // A code is one category: a second name under a taken code is refused, and what was
    // typed stays for correcting.
    ed(s, u"ED_ACPNM_CD"_s)->setText(u"ACCP001"_s);
    // The name differs from the stored one, so the refusal comes from the code alone.
    ed(s, u"ED_ACCP_NM"_s)->setText(u"정기"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().messages().last().text.startsWith(
        u"접수구분 정보 테이블 추가도중 ERROR 발생!!!\n같은 코드"_s))
        << dialogs().messages().last().text.toStdString();
    EXPECT_EQ(dialogs().messages().last().caption, u"오류"_s);
    EXPECT_EQ(ed(s, u"ED_ACCP_NM"_s)->text(), u"정기"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ACCP_NM"_s), 1);
}

// Starts at 14 rows so that the fifteenth add still succeeds silently and the sixteenth is the
// first to be stopped.
TEST_F(ReceptionCategories, AddsStopAtFifteenCategoriesButUpdatesAndDeletesGoOn) {
    addRows(14);
    TFWK2012_F* s = open();
    click(s, u"spAPPEND"_s);
    ed(s, u"ED_ACCP_NM"_s)->setText(u"열다섯째"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ACCP_NM"_s), 15);
    EXPECT_TRUE(m_sound->calls.isEmpty());

    // Both answers lead to the same result: no row is added, and the typed name and the proposed
    // ACCP016 stay.
    for (const int answer : {int(Dialogs::No), int(Dialogs::Yes)}) {
        ed(s, u"ED_ACCP_NM"_s)->setText(u"열여섯째"_s);
        // Empties the record so that the count of one below belongs to this click.
        dialogs().clear();
        dialogs().answers << answer;
        click(s, u"BtnSAVE"_s);
        ASSERT_EQ(dialogs().messages().size(), 1);
        EXPECT_EQ(dialogs().messages()[0].text, u"접수주분 코드수가 11개로 입력이제한되어 있습니다"_s);
        EXPECT_EQ(dialogs().messages()[0].caption, u"입력 처리부서코드수 확인"_s);
        EXPECT_EQ(dialogs().messages()[0].icon, Dialogs::Icon::Question);
        EXPECT_EQ(dialogs().messages()[0].buttons, Dialogs::Yes | Dialogs::No);
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_ACCP_NM"_s), 15);
        EXPECT_EQ(ed(s, u"ED_ACCP_NM"_s)->text(), u"열여섯째"_s);
        EXPECT_EQ(ed(s, u"ED_ACPNM_CD"_s)->text(), u"ACCP016"_s);
    }
    // Two refused saves make two calls; the successful fifteenth add made none.
    ASSERT_EQ(m_sound->calls.size(), 2);
    EXPECT_EQ(m_sound->calls[0].kind, u"beep"_s);

    // The final check compares the whole list of box texts, so clearing here also proves that the
    // update at the limit raised no box.
    dialogs().clear();
    click(s, u"spUPDATE"_s);
    ed(s, u"ED_ACPNM_CD"_s)->setText(u"ACCP003"_s);
    ed(s, u"ED_ACCP_NM"_s)->setText(u"바뀐이름"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar(u"SELECT ACCP_NM FROM TF_ACCP_NM WHERE ACPNM_CD = 'ACCP003'"_s).toString(),
              u"바뀐이름"_s);
    click(s, u"spDELETE"_s);
    ed(s, u"ED_ACPNM_CD"_s)->setText(u"ACCP003"_s);
    dialogs().answers << Dialogs::Yes;
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_ACCP_NM"_s), 14);
    EXPECT_EQ(dialogs().texts(), QStringList{u"정말로 삭제 하시겠습니까?"_s});
}

// Covers an empty result first, then filters, both sort items in both directions, and filter text
// containing quote characters.
TEST_F(ReceptionCategories, QueryFiltersSortsAndTakesQuotesAsText) {
    TFWK2012_F* s0 = open();
    click(s0, u"btnOk2"_s); // an empty table: nothing is listed, 엑셀 stays off
    EXPECT_FALSE(child<QPushButton>(s0, u"BTN_Excel"_s)->isEnabled());
    Screens::closeAll();

    addRow(u"ACCP001"_s, u"다 긴급"_s);
    addRow(u"ACCP002"_s, u"가 정기"_s);
    addRow(u"ACCP012"_s, u"나 오'닐 50%"_s);
    TFWK2012_F* s = open();
    // The fields are code filter, name filter, sort item (0 code, 1 name), direction (0 ascending,
    // 1 descending) and expected codes. The filter 01 matches inside the code, so it finds ACCP001
    // and ACCP012 but not ACCP002. The names begin with 다, 가 and 나 so that name order differs from
    // code order.
    const QList<QueryCase> cases = {
        {{}, {}, 0, 0, {u"ACCP001"_s, u"ACCP002"_s, u"ACCP012"_s}},
        {{}, {}, 0, 1, {u"ACCP012"_s, u"ACCP002"_s, u"ACCP001"_s}},
        {{}, {}, 1, 0, {u"ACCP002"_s, u"ACCP012"_s, u"ACCP001"_s}},
        {{}, {}, 1, 1, {u"ACCP001"_s, u"ACCP012"_s, u"ACCP002"_s}},
        {u"01"_s, {}, 0, 0, {u"ACCP001"_s, u"ACCP012"_s}},
        {u"01"_s, u"긴급"_s, 0, 0, {u"ACCP001"_s}},
        {{}, u"'"_s, 0, 0, {u"ACCP012"_s}},
        {{}, u"50%"_s, 0, 0, {u"ACCP012"_s}},
        {{}, u"' OR ''='"_s, 0, 0, {}},
    };
    expectQueryCases(s, u"ED_QACPNM_CD"_s, u"Ed_QACCP_NM"_s, s->queryList(), cases);
    EXPECT_TRUE(child<QPushButton>(s, u"BTN_Excel"_s)->isEnabled());
    // A typed filter code fills the name beside it.
    ed(s, u"ED_QACPNM_CD"_s)->setText(u"ACCP012"_s);
    EXPECT_EQ(ed(s, u"Ed_QACCP_NM"_s)->text(), u"나 오'닐 50%"_s);
    // An unknown code empties the name instead of leaving that of the previous code.
    ed(s, u"ED_QACPNM_CD"_s)->setText(u"ACCP999"_s);
    EXPECT_EQ(ed(s, u"Ed_QACCP_NM"_s)->text(), QString());
}

// Unlike the query tab, the print filter compares whole values: 긴급 selects ACCP001 but not
// ACCP010, whose name is 긴급 보수.
TEST_F(ReceptionCategories, PrintMatchesExactlyAndShowsOnlyGivenConditions) {
    addRow(u"ACCP001"_s, u"긴급"_s);
    addRow(u"ACCP002"_s, u"정기"_s);
    addRow(u"ACCP010"_s, u"긴급 보수"_s);
    TFWK2012_F* s = open();
    struct Case {
        QString code, name;
        QStringList rows, conditions;
    };
    const QList<Case> cases = {
        {u"ACCP001"_s, {}, {u"ACCP001"_s}, {u"구분코드 : ACCP001"_s}},
        {{}, u"긴급"_s, {u"ACCP001"_s}, {u"구분명 : 긴급"_s}},
        {{}, {}, {u"ACCP001"_s, u"ACCP002"_s, u"ACCP010"_s}, {}},
        {u"ACCP002"_s, u"정기"_s, {u"ACCP002"_s}, {u"구분코드 : ACCP002"_s, u"구분명 : 정기"_s}},
    };
    for (const Case& c : cases) {
        // Both edits are set in every round, so no condition is left over from the case before.
        fill(s, {{u"ED_PACPNM_CD"_s, c.code}, {u"ED_PACCP_NM"_s, c.name}});
        const QString pdf = programDir() + u"/list.pdf"_s;
        const bool printed = s->printList(ListOutputMode::Pdf, pdf);
        EXPECT_EQ(column(s->printRows()), c.rows) << c.code.toStdString() << c.name.toStdString();
        EXPECT_EQ(s->listSpec(false).conditions, c.conditions);
        // Stops here on failure, because the next step reads the PDF.
        ASSERT_TRUE(printed);
        // The expected conditions are compared with their spaces removed, to match the form of the
        // extracted text.
        const QString text = pdfWords(pdf);
        EXPECT_TRUE(text.contains(u"접수구분정보등록LIST"_s));
        for (const QString& cond : c.conditions)
            EXPECT_TRUE(text.contains(QString(cond).remove(u' '))) << cond.toStdString();
        // 정기 is the name of ACCP002, so it may appear in the PDF just when that row is selected.
        EXPECT_EQ(text.contains(u"정기"_s), c.rows.contains(u"ACCP002"_s));
    }
    // The register list is not the print's selection.
    EXPECT_EQ(s->registerList()->rowCount(), 3);
    // No row: no report and no box.
    ed(s, u"ED_PACPNM_CD"_s)->setText(u"ACCP777"_s);
    // The last case left a name here, which would otherwise be a second condition.
    ed(s, u"ED_PACCP_NM"_s)->clear();
    EXPECT_FALSE(s->printList(ListOutputMode::Pdf, programDir() + u"/none.pdf"_s));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// Checks the sheet twice: first as a workbook in memory, for widths and styles, then as the file
// the button writes, for its texts.
TEST_F(ReceptionCategories, ExcelListOfTheQueryTab) {
    addRow(u"ACCP001"_s, u"긴급"_s, u"설명"_s);
    TFWK2012_F* s = open();
    // The query fills the list that the sheet is built from and turns the Excel button on.
    click(s, u"btnOk2"_s);
    const ListSpec spec = s->listSpec(true);
    EXPECT_EQ(spec.sheetCondition, u"접수구분명()"_s); // written also without a filter
    // The date is passed in, so this workbook does not depend on the day of the run.
    const Excel::Workbook book = ListWorkbook(spec, s->queryList(), QDate(2026, 1, 2));
    EXPECT_EQ(book.sheets()[0].columnWidth(6), 18);
    // The rows keep the sheet's default format: no list font, no shrinking, bordered all the same.
    const Excel::Cell* cell = book.sheets()[0].find(5, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->style.font, Excel::Font{});
    EXPECT_FALSE(cell->style.shrink);
    EXPECT_EQ(cell->style.halign, Excel::HAlign::General);
    EXPECT_NE(cell->style.bottom, Excel::Border::None);

    click(s, u"BTN_Excel"_s);
    const QStringList files = QDir(programDir() + u"/ZkExcel"_s).entryList(QDir::Files);
    // If no file was written, the output shows the recorded box texts, which may tell why.
    ASSERT_EQ(files.size(), 1) << dialogs().texts().join('|').toStdString();
    // Row 1 holds the title, row 3 the filter line, row 4 the headings and row 5 the first
    // category.
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(programDir() + u"/ZkExcel/"_s + files.first(), &sheet));
    EXPECT_EQ(sheet.text(1, 1), u"접수구분 정보 조회 LIST"_s);
    EXPECT_EQ(sheet.text(3, 1), u"접수구분명()"_s);
    const QStringList titles = {u"구분코드"_s, u"구분명"_s,   u"구분설명"_s,
                                u"변경일시"_s, u"변경자ID"_s, u"비고"_s};
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(sheet.text(4, c + 1), titles[c]);
    EXPECT_EQ(sheet.text(5, 2), u"긴급"_s);
    EXPECT_EQ(sheet.text(5, 3), u"설명"_s);
}

TEST_F(ReceptionCategories, LookupWritesIntoTheOpenScreenOnly) {
    addRow(u"ACCP001"_s, u"긴급"_s, u"바로"_s);
    addRow(u"ACCP002"_s, u"정기"_s);
    addRow(u"ACCP003"_s, u"긴급 야간"_s);
    TFWK2012_F* s = open();
    // The query tab's button opens the dialog with slot 0 and the print tab's with slot 1; the
    // slot decides which pair of edits receives the choice.
    s->Sp_QACPNM_CDClick();
    auto* d = Screens::find<TACPNM_CD_F>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), u"설비 접수구분명 검색 프로그램"_s);
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->CallerSlot, 0);
    EXPECT_EQ(column(d->list()), (QStringList{u"ACCP001"_s, u"ACCP002"_s, u"ACCP003"_s}));
    EXPECT_EQ(column(d->list(), 2)[0], u"바로"_s);
    typeText(d->searchEdit(), u"긴급"_s);
    EXPECT_EQ(column(d->list()), (QStringList{u"ACCP001"_s, u"ACCP003"_s}));
    d->searchEdit()->setText(u"'"_s);
    EXPECT_EQ(d->list()->rowCount(), 0);
    d->searchEdit()->setText(u"긴급"_s);
    // Row 1 counts within the filtered list of ACCP001 and ACCP003, so ACCP003 is chosen.
    d->grid()->setCurrentIndex(d->list()->index(1, 0));
    QTest::mouseClick(d->findChild<QPushButton*>(u"BTN_INSERT"_s), Qt::LeftButton);
    EXPECT_EQ(ed(s, u"ED_QACPNM_CD"_s)->text(), u"ACCP003"_s);
    EXPECT_EQ(ed(s, u"Ed_QACCP_NM"_s)->text(), u"긴급 야간"_s);
    // Choosing a row hides the dialog without destroying it, so d stays usable for the rest of the
    // test.
    EXPECT_FALSE(d->isVisible());

    click(s, u"Sp_PACPNM_CD"_s);
    EXPECT_EQ(Screens::find<TACPNM_CD_F>(), d); // the same instance, shown again
    EXPECT_EQ(d->CallerSlot, 1);
    // Clearing the search brings back the full list, which makes row 1 ACCP002 this time.
    d->searchEdit()->clear();
    d->grid()->setCurrentIndex(d->list()->index(1, 0));
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"ED_PACPNM_CD"_s)->text(), u"ACCP002"_s);
    EXPECT_EQ(ed(s, u"ED_PACCP_NM"_s)->text(), u"정기"_s);

    // A slot it does not know writes nothing; a closed screen receives nothing.
    ed(s, u"ED_QACPNM_CD"_s)->clear();
    LookupDialog::open(u"TACPNM_CD_F"_s, 7);
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"ED_QACPNM_CD"_s)->text(), QString());
    s->close();
    // A closed screen is deleted through a deferred event. No event loop runs here to deliver it,
    // so it is sent by hand before checking that the screen is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Screens::find<TFWK2012_F>(), nullptr);
    // Slot 0 is a known one, but its screen no longer exists: the choice just hides the dialog,
    // with no message.
    LookupDialog::open(u"TACPNM_CD_F"_s, 0);
    d->BTN_INSERTClick();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

} // namespace
