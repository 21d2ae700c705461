// The processing screen's "입력" page: the day's lists, loading an order, the elapsed time and
// the state rules, the save and its checks.
#include "ProcessingTesting.h"
#include "common/registration/LookupDialog.h"
#include "common/OtherStation.h"
#include "workorders/WorkOrderParts.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Processing = ProcessingFixture;

// Keeps the order of the list, so comparisons check the sorting as well as the contents.
QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

TEST_F(Processing, OpensOnTodayWithTheDaysListsFromTheirOwnSources) {
    // No work order yet: the reasons are offered all the same, the completed orders' "0" not.
    open();
    // The date comes from the fixture's clock, not from the computer's, so the expected day is
    // fixed.
    EXPECT_EQ(mask("ME_ACCP_DATE")->maskText(), u"2026-03-05"_s);
    EXPECT_EQ(items(combo("CB_PROC_MEMO")), (QStringList{u"미처리"_s, u"부품대기"_s}));
    EXPECT_TRUE(items(combo("CB_ACCP_NM")).isEmpty());
    EXPECT_FALSE(w<QToolButton>("BtnSAVE")->isEnabled());
    EXPECT_EQ(w("ED_DLY_CODE")->text(), u"0"_s);
    EXPECT_EQ(label("Lb_DnKunSu"), u" 총 [0] 건."_s);
    EXPECT_EQ(s->pages()->count(), 3);
    EXPECT_EQ(s->pages()->tabText(2), u"전자결재/인쇄"_s);
    Screens::closeAll();

    // Today gets two pending orders and one completed, and the day three days earlier gets one of
    // each. The same numbers occur on both days, so the counts and the later day change show which
    // day a list holds.
    order(Day, 1, u"09:00"_s);
    order(Day, 2, u"09:10"_s, u"완료"_s, u"0"_s, u"점검"_s);
    order(Day, 3, u"09:20"_s);
    order(Day.addDays(-3), 1, u"08:00"_s);
    order(Day.addDays(-3), 2, u"08:30"_s, u"완료"_s, u"0"_s);
    order(Day, 4, u"09:30"_s, u"미처리"_s, u"DLY-9"_s); // a reason no master holds: in neither list
    open();
    EXPECT_EQ(seqs(s->pendingRows()), (QStringList{u"1"_s, u"3"_s}));
    EXPECT_EQ(seqs(s->processedRows()), QStringList{u"2"_s});
    EXPECT_EQ(label("Lb_DnKunSu"), u" 총 [2] 건."_s);
    EXPECT_EQ(label("Lb_JoKunSu"), u" 총 [1] 건."_s);
    // The categories come from the stored orders, each listed once, which is why the list was
    // empty before there were any.
    EXPECT_EQ(items(combo("CB_ACCP_NM")), (QStringList{u"민원"_s, u"점검"_s}));
    EXPECT_EQ(w<QTableView>("DBGrid1")->model()->headerData(3, Qt::Horizontal).toString(), u"접수부서"_s);

    // A day typed while another page is active lists every order of it in the processed list.
    s->pages()->setCurrentIndex(1);
    mask("ME_ACCP_DATE")->setMaskText(u"2026-03-02"_s);
    EXPECT_EQ(seqs(s->processedRows()), (QStringList{u"1"_s, u"2"_s}));
    // The pending list still holds 5 March; for 2 March it would show only number 1, because
    // number 2 of that day is completed.
    EXPECT_EQ(seqs(s->pendingRows()), (QStringList{u"1"_s, u"3"_s}));
    // A day that is no day: one box, the lists as they were.
    s->pages()->setCurrentIndex(0);
    mask("ME_ACCP_DATE")->setMaskText(u"2026-13-40"_s);
    // Comparing the whole list of texts also proves that the box came up just once. Going back to
    // the first page didn't reload the pending list either.
    EXPECT_EQ(dialogs().texts(), QStringList{u"접수일자가 잘못입력 되었습니다."_s});
    EXPECT_EQ(seqs(s->pendingRows()), (QStringList{u"1"_s, u"3"_s}));
}

// Each case: an order received at a time, loaded from the pending list, processed with a note
// and an end; what the fields show, and what the save writes or the box that refuses it.
TEST_F(Processing, ElapsedTimeStateAndWhatTheSaveWrites) {
    struct Case {
        const char* what;
        QString received;
        int endDays; // after the reception day
        QString endAt;
        QString note;
        bool endFirst; // the end time typed before the note
        // kyng is the difference in hours and minutes without whole days or sign, hours the full
        // signed difference as a decimal. From 09:30 to 11:00 the next day is 25.50 hours but
        // "01:30", and an end 90 minutes early gives "01:30" with "-1.50". Short values are padded
        // with a blank in front, as in " 1.50".
        QString kyng, hours, state, dly;
        QString refused = {}; // the caption of the box that refuses the save; else what it writes:
        QString endDt = {}, reqDt = {};
    };
    const QString done = u"완료"_s, pending = u"미처리"_s;
    // The note decides the state. A free note with an end time completes the order with reason
    // "0", while a note that is one of the listed reasons keeps it pending under that reason's
    // code and drops the end time, so only the date and a bare colon are stored. A free note
    // without an end time leaves no reason code, and the save refuses it. An end equal to the
    // reception is refused just like an earlier one.
    const QList<Case> cases{
        {"same day",
         u"09:30"_s,
         0,
         u"11:00"_s,
         u"전등 교체"_s,
         false,
         u"01:30"_s,
         u" 1.50"_s,
         done,
         u"0"_s,
         {},
         u"2026-03-05 11:00"_s,
         u"1.50"_s},
        {"across midnight",
         u"23:00"_s,
         1,
         u"00:30"_s,
         u"야간 복구"_s,
         false,
         u"01:30"_s,
         u" 1.50"_s,
         done,
         u"0"_s,
         {},
         u"2026-03-06 00:30"_s,
         u"1.50"_s},
        {"across days",
         u"09:30"_s,
         1,
         u"11:00"_s,
         u"부품 교환"_s,
         false,
         u"01:30"_s,
         u"25.50"_s,
         done,
         u"0"_s,
         {},
         u"2026-03-06 11:00"_s,
         u"25.50"_s},
        {"end equal to the reception", u"09:30"_s, 0, u"09:30"_s, u"점검"_s, false, u"00:00"_s, u" 0.00"_s,
         done, u"0"_s, u" 완료시간 점검"_s},
        {"end before the reception", u"11:00"_s, 0, u"09:30"_s, u"점검"_s, false, u"01:30"_s, u"-1.50"_s,
         done, u"0"_s, u" 완료시간 점검"_s},
        {"reason picked",
         u"09:30"_s,
         0,
         u"11:00"_s,
         u"부품대기"_s,
         false,
         {},
         {},
         pending,
         u"DLY-2"_s,
         {},
         u"2026-03-05 :"_s,
         u"0.00"_s},
        {"free note without an end time",
         u"09:30"_s,
         0,
         {},
         u"확인중"_s,
         false,
         {},
         {},
         pending,
         {},
         u"미처리내용 점검"_s},
        // The reception's reason empties the end time until a note has emptied the reason.
        {"fresh order holding DLY-0",
         u"09:30"_s,
         0,
         u"11:00"_s,
         u"램프 교체"_s,
         true,
         u"01:30"_s,
         u" 1.50"_s,
         done,
         u"0"_s,
         {},
         u"2026-03-05 11:00"_s,
         u"1.50"_s},
    };
    // The order must match the list of expected values built after the save.
    const QStringList columns{u"END_DT"_s,    u"CAST(REQ_DT AS VARCHAR(10))"_s,
                              u"PROC_NM"_s,   u"DLY_CODE"_s,
                              u"PROC_MEMO"_s, u"PROC_ID"_s,
                              u"PART_CD"_s,   u"EQJOB_CD"_s,
                              u"CHN_ID"_s,    u"CHN_DT"_s,
                              u"ACCP_YEAR"_s, u"ACCP_MONTH"_s,
                              u"ACCP_DAY"_s};
    open();
    int seq = 0;
    for (const Case& c : cases) {
        // Every case gets its own order, so an earlier save can't affect it. The order is stored
        // while the screen is already open, so the inputs and lists are started afresh before it
        // is loaded.
        order(Day, ++seq, c.received);
        s->BtnINITClick();
        load(seq);
        EXPECT_EQ(w("ED_ACCP_SEQ")->text(), QString::number(seq)) << c.what;
        EXPECT_EQ(w("ED_DLY_CODE")->text(), u"DLY-0"_s) << c.what;
        EXPECT_EQ(mask("ME_END_DT1")->maskText(), u"2026-03-05"_s) << c.what; // the reception day
        w("ED_PART_CD")->setText(u"PART-1"_s);
        w("ED_EQJOB_CD")->setText(u"EQJOB-1"_s);
        w("ED_PROC_ID")->setText(u"KIM"_s);
        mask("ME_END_DT1")->setDate(Day.addDays(c.endDays));
        // The order still holds DLY-0 here, so the typed time is blanked at once and the state
        // stays pending. After the note has replaced the reason, the same time is typed again and
        // accepted.
        if (c.endFirst) {
            mask("ME_END_DT2")->setMaskText(c.endAt);
            EXPECT_TRUE(mask("ME_END_DT2")->isBlank()) << c.what;
            EXPECT_EQ(combo("CB_PROC_NM")->currentText(), pending) << c.what;
        }
        // The note goes in before the end time, because a reason still held would empty that time
        // again.
        combo("CB_PROC_MEMO")->setEditText(c.note);
        mask("ME_END_DT2")->setMaskText(c.endAt);
        EXPECT_EQ(w("Ed_Kyng")->text(), c.kyng) << c.what;
        EXPECT_EQ(w("ED_REQ_DT")->text(), c.hours) << c.what;
        EXPECT_EQ(combo("CB_PROC_NM")->currentText(), c.state) << c.what;
        EXPECT_EQ(w("ED_DLY_CODE")->text(), c.dly) << c.what;
        EXPECT_EQ(label("ST_PART_NM"), u"전기"_s) << c.what;
        // Enabled even in the cases that are refused below; the checks run when saving, not while
        // the button is offered.
        EXPECT_TRUE(w<QToolButton>("BtnSAVE")->isEnabled()) << c.what;
        dialogs().clear();
        // Moves the clock on by a minute and lets the screen take it over, so CHN_DT must carry
        // this case's time and not an earlier one.
        clock = clock.addSecs(60);
        s->Timer1Timer();
        s->BtnSAVEClick();
        if (!c.refused.isEmpty()) {
            EXPECT_EQ(lastCaption(), c.refused) << c.what;
            // A refused save must leave the stored row as received: still pending and with no
            // processor, which the helper returns as "<null>".
            EXPECT_EQ(orderRow(Day, seq, {u"PROC_NM"_s, u"PROC_ID"_s}), (QStringList{pending, u"<null>"_s}))
                << c.what;
            EXPECT_EQ(w("ED_PROC_ID")->text(), u"KIM"_s) << c.what; // nothing typed is lost
            continue;
        }
        ASSERT_TRUE(dialogs().messages().isEmpty()) << c.what << lastText().toStdString();
        EXPECT_EQ(orderRow(Day, seq, columns),
                  (QStringList{c.endDt, c.reqDt, c.state, c.dly, c.note, u"KIM"_s, u"PART-1"_s, u"EQJOB-1"_s,
                               u"OPER1"_s, AlarmClock::stampText(clock), u"2026"_s, u"03"_s, u"05"_s}))
            << c.what;
        // Saved: the inputs start over and a completed order moves to the processed list.
        EXPECT_EQ(w("ED_ACCP_SEQ")->text(), QString()) << c.what;
        // An order saved with a reason stays in the pending list; a completed one must have left
        // it.
        EXPECT_EQ(seqs(s->pendingRows()).contains(QString::number(seq)), c.state == pending) << c.what;
        EXPECT_EQ(seqs(s->processedRows()).contains(QString::number(seq)), c.state == done) << c.what;
    }
}

TEST_F(Processing, ChecksRefuseTheSaveWithTheirBoxesAndFocus) {
    struct Case {
        const char* what;
        // Runs after a complete and valid set of inputs, so the expected box can only come from
        // what this step changes.
        std::function<void()> spoil;
        QString text, caption;
        const char* focus; // nullptr: where it was
    };
    const QString noTime = u"완료일시가 잘못입력 되었습니다. 완료일자와 완료시간을 확인 후 작업하시요..."_s;
    // A blank end date gets the box about the end not being later than the reception, while an
    // impossible date or half a time gets the one about a wrong entry. For the hours limit, 5
    // March 2026 09:30 to 1 August 2027 11:00 is 514 days and 1.5 hours, or 12337.50 hours, above
    // the 9999.99 allowed.
    const QList<Case> cases{
        {"no department", [this] { w("ED_PART_CD")->clear(); }, u"처리부서 코드를 지정후 작업하시요..."_s,
         u"부서 코드 점검"_s, "ED_PART_CD"},
        {"no work type", [this] { w("ED_EQJOB_CD")->clear(); }, u"공종 코드를 지정후 작업하시요..."_s,
         u"부서 코드 점검"_s, "ED_EQJOB_CD"},
        {"end date blank", [this] { mask("ME_END_DT1")->clear(); },
         u" 완료시간은 접수시간보다 같거나 작을 수 없습니다. \r\n 접수시간 확인 후 작업하시요..."_s,
         u" 완료시간 점검"_s, "ME_END_DT2"},
        {"end date no day", [this] { mask("ME_END_DT1")->setMaskText(u"2026-02-30"_s); }, noTime,
         u" 완료시간 점검"_s, "ME_END_DT2"},
        {"end time cut short", [this] { mask("ME_END_DT2")->setMaskText(u"11"_s); }, noTime,
         u" 완료시간 점검"_s, "ME_END_DT2"},
        {"reception time cut short", [this] { mask("ME_ACCP_DT")->setMaskText(u"9"_s); },
         u"접수시간을 시:분(00:00)으로 정확하게 입력하세요...\n(끝까지 입력되지 않았습니다)"_s, u"접수시간 점검"_s,
         "ME_ACCP_DT"},
        {"hours beyond what REQ_DT holds", [this] { mask("ME_END_DT1")->setMaskText(u"2027-08-01"_s); },
         u"소요시간이 9999.99시간을 넘어 저장할 수 없습니다. \r\n 접수시간과 완료일시를 확인 후 작업하시요..."_s,
         u"소요시간 점검"_s, "ME_END_DT1"},
        {"no order loaded",
         [this] {
             // Clears the loaded order and then fills in again what the other checks ask for, so
             // that only the missing order is left to refuse the save.
             s->ClearInputs();
             mask("ME_END_DT1")->setMaskText(u"2026-03-06"_s);
             mask("ME_END_DT2")->setMaskText(u"11:00"_s);
             w("ED_PART_CD")->setText(u"PART-1"_s);
             w("ED_EQJOB_CD")->setText(u"EQJOB-1"_s);
         },
         u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s, u"관리번호 점검"_s, nullptr},
    };
    order(Day, 1, u"09:30"_s);
    open();
    s->show();
    for (const Case& c : cases) {
        // No case gets as far as saving, so order 1 stays in the pending list and can be loaded
        // afresh each time, which also undoes the previous spoiling.
        load(1);
        w("ED_PART_CD")->setText(u"PART-1"_s);
        w("ED_EQJOB_CD")->setText(u"EQJOB-1"_s);
        w("ED_PROC_ID")->setText(u"KIM"_s);
        combo("CB_PROC_MEMO")->setEditText(u"점검함"_s);
        mask("ME_END_DT2")->setMaskText(u"11:00"_s);
        c.spoil();
        // Starts from a field that no check moves to, so a changed focus comes from the refusal,
        // and the case without a focus target can show that it stayed.
        w("ED_PROC_ID")->setFocus();
        // Spoiling a field may raise a box of its own, for instance on an impossible date; it must
        // not be mistaken for the save's.
        dialogs().clear();
        s->BtnSAVEClick();
        ASSERT_FALSE(dialogs().messages().isEmpty()) << c.what;
        EXPECT_EQ(lastText(), c.text) << c.what;
        EXPECT_EQ(lastCaption(), c.caption) << c.what;
        EXPECT_EQ(dialogs().messages().last().icon, Dialogs::Icon::Information) << c.what;
        // Asks the screen for its own focus widget, which doesn't depend on the window being the
        // active one.
        EXPECT_EQ(s->focusWidget()->objectName(), QString::fromLatin1(c.focus ? c.focus : "ED_PROC_ID"))
            << c.what;
        EXPECT_EQ(orderRow(Day, 1, {u"PROC_NM"_s, u"PROC_ID"_s}), (QStringList{u"미처리"_s, u"<null>"_s}))
            << c.what;
    }
}

TEST_F(Processing, EndThatIsNoTimeGetsABoxAndLeavesTheState) {
    order(Day, 1, u"09:30"_s);
    open();
    load(1);
    combo("CB_PROC_MEMO")->setEditText(u"점검함"_s);
    mask("ME_END_DT2")->setMaskText(u"11:00"_s);
    ASSERT_EQ(combo("CB_PROC_NM")->currentText(), u"완료"_s);
    // The mask is completely filled, yet 99:99 is no time of day. The state, reason and hours
    // worked out from 11:00 must all remain, and the box comes up once.
    mask("ME_END_DT2")->setMaskText(u"99:99"_s);
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"완료일시가 잘못입력 되었습니다. 완료일자와 완료시간을 확인 후 작업하시요..."_s});
    EXPECT_EQ(combo("CB_PROC_NM")->currentText(), u"완료"_s);
    EXPECT_EQ(w("ED_DLY_CODE")->text(), u"0"_s);
    EXPECT_EQ(w("ED_REQ_DT")->text(), u" 1.50"_s);
}

// After a ledger print the processed list holds other days' rows: one of them saves under its
// own date and number, and the order of the shown day with the same number stays.
TEST_F(Processing, RowOfAnotherDayLoadedAfterAPrintChangesOnlyThatOrder) {
    const QDate other = Day.addDays(-3);
    // Both days get an order number 1 with the same values, so a save that looked only at the
    // number, or used the date shown on the screen, would change the wrong one.
    for (const QDate& d : {Day, other}) {
        order(d, 1, u"08:00"_s, u"완료"_s, u"0"_s);
        exec(u"UPDATE TF_WK_INOUT SET PROC_ID = 'OLD', PART_CD = 'PART-1', EQJOB_CD = 'EQJOB-1', END_DT = ? "
             "WHERE ACCP_DATE = ?"_s,
             {d.toString(u"yyyy-MM-dd"_s) + u" 10:00"_s, d});
    }
    open();
    // What the print leaves in the processed list.
    WorkOrder::openDay(s->processedRows(), WorkOrder::dayList({{"PART_NM"}}, u"접수"_s), other);
    // Loads from the processed list, and by date as well as number, since the list now belongs to
    // another day.
    load(1, false, other);
    EXPECT_EQ(mask("ME_END_DT1")->maskText(), u"2026-03-02"_s);
    EXPECT_EQ(label("ST_EQJOB_TY"), u"전기"_s);
    // Received at 08:00 and ended at 10:00 on its own day. Had the end been paired with the shown
    // day's date, the hours would differ by three days.
    EXPECT_EQ(w("ED_REQ_DT")->text(), u" 2.00"_s);
    w("ED_PROC_ID")->setText(u"NEW"_s);
    s->BtnSAVEClick();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
    // The day column must follow the order's own date, 02, and the end keeps 2 March although the
    // screen was opened on 5 March.
    EXPECT_EQ(orderRow(other, 1, {u"PROC_ID"_s, u"ACCP_DAY"_s, u"END_DT"_s}),
              (QStringList{u"NEW"_s, u"02"_s, u"2026-03-02 10:00"_s}));
    EXPECT_EQ(orderRow(Day, 1, {u"PROC_ID"_s}), QStringList{u"OLD"_s});
}

TEST_F(Processing, OrderDeletedOnAnotherConnectionGetsABoxAndKeepsTheFields) {
    order(Day, 1, u"09:30"_s);
    open();
    load(1);
    w("ED_PART_CD")->setText(u"PART-1"_s);
    w("ED_EQJOB_CD")->setText(u"EQJOB-1"_s);
    w("ED_PROC_ID")->setText(u"KIM"_s);
    combo("CB_PROC_MEMO")->setEditText(u"교체함"_s);
    mask("ME_END_DT2")->setMaskText(u"11:00"_s);
    // Deletes the order through a second connection after it was loaded here, so the screen knows
    // nothing of it until it saves. An empty result from finish means the deletion went through.
    OtherStation other(u"DELETE FROM TF_WK_INOUT WHERE ACCP_SEQ = 1"_s, {});
    ASSERT_EQ(other.finish(), QString());
    s->BtnSAVEClick();
    EXPECT_EQ(lastCaption(), u"저장중 오류"_s);
    EXPECT_EQ(
        lastText(),
        u"작업 처리 자료가 없어 저장하지 못했습니다. 화면 아래쪽에서 자료를 다시 가져온후 작업하세요..."_s);
    EXPECT_EQ(w("ED_PROC_ID")->text(), u"KIM"_s);
    EXPECT_EQ(combo("CB_PROC_MEMO")->currentText(), u"교체함"_s);
    // An update that finds no row must be reported, and the save must not bring the order back by
    // inserting it.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_WK_INOUT"_s), 0);
}

// The work type's name comes with every change; the focus moves on to the processor once the
// field holds a whole code: one the lookup hands over, or a typed one no longer code begins with.
TEST_F(Processing, WorkTypeMovesTheFocusOnlyOnceItsCodeIsWhole) {
    // EQJOB-1 is now the beginning of EQJOB-10, so typing it can't count as finished, while
    // nothing longer begins with EQJOB-2.
    exec(u"INSERT INTO TF_EQUIP_JOB (EQJOB_CD, EQJOB_TY) VALUES ('EQJOB-10', '기계')"_s);
    exec(u"INSERT INTO TF_EQUIP_JOB (EQJOB_CD, EQJOB_TY) VALUES ('EQJOB-2', '건축')"_s);
    order(Day, 1, u"09:30"_s);
    open();
    s->show();
    QApplication::setActiveWindow(s);
    load(1);
    QLineEdit* eqjob = w("ED_EQJOB_CD");
    eqjob->clear();
    struct Step {
        const char* typed;
        QString name;
        bool moved;
    };
    // The steps add to one another: "E" names nothing, "EQJOB-1" already shows its name but keeps
    // the focus because a longer code exists, and the added "0" completes EQJOB-10 and moves on.
    const Step steps[] = {{"E", QString(), false}, {"QJOB-1", u"전기"_s, false}, {"0", u"기계"_s, true}};
    eqjob->setFocus();
    for (const Step& st : steps) {
        QTest::keyClicks(eqjob, QString::fromLatin1(st.typed));
        EXPECT_EQ(label("ST_EQJOB_TY"), st.name) << st.typed;
        EXPECT_EQ(s->focusWidget() == w("ED_PROC_ID"), st.moved) << st.typed;
    }
    eqjob->clear();
    eqjob->setFocus();
    QTest::keyClicks(eqjob, u"EQJOB-2"_s);
    EXPECT_EQ(s->focusWidget(), w("ED_PROC_ID"));

    // The lookups of slot 2 write into this screen; their codes are whole.
    eqjob->setFocus();
    // The lookup hands over EQJOB-1, the code that did not move the focus when typed. Coming from
    // a lookup it counts as whole, so the focus has to reach the processor this time.
    for (const char* lookup : {"TEQJOB_CD_F", "TPART_CD_F"}) {
        auto* d = LookupDialog::open(QString::fromLatin1(lookup), 2);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->CallerSlot, 2);
        d->searchEdit()->setText(u"전기"_s);
        d->BTN_INSERTClick();
    }
    EXPECT_EQ(eqjob->text(), u"EQJOB-1"_s);
    EXPECT_EQ(w("ED_PART_CD")->text(), u"PART-1"_s);
    EXPECT_EQ(label("ST_PART_NM"), u"전기"_s);
    EXPECT_EQ(s->focusWidget(), w("ED_PROC_ID"));
}

} // namespace
