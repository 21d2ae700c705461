/*
 * Drives the work-type register screen TFCT3011_F through its own widgets and checks the outcome
 * in the edits, the message boxes, the table TF_CSTMNG_TY, the Excel sheet and the PDF. A typical
 * test inserts its rows, opens the screen, picks a mode with spAPPEND, spUPDATE or spDELETE, fills
 * the edits and saves. Answers to questions are queued in dialogs() before the click that asks
 * them. The last test goes through the lookup TCSTMNG_CD_F, which writes the chosen code back into
 * the edit belonging to the slot it was opened for.
 */
#include "common/base/TypingLimit.h"
#include "ConstructionRows.h"
#include "common/registration/LookupDialog.h"
#include "construction/CSTMNG_CD.h"
#include "construction/FCT3011.h"
#include "platform/Excel.h"

#include <QDir>
#include <QLabel>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

class WorkTypes : public ConstructionFixture {
protected:
    // Both ends are included, so addTypes(1, 17) stores MNG-1 to MNG-17. A first above last adds
    // nothing.
    void addTypes(int first, int last) {
        for (int i = first; i <= last; ++i)
            addType(u"MNG-%1"_s.arg(i), u"공종%1"_s.arg(i));
    }
};

TEST_F(WorkTypes, OpensFromTheMenuWithItsNotesAndColumnLimits) {
    auto* s = qobject_cast<TFCT3011_F*>(Screens::showOrCreate(u"TFCT3011_F"_s));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), u"작업 공종 정보 등록 프로그램"_s);
    EXPECT_EQ(ed(s, u"ED_MNG_CODE"_s)->text(), u"MNG-1"_s);
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_MNG_NM"_s)), 20); // the column's width, not the form's 30
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_ETC_USE"_s)), 40);
    EXPECT_EQ(TypingLimit::of(ed(s, u"ED_QMNG_NM"_s)), 20);
    EXPECT_FALSE(enabled(s, u"BtnSAVE"_s));
    EXPECT_FALSE(enabled(s, u"BTN_Excel"_s));
    // The labels are gathered from the register panel alone, so the same note elsewhere on the
    // screen would not satisfy the check.
    QStringList labels;
    for (const QLabel* l : s->registerPanel()->findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(u"※. 공종명은 공사 설비 명으로 분류 되었습니다."_s));
    // No mode has been chosen yet, so the typed letter is turned away with a box and the edit
    // stays empty.
    typeText(ed(s, u"ED_ETC_USE"_s), u"x"_s);
    EXPECT_EQ(lastText(), u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s);
    EXPECT_EQ(ed(s, u"ED_ETC_USE"_s)->text(), QString());
}

TEST_F(WorkTypes, ProposalNeverNamesATakenCodeNorPassesTheLastCounted) {
    struct Case {
        QList<int> numbers;
        QString proposal;
    };
    // The proposal is the highest number plus one while that is at most 18: {2, 3} gives 4
    // although 1 is free. With 18 in use it falls back to the lowest gap, so {1, 2, 5, 17, 18}
    // gives 3. The final empty case also leaves the table without rows, so that addTypes can
    // insert 1 to 18 below without repeating a code.
    const QList<Case> cases = {
        {{}, u"MNG-1"_s},
        {{1, 2, 3, 4, 5}, u"MNG-6"_s},
        {{1, 2, 3, 4, 6}, u"MNG-7"_s},  // MNG-5 deleted: a row count would have named MNG-6
        {{2, 3}, u"MNG-4"_s},
        {{1, 18}, u"MNG-2"_s},          // past MNG-18: the lowest free number
        {{1, 2, 5, 17, 18}, u"MNG-3"_s},
        {{}, u"MNG-1"_s},
    };
    for (const Case& c : cases) {
        // The rows have to be in place before the screen opens, because the proposal is read
        // straight after opening.
        exec(u"DELETE FROM TF_CSTMNG_TY"_s);
        for (int n : c.numbers)
            addType(u"MNG-%1"_s.arg(n), u"공종"_s);
        auto* s = open<TFCT3011_F>();
        EXPECT_EQ(ed(s, u"ED_MNG_CODE"_s)->text(), c.proposal) << c.proposal.toStdString();
        Screens::closeAll();
        // No event loop runs between the cases, so the pending deletions are carried out here.
        // Otherwise a closed form could still be around when the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Every counted code in use: nothing is proposed.
    addTypes(1, 18);
    auto* s = open<TFCT3011_F>();
    EXPECT_EQ(ed(s, u"ED_MNG_CODE"_s)->text(), QString());
}

TEST_F(WorkTypes, AddUpdateDeleteStoreTheTextsAsTyped) {
    auto* s = open<TFCT3011_F>();
    click(s, u"spAPPEND"_s);
    EXPECT_EQ(ed(s, u"ED_MNG_CODE"_s)->text(), u"MNG-1"_s);
    // The apostrophe would end a string literal early if the text were pasted into the SQL, so
    // this name and the remark below both carry one.
    typeText(ed(s, u"ED_MNG_NM"_s), u"전기'설비"_s);
    EXPECT_TRUE(enabled(s, u"BtnSAVE"_s));
    ed(s, u"ED_ETC_USE"_s)->setText(u"O'Neil 비고"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
    // The doubled quotes are SQL's way of writing one apostrophe in a literal. The row must also
    // carry the operator's ID and a change time, neither of which was typed.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_CSTMNG_TY WHERE MNG_CODE = 'MNG-1' AND MNG_NM = '전기''설비' "
                       "AND ETC_USE = 'O''Neil 비고' AND CHN_ID = 'OPER1' AND CHN_DT <> ''"_s),
              1);
    // Saving leaves the screen in add mode with the next code proposed, so several types can be
    // entered in a row.
    EXPECT_EQ(ed(s, u"ED_MNG_CODE"_s)->text(), u"MNG-2"_s);
    EXPECT_EQ(s->EditMode, 1);

    // Typing a code loads its row, in add mode too.
    ed(s, u"ED_MNG_CODE"_s)->setText(u"MNG-1"_s);
    EXPECT_EQ(ed(s, u"ED_MNG_NM"_s)->text(), u"전기'설비"_s);

    // Choosing update does not enable the save by itself: it takes a code that has a row, which
    // MNG-1 supplies below.
    click(s, u"spUPDATE"_s);
    EXPECT_FALSE(enabled(s, u"BtnSAVE"_s));
    ed(s, u"ED_MNG_CODE"_s)->setText(u"MNG-1"_s);
    EXPECT_TRUE(enabled(s, u"BtnSAVE"_s));
    ed(s, u"ED_MNG_NM"_s)->setText(u"기계"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar(u"SELECT MNG_NM FROM TF_CSTMNG_TY WHERE MNG_CODE = 'MNG-1'"_s).toString(), u"기계"_s);

    // An update of a row removed meanwhile says so and keeps the inputs.
    ed(s, u"ED_MNG_CODE"_s)->setText(u"MNG-1"_s);
    ed(s, u"ED_MNG_NM"_s)->setText(u"배관"_s);
    // The row disappears after the screen has loaded it. The handler is then called directly, so
    // the check does not hang on the state of the button.
    exec(u"DELETE FROM TF_CSTMNG_TY"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(lastText(), u"공정정보 테이블에 수정할 자료가 없습니다. 다른 PC에서 삭제되었는지 확인후 작업하세요..."_s);
    EXPECT_EQ(ed(s, u"ED_MNG_NM"_s)->text(), u"배관"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_CSTMNG_TY"_s), 0);

    // This row goes straight into the table, yet it has to be the first in the register list once
    // delete mode is chosen.
    addType(u"MNG-3"_s, u"토목"_s);
    click(s, u"spDELETE"_s);
    child<QTableView>(s, u"DBGrid1"_s)->setCurrentIndex(s->registerList()->index(0, 0));
    s->DBGrid1DblClick();
    EXPECT_EQ(ed(s, u"ED_MNG_CODE"_s)->text(), u"MNG-3"_s);
    // The answers are used in order: the first save gets No and the row stays, the second gets Yes
    // and the row goes.
    dialogs().answers << Dialogs::No << Dialogs::Yes;
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(lastCaption(), u"삭제확인"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_CSTMNG_TY"_s), 1);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_CSTMNG_TY"_s), 0);
}

TEST_F(WorkTypes, BlankChecksAndATakenCodeKeepTheInputs) {
    addType(u"MNG-1"_s, u"전기"_s);
    auto* s = open<TFCT3011_F>();
    click(s, u"spAPPEND"_s);
    // Code and name are both blank at this point, and the box is about the code, so the code is
    // checked first. With MNG-2 filled in, the next save complains about the name.
    ed(s, u"ED_MNG_CODE"_s)->clear();
    s->BtnSAVEClick();
    EXPECT_EQ(lastText(), u"공사 공종코드를 지정후 작업하시요..."_s);
    EXPECT_EQ(lastCaption(), u"공사 공종코드 점검"_s);
    ed(s, u"ED_MNG_CODE"_s)->setText(u"MNG-2"_s);
    s->BtnSAVEClick();
    EXPECT_EQ(lastText(), u"공사 공종명을 지정후 작업하시요..."_s);
    // The code has to be set before the name: typing an existing code loads its row, which would
    // overwrite a name entered earlier.
    ed(s, u"ED_MNG_CODE"_s)->setText(u"MNG-1"_s);
    ed(s, u"ED_MNG_NM"_s)->setText(u"설비"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(
        lastText(),
        u"공정정보 테이블 추가도중 ERROR 발생!!!\n같은 코드[MNG-1]의 자료가 이미 저장되어 있어 저장하지 않았습니다."_s);
    EXPECT_EQ(lastCaption(), u"오류"_s);
    EXPECT_EQ(ed(s, u"ED_MNG_NM"_s)->text(), u"설비"_s);
    // The stored name is still the old one, so the refused add did not turn into an update of the
    // existing row.
    EXPECT_EQ(scalar(u"SELECT MNG_NM FROM TF_CSTMNG_TY WHERE MNG_CODE = 'MNG-1'"_s).toString(), u"전기"_s);
}

TEST_F(WorkTypes, EighteenTypesStopAnAddWhateverTheAnswer) {
    // Seventeen rows leave room for just one more, so the first save below must go through without
    // a question and the next one must not.
    addTypes(1, 17);
    auto* s = open<TFCT3011_F>();
    click(s, u"spAPPEND"_s);
    EXPECT_EQ(ed(s, u"ED_MNG_CODE"_s)->text(), u"MNG-18"_s);
    ed(s, u"ED_MNG_NM"_s)->setText(u"열여덟째"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_CSTMNG_TY"_s), 18);
    EXPECT_TRUE(m_sound->calls.isEmpty());

    // No keeps what was typed; Yes starts the inputs over. Neither stores anything.
    ed(s, u"ED_MNG_CODE"_s)->setText(u"MNG-19"_s);
    ed(s, u"ED_MNG_NM"_s)->setText(u"열아홉째"_s);
    // Emptying the recorded messages lets the size check below count only the boxes raised by this
    // save.
    dialogs().clear();
    dialogs().answers << Dialogs::No;
    click(s, u"BtnSAVE"_s);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"공사 공종 코드수가 18개로 입력이제한되어 있습니다"_s);
    EXPECT_EQ(dialogs().messages()[0].caption, u"입력 작업 공종코드수 확인"_s);
    EXPECT_EQ(dialogs().messages()[0].icon, Dialogs::Icon::Question);
    EXPECT_EQ(ed(s, u"ED_MNG_NM"_s)->text(), u"열아홉째"_s);
    EXPECT_EQ(ed(s, u"ED_MNG_CODE"_s)->text(), u"MNG-19"_s);
    dialogs().answers << Dialogs::Yes;
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(ed(s, u"ED_MNG_NM"_s)->text(), QString());
    EXPECT_EQ(ed(s, u"ED_MNG_CODE"_s)->text(), QString()); // no counted code is free
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_CSTMNG_TY"_s), 18);
    // The sound list was empty after the eighteenth type was stored, so these two calls belong to
    // the two refused saves.
    EXPECT_EQ(m_sound->calls.size(), 2);

    // Changes and deletes go on at the cap.
    click(s, u"spUPDATE"_s);
    ed(s, u"ED_MNG_CODE"_s)->setText(u"MNG-3"_s);
    ed(s, u"ED_MNG_NM"_s)->setText(u"바뀐공종"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(scalar(u"SELECT MNG_NM FROM TF_CSTMNG_TY WHERE MNG_CODE = 'MNG-3'"_s).toString(), u"바뀐공종"_s);
    click(s, u"spDELETE"_s);
    ed(s, u"ED_MNG_CODE"_s)->setText(u"MNG-3"_s);
    dialogs().answers << Dialogs::Yes;
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_CSTMNG_TY"_s), 17);
    // With MNG-3 gone the highest code is still MNG-18, and 19 is past the limit, so the proposal
    // falls back to the lowest gap.
    click(s, u"spAPPEND"_s);
    EXPECT_EQ(ed(s, u"ED_MNG_CODE"_s)->text(), u"MNG-3"_s); // the freed number
}

TEST_F(WorkTypes, QueryFiltersLikeAndSortsBothWays) {
    addType(u"MNG-1"_s, u"다 전기"_s);
    addType(u"MNG-10"_s, u"가 기계'설비"_s);
    addType(u"MNG-2"_s, u"나 전기 50%"_s);
    auto* s = open<TFCT3011_F>();
    // Each case gives the code filter, the name filter, the sort item, the sort direction and the
    // expected codes. Codes sort as text, which puts MNG-10 before MNG-2. The names start with 다,
    // 가 and 나, so sorting by name gives a different order from sorting by code. The filter "1"
    // matches anywhere in the code and so finds both MNG-1 and MNG-10.
    const QList<QueryCase> cases = {
        {{}, {}, 0, 0, {u"MNG-1"_s, u"MNG-10"_s, u"MNG-2"_s}},
        {{}, {}, 0, 1, {u"MNG-2"_s, u"MNG-10"_s, u"MNG-1"_s}},
        {{}, {}, 1, 0, {u"MNG-10"_s, u"MNG-2"_s, u"MNG-1"_s}},
        {{}, {}, 1, 1, {u"MNG-1"_s, u"MNG-2"_s, u"MNG-10"_s}},
        {u"1"_s, {}, 0, 0, {u"MNG-1"_s, u"MNG-10"_s}},
        {u"1"_s, u"전기"_s, 0, 0, {u"MNG-1"_s}},
        {{}, u"'"_s, 0, 0, {u"MNG-10"_s}},
        {{}, u"50%"_s, 0, 0, {u"MNG-2"_s}},
    };
    expectQueryCases(s, u"Ed_QMNG_CODE"_s, u"ED_QMNG_NM"_s, s->queryList(), cases);
    // A typed code fills the name filter beside it.
    ed(s, u"Ed_QMNG_CODE"_s)->setText(u"MNG-10"_s);
    EXPECT_EQ(ed(s, u"ED_QMNG_NM"_s)->text(), u"가 기계'설비"_s);

    // The Excel list: the part's rows and the remark's width; 엑셀 waits for the next 확인.
    ed(s, u"Ed_QMNG_CODE"_s)->clear();
    ed(s, u"ED_QMNG_NM"_s)->setText(u"전기"_s);
    click(s, u"btnOk2"_s);
    // The workbook is built directly here to look at a column width; the click below tests the
    // written file. Column 5 is the remark, the last of the titles checked further down.
    const Excel::Workbook book = ListWorkbook(s->listSpec(true), s->queryList(), QDate(2026, 3, 4));
    EXPECT_EQ(book.sheets()[0].columnWidth(5), 30);
    click(s, u"BTN_Excel"_s);
    EXPECT_FALSE(enabled(s, u"BTN_Excel"_s));
    const Excel::SheetData sheet = writtenSheet();
    EXPECT_EQ(sheet.text(1, 1), u"공종 정보 조회 LIST"_s);
    EXPECT_TRUE(sheet.text(2, 1).startsWith(u"조회일자: "_s));
    EXPECT_EQ(sheet.text(3, 1), u"작업 공종명(전기)"_s);
    const QStringList titles = {u"공종코드"_s, u"공종명"_s, u"변경일시"_s, u"변경자ID"_s, u"비  고"_s};
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(sheet.text(4, c + 1), titles[c]);
    // Titles are in row 4, so data starts in row 5. MNG-10 has no 전기 in its name and is left out.
    EXPECT_EQ(sheet.text(5, 2), u"다 전기"_s);
    EXPECT_EQ(sheet.text(6, 2), u"나 전기 50%"_s);
    click(s, u"btnOk2"_s);
    EXPECT_TRUE(enabled(s, u"BTN_Excel"_s));
}

TEST_F(WorkTypes, PrintFiltersAsTheQueryDoesAndShowsTheGivenConditions) {
    addType(u"MNG-1"_s, u"전기"_s);
    addType(u"MNG-10"_s, u"전기 보수"_s);
    addType(u"MNG-2"_s, u"기계"_s);
    auto* s = open<TFCT3011_F>();
    struct Case {
        QString code, name;
        int item, type;
        QStringList rows, conditions;
    };
    // Type 1 is descending, so the last case lists the names 전기 보수, 전기, 기계. Its empty condition
    // list means that neither filter label may appear on the print.
    const QList<Case> cases = {
        {u"1"_s, {}, 0, 1, {u"MNG-10"_s, u"MNG-1"_s}, {u"공종코드 : 1"_s}},
        {{}, u"전기"_s, 1, 0, {u"MNG-1"_s, u"MNG-10"_s}, {u"공종명 : 전기"_s}},
        {{}, {}, 1, 1, {u"MNG-10"_s, u"MNG-1"_s, u"MNG-2"_s}, {}},
    };
    for (const Case& c : cases) {
        fill(s, {{u"ED_PMNG_CODE"_s, c.code}, {u"ED_PMNG_NM"_s, c.name}});
        setRadio(s, u"RG_SORTPITEM"_s, c.item);
        setRadio(s, u"RG_SORTPTYPE"_s, c.type);
        const QString pdf = programDir() + u"/types.pdf"_s;
        ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
        EXPECT_EQ(column(s->printRows()), c.rows) << c.code.toStdString() << c.name.toStdString();
        // The PDF words are compared without spaces, which is why each expected condition has its
        // blanks removed below: "공종코드 : 1" is looked for as "공종코드:1".
        const QString text = pdfWords(pdf);
        EXPECT_TRUE(text.contains(u"공사공종정보등록LIST"_s));
        EXPECT_EQ(text.contains(u"공종코드:"_s), !c.code.isEmpty());
        EXPECT_EQ(text.contains(u"공종명:"_s), !c.name.isEmpty());
        for (const QString& cond : c.conditions)
            EXPECT_TRUE(text.contains(QString(cond).remove(u' '))) << cond.toStdString();
    }
    QStringList items;
    for (const QRadioButton* r : child(s, u"RG_SORTPITEM"_s)->findChildren<QRadioButton*>())
        items << r->text();
    EXPECT_EQ(items, (QStringList{u"공종코드"_s, u"공조명"_s}));
    // No type has this code, so there is nothing to print: printList reports false and raises no
    // box of its own.
    fill(s, {{u"ED_PMNG_CODE"_s, u"MNG-9"_s}, {u"ED_PMNG_NM"_s, {}}});
    EXPECT_FALSE(s->printList(ListOutputMode::Pdf, programDir() + u"/none.pdf"_s));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

TEST_F(WorkTypes, LookupWritesIntoTheCallersEditOnlyWhileItIsOpen) {
    addType(u"MNG-1"_s, u"전기"_s, u"비고1"_s);
    addType(u"MNG-2"_s, u"기계"_s);
    addType(u"MNG-3"_s, u"전기 보수"_s);
    auto* s = open<TFCT3011_F>();
    s->Sp_QMNG_CODEClick();
    auto* d = Screens::find<TCSTMNG_CD_F>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), u"공사 공종명 검색 프로그램"_s);
    EXPECT_EQ(column(d->list()), (QStringList{u"MNG-1"_s, u"MNG-2"_s, u"MNG-3"_s}));
    EXPECT_EQ(column(d->list(), 2)[0], u"비고1"_s);
    typeText(d->searchEdit(), u"전기"_s);
    EXPECT_EQ(column(d->list()), (QStringList{u"MNG-1"_s, u"MNG-3"_s}));
    // Row 1 is counted in the filtered list, which holds MNG-1 and MNG-3, so this picks MNG-3.
    d->grid()->setCurrentIndex(d->list()->index(1, 0));
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"Ed_QMNG_CODE"_s)->text(), u"MNG-3"_s);
    EXPECT_EQ(ed(s, u"ED_QMNG_NM"_s)->text(), u"전기 보수"_s);
    EXPECT_FALSE(d->isVisible());

    s->Sp_PMNG_CODEClick();
    // The hidden dialog is reused, so the pointer d stays good for the rest of the test. The old
    // search text is cleared next, which makes row 1 MNG-2 again.
    EXPECT_EQ(Screens::find<TCSTMNG_CD_F>(), d);
    d->searchEdit()->clear();
    d->grid()->setCurrentIndex(d->list()->index(1, 0));
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"ED_PMNG_CODE"_s)->text(), u"MNG-2"_s);
    EXPECT_EQ(ed(s, u"ED_PMNG_NM"_s)->text(), u"기계"_s);

    // Slot 2 belongs to the works register, which is not open: nothing is written anywhere.
    ed(s, u"Ed_QMNG_CODE"_s)->clear();
    LookupDialog::open(u"TCSTMNG_CD_F"_s, 2);
    d->BTN_INSERTClick();
    EXPECT_EQ(ed(s, u"Ed_QMNG_CODE"_s)->text(), QString());
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

} // namespace
