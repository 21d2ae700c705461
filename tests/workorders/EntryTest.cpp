// The "입력" tab of reception and inspection plans.
#include "EntryTesting.h"
#include "common/alarms/AlarmClock.h"
#include "common/registration/LookupDialog.h"

#include <QApplication>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

const QDate EntryDay(2026, 3, 5);

using EntryInput = EntryScreen;

// The whole row of an order as text (null columns as "<null>").
QStringList orderRow(const QStringList& columns, int seq) {
    QSqlQuery q = DM->newQuery();
    // The column names go into the SQL text as they are, so a caller may pass an expression such
    // as CAST(REQ_DT AS VARCHAR(10)); the day and number are bound as values.
    const QString sql = u"SELECT "_s + columns.join(u", "_s) + u" FROM TF_WK_INOUT WHERE ACCP_DATE = ? AND ACCP_SEQ = ?"_s;
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
    // this function has to return a list.
    EXPECT_TRUE(DM->OpenQuery(q, sql, {EntryDay, seq})) << DM->lastError().toStdString();
    // An order that does not exist gives an empty list, which differs from any expected row, so
    // comparing with a row also proves that the order is there.
    QStringList out;
    if (!q.next())
        return out;
    for (int i = 0; i < columns.size(); ++i)
        out << (q.value(i).isNull() ? u"<null>"_s : q.value(i).toString());
    return out;
}

// Order 3 is the day's highest, so the new entry is proposed 4 and, once that is saved, the next
// one 5. The test follows one order from the inputs into its columns and then looks at the state
// the form is left in.
TEST_P(EntryInput, NewOrderIsPendingWithThePlaceholderCodes) {
    exec(u"INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, PART_CD) VALUES ('EQ-7', '펌프', 'PART-1')"_s);
    addOrder(EntryDay, 3);
    open();
    fillNew();
    extra()->setCurrentIndex(0); // the list's first item
    EXPECT_EQ(extra()->currentText(), c().chosen);
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"4"_s);
    EXPECT_EQ(w<QLabel>("St_RPI_NM")->text(), u"시설팀"_s);
    EXPECT_EQ(w("ED_TEL_NO")->text(), u"1234"_s);
    EXPECT_EQ(w("ED_TEL_NO")->isEnabled(), c().telEditable);
    w("ED_TEL_NO")->setText(u"9999"_s); // shown only, never stored
    ASSERT_TRUE(w<QToolButton>("BtnSAVE")->isEnabled());
    s->BtnSAVEClick();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
    const QStringList columns{u"PART_CD"_s,  u"EQJOB_CD"_s,  u"DLY_CODE"_s, u"PROC_NM"_s,   u"CAST(REQ_DT AS VARCHAR(10))"_s,
                              u"END_DT"_s,   u"ACCP_YEAR"_s, u"ACCP_MONTH"_s, u"ACCP_DAY"_s, u"ACCP_DT"_s,
                              u"RPI_CODE"_s, u"ACCP_NM"_s,   u"USER_ID"_s,  u"ACCP_MEMO"_s, u"CHN_ID"_s,
                              u"PROC_ID"_s,  c().extraColumn, c().otherColumn};
    // The values stand in the order of the columns above. The day is also stored in parts, 2026,
    // 03 and 05, with the leading zeros kept. END_DT holds the bare separators of an unfilled
    // mask, and PROC_ID an empty text, not null, which would read as "<null>". The last column
    // belongs to the other entry screen and must stay null.
    const QStringList expected{u"PART-0"_s,  u"EQJOB-0"_s, u"DLY-0"_s,    u"미처리"_s,  u"0.00"_s, u"-  -     :"_s,
                               u"2026"_s,    u"03"_s,      u"05"_s,       u"10:30"_s,   u"RPI-1"_s, u"민원접수"_s,
                               u"홍길동"_s,  u"전등 교체"_s, u"OPER1"_s,  QString(),    c().chosen, u"<null>"_s};
    EXPECT_EQ(orderRow(columns, 4), expected);
    // The inputs start over on the same day, with its next number and its rows.
    EXPECT_EQ(w("ED_ACCP_MEMO")->text(), QString());
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"5"_s);
    EXPECT_EQ(listed(), (QStringList{u"3"_s, u"4"_s}));
    EXPECT_EQ(w<QLabel>("Lb_DnKunSu")->text(), u" 총 [2] 건."_s);
    EXPECT_EQ(s->EditMode, 1);

    // A text not in the list is stored as typed (letters turned to upper case).
    fillNew();
    // The text is emptied first, so nothing chosen before mixes with what is typed. It goes in as
    // keystrokes instead of through setEditText, so that the edit's own handling of typing takes
    // part in the result.
    extra()->setEditText({});
    extra()->lineEdit()->setFocus();
    typeText(extra()->lineEdit(), c().typed);
    s->BtnSAVEClick();
    EXPECT_EQ(orderRow({c().extraColumn}, 5), QStringList{c().stored});
}

TEST_P(EntryInput, ChecksRefuseTheSaveAndKeepTheInputs) {
    struct Case {
        const char* what;
        int mode;
        const char* edit; // spoilt with the value
        QString value;
        QString text;
        QString caption;
    };
    const QString& word = c().word;
    // A case starts from a complete entry and spoils one edit, so the box that appears can be
    // traced to that edit. The last two write back the user name the entry already has: there the
    // mode alone is the reason for the refusal.
    const QList<Case> cases{
        {"blank time", 1, "ME_ACCP_DT", {}, word + u"시간을 지정후 작업하시요..."_s, word + u"시간 점검"_s},
        {"half a time", 1, "ME_ACCP_DT", u"1"_s, word + u"시간을 지정후 작업하시요..."_s, word + u"시간 점검"_s},
        {"no department", 1, "ED_RPI_CODE", u" "_s, word + u"부서 코드를 지정후 작업하시요..."_s, u"부서 코드 점검"_s},
        {"a department code with a zero-width space", 1, "ED_RPI_CODE", u"RPI\u200B-1"_s,
         u"접수부서코드에 보이지 않는 문자가 들어 있습니다.\n접수부서코드를 확인후 다시 입력하세요..."_s,
         u"접수부서코드 점검"_s},
        {"date cut short", 1, "ME_ACCP_DATE", u"2026-03"_s, word + u" 일자를 정확하게 지정후 작업하세요..."_s,
         u"A/S일자 점검"_s},
        // The sequence edit holds the day's next number, which names no order.
        {"update without a loaded row", 2, "ED_USER_ID", u"홍길동"_s, u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s,
         u"관리번호 점검"_s},
        {"delete without a loaded row", 3, "ED_USER_ID", u"홍길동"_s, u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s,
         u"관리번호 점검"_s},
    };
    addOrder(EntryDay, 1);
    open();
    for (const Case& k : cases) {
        fillNew(k.mode);
        // A masked edit takes its value through setMaskText; the others are plain line edits.
        if (auto* m = qobject_cast<MaskEdit*>(w(k.edit)))
            m->setMaskText(k.value);
        else
            w(k.edit)->setText(k.value);
        // Boxes raised while the inputs were being spoilt are dropped, so the count below is that
        // of the save alone.
        dialogs().clear();
        s->BtnSAVEClick();
        ASSERT_EQ(dialogs().messages().size(), 1) << k.what << lastText().toStdString();
        EXPECT_EQ(lastText(), k.text) << k.what;
        EXPECT_EQ(lastCaption(), k.caption) << k.what;
        EXPECT_EQ(w("ED_ACCP_MEMO")->text(), u"전등 교체"_s) << k.what;
        EXPECT_EQ(extra()->currentText().trimmed(), c().chosen) << k.what;
        // Order 1 was added without a memo. A memo here would mean that a refused update had
        // written to it, an empty list that a refused delete had removed it; the count below rules
        // out an insert.
        EXPECT_EQ(orderRow({u"ACCP_MEMO"_s}, 1), QStringList{u"<null>"_s}) << k.what;
        EXPECT_EQ(orders(), 1) << k.what;
    }
}

// A date mistyped as "1234-56-78" is told as typed and refused on 저장, which empties it; entering
// it puts today in, and the day typed after keeps the whole entry. A new day typed over a day
// still starts the entry over.
TEST_P(EntryInput, AMistypedDateKeepsTheEntry) {
    // The clock is fixed so that today is March 6, a day without orders and not the day of the
    // order added below. The date and number the form fills in by itself can thus be told from
    // those of March 5.
    AlarmClock::setClock([] { return QDateTime(QDate(2026, 3, 6), QTime(9, 0)); });
    addOrder(EntryDay, 1);
    open();
    s->show();
    s->activateWindow();
    // Qt gives keyboard focus to widgets of the active window, and this test depends on the date
    // edit really receiving it.
    QApplication::setActiveWindow(s);
    fillNew();
    auto* date = mask("ME_ACCP_DATE");
    auto typeDate = [date](const QString& digits) {
        date->setFocus();
        // With the old date selected, the digits replace it instead of being typed into its
        // middle.
        date->selectAll();
        QTest::keyClicks(date, digits);
    };
    // The date and the number are left out, since they are meant to change; everything else the
    // user entered has to survive a mistyped date.
    auto inputs = [this] {
        return QStringList{mask("ME_ACCP_DT")->maskText(),     w("ED_RPI_CODE")->text(),
                           combo("CB_ACCP_NM")->currentText(), w("ED_USER_ID")->text(),
                           w("ED_ACCP_MEMO")->text(),          extra()->currentText().trimmed()};
    };
    const QStringList typed{u"10:30"_s, u"RPI-1"_s, u"민원접수"_s, u"홍길동"_s, u"전등 교체"_s, c().chosen};
    ASSERT_EQ(inputs(), typed);
    dialogs().clear();
    typeDate(u"12345678"_s);
    EXPECT_EQ(date->maskText(), u"1234-56-78"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{c().word + u"일자가 잘못입력 되었습니다."_s});
    EXPECT_EQ(inputs(), typed);

    // The focus has to leave the date first. Only then does the save have to bring it back, and
    // entering the emptied date is what puts today in.
    w("ED_ACCP_MEMO")->setFocus(); // the user goes on typing, then saves
    QTest::mouseClick(w<QToolButton>("BtnSAVE"), Qt::LeftButton);
    EXPECT_EQ(lastText(), c().word + u" 일자를 정확하게 지정후 작업하세요..."_s);
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->maskText(), u"2026-03-06"_s); // today, into the emptied date
    // March 6 has no orders, so its first number is proposed.
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"1"_s);
    EXPECT_EQ(inputs(), typed);
    EXPECT_EQ(orders(), 1);

    // March 6 came from the form and not from the user, so typing over it counts as finishing the
    // same entry. March 5 already holds order 1, hence the proposal of 2.
    typeDate(u"20260305"_s);
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"2"_s);
    EXPECT_EQ(listed(), QStringList{u"1"_s});
    EXPECT_EQ(inputs(), typed);
    dialogs().clear();
    QTest::mouseClick(w<QToolButton>("BtnSAVE"), Qt::LeftButton);
    ASSERT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
    EXPECT_EQ(orderRow({u"ACCP_DT"_s, u"RPI_CODE"_s, u"USER_ID"_s, u"ACCP_MEMO"_s, c().extraColumn}, 2),
              (QStringList{u"10:30"_s, u"RPI-1"_s, u"홍길동"_s, u"전등 교체"_s, c().chosen}));

    // A real day changed: the entry starts over, as it always has.
    w("ED_ACCP_MEMO")->setText(u"다음 접수"_s);
    // The save left March 5 in the date. Going from that day to another one is a real change, so
    // the memo is cleared, and March 7, having no orders, proposes 1.
    typeDate(u"20260307"_s);
    EXPECT_EQ(w("ED_ACCP_MEMO")->text(), QString());
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"1"_s);
    AlarmClock::setClock({});
}

TEST_P(EntryInput, CompletedOrderUpdatesWithItsProcessingColumnsAndDeletes) {
    addOrder(EntryDay, 1);
    addOrder(EntryDay, 2);
    // These values all differ from the placeholder codes a new order gets, such as PART-0 and
    // DLY-0. An update that filled those in again, as a new order does, would show in the
    // comparison below.
    exec(u"UPDATE TF_WK_INOUT SET PART_CD = 'PART-1', EQJOB_CD = 'EQJOB-1', DLY_CODE = '0', PROC_NM = '완료', "
         "PROC_ID = 'KIM', PROC_MEMO = '교체함', END_DT = '2026-03-05 11:00', REQ_DT = 1234.5, ACCP_MEMO = '누수', "
         "FEQ_CODE = 'OLD-EQ', CHK = '반기' WHERE ACCP_SEQ = 1"_s);
    open();
    s->spAPPENDClick(2);
    mask("ME_ACCP_DATE")->setMaskText(u"2026-03-05"_s);
    load(1);
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"1"_s);
    EXPECT_EQ(w("ED_ACCP_MEMO")->text(), u"누수"_s);
    // The amount is shown with a thousands separator, yet the saved row must still hold 1234.50,
    // so the grouping may neither reach the column nor cost it its value.
    EXPECT_EQ(w("ED_REQ_DT")->text(), u"1,234.50"_s);
    w("ED_ACCP_MEMO")->setText(u"누수 재접수"_s);
    extra()->setEditText(c().chosen);
    s->BtnSAVEClick();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
    // The processing columns as loaded; the screen's own input written, the other one left alone.
    const QStringList columns{u"ACCP_MEMO"_s, u"PART_CD"_s, u"EQJOB_CD"_s, u"DLY_CODE"_s, u"PROC_NM"_s, u"PROC_ID"_s,
                              u"PROC_MEMO"_s, u"END_DT"_s, u"CAST(REQ_DT AS VARCHAR(10))"_s, c().extraColumn,
                              c().otherColumn};
    // FEQ_CODE and CHK belong to one entry screen each. The one this screen does not show must
    // keep the value it was given above.
    const QString other = c().otherColumn == u"CHK"_s ? u"반기"_s : u"OLD-EQ"_s;
    EXPECT_EQ(orderRow(columns, 1), (QStringList{u"누수 재접수"_s, u"PART-1"_s, u"EQJOB-1"_s, u"0"_s, u"완료"_s, u"KIM"_s,
                                                 u"교체함"_s, u"2026-03-05 11:00"_s, u"1234.50"_s, c().chosen, other}));
    // After an update the form turns to the next entry, and the day's highest number is 2.
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"3"_s);

    // Delete: the question first, then only the loaded row goes.
    s->spAPPENDClick(3);
    load(1);
    // The answer is queued before the save, because the question box takes it while BtnSAVEClick
    // is still running.
    dialogs().answers << Dialogs::No;
    s->BtnSAVEClick();
    EXPECT_EQ(orders(), 2);
    EXPECT_EQ(lastText(), u"정말 삭제 하시겠습니까?"_s);
    EXPECT_EQ(lastCaption(), u"삭제확인"_s);
    // No left the order loaded, so the second save can delete it without loading it again.
    dialogs().answers << Dialogs::Yes;
    s->BtnSAVEClick();
    EXPECT_EQ(scalar(u"SELECT LIST(ACCP_SEQ) FROM TF_WK_INOUT"_s).toString(), u"2"_s);
    EXPECT_EQ(listed(), QStringList{u"2"_s});
    // Order 2 is still the highest, so deleting 1 does not lower the proposal.
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"3"_s);
}

TEST_P(EntryInput, OrderDeletedMeanwhileIsReportedAndTheInputsStay) {
    // Update and delete both rely on a row loaded earlier, so both can find it gone. The order has
    // to be deleted after load and before the save; the queued Yes is for the question that a
    // delete asks.
    for (int mode : {2, 3}) {
        addOrder(EntryDay, 1);
        open();
        s->spAPPENDClick(mode);
        mask("ME_ACCP_DATE")->setMaskText(u"2026-03-05"_s);
        load(1);
        w("ED_ACCP_MEMO")->setText(u"수정한 내용"_s);
        exec(u"DELETE FROM TF_WK_INOUT"_s); // on another PC
        dialogs().answers << Dialogs::Yes;
        s->BtnSAVEClick();
        EXPECT_EQ(lastCaption(), u"저장중 오류"_s) << mode;
        EXPECT_TRUE(lastText().contains(u"자료가 없어 저장하지 못했습니다"_s)) << mode;
        EXPECT_EQ(w("ED_ACCP_MEMO")->text(), u"수정한 내용"_s) << mode;
        // The update must not bring the deleted order back by inserting it.
        EXPECT_EQ(orders(), 0) << mode;
        // The next mode needs a newly opened screen and no boxes left from this one.
        Screens::closeAll();
        dialogs().clear();
    }
}

TEST_P(EntryInput, TakenNumberIsSaidAndTheNextSaveTakesTheFreshNumber) {
    open();
    fillNew();
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"1"_s);
    addOrder(EntryDay, 1); // another PC saved the proposed number first
    s->BtnSAVEClick();
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(lastCaption(), u"저장중 오류"_s);
    EXPECT_EQ(lastText(), u"순번 1번은 그 사이 다른 PC에서 먼저 저장하였습니다.\n다음 순번 2번으로 다시 저장하세요..."_s);
    EXPECT_EQ(w("ED_ACCP_SEQ")->text(), u"2"_s);
    EXPECT_EQ(w("ED_ACCP_MEMO")->text(), u"전등 교체"_s);
    EXPECT_EQ(orders(), 1);
    // The refused save already put 2 into the number edit, so saving again with nothing retyped
    // succeeds, and the count of boxes stays at one.
    s->BtnSAVEClick();
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(orderRow({u"ACCP_MEMO"_s}, 2), QStringList{u"전등 교체"_s});
}

// Right after opening no mode is chosen, so a key in the input tab brings the notice, leaves the
// edit empty and keeps saving disabled.
TEST_P(EntryInput, TypingBeforeAModeIsRefused) {
    open();
    w("ED_USER_ID")->setFocus();
    QTest::keyClick(w("ED_USER_ID"), Qt::Key_A);
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(lastText(), u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s);
    EXPECT_EQ(lastCaption(), u"알림"_s);
    EXPECT_EQ(w("ED_USER_ID")->text(), QString());
    EXPECT_FALSE(w<QToolButton>("BtnSAVE")->isEnabled());
    // The query tab's inputs take keys; the inspection plans refuse them in the category.
    dialogs().clear();
    QTest::keyClick(w("ED_QRPI_CODE"), Qt::Key_R);
    EXPECT_EQ(w("ED_QRPI_CODE")->text(), u"R"_s);
    QTest::keyClick(combo("CB_QACCP_NM")->lineEdit(), Qt::Key_B);
    // Where the category refuses keys, the B is dropped and one box appears; otherwise the B stays
    // in the edit and there is no box.
    EXPECT_EQ(combo("CB_QACCP_NM")->currentText().isEmpty(), c().refuseQueryCategory);
    EXPECT_EQ(dialogs().messages().size(), c().refuseQueryCategory ? 1 : 0);
}

TEST_P(EntryInput, ListsComeFromTheirOwnSources) {
    auto items = [](QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    };
    open();
    // With neither category rows nor orders in the database, all three lists show the case's
    // expected set.
    for (const char* name : {"CB_ACCP_NM", "CB_QACCP_NM", "CB_PACCP_NM"})
        EXPECT_EQ(items(combo(name)), c().categories) << name;
    Screens::closeAll();

    // Categories are read whether or not the equipment register has rows.
    exec(u"INSERT INTO TF_ACCP_NM (ACPNM_CD, ACCP_NM) VALUES ('ACCP001', '긴급')"_s);
    // The register and the order carry different categories, 긴급 and 정기, to show which table feeds
    // which list: the input tab reads the register, the query and print tabs the categories found
    // in orders.
    addOrder(EntryDay, 1);
    exec(u"UPDATE TF_WK_INOUT SET ACCP_NM = '정기'"_s);
    open();
    EXPECT_EQ(items(combo("CB_ACCP_NM")), QStringList{u"긴급"_s});
    EXPECT_EQ(items(combo("CB_QACCP_NM")), QStringList{u"정기"_s});
    EXPECT_EQ(items(combo("CB_PACCP_NM")), QStringList{u"정기"_s});
    Screens::closeAll();

    // Equipment codes once each, ignoring letter case, into the reception's three lists.
    exec(u"INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, PART_CD) VALUES ('eq-1', '펌프', 'PART-1')"_s);
    // This differs from the row before in letter case alone, so the lists show one item for both,
    // spelled eq-1.
    exec(u"INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, PART_CD) VALUES ('EQ-1', '펌프2', 'PART-1')"_s);
    exec(u"INSERT INTO TF_EQM_STD (FEQ_CODE, FEQ_NM, PART_CD) VALUES ('EQ-2', '팬', 'PART-1')"_s);
    open();
    if (c().equipment) {
        for (const char* name : {"CB_FEQ_CODE", "CB_QFEQ_CODE", "CB_PFEQ_CODE"})
            EXPECT_EQ(items(combo(name)), (QStringList{u"eq-1"_s, u"EQ-2"_s})) << name;
    } else {
        // The inspection plans offer fifteen cycles instead. The equipment rows added above do not
        // change them, and the query tab has no equipment list at all.
        EXPECT_EQ(items(extra()).size(), 15);
        EXPECT_EQ(items(extra()).last(), u"5년"_s);
        EXPECT_EQ(s->findChild<QComboBox*>(u"CB_QFEQ_CODE"_s), nullptr);
    }
}

// The department lookup writes into the tab it was opened for, and only while the screen is open.
TEST_P(EntryInput, DepartmentLookupWritesOnlyIntoItsOpenScreen) {
    // The department picked below is RPI-1, which belongs to the second order. The lookup
    // therefore has to move the day list from its first row to find it.
    addOrder(EntryDay, 1, u"RPI-2"_s);
    addOrder(EntryDay, 2, u"RPI-1"_s);
    // The other entry screen is open too: its same-named edits stay untouched.
    const QString otherClass = c().screen == u"TFWK2031_F"_s ? u"TFWK2011_F"_s : u"TFWK2031_F"_s;
    QWidget* other = Screens::showOrCreate(otherClass);
    open();
    s->spAPPENDClick(2);
    mask("ME_ACCP_DATE")->setMaskText(u"2026-03-05"_s);
    // The edits, the buttons and the case's lookupSlots share one index: 0 for the input tab, 1
    // for the query tab and 2 for the print tab.
    const char* const edits[3] = {"ED_RPI_CODE", "ED_QRPI_CODE", "ED_PRPI_CODE"};
    const char* const buttons[3] = {"SB_RPI_CODE", "SB_QRPI_CD", "SB_PRPI_CODE"};
    for (int tab = 0; tab < 3; ++tab) {
        QTest::mouseClick(w<QToolButton>(buttons[tab]), Qt::LeftButton);
        auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TRPI_CODE_F"_s));
        ASSERT_NE(lookup, nullptr);
        EXPECT_EQ(lookup->CallerSlot, c().lookupSlots[tab]);
        // The search for 시설 brings up 시설팀, so the insert hands over its code, RPI-1.
        lookup->searchEdit()->setText(u"시설"_s);
        lookup->BTN_OKClick();
        lookup->BTN_INSERTClick();
        EXPECT_EQ(w(edits[tab])->text(), u"RPI-1"_s) << tab;
        EXPECT_EQ(other->findChild<QLineEdit*>(QString::fromLatin1(edits[tab]))->text(), QString()) << tab;
    }
    // The input tab's slot also finds the department's row in the day list.
    EXPECT_EQ(w<QTableView>("DBGrid1")->currentIndex().row(), 1);
    EXPECT_EQ(dialogs().texts(), QStringList{u"마우스 커셔가 있는 항목을 더블 클릭하면 데이터가 입력창으로 이동됩니다."_s});
    EXPECT_EQ(w<QLabel>("ST_QRPI_NM")->text(), u"시설팀"_s);

    // Closed meanwhile: nothing is written, neither there nor into the other screen.
    LookupDialog::open(u"TRPI_CODE_F"_s, c().lookupSlots[1]);
    Screens::closeScreen(s);
    // Whatever closing has left in the event queue runs before the insert is pressed.
    TestSupport::processEvents();
    auto* lookup = qobject_cast<LookupDialog*>(Screens::find(u"TRPI_CODE_F"_s));
    lookup->BTN_INSERTClick();
    EXPECT_EQ(other->findChild<QLineEdit*>(u"ED_QRPI_CODE"_s)->text(), QString());
    // The pointer must not go on naming a screen that has been closed.
    s = nullptr;
}

// Quotes, percent signs and Korean text are values like any other, stored and found as typed.
TEST_P(EntryInput, QuotesPercentsAndKoreanAreStoredAndFoundAsTyped) {
    // The quote would end a text literal if the value were pasted into SQL, and the percent sign
    // is a wildcard in a LIKE pattern, so this one value tries both.
    const QString odd = u"O'닐 5%"_s;
    // The department is registered under the same odd code, so that its name can be looked up by
    // it further down.
    exec(u"INSERT INTO TF_REPIPT (RPI_CODE, RPI_NM, TEL_NO) VALUES (?, ?, '0')"_s, {odd, u"오'닐 50%팀"_s});
    open();
    fillNew();
    w("ED_RPI_CODE")->setText(odd);
    combo("CB_ACCP_NM")->setEditText(odd);
    w("ED_USER_ID")->setText(odd);
    w("ED_ACCP_MEMO")->setText(u"배관 '누수' 100% 확인"_s);
    extra()->setEditText(odd);
    s->BtnSAVEClick();
    ASSERT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
    EXPECT_EQ(orderRow({u"RPI_CODE"_s, u"ACCP_NM"_s, u"USER_ID"_s, u"ACCP_MEMO"_s, c().extraColumn}, 1),
              (QStringList{odd, odd, odd, u"배관 '누수' 100% 확인"_s, odd}));
    EXPECT_EQ(listed(), QStringList{u"1"_s});

    // Found by the query tab's filters typed the same way.
    w("ED_QRPI_CODE")->setText(odd);
    // Setting the text from code gets round the refusal of keys in the inspection plans' category,
    // so the filter is tried on both screens.
    combo("CB_QACCP_NM")->setEditText(odd);
    if (c().equipment)
        combo("CB_QFEQ_CODE")->setEditText(odd);
    // Both ends name the same day, so the order is found only if the period includes its limits.
    for (const char* name : {"ME_QACCP_DATE1", "ME_QACCP_DATE2"})
        mask(name)->setMaskText(u"2026-03-05"_s);
    s->btnOkClick();
    EXPECT_EQ(s->queryRows()->rowCount(), 1);
    EXPECT_EQ(w<QLabel>("ST_QRPI_NM")->text(), u"오'닐 50%팀"_s);
}

// Each test runs once for every entry case. The screen's class name becomes part of the test name,
// so it has to be unique among the cases and made of letters, digits and underscores, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Screens, EntryInput, ::testing::ValuesIn(entryCases()),
                         [](const ::testing::TestParamInfo<EntryCase>& p) { return p.param.screen.toStdString(); });

} // namespace
