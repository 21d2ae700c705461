// The A/S results: the day's pending and completed plans, taking a row and saving its result
// into that row, the checks before a save, and the unprocessed-plan lookup that jumps to a day.
#include "EquipTesting.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "equipment/FEM5022.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;
using namespace EquipTesting;

namespace {

// The day the fixture shows and seeds. stored() and the deletion in ARowDeletedMeanwhileIsReported
// spell the same day out in their SQL, so a change here has to be made there too.
const QString ResultDay = u"2024-03-05"_s;

// Every test starts from the same five plans with the screen already showing ResultDay: plan 1 is
// the only pending row and plan 2 the only completed one. Row 0 of either grid and the expected
// counts depend on that.
class Results : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        addWorkType(u"JOB-0"_s, u"점검계획"_s);
        // The work type typeResult enters; JOB-9, used for a refused save, is deliberately not
        // registered.
        addWorkType(u"JOB-1"_s, u"부품교체"_s);
        addEquipment(u"EQ-1"_s, u"냉각탑"_s);
        addEquipment(u"EQ-2"_s, u"보일러"_s);
        addPlan(ResultDay, 1, u"EQ-1"_s, u"월간"_s);
        addPlan(ResultDay, 2, u"EQ-2"_s, u"월간"_s, u"완료"_s, u"버너"_s);
        addPlan(ResultDay, 3, u"EQ-1"_s, u"월간"_s, u"보류"_s);  // neither list
        addPlan(ResultDay, 4, u"EQ-9"_s, u"월간"_s);             // no master row: no list
        addPlan(u"2024-03-06"_s, 1, u"EQ-1"_s, u"월간"_s); // another day
        s = open<TFEM5022_F>();
        // Setting the date is enough to load both lists, with no search button involved. It comes
        // last, when the plans are in the table and the screen exists.
        date()->setMaskText(ResultDay);
    }
    // The day whose plans are listed, matched with AS_DATE. The result's own A/S date is a
    // different field, ME_INSP_DATE, stored in INSP_DATE.
    MaskEdit* date() { return child<MaskEdit>(s, u"ME_AS_DATE"_s); }
    QLineEdit* e(const char* name) { return child<QLineEdit>(s, QString::fromLatin1(name)); }
    QComboBox* combo(const char* name) { return child<QComboBox>(s, QString::fromLatin1(name)); }
    // Takes a row as a double click would: the row is selected first because the handler is called
    // directly and gets no position. The argument is the place in the list, not the AS_SEQ.
    void takePending(int row) {
        s->pendingGrid()->selectRow(row);
        s->DBGrid1DblClick();
    }
    // A result typed for the taken row.
    void typeResult(const QString& state, const QString& amount = u"1,234"_s) {
        // A day after the plan's, so that the stored INSP_DATE cannot be mistaken for AS_DATE.
        child<MaskEdit>(s, u"ME_INSP_DATE"_s)->setMaskText(u"2024-03-06"_s);
        e("ED_TRANS_NM")->setText(u"이처리"_s);
        combo("CB_TRANS_DIV")->setEditText(state);
        combo("CB_AS_MEMO")->setEditText(u"벨트 교체"_s);
        e("ED_JOB_CODE")->setText(u"JOB-1"_s);
        e("ED_AS_AMT")->setText(amount);
        e("ED_ETC_USE")->setText(u"비고"_s);
    }
    // The columns text goes into the statement as an SQL expression, so it must be a literal of
    // the test; only the number is bound. Joining columns with || gives NULL as soon as one of
    // them is NULL, so a full expected text also shows that none of them was.
    QString stored(int seq, const QString& columns) {
        return scalar(u"SELECT "_s + columns +
                          u" FROM TF_EQM_CAD WHERE AS_DATE = '2024-03-05' AND AS_SEQ = ?"_s,
                      {seq})
            .toString();
    }
    TFEM5022_F* s = nullptr;
};

TEST_F(Results, TheDaysPendingAndCompletedPlans) {
    EXPECT_EQ(numbers(s->pendingRows()), QStringList{u"1"_s});
    EXPECT_EQ(numbers(s->completedRows()), QStringList{u"2"_s});
    EXPECT_EQ(child<QLabel>(s, u"Lb_DnKunSu"_s)->text(), u" 총 [1] 건."_s);
    EXPECT_EQ(child<QLabel>(s, u"Lb_JoKunSu"_s)->text(), u" 총 [1] 건."_s);
    EXPECT_FALSE(child<QPushButton>(s, u"BtnSAVE"_s)->isEnabled());
    // A complete text that is no day: its box once, the lists as they were.
    dialogs().clear();
    // All the digits are there but month 13 does not exist, so the text is judged at once and the
    // lists of the last valid day stay.
    date()->setMaskText(u"2024-13-45"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"AS일자가 잘못입력 되었습니다."_s});
    EXPECT_EQ(numbers(s->pendingRows()), QStringList{u"1"_s});
    date()->setMaskText(u"2024-03-06"_s);
    EXPECT_EQ(s->pendingRows()->rowCount(), 1);
    EXPECT_EQ(s->completedRows()->rowCount(), 0);
}

TEST_F(Results, ATakenPlanIsCompletedInItsOwnRow) {
    takePending(0);
    EXPECT_EQ(e("Ed_AS_SEQ")->text(), u"1"_s);
    EXPECT_TRUE(child<MaskEdit>(s, u"ME_INSP_DATE"_s)->isBlank()); // a plan's blank A/S date
    EXPECT_EQ(e("ED_FEQ_CODE")->text(), u"EQ-1"_s);
    EXPECT_EQ(child<QLabel>(s, u"St_FEQ_NM"_s)->text(), u"냉각탑"_s);
    EXPECT_EQ(combo("CB_TRANS_DIV")->currentText(), u"미처리"_s);
    EXPECT_TRUE(child<QPushButton>(s, u"BtnSAVE"_s)->isEnabled());
    typeResult(u"완료"_s);
    EXPECT_EQ(child<QLabel>(s, u"Lb_JOB_TY"_s)->text(), u"부품교체"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    // One text compares the whole row: the typed values, the amount without its thousands
    // separator, and the year and month as separate columns. ASQTY and CHN_ID are not among the
    // inputs typeResult fills.
    EXPECT_EQ(
        stored(
            1,
            u"INSP_DATE || '|' || TRANS_NM || '|' || JOB_CODE || '|' || TRANS_DIV || '|' || AS_MEMO || '|' "
            u"|| "
            "AS_AMT || '|' || AS_YEAR || '|' || AS_MONTH || '|' || ASQTY || '|' || ETC_USE || '|' || CHN_ID"_s),
        u"2024-03-06|이처리|JOB-1|완료|벨트 교체|1234.00|2024|03|1|비고|OPER1"_s);
    EXPECT_EQ(stored(1, u"INSP_MEMO || '|' || INSP_TIME"_s), u"점검|09:30"_s); // the plan as it was
    // A successful save also reloads both lists, empties the inputs and lets go of the row, which
    // disables the button again.
    EXPECT_TRUE(numbers(s->pendingRows()).isEmpty());
    EXPECT_EQ(numbers(s->completedRows()), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(e("ED_FEQ_CODE")->text(), QString());
    EXPECT_FALSE(child<QPushButton>(s, u"BtnSAVE"_s)->isEnabled());

    // A completed row comes back with its amount; the remark keeps what is typed.
    e("ED_ETC_USE")->setText(u"그대로"_s);
    s->completedGrid()->selectRow(0);
    s->DBGrid2DblClick();
    // The amount's round trip: typed as 1,234, stored as 1234.00, shown again as 1,234.00.
    EXPECT_EQ(e("ED_AS_AMT")->text(), u"1,234.00"_s);
    EXPECT_EQ(e("ED_ETC_USE")->text(), u"그대로"_s);
    EXPECT_EQ(combo("CB_AS_MEMO")->currentText(), u"벨트 교체"_s);
    // Saved as still pending, it goes back to the pending list.
    combo("CB_TRANS_DIV")->setEditText(u"미처리"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_EQ(numbers(s->pendingRows()), QStringList{u"1"_s});
}

// The inputs belong to a row of the old day, so choosing another day drops them with it; the
// night's roll in ResultsAlarmTest.cpp keeps them instead. A takenSeq of 0 means that no row is
// taken.
TEST_F(Results, AnotherDayChosenByHandStartsTheInputsOver) {
    takePending(0);
    typeResult(u"완료"_s);
    date()->setMaskText(u"2024-03-06"_s);
    EXPECT_EQ(e("ED_TRANS_NM")->text(), QString());
    EXPECT_EQ(e("Ed_AS_SEQ")->text(), QString());
    EXPECT_FALSE(child<QPushButton>(s, u"BtnSAVE"_s)->isEnabled());
    EXPECT_EQ(s->takenSeq(), 0);
}

// Each refused save shows one box and writes nothing; the inputs stay.
TEST_F(Results, BadInputsAreRefusedWithTheirBoxes) {
    // asDate goes into the A/S date of the result, not into the listed day; text and caption are
    // those of the one box expected.
    struct Case {
        const char* what;
        bool take;
        QString asDate, workType, amount;
        QString text, caption;
    };
    // Each case has a single wrong input and is otherwise complete, so the box names the check
    // that refused it.
    const QList<Case> cases = {
        {"no row taken", false, u"2024-03-06"_s, u"JOB-1"_s, u"5"_s,
         u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s, u"관리번호 점검"_s},
        {"an amount of two points", true, u"2024-03-06"_s, u"JOB-1"_s, u"1..2"_s,
         u"A/S금액을 숫자로 입력하세요...\n(숫자가 아닙니다)"_s, u"A/S금액 점검"_s},
        {"a third decimal of an amount", true, u"2024-03-06"_s, u"JOB-1"_s, u"1.005"_s,
         u"A/S금액을 숫자로 입력하세요...\n(소수 2자리까지 넣을 수 있습니다)"_s, u"A/S금액 점검"_s},
        {"an impossible A/S date", true, u"2024-02-30"_s, u"JOB-1"_s, u"5"_s,
         u"A/S일자를 정확하게 지정후 작업하세요..."_s, u"A/S일자 점검"_s},
        {"an unknown work type", true, u"2024-03-06"_s, u"JOB-9"_s, u"5"_s,
         u"등록되지 않은 공종코드입니다. 공종코드를 확인후 작업하시요..."_s, u"공종코드 점검"_s},
    };
    for (const Case& c : cases) {
        // A refused save leaves its inputs, so each case has to start from empty ones. Plan 1 is
        // still pending after every refusal, which keeps row 0 valid for the next case.
        s->ClearInputs();
        if (c.take)
            takePending(0);
        else
            e("ED_FEQ_CODE")->setText(u"EQ-1"_s), e("ED_PART_CD")->setText(u"P1"_s);
        typeResult(u"완료"_s, c.amount);
        // These replace the valid date and work type typeResult has just entered, so they must
        // follow it.
        child<MaskEdit>(s, u"ME_INSP_DATE"_s)->setMaskText(c.asDate);
        e("ED_JOB_CODE")->setText(c.workType);
        // Boxes raised while the inputs were being filled are not counted, only those of the save.
        dialogs().clear();
        // The handler is called directly because the button is disabled while no row is taken, as
        // in the first case.
        s->BtnSAVEClick();
        ASSERT_EQ(dialogs().messages().size(), 1) << c.what;
        EXPECT_EQ(dialogs().messages()[0].text, c.text) << c.what;
        EXPECT_EQ(dialogs().messages()[0].caption, c.caption) << c.what;
        EXPECT_EQ(stored(1, u"TRANS_DIV"_s), u"미처리"_s) << c.what;
        EXPECT_EQ(e("ED_AS_AMT")->text(), c.amount) << c.what;
        EXPECT_EQ(e("ED_TRANS_NM")->text(), u"이처리"_s) << c.what;
    }
    // A shown date that is no date: emptied, with its box.
    takePending(0);
    // This is the listed day, left without its day part; its box is worded differently from the
    // one for the A/S date above.
    date()->setMaskText(u"2024-03-"_s);
    dialogs().clear();
    s->BtnSAVEClick();
    EXPECT_EQ(dialogs().texts(), QStringList{u"AS 일자를 정확하게 지정후 작업하세요..."_s});
    EXPECT_EQ(stored(1, u"TRANS_DIV"_s), u"미처리"_s);
}

TEST_F(Results, QuotesAreStoredAsTyped) {
    takePending(0);
    // A quote would end a string literal if a value were pasted into the SQL text. The state is
    // free text too: one that is neither pending nor completed is still saved.
    typeResult(u"완'료"_s);
    for (const char* name : {"ED_INSP_DIV", "ED_DRAF_NM", "ED_INSP_MEMO", "ED_TRANS_NM", "ED_ETC_USE"})
        e(name)->setText(u"O'Neil"_s);
    combo("CB_AS_MEMO")->setEditText(u"'교체'"_s);
    click(s, u"BtnSAVE"_s);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
    // Four fields come back as O'NEIL and the remark as O'Neil; after the bar follow the state 완'료
    // and the memo with both its quotes.
    EXPECT_EQ(
        stored(1,
               u"INSP_DIV || DRAF_NM || INSP_MEMO || TRANS_NM || ETC_USE || '|' || TRANS_DIV || AS_MEMO"_s),
        u"O'NEILO'NEILO'NEILO'NEILO'Neil|완'료'교체'"_s); // codes and names in capitals, remarks as typed
}

// The taken row went at another station: said so, nothing saved, the inputs kept.
TEST_F(Results, ARowDeletedMeanwhileIsReported) {
    takePending(0);
    typeResult(u"완료"_s);
    exec(u"DELETE FROM TF_EQM_CAD WHERE AS_DATE = '2024-03-05' AND AS_SEQ = 1"_s);
    click(s, u"BtnSAVE"_s);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages()[0].caption, u"저장중 오류"_s);
    EXPECT_TRUE(dialogs().messages()[0].text.contains(u"저장할 자료가 없습니다"_s));
    EXPECT_EQ(e("ED_TRANS_NM")->text(), u"이처리"_s);
    // The one completed row is the seeded plan 2: the save did not insert the deleted plan anew.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_EQM_CAD WHERE TRANS_DIV = '완료'"_s), 1);
}

TEST_F(Results, CursorMovesToTheEquipmentsCompletedRow) {
    e("ED_FEQ_CODE")->setText(u"EQ-2"_s);
    click(s, u"BTN_NEXT"_s);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"마우스 커셔가 있는 항목을 더블 클릭하면 데이터가 입력창으로 이동됩니다."_s});
    // Plan 2 is the only completed plan of EQ-2 and the only row of the list, hence row 0.
    EXPECT_EQ(s->completedGrid()->currentIndex().row(), 0);
    dialogs().clear();
    // The trailing space makes it another code; without a match there is no box at all.
    e("ED_FEQ_CODE")->setText(u"EQ-2 "_s); // compared exactly as typed
    click(s, u"BTN_NEXT"_s);
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

// The pending plans of every day, by equipment name, in plan-date order; "입력" shows the
// chosen plan's day on the results screen.
TEST_F(Results, UnprocessedPlansLeadToTheirDay) {
    // Added last but dated earliest, so the expected order below comes from the date and not from
    // the order of insertion.
    addPlan(u"2024-02-01"_s, 7, u"EQ-2"_s, u"월간"_s);
    click(s, u"BTN_DLYSCH"_s);
    auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TDLYSCHAS_F"_s));
    ASSERT_NE(lookup, nullptr);
    // The results screen has a label of the same name, so this one is looked up within the lookup.
    auto* count = child<QLabel>(lookup, u"Lb_DnKunSu"_s);
    // Of the six plans now stored, the completed one, the held one and the one without an
    // equipment master are left out, which leaves three.
    EXPECT_EQ(column(lookup->list()), (QStringList{u"2024-02-01"_s, ResultDay, u"2024-03-06"_s}));
    EXPECT_EQ(count->text(), u"3건"_s);
    lookup->searchEdit()->setText(u"보일"_s);
    EXPECT_EQ(column(lookup->list(), 1), QStringList{u"보일러"_s});
    EXPECT_EQ(count->text(), u"1건"_s);
    // The quote is part of the searched name: it finds nothing and must not upset the query.
    lookup->searchEdit()->setText(u"없는'장비"_s);
    EXPECT_EQ(count->text(), u"0건"_s);
    // Brings back the single match, so that there is a plan for the button to use; no row is
    // selected by hand.
    lookup->searchEdit()->setText(u"보일"_s);
    click(lookup, u"BTN_INSERT"_s);
    EXPECT_FALSE(lookup->isVisible());
    EXPECT_EQ(date()->maskText(), u"2024-02-01"_s);
    EXPECT_EQ(numbers(s->pendingRows()), QStringList{u"7"_s});
}

} // namespace
