/*
 * Drives the input page of the work order reception screen through new, changed and deleted
 * orders, and checks both the database rows and what the screen shows afterwards. A test opens the
 * screen, chooses a mode, sets the day and then fills the inputs or loads a row from the day list
 * before saving. That order matters: typing is refused until a mode is chosen, and changing or
 * deleting needs a loaded row. Boxes are recorded by the fixture, which also supplies queued
 * answers to questions. Further tests cover the sources of the combo boxes and the department
 * lookup.
 */
#include "common/LookupDialog.h"
#include "common/MaskEdit.h"
#include "common/Screens.h"
#include "common/Session.h"
#include "workorders/FWK2031.h"
#include "WorkOrderRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The same day as the date text typed in fillNew, so orders added directly and orders entered on
// the screen share one number sequence and one day list.
const QDate Day(2026, 3, 5);

class WorkReception : public WorkOrderFixture {
protected:
    // The operator is written before the screen opens; a saved order must carry this ID in CHN_ID.
    void SetUp() override {
        WorkOrderFixture::SetUp();
        Session::writeOperatorId(u"OPER1"_s);
    }
    void TearDown() override {
        Screens::closeAll();
        WorkOrderFixture::TearDown();
    }
    // Has to be called again after closeAll, so that s points to the newly opened screen and not
    // to the closed one.
    TFWK2031_F* open() {
        s = Screens::showOrCreate<TFWK2031_F>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Finds a control by object name and type, and reports a missing one by its name. MaskEdit is
    // a QLineEdit, so the default type finds mask edits as well.
    template <class T = QLineEdit> T* w(const char* name) {
        T* c = s->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    MaskEdit* mask(const char* name) { return w<MaskEdit>(name); }
    QComboBox* combo(const char* name) { return w<QComboBox>(name); }
    // Mode, day and the inputs of a new order.
    void fillNew(int mode = 1) {
        s->spAPPENDClick(mode);
        mask("ME_ACCP_DATE")->setMaskText(u"2026-03-05"_s);
        mask("ME_ACCP_DT")->setMaskText(u"10:30"_s);
        w("ED_RPI_CODE")->setText(u"RPI-1"_s);
        combo("CB_ACCP_NM")->setEditText(u"민원접수"_s);
        w("ED_USER_ID")->setText(u"홍길동"_s);
        w("ED_ACCP_MEMO")->setText(u"전등 교체"_s);
        combo("CB_FEQ_CODE")->setEditText(u" EQ-01 "_s);
    }
    int orders() { return rowCount(u"SELECT * FROM TF_WK_INOUT"_s); }
    // Column 1 of the day list is the order's number within its day.
    QStringList listed() {
        QStringList out;
        for (int r = 0; r < s->dayRows()->rowCount(); ++r)
            out << s->dayRows()->index(r, 1).data().toString();
        return out;
    }
    // Loads the day list's row of the sequence by a double click.
    void load(int seq) {
        // The double-click handler takes no argument and works from the grid's current row, so
        // that row is set first. A number that isn't listed leaves the current row as it was.
        auto* grid = w<QTableView>("DBGrid1");
        for (int r = 0; r < s->dayRows()->rowCount(); ++r)
            if (s->dayRows()->index(r, 1).data().toInt() == seq)
                grid->setCurrentIndex(s->dayRows()->index(r, 1));
        s->DBGrid1DblClick();
    }
    TFWK2031_F* s = nullptr;
};

TEST_F(WorkReception, NewOrderIsPendingWithThePlaceholderCodes) {
    // One order with number 3 tells the highest number plus one, which is 4, from a count plus
    // one, which would be 2.
    addOrder(Day, 3);
    open();
    fillNew();
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"4"_s);
    EXPECT_EQ(w<QLabel>("St_RPI_NM")->text(), u"시설팀"_s);
    EXPECT_EQ(w("ED_TEL_NO")->text(), u"1234"_s);
    w("ED_TEL_NO")->setText(u"9999"_s); // shown only, never stored
    ASSERT_TRUE(w<QToolButton>("BtnSAVE")->isEnabled());
    s->BtnSAVEClick();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << dialogs().messages()[0].text.toStdString();
    // REQ_DT is cast to text in the database so that its two decimals can be compared as "0.00".
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(DM->OpenQuery(q, u"SELECT PART_CD, EQJOB_CD, DLY_CODE, PROC_NM, CAST(REQ_DT AS VARCHAR(10)), CHK, END_DT, ACCP_YEAR, "
                                 "ACCP_MONTH, ACCP_DAY, FEQ_CODE, ACCP_DT, RPI_CODE, ACCP_NM, USER_ID, ACCP_MEMO, "
                                 "CHN_ID, PROC_ID FROM TF_WK_INOUT WHERE ACCP_DATE = ? AND ACCP_SEQ = 4"_s,
                              {Day}));
    ASSERT_TRUE(q.next());
    // The values follow the column order of the select. END_DT is an empty date and time mask
    // without its outer blanks: two blanks between the dashes, then five before the colon, for the
    // day, the gap and the hour.
    const QStringList expected{u"PART-0"_s, u"EQJOB-0"_s, u"DLY-0"_s, u"미처리"_s, u"0.00"_s, {}, u"-  -     :"_s,
                               u"2026"_s, u"03"_s, u"05"_s, u"EQ-01"_s, u"10:30"_s, u"RPI-1"_s, u"민원접수"_s,
                               u"홍길동"_s, u"전등 교체"_s, u"OPER1"_s, {}};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), expected.at(i)) << i;
    // A null also converts to an empty string, so the loop above can't tell the two apart and CHK
    // needs its own check.
    EXPECT_TRUE(q.value(5).isNull()); // CHK
    // The inputs start over on the same day, with its next number and its rows.
    EXPECT_EQ(w("ED_ACCP_MEMO")->text(), QString());
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"5"_s);
    EXPECT_EQ(listed(), (QStringList{u"3"_s, u"4"_s}));
    EXPECT_EQ(w<QLabel>("Lb_DnKunSu")->text(), u" 총 [2] 건."_s);
    EXPECT_EQ(s->EditMode, 1);
}

TEST_F(WorkReception, ChecksRefuseTheSaveAndKeepTheInputs) {
    struct Case {
        const char* what;
        const char* edit; // spoilt with the value
        QString value;
        QString text;
        QString caption;
    };
    // Each case spoils one input of an otherwise complete order. The half-typed time gets the same
    // box as the blank one, and a department of one blank counts as none.
    const QList<Case> cases{
        {"blank time", "ME_ACCP_DT", {}, u"접수시간을 지정후 작업하시요..."_s, u"접수시간 점검"_s},
        {"half a time", "ME_ACCP_DT", u"1"_s, u"접수시간을 지정후 작업하시요..."_s, u"접수시간 점검"_s},
        {"no department", "ED_RPI_CODE", u" "_s, u"접수부서 코드를 지정후 작업하시요..."_s, u"부서 코드 점검"_s},
        {"date cut short", "ME_ACCP_DATE", u"2026-03"_s, u"접수 일자를 정확하게 지정후 작업하세요..."_s,
         u"A/S일자 점검"_s},
    };
    open();
    for (const Case& c : cases) {
        // Fills everything again, which also repairs the input spoilt by the case before.
        fillNew();
        if (auto* m = qobject_cast<MaskEdit*>(w(c.edit)))
            m->setMaskText(c.value);
        else
            w(c.edit)->setText(c.value);
        // Only the box raised by the save should count, not one that came up while the inputs were
        // being filled.
        dialogs().clear();
        s->BtnSAVEClick();
        ASSERT_EQ(dialogs().messages().size(), 1) << c.what << dialogs().messages()[0].text.toStdString();
        EXPECT_EQ(dialogs().messages()[0].text, c.text) << c.what;
        EXPECT_EQ(dialogs().messages()[0].caption, c.caption) << c.what;
        EXPECT_EQ(w("ED_ACCP_MEMO")->text(), u"전등 교체"_s) << c.what;
        EXPECT_EQ(orders(), 0) << c.what;
    }
}

TEST_F(WorkReception, UpdateAndDeleteNeedALoadedRow) {
    addOrder(Day, 1);
    addOrder(Day, 2);
    // Both modes must stop at the same box, and the deletion must do so before it asks its
    // question, hence exactly one message. Orders 1 and 2 exist, so the edit shows 3, which
    // belongs to no order.
    for (int mode : {2, 3}) {
        open();
        fillNew(mode); // the sequence edit holds the day's next number, not an order
        s->BtnSAVEClick();
        ASSERT_EQ(dialogs().messages().size(), 1) << dialogs().messages()[0].text.toStdString();
        EXPECT_EQ(dialogs().messages()[0].text, u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s);
        EXPECT_EQ(dialogs().messages()[0].caption, u"관리번호 점검"_s);
        EXPECT_EQ(w("ED_ACCP_MEMO")->text(), u"전등 교체"_s);
        dialogs().clear();
        Screens::closeAll();
    }
    EXPECT_EQ(orders(), 2);
}

TEST_F(WorkReception, CompletedOrderUpdatesWithItsProcessingColumns) {
    addOrder(Day, 1);
    // Gives the order a value in every processing column, different from the placeholders of a new
    // order, so a save that reset any of them would show.
    exec(u"UPDATE TF_WK_INOUT SET PART_CD = 'PART-1', EQJOB_CD = 'EQJOB-1', DLY_CODE = '0', PROC_NM = '완료', "
         "PROC_ID = 'KIM', PROC_MEMO = '교체함', END_DT = '2026-03-05 11:00', REQ_DT = 1234.5, ACCP_MEMO = '누수' "
         "WHERE ACCP_SEQ = 1"_s);
    open();
    s->spAPPENDClick(2);
    mask("ME_ACCP_DATE")->setMaskText(u"2026-03-05"_s);
    load(1);
    EXPECT_EQ(w("ED_ACCP_MEMO")->text(), u"누수"_s);
    // The hours are shown with a thousands separator, and the save has to turn "1,234.50" back
    // into 1234.50.
    EXPECT_EQ(w("ED_REQ_DT")->text(), u"1,234.50"_s);
    w("ED_ACCP_MEMO")->setText(u"누수 재접수"_s);
    s->BtnSAVEClick();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << dialogs().messages()[0].text.toStdString();
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(DM->OpenQuery(q, u"SELECT ACCP_MEMO, PART_CD, EQJOB_CD, DLY_CODE, PROC_NM, PROC_ID, PROC_MEMO, "
                                 "END_DT, CAST(REQ_DT AS VARCHAR(10)), ACCP_YEAR FROM TF_WK_INOUT WHERE ACCP_SEQ = 1"_s));
    ASSERT_TRUE(q.next());
    // Only the memo differs from what was loaded; the processing columns have to come through the
    // update unchanged.
    const QStringList expected{u"누수 재접수"_s, u"PART-1"_s, u"EQJOB-1"_s, u"0"_s, u"완료"_s,
                               u"KIM"_s,        u"교체함"_s, u"2026-03-05 11:00"_s, u"1234.50"_s, u"2026"_s};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), expected.at(i)) << i;

    // Delete: the question first, then only the loaded row goes.
    addOrder(Day, 2);
    s->spAPPENDClick(3);
    load(1);
    // The answer is queued before the click, since the question comes up during the save. After No
    // the order must stay loaded, because the second click deletes it without another load.
    dialogs().answers << Dialogs::No;
    s->BtnSAVEClick();
    EXPECT_EQ(orders(), 2);
    EXPECT_EQ(dialogs().messages().last().text, u"정말 삭제 하시겠습니까?"_s);
    EXPECT_EQ(dialogs().messages().last().caption, u"삭제확인"_s);
    dialogs().answers << Dialogs::Yes;
    s->BtnSAVEClick();
    // LIST joins the numbers that are left, so "2" shows that order 1 was the one deleted, not
    // just that one row is gone.
    EXPECT_EQ(scalar(u"SELECT LIST(ACCP_SEQ) FROM TF_WK_INOUT"_s).toString(), u"2"_s);
    EXPECT_EQ(listed(), QStringList{u"2"_s});
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"3"_s);
}

TEST_F(WorkReception, TakenNumberShowsTheSaveErrorAndKeepsTheInputs) {
    open();
    // The day is still empty, so the screen proposes number 1. The save keeps to that proposal and
    // doesn't pick a new number, so it collides with the order added next.
    fillNew();
    addOrder(Day, 1); // another PC saved the proposed number first
    s->BtnSAVEClick();
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].caption, u"저장중 오류"_s);
    EXPECT_EQ(w("ED_ACCP_MEMO")->text(), u"전등 교체"_s);
    EXPECT_EQ(orders(), 1);
}

TEST_F(WorkReception, TypingBeforeAModeIsRefused) {
    open();
    w("ED_USER_ID")->setFocus();
    // Sends a real key press, because it is typing that gets refused. The character must not reach
    // the edit, and saving stays disabled.
    QTest::keyClick(w("ED_USER_ID"), Qt::Key_A);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text, u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s);
    EXPECT_EQ(w("ED_USER_ID")->text(), QString());
    EXPECT_FALSE(w<QToolButton>("BtnSAVE")->isEnabled());
}

TEST_F(WorkReception, ListsComeFromTheirOwnMasters) {
    auto items = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    // Offered when neither the category master nor the orders supply a category.
    const QStringList builtIn{u"점검관리"_s, u"민원접수"_s, u"작업지시"_s, u"작업계획"_s, u"사전발굴"_s, u"기타작업"_s};
    open();
    EXPECT_EQ(combo("CB_FEQ_CODE")->count(), 0);
    EXPECT_EQ(items(combo("CB_ACCP_NM")), builtIn);
    EXPECT_EQ(items(combo("CB_QACCP_NM")), builtIn);
    Screens::closeAll();

    // Categories are read even while the equipment register is empty.
    exec(u"INSERT INTO TF_ACCP_NM (ACPNM_CD, ACCP_NM) VALUES ('ACP-1', '긴급')"_s);
    // The two sources get different names to keep them apart: the input box takes "긴급" from the
    // category master, the print box "정기" from the stored orders. The screen is reopened after
    // each change because the lists are read on opening.
    addOrder(Day, 1);
    exec(u"UPDATE TF_WK_INOUT SET ACCP_NM = '정기'"_s);
    open();
    EXPECT_EQ(items(combo("CB_ACCP_NM")), QStringList{u"긴급"_s});
    EXPECT_EQ(items(combo("CB_PACCP_NM")), QStringList{u"정기"_s});
    Screens::closeAll();

    // The codes eq-1 and EQ-1 differ only in case and share one entry, spelt like the first one
    // inserted, so three register rows give two items in each of the three boxes.
    exec(u"INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, PART_CD) VALUES ('eq-1', '펌프', 'PART-1')"_s);
    exec(u"INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, PART_CD) VALUES ('EQ-1', '펌프2', 'PART-1')"_s);
    exec(u"INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, PART_CD) VALUES ('EQ-2', '팬', 'PART-1')"_s);
    open();
    for (const char* name : {"CB_FEQ_CODE", "CB_QFEQ_CODE", "CB_PFEQ_CODE"})
        EXPECT_EQ(items(combo(name)), (QStringList{u"eq-1"_s, u"EQ-2"_s})) << name;
}

TEST_F(WorkReception, DepartmentLookupFillsTheCodeAndFindsItsRow) {
    // The wanted department belongs to the second order, so finding it has to move the grid to row
    // 1 and can't pass by staying on the first row.
    addOrder(Day, 1, u"RPI-2"_s);
    addOrder(Day, 2, u"RPI-1"_s);
    open();
    s->spAPPENDClick(2);
    mask("ME_ACCP_DATE")->setMaskText(u"2026-03-05"_s);
    s->SB_RPI_CODEClick();
    auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TRPI_CODE_F"_s));
    ASSERT_NE(lookup, nullptr);
    lookup->searchEdit()->setText(u"시설"_s);
    // The first click runs the search, the second hands the found code to the screen. That only
    // fills the department and moves the grid; the box then tells the user to double-click the row
    // to load it.
    lookup->BTN_OKClick();
    lookup->BTN_INSERTClick();
    EXPECT_EQ(w("ED_RPI_CODE")->text(), u"RPI-1"_s);
    EXPECT_EQ(w<QLabel>("St_RPI_NM")->text(), u"시설팀"_s);
    EXPECT_EQ(w<QTableView>("DBGrid1")->currentIndex().row(), 1);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].text,
              u"마우스 커셔가 있는 항목을 더블 클릭하면 데이터가 입력창으로 이동됩니다."_s);
}

} // namespace
