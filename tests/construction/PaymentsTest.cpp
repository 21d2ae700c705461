/*
 * Drives the payments screen TFCT3021_F through its buttons and edits against a test database,
 * then compares what the screen shows with what it wrote to TF_RES_APPR. The usual path is to seed
 * works and payments, open the screen, choose a mode (spAPPEND, spUPDATE or spDELETE), set
 * ED_CST_CODE so that the work's fields and the payment number fill in, enter amounts and press
 * BTNSAVE. Other tests take the query list, its Excel sheet, the printed report and the lookup
 * dialogs from the same screen. Steps inside a test share one screen and one database, so later
 * figures build on earlier saves and the order of the steps matters.
 */
#include "ConstructionRows.h"
#include "common/registration/LookupDialog.h"
#include "common/base/ListModel.h"
#include "common/base/MaskEdit.h"
#include "construction/CST_CODE.h"
#include "construction/FCT3021.h"
#include "platform/Excel.h"

#include "platform/AppSettings.h"
#include "platform/Registry.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Holds the work CST-1 that the tests share, plus short readers for the two sides they compare:
// the stored columns and the texts on screen.
class Payments : public ConstructionFixture {
protected:
    // The base set-up runs first because the rows below need its database. CST-1 names contractor
    // C1, so the contractors go in before it.
    void SetUp() override {
        ConstructionFixture::SetUp();
        addContractors();
        // The apostrophe in the name would end a quoted SQL text early, so a save or lookup that
        // pastes the name into its statement fails here. The amount of 12,345,000 gives a tax of
        // 1,234,500 and a gross of 13,579,500, the base of most figures below.
        addWork(u"CST-1"_s, u"본관 O'Neil 보수"_s, u"C1"_s, u"12345000"_s, u"2024-03-01"_s, u"2024-09-30"_s);
    }
    // The column name is joined into the statement because a placeholder can only stand for a
    // value, so pass fixed column names here. The cast makes the database write the number out
    // with its scale: 700 comes back as "700.00", and the comparisons are on that exact text.
    QString stored(const QString& column, int number, const QString& work = u"CST-1"_s) {
        return scalar(u"SELECT CAST("_s + column + u" AS VARCHAR(60)) FROM TF_RES_APPR WHERE CST_CODE = ? AND APPR_NO = ?"_s,
                      {work, number})
            .toString();
    }
    QString text(QWidget* s, const QString& edit) { return ed(s, edit)->text(); }
    // The order is tax, amount due, total paid, unpaid. The amount due is the work's amount plus
    // tax less the deduction, and the unpaid figure is the amount due less the total paid.
    QStringList amounts(QWidget* s) {
        return {text(s, u"ED_ADI_TAX"_s), text(s, u"ED_TOT_AMT"_s), text(s, u"ED_TOTAL_AMT"_s), text(s, u"ED_YET_AMT"_s)};
    }
};

TEST_F(Payments, ChoosingAWorkFillsItsFieldsInFewStatements) {
    auto* s = qobject_cast<TFCT3021_F*>(Screens::showOrCreate(u"TFCT3021_F"_s));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), u"기성 결재 내역 등록 프로그램"_s);
    EXPECT_EQ(amounts(s), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    click(s, u"spAPPEND"_s);
    EXPECT_TRUE(child<QToolButton>(s, u"SP_CAY_AMT"_s)->isVisibleTo(s));
    // The lookups run inside setText, so the difference between the two counts is what choosing
    // one work costs. The limit is an upper bound: fewer statements also pass.
    const quint64 before = DM->statementCount();
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-1"_s);
    EXPECT_LE(DM->statementCount() - before, 4u);
    const QStringList shown = {text(s, u"ED_CUST_CD"_s), child<QLabel>(s, u"LB_CUST_NM"_s)->text(),
                               text(s, u"ED_CST_NM"_s),  text(s, u"ME_IN_DATE"_s),
                               text(s, u"ME_OUT_DATE"_s), text(s, u"ED_RS_AMT"_s),
                               text(s, u"ED_APPR_NO"_s), qobject_cast<MaskEdit*>(ed(s, u"ME_CNT_DATE"_s))->maskText()};
    // The last entry is an empty date as the mask shows it: blanks with the separators still in
    // place, not an empty string.
    EXPECT_EQ(shown, (QStringList{u"C1"_s, u"한빛건설"_s, u"본관 O'Neil 보수"_s, u"2024-03-01"_s, u"2024-09-30"_s,
                                  u"12,345,000"_s, u"1"_s, u"    -  -  "_s}));
    // 12,345,000 + 1,234,500 = 13,579,500 due. With nothing paid yet, all of it is unpaid.
    EXPECT_EQ(amounts(s), (QStringList{u"1,234,500"_s, u"13,579,500"_s, u"0"_s, u"13,579,500"_s}));
    EXPECT_TRUE(enabled(s, u"BTNSAVE"_s));
    EXPECT_TRUE(ed(s, u"ED_RS_AMT"_s)->isReadOnly());

    // With payments 1 to 3 stored: number 4, the first payment's contract date, payment 3's total.
    addPayment(u"CST-1"_s, 1, {u"1000"_s}, u"1000"_s, u"2024-02-15"_s);
    // Payment 3 goes in before payment 2, so the row inserted last is not the one with the highest
    // number. A screen that went by insertion order would carry over 3000 instead of 3500.
    addPayment(u"CST-1"_s, 3, {u"500"_s}, u"3500.00"_s, u"2024-05-05"_s);
    addPayment(u"CST-1"_s, 2, {u"2000"_s}, u"3000"_s, u"2024-04-04"_s);
    // QLineEdit signals a change only when the text differs, so setting CST-1 over CST-1 would not
    // show the new payments. Clearing first also proves that the work's fields empty with the
    // code.
    ed(s, u"ED_CST_CODE"_s)->clear();
    EXPECT_EQ(text(s, u"ED_CST_NM"_s), QString());
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-1"_s);
    EXPECT_EQ(text(s, u"ED_APPR_NO"_s), u"4"_s);
    EXPECT_EQ(text(s, u"ME_CNT_DATE"_s), u"2024-02-15"_s);
    EXPECT_EQ(column(s->registerList()), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    // The button carries payment 3's stored total into this payment as the amount paid before. The
    // total paid becomes 3,500 and the unpaid amount 13,579,500 - 3,500 = 13,576,000.
    click(s, u"SP_CAY_AMT"_s);
    EXPECT_EQ(text(s, u"ED_CAY_AMT"_s), u"3500.00"_s); // plain text
    EXPECT_EQ(text(s, u"ED_TOTAL_AMT"_s), u"3,500"_s);
    EXPECT_EQ(text(s, u"ED_YET_AMT"_s), u"13,576,000"_s);

    click(s, u"spUPDATE"_s);
    // Carrying over a previous total belongs to adding a payment, so the button is hidden in
    // update mode.
    EXPECT_FALSE(child<QToolButton>(s, u"SP_CAY_AMT"_s)->isVisibleTo(s));
    const quint64 again = DM->statementCount();
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-1"_s);
    EXPECT_LE(DM->statementCount() - again, 4u);
    EXPECT_TRUE(enabled(s, u"BTNSAVE"_s));
    EXPECT_EQ(text(s, u"ED_APPR_NO"_s), QString()); // a payment is taken from the list
}

// One running story: payments 1, 2 and 3 are added, payment 2 is changed and then deleted. Each
// stage relies on the rows the one before it left.
TEST_F(Payments, AddUpdateAndDeleteWithThePartsFigures) {
    auto* s = open<TFCT3021_F>();
    click(s, u"spAPPEND"_s);
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-1"_s);
    qobject_cast<MaskEdit*>(ed(s, u"ME_CNT_DATE"_s))->setMaskText(u"2024-02-15"_s);
    qobject_cast<MaskEdit*>(ed(s, u"ME_APPR_DATE"_s))->setMaskText(u"2024-04-30"_s);
    // The deduction lowers the amount due: 13,579,500 - 34,500 = 13,545,000. The cash payment then
    // leaves 13,545,000 - 5,000,000 = 8,545,000 unpaid. The commas are typed on purpose, as the
    // edits must accept grouped figures.
    fill(s, {{u"ED_DEC_AMT"_s, u"34,500"_s}, {u"ED_CAS_AMT"_s, u"5,000,000"_s}, {u"ED_ETC_USE"_s, u"1차 O'Neil"_s}});
    EXPECT_EQ(amounts(s), (QStringList{u"1,234,500"_s, u"13,545,000"_s, u"5,000,000"_s, u"8,545,000"_s}));
    click(s, u"BTNSAVE"_s);
    EXPECT_TRUE(dialogs().messages().isEmpty()) << lastText().toStdString();
    const QStringList first = {stored(u"CST_NM"_s, 1),  stored(u"CUST_CD"_s, 1),  stored(u"CNT_DATE"_s, 1),
                               stored(u"IN_DATE"_s, 1), stored(u"RS_AMT"_s, 1),   stored(u"ADI_TAX"_s, 1),
                               stored(u"DEC_AMT"_s, 1), stored(u"TOT_AMT"_s, 1),  stored(u"CAS_AMT"_s, 1),
                               stored(u"TOTAL_AMT"_s, 1), stored(u"YET_AMT"_s, 1), stored(u"ETC_USE"_s, 1),
                               stored(u"CHN_ID"_s, 1)};
    // The work's name, contractor and start date are copied into the payment row along with the
    // amounts, so the payment has its own record of them.
    EXPECT_EQ(first, (QStringList{u"본관 O'Neil 보수"_s, u"C1"_s, u"2024-02-15"_s, u"2024-03-01"_s, u"12345000.00"_s,
                                  u"1234500.00"_s, u"34500.00"_s, u"13545000.00"_s, u"5000000.00"_s, u"5000000.00"_s,
                                  u"8545000.00"_s, u"1차 O'Neil"_s, u"OPER1"_s}));
    // A successful save empties the work code and refreshes the list. That is why each further
    // payment below sets the code again.
    EXPECT_EQ(text(s, u"ED_CST_CODE"_s), QString());
    EXPECT_EQ(s->registerList()->rowCount(), 1);

    // Payment 2 of the edge case: 8,300,000 paid, 5,245,000 unpaid.
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-1"_s);
    EXPECT_EQ(text(s, u"ED_APPR_NO"_s), u"2"_s);
    EXPECT_EQ(text(s, u"ME_CNT_DATE"_s), u"2024-02-15"_s);
    // Without this click the 5,000,000 of payment 1 would be missing from the total. With it:
    // 5,000,000 + 2,000,000 + 1,000,000 + 0 + 300,000 = 8,300,000, and 13,545,000 - 8,300,000 =
    // 5,245,000.
    click(s, u"SP_CAY_AMT"_s);
    fill(s, {{u"ED_DEC_AMT"_s, u"34500"_s}, {u"ED_CAS_AMT"_s, u"2,000,000"_s}, {u"ED_PRY_AMT"_s, u"1,000,000"_s},
             {u"ED_OTH_AMT"_s, u"0"_s}, {u"ED_TAX_AMT"_s, u"300,000"_s}});
    EXPECT_EQ(amounts(s), (QStringList{u"1,234,500"_s, u"13,545,000"_s, u"8,300,000"_s, u"5,245,000"_s}));
    click(s, u"BTNSAVE"_s);
    EXPECT_EQ(stored(u"TOTAL_AMT"_s, 2), u"8300000.00"_s);
    EXPECT_EQ(stored(u"YET_AMT"_s, 2), u"5245000.00"_s);
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-1"_s);
    click(s, u"SP_CAY_AMT"_s);
    // 8,300,000 carried over plus 6,000,000 makes 14,300,000 against 13,545,000 due. The
    // difference of -755,000 is shown and stored with its sign, not cut off at zero.
    fill(s, {{u"ED_DEC_AMT"_s, u"34500"_s}, {u"ED_CAS_AMT"_s, u"6,000,000"_s}});
    EXPECT_EQ(text(s, u"ED_YET_AMT"_s), u"-755,000"_s); // overpaid
    click(s, u"BTNSAVE"_s);
    EXPECT_EQ(stored(u"YET_AMT"_s, 3), u"-755000.00"_s);

    // 수정: a double click loads the clicked payment, also of the work already chosen.
    click(s, u"spUPDATE"_s);
    // Rows count from 0, so row 1 is payment 2.
    doubleClickRow(s, 1);
    EXPECT_EQ(text(s, u"ED_CST_CODE"_s), u"CST-1"_s);
    EXPECT_EQ(text(s, u"ED_APPR_NO"_s), u"2"_s);
    EXPECT_EQ(text(s, u"ED_TAX_AMT"_s), u"300000"_s); // plain text
    // The work code stays CST-1 from one double click to the next, so the edit has no change to
    // report. The payment must be loaded by the click itself.
    doubleClickRow(s, 2);
    EXPECT_EQ(text(s, u"ED_APPR_NO"_s), u"3"_s);
    EXPECT_EQ(text(s, u"ED_CAS_AMT"_s), u"6000000"_s);
    EXPECT_EQ(text(s, u"ED_YET_AMT"_s), u"-755,000"_s);
    doubleClickRow(s, 1);
    EXPECT_EQ(text(s, u"ED_APPR_NO"_s), u"2"_s);
    // The change adds to the total that was loaded: 8,300,000 + 45,000 = 8,345,000 paid, and
    // 13,545,000 - 8,345,000 = 5,200,000 unpaid.
    ed(s, u"ED_OTH_AMT"_s)->setText(u"45,000"_s);
    EXPECT_EQ(text(s, u"ED_YET_AMT"_s), u"5,200,000"_s);
    click(s, u"BTNSAVE"_s);
    EXPECT_EQ(stored(u"OTH_AMT"_s, 2), u"45000.00"_s);
    EXPECT_EQ(stored(u"TOTAL_AMT"_s, 2), u"8345000.00"_s);
    // Still three rows: saving in update mode changed payment 2 in place and did not add a fourth.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_RES_APPR"_s), 3);

    // 삭제 of payment 2 of 3 leaves 1 and 3; the next number is 4.
    click(s, u"spDELETE"_s);
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-1"_s);
    doubleClickRow(s, 1);
    // The answer is queued before the click because the delete asks for confirmation while the
    // click is being handled.
    dialogs().answers << Dialogs::Yes;
    click(s, u"BTNSAVE"_s);
    // The first count shows that 1 and 3 survived, the second that nothing else did.
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_RES_APPR WHERE APPR_NO IN (1, 3)"_s), 2);
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_RES_APPR"_s), 2);
    click(s, u"spAPPEND"_s);
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-1"_s);
    // The proposal follows the highest number, not the count of rows. Two rows remain, so counting
    // would propose 3, which is still taken.
    EXPECT_EQ(text(s, u"ED_APPR_NO"_s), u"4"_s);
}

TEST_F(Payments, ChecksBadAmountsAndATakenNumberKeepTheInputs) {
    addWork(u"CST-2"_s, u"별관"_s, u"GONE"_s);
    auto* s = open<TFCT3021_F>();
    click(s, u"spAPPEND"_s);
    // Calls the handler directly, so the check is reached whether or not the button is enabled at
    // this point.
    s->BtnSAVEClick();
    EXPECT_EQ(lastText(), u"기성결재코드를 지정후 작업하시요..."_s);
    EXPECT_EQ(lastCaption(), u"기성결재코드 점검"_s);
    // An unknown work passes the first check, since the code is no longer empty, but it brings no
    // contractor. The second check is the one that stops it.
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-9"_s); // no such work
    s->BtnSAVEClick();
    EXPECT_EQ(lastText(), u"거래처코드를 지정후 작업하시요..."_s);
    EXPECT_EQ(lastCaption(), u"거래처코드 점검"_s);

    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-1"_s);
    struct Case {
        QString edit, text, box;
    };
    const QString mistyped = u"날짜나 숫자를 바르게 입력하세요."_s;
    for (const Case& c : QList<Case>{{u"ED_CAS_AMT"_s, u"1.000.000"_s, mistyped},
                                     {u"ED_DEC_AMT"_s, u"1.2.3"_s, mistyped},
                                     // past the column: named with its limit
                                     {u"ED_TAX_AMT"_s, u"99,999,999,999,999"_s,
                                      u"세액이 너무 커서 저장할 수 없습니다.\n(세액은 9,999,999,999,999.99까지 저장할 수 있습니다.)"_s}}) {
        // Emptied for each case, so that lastText() cannot return the box of the case before.
        dialogs().clear();
        ed(s, c.edit)->setText(c.text);
        ed(s, u"ED_ETC_USE"_s)->setText(u"메모"_s);
        s->BtnSAVEClick();
        EXPECT_EQ(lastText(), c.box) << c.text.toStdString();
        // A refused save must leave both the bad amount and the unrelated note as typed, so the
        // user can correct one figure and save again.
        EXPECT_EQ(ed(s, c.edit)->text(), c.text);
        EXPECT_EQ(text(s, u"ED_ETC_USE"_s), u"메모"_s);
        EXPECT_EQ(rowCount(u"SELECT * FROM TF_RES_APPR"_s), 0);
        // Removes the bad amount, or the next case could be refused because of this one.
        ed(s, c.edit)->clear();
    }

    // A number another workstation took meanwhile: a box, the next number, the inputs kept.
    ed(s, u"ED_CAS_AMT"_s)->setText(u"700"_s);
    // The row must arrive after the screen has proposed number 1. Inserted earlier, it would
    // simply make the screen propose 2 and there would be no clash to test.
    addPayment(u"CST-1"_s, 1, {u"1"_s});
    dialogs().clear();
    click(s, u"BTNSAVE"_s);
    EXPECT_EQ(lastText(), u"결재횟수 1은(는) 이미 등록되어 있습니다.\n새 결재횟수 2(으)로 전회누계를 확인한후 다시 저장하세요..."_s);
    EXPECT_EQ(lastCaption(), u"결재횟수 점검"_s);
    EXPECT_EQ(text(s, u"ED_APPR_NO"_s), u"2"_s);
    EXPECT_EQ(text(s, u"ED_CAS_AMT"_s), u"700"_s);
    // The first save only reported the clash and moved to number 2; this second one writes the
    // row.
    click(s, u"BTNSAVE"_s);
    EXPECT_EQ(stored(u"CAS_AMT"_s, 2), u"700.00"_s);

    // A tax of 100,000,000 won now fits its column.
    exec(u"UPDATE TF_CST_MNGMT SET RS_AMT = 999999995 WHERE CST_CODE = 'CST-1'"_s);
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-1"_s);
    // A tenth of 999,999,995 is 99,999,999.5, which rounds to whole won as 100,000,000 and so
    // gains a ninth digit.
    EXPECT_EQ(text(s, u"ED_ADI_TAX"_s), u"100,000,000"_s);
    click(s, u"BTNSAVE"_s);
    // Number 3, because payments 1 and 2 of this work are already stored.
    EXPECT_EQ(stored(u"ADI_TAX"_s, 3), u"100000000.00"_s);

    // 수정 without a payment taken from the list.
    click(s, u"spUPDATE"_s);
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-1"_s);
    dialogs().clear();
    click(s, u"BTNSAVE"_s);
    // Choosing a work in update mode does not choose a payment, so there is no row to change and
    // the save asks for one from the list.
    EXPECT_EQ(lastText(), u"화면 오른쪽에서 자료를 가져온후 작업하세요..."_s);
    EXPECT_EQ(lastCaption(), u"오류"_s);
}

// A payment on a work of 100,000,000,000 or more: the work's amount is past what a payment keeps
// (eleven whole digits), and the box says so, naming it and its limit; nothing is written.
TEST_F(Payments, AWorkPastThePaymentsColumnIsRefusedByName) {
    // The smallest whole amount with twelve digits, one won past the eleven that fit.
    addWork(u"CST-3"_s, u"신관"_s, u"C1"_s, u"100000000000"_s, u"2024-03-01"_s, u"2024-09-30"_s);
    auto* s = open<TFCT3021_F>();
    click(s, u"spAPPEND"_s);
    ed(s, u"ED_CST_CODE"_s)->setText(u"CST-3"_s);
    // The screen shows the amount in full; the limit is applied only when saving.
    EXPECT_EQ(text(s, u"ED_RS_AMT"_s), u"100,000,000,000"_s);
    ed(s, u"ED_CAS_AMT"_s)->setText(u"700"_s);
    dialogs().clear();
    click(s, u"BTNSAVE"_s);
    // Comparing the whole list of texts also proves that exactly one box appeared.
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"공사금액이 너무 커서 저장할 수 없습니다.\n(공사금액은 99,999,999,999.99까지 저장할 수 있습니다.)"_s});
    EXPECT_EQ(rowCount(u"SELECT * FROM TF_RES_APPR"_s), 0);
    EXPECT_EQ(text(s, u"ED_CAS_AMT"_s), u"700"_s);
}

// Halves go to the even neighbour, and each amount is rounded before it is added. Rounding only
// the finished sum would give a different total for CST-2, whose payments come to 2,
// 4,294,967,294, 3 and 1,999: together 4,294,969,298.
TEST_F(Payments, QueryTotalTakesEachAmountToWholeWonHalvesToEven) {
    addWork(u"CST-2"_s, u"가 별관"_s, u"C2"_s);
    addWork(u"CST-3"_s, u"나 창고"_s, u"GONE"_s); // no contractor: its payments are not listed
    addPayment(u"CST-1"_s, 1, {u"2000000"_s, u"500000"_s});
    addPayment(u"CST-1"_s, 2, {u"1000000"_s});
    addPayment(u"CST-2"_s, 1, {u"0.5"_s, u"1.5"_s, u"2.5"_s, u"-2.5"_s}); // 0 + 2 + 2 - 2
    // Twice the largest signed 32-bit number, so a total kept in 32 bits would overflow.
    addPayment(u"CST-2"_s, 2, {u"2147483647"_s, u"2147483647"_s});
    addPayment(u"CST-2"_s, 3, {u"-0.5"_s, u"3.5"_s, u"-1.49"_s, u"7"_s}); // 0 + 4 - 1 + 0 (NULL below)
    // In SQL, adding NULL to a number gives NULL. The missing amount has to count as 0, or the
    // whole payment would drop out of the total.
    exec(u"UPDATE TF_RES_APPR SET TAX_AMT = NULL WHERE CST_CODE = 'CST-2' AND APPR_NO = 3"_s);
    addPayment(u"CST-2"_s, 4, {u"-1.5"_s, u"0.51"_s, u"1000.5"_s, u"999.5"_s}); // -2 + 1 + 1000 + 1000
    addPayment(u"CST-3"_s, 1, {u"5"_s});
    auto* s = open<TFCT3021_F>();
    // The first three members are the filters, and item and type set the order. With item 0, type
    // 0 lists CST-1 first and type 1 turns that round; item 2 lists CST-2 first. The works are
    // repeated once per payment, so the list also checks the number of rows.
    struct Case {
        QString code, cust, name;
        int item, type;
        QStringList works;
        QString total;
    };
    // The filters match inside the text: "1" finds CST-1 and "보수" finds the end of its name. The
    // total belongs to the rows matched: 3,500,000 for CST-1, 4,294,969,298 for CST-2, and the sum
    // of both when nothing is filtered.
    const QList<Case> cases = {
        {{}, {}, {}, 0, 0, {u"CST-1"_s, u"CST-1"_s, u"CST-2"_s, u"CST-2"_s, u"CST-2"_s, u"CST-2"_s}, u"결재금액합계 : 4,298,469,298원"_s},
        {{}, {}, {}, 0, 1, {u"CST-2"_s, u"CST-2"_s, u"CST-2"_s, u"CST-2"_s, u"CST-1"_s, u"CST-1"_s}, u"결재금액합계 : 4,298,469,298원"_s},
        {{}, {}, {}, 2, 0, {u"CST-2"_s, u"CST-2"_s, u"CST-2"_s, u"CST-2"_s, u"CST-1"_s, u"CST-1"_s}, u"결재금액합계 : 4,298,469,298원"_s},
        {u"1"_s, {}, {}, 0, 0, {u"CST-1"_s, u"CST-1"_s}, u"결재금액합계 : 3,500,000원"_s},
        {{}, u"C2"_s, {}, 0, 0, {u"CST-2"_s, u"CST-2"_s, u"CST-2"_s, u"CST-2"_s}, u"결재금액합계 : 4,294,969,298원"_s},
        {{}, {}, u"보수"_s, 0, 0, {u"CST-1"_s, u"CST-1"_s}, u"결재금액합계 : 3,500,000원"_s},
    };
    // A list of one page, and one of several: that one is counted with its total in one pass.
    for (const int pageRows : {ListModel::PageRows, 2}) {
        SCOPED_TRACE(pageRows);
        // At two rows a page the six payments of the unfiltered list take three pages. The total
        // must cover every matching row, not just those of the page on show.
        qobject_cast<ListModel*>(s->queryList())->setWindow(pageRows, ListModel::WindowPages);
        for (const Case& c : cases) {
            query(s, c.code, c.cust, c.name, c.item, c.type);
            // Column 21 of the list holds the work code.
            EXPECT_EQ(column(s->queryList(), 21), c.works) << c.code.toStdString() << c.cust.toStdString();
            EXPECT_EQ(child<QLabel>(s, u"LB_TOTAL_AMT"_s)->text(), c.total);
        }
    }
    EXPECT_TRUE(enabled(s, u"BTN_Excel"_s));

    // The Excel list: the part's fonts and column widths; 엑셀 stays on.
    ed(s, u"ED_QCST_CODE"_s)->clear();
    fill(s, {{u"ED_QCUST_CD"_s, u"C1"_s}, {u"ED_QCST_NM"_s, {}}});
    click(s, u"BtnOK"_s);
    // Builds the workbook in memory with a fixed date, so cells and styles can be checked without
    // a file and do not depend on the day of the run.
    const Excel::Workbook book = ListWorkbook(s->listSpec(true), s->queryList(), QDate(2026, 1, 2));
    const Excel::Sheet& sheet = book.sheets()[0];
    // Rows and columns count from 1: the title is in row 1, the filter and total in row 3, the
    // headings in row 4, and the first payment in row 5.
    EXPECT_EQ(sheet.find(1, 1)->value.toString(), u" 전체 기성결재 내역 LIST"_s);
    EXPECT_EQ(sheet.find(2, 1)->style.font.size, 12);
    EXPECT_EQ(sheet.find(3, 1)->value.toString(), u"거래처명(한빛건설)"_s);
    EXPECT_EQ(sheet.find(3, 10)->value.toString(), u"결재금액합계 : 3,500,000원"_s);
    EXPECT_EQ(sheet.find(3, 10)->style.font.size, 12);
    const Excel::Cell* head = sheet.find(4, 18);
    EXPECT_EQ(head->value.toString(), u"공사금액"_s);
    EXPECT_EQ(head->style.font.name, u"굴림"_s);
    EXPECT_EQ(head->style.font.size, 8);
    EXPECT_EQ(head->style.font.color, QColor(Qt::black));
    // Column 18 is the last one with a heading, so the sheet must have no cell beyond it.
    EXPECT_EQ(sheet.find(4, 19), nullptr);
    EXPECT_EQ(sheet.find(5, 8)->style.font.size, 7);
    // The amounts are numbers in the list's own format.
    EXPECT_EQ(sheet.find(5, 8)->value, QVariant(2000000.0));
    EXPECT_EQ(sheet.find(5, 8)->style.numberFormat, u"#,##0"_s);
    // The seventeen widths belong to columns 2 to 18, hence the offset of 2 in the loop.
    const QList<double> widths = {10, 14, 7, 6, 5, 5, 5, 5, 5, 5, 6, 5, 7, 7, 5, 6, 6};
    for (int c = 0; c < widths.size(); ++c)
        EXPECT_EQ(sheet.columnWidth(c + 2), widths[c]) << c + 2;
    click(s, u"BTN_Excel"_s);
    EXPECT_TRUE(enabled(s, u"BTN_Excel"_s));
    // Reads back the file the button wrote, which covers the writing that the in-memory check
    // above leaves out.
    const Excel::SheetData read = writtenSheet();
    EXPECT_EQ(read.text(4, 1), u"횟수"_s);
    EXPECT_EQ(read.text(5, 2), u"한빛건설"_s);
    EXPECT_EQ(read.text(5, 8).toDouble(), 2000000.0);
}

// The work and contractor filters typed to their column's width: with the "%" around them the
// text passes the column, and the list still holds what it matches, with no box.
TEST_F(Payments, FiltersTypedPastTheirColumnListWhatMatches) {
    addWork(u"CST-2"_s, u"가 별관"_s, u"C2"_s);
    addPayment(u"CST-1"_s, 1, {u"1000"_s});
    addPayment(u"CST-1"_s, 2, {u"2000"_s});
    addPayment(u"CST-2"_s, 1, {u"3000"_s});
    auto* s = open<TFCT3021_F>();
    struct Case {
        const char* what;
        QString edit, typed;
        QStringList works;
    };
    // Each typed text is 20 characters long, so the surrounding "%" signs make a pattern of 22. A
    // "%" typed by the user works as a wildcard too: nineteen of them and a "1" match C1, and "C",
    // eighteen of them and "2" match CST-2.
    const QList<Case> cases{
        {"a contractor code no row holds", u"ED_QCUST_CD"_s, u"C1"_s + QString(18, u'X'), {}},
        {"a contractor pattern", u"ED_QCUST_CD"_s, QString(19, u'%') + u"1"_s, {u"CST-1"_s, u"CST-1"_s}},
        {"a work code no row holds", u"ED_QCST_CODE"_s, u"CST-1"_s + QString(15, u'X'), {}},
        {"a work pattern", u"ED_QCST_CODE"_s, u"C"_s + QString(18, u'%') + u"2"_s, {u"CST-2"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three filters are emptied because they combine; one left over from the case before
        // would narrow this one.
        for (const QString& name : {u"ED_QCST_CODE"_s, u"ED_QCUST_CD"_s, u"ED_QCST_NM"_s})
            ed(s, name)->clear();
        QLineEdit* e = ed(s, c.edit);
        e->setFocus();
        // Typed key by key so the edit's own input limits apply. The comparison that follows
        // proves that all 20 characters got in.
        QTest::keyClicks(e, c.typed);
        EXPECT_EQ(e->text(), c.typed);
        dialogs().clear();
        click(s, u"BtnOK"_s);
        EXPECT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
        EXPECT_EQ(column(s->queryList(), 21), c.works);
    }
}

TEST_F(Payments, PrintHasTwoLineColumnsAndSubtotalsPerContractor) {
    addWork(u"CST-2"_s, u"별관"_s, u"C2"_s);
    addPayment(u"CST-1"_s, 1, {u"2000000"_s, {}, {}, u"500000"_s}, u"2500000"_s);
    addPayment(u"CST-1"_s, 2, {u"1000000"_s}, u"3500000"_s);
    addPayment(u"CST-2"_s, 1, {u"700000"_s}, u"700000"_s);
    auto* s = open<TFCT3021_F>();
    const QString pdf = programDir() + u"/payments.pdf"_s;
    // The checks below read printRows() and the PDF after this call, so a failed print has to end
    // the test here.
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    EXPECT_EQ(column(s->printRows(), 22), (QStringList{u"C1"_s, u"C1"_s, u"C2"_s}));
    // Lays the same rows out without a PDF, so that each kind of band can be checked by itself.
    const Report::Layout plain = LayoutListReport(s->listSpec(false), s->printRows(), {});
    EXPECT_EQ(bandTexts(plain, Report::BandKind::ColumnHeader),
              (QStringList{u"공사코드"_s, u"횟수"_s, u"거래처명"_s, u"공사명"_s, u"계약일자"_s, u"시작일자"_s,
                           u"종료일자"_s, u"공사금액"_s, u"전회누계"_s, u"부가세"_s, u"공제금액"_s, u"기성합계"_s,
                           u"결재일자"_s, u"현금결재"_s, u"어음결재"_s, u"기타결재"_s, u"세액"_s, u"결재누계"_s,
                           u"미결재액"_s, u"비고"_s}));
    EXPECT_TRUE(bandTexts(plain, Report::BandKind::GroupFooter).isEmpty());
    // 2,500,000 + 1,000,000 + 700,000 = 4,200,000 over both contractors.
    EXPECT_EQ(bandTexts(plain, Report::BandKind::Summary), (QStringList{u"전체합계"_s, u"결재합계"_s, u"4,200,000"_s}));
    QString text = flatPdf(pdf);
    EXPECT_TRUE(text.contains(u"전체결재내역정보List"_s));
    EXPECT_TRUE(text.contains(u"보수"_s));
    EXPECT_TRUE(text.contains(u"4,200,000"_s));

    // From here the layout has a footer for each contractor: 3,500,000 for the two payments of C1
    // and 700,000 for the one of C2.
    s->RG_SORTPITEMClick();
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    EXPECT_EQ(bandTexts(LayoutListReport(s->listSpec(false), s->printRows(), {}), Report::BandKind::GroupFooter),
              (QStringList{u"업체별합계"_s, u"3,500,000"_s, u"업체별합계"_s, u"700,000"_s}));
    EXPECT_EQ(flatPdf(pdf).count(u"업체별합계"_s), 2);

    // With one contractor chosen, the heading names that contractor in place of the title for the
    // full list, and the rows shrink to its work.
    fill(s, {{u"ED_PCUST_CD"_s, u"C2"_s}});
    ASSERT_TRUE(s->printList(ListOutputMode::Pdf, pdf));
    text = flatPdf(pdf);
    EXPECT_FALSE(text.contains(u"전체결재내역정보List"_s));
    EXPECT_TRUE(text.contains(u"공사업체명:대한설비"_s));
    EXPECT_EQ(column(s->printRows(), 21), QStringList{u"CST-2"_s});
}

TEST_F(Payments, LookupSlotsFillTheirTabsEdits) {
    auto* s = open<TFCT3021_F>();
    click(s, u"spAPPEND"_s);
    // One button with the dialog it opens, the edit that must receive the pick, and the slot
    // number expected on the dialog. Several buttons share a dialog, so the slot is what tells
    // their edits apart.
    struct Slot {
        QString button, dialog, edit;
        int slot;
    };
    const QList<Slot> callers = {{u"SP_CST_CODE"_s, u"TCST_CODE_F"_s, u"ED_CST_CODE"_s, 2},
                                 {u"SP_QCST_CODE"_s, u"TCST_CODE_F"_s, u"ED_QCST_CODE"_s, 3},
                                 {u"SP_PCST_CODE"_s, u"TCST_CODE_F"_s, u"ED_PCST_CODE"_s, 4},
                                 {u"Sp_QCUST_CD"_s, u"TCUST_CD_F"_s, u"ED_QCUST_CD"_s, 17},
                                 {u"Sp_PCUST_CD"_s, u"TCUST_CD_F"_s, u"ED_PCUST_CD"_s, 18}};
    for (const Slot& c : callers) {
        click(s, c.button);
        auto* d = qobject_cast<LookupDialog*>(Screens::find(c.dialog));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->CallerSlot, c.slot);
        // An empty search lists everything, which puts CST-1 or C1 in row 0, the row picked next.
        d->searchEdit()->clear();
        d->grid()->setCurrentIndex(d->list()->index(0, 0));
        d->BTN_INSERTClick();
        EXPECT_EQ(ed(s, c.edit)->text(), c.dialog == u"TCST_CODE_F"_s ? u"CST-1"_s : u"C1"_s) << c.button.toStdString();
    }
    // The register's slot chose the work: its fields and number are there.
    EXPECT_EQ(text(s, u"ED_CST_NM"_s), u"본관 O'Neil 보수"_s);
    EXPECT_EQ(text(s, u"ED_APPR_NO"_s), u"1"_s);
    // The pick for the print tab also fills in the contractor's name, not just the code.
    EXPECT_EQ(child<QLabel>(s, u"LB_PCUST_NM"_s)->text(), u"한빛건설"_s);
}

// Two workstations on the Firebird server (skipped without one): the other one takes the
// proposed number first; this one gets a box and the next number, and both payments are kept.
TEST_F(Payments, TwoWorkstationsAddingToOneWorkKeepBothPayments) {
    const QString host = qEnvironmentVariable("ZOVEK_TEST_SERVER");
    if (host.isEmpty())
        GTEST_SKIP() << "no Firebird server (ZOVEK_TEST_SERVER)";
    const QString password = qEnvironmentVariable("ZOVEK_TEST_SERVER_PASSWORD");
    // The process number in the file name keeps test runs going on at the same time from using one
    // database.
    const QString path = qEnvironmentVariable("ZOVEK_TEST_SERVER_DIR") +
                         u"/zovek-cst-%1.fdb"_s.arg(QCoreApplication::applicationPid());
    const QString target = host + u':' + path;
    AppSettings::setValue(AppSettings::DbPassword, password);
    QString error;
    ASSERT_TRUE(Firebird::createDatabase(target, "SYSDBA", password, &error)) << error.toStdString();
    // Leaves the fixture's database before the name is changed, so that the next connection opens
    // the one on the server.
    DM->disconnect();
    Registry::setValue(TDM::DsnKey, "Dbname", target);
    // The new database starts without the fixture's rows, so the contractor and the work are added
    // again.
    addCustomer(u"C1"_s, u"한빛건설"_s);
    addWork(u"CST-1"_s, u"본관 O'Neil 보수"_s, u"C1"_s, u"1000000"_s);
    {
        // The second connection lives in its own block: it and the query on it must be gone before
        // removeDatabase() is called, as Qt requires.
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QIBASE"_s, u"other-workstation"_s);
        other.setDatabaseName(target);
        other.setUserName(u"SYSDBA"_s);
        other.setPassword(password);
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();

        auto* s = open<TFCT3021_F>();
        click(s, u"spAPPEND"_s);
        ed(s, u"ED_CST_CODE"_s)->setText(u"CST-1"_s);
        // The clash depends on this proposal. With any other number the insert below would not
        // collide, so the test stops here if it differs.
        ASSERT_EQ(text(s, u"ED_APPR_NO"_s), u"1"_s);
        ed(s, u"ED_CAS_AMT"_s)->setText(u"300,000"_s);

        QSqlQuery q(other);
        // No transaction is opened on this connection, so the row is committed at once and the
        // screen's save can run into it.
        ASSERT_TRUE(q.exec(u"INSERT INTO TF_RES_APPR (CST_CODE, APPR_NO, CST_NM, CUST_CD, CAS_AMT) "
                           "VALUES ('CST-1', 1, '본관 O''Neil 보수', 'C1', 200000)"_s))
            << q.lastError().text().toStdString();
        click(s, u"BTNSAVE"_s);
        EXPECT_EQ(lastCaption(), u"결재횟수 점검"_s);
        EXPECT_EQ(text(s, u"ED_APPR_NO"_s), u"2"_s);
        EXPECT_EQ(text(s, u"ED_CAS_AMT"_s), u"300,000"_s);
        click(s, u"BTNSAVE"_s);
        // Both amounts are checked, since a save that overwrote payment 1 would lose the other
        // workstation's 200,000.
        EXPECT_EQ(stored(u"CAS_AMT"_s, 1), u"200000.00"_s);
        EXPECT_EQ(stored(u"CAS_AMT"_s, 2), u"300000.00"_s);

        // The other workstation's next proposal follows this one's.
        ASSERT_TRUE(q.exec(u"SELECT MAX(APPR_NO) + 1 FROM TF_RES_APPR WHERE CST_CODE = 'CST-1'"_s) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 3);
        // Releases the result before its connection is closed below.
        q.finish();
        Screens::closeAll();
        // No event loop is running here, so objects waiting for a deferred delete are destroyed by
        // hand, before the databases they may use are closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        other.close();
    }
    QSqlDatabase::removeDatabase(u"other-workstation"_s);
    // The connection is given up before the database file is removed.
    DM->disconnect();
    QFile::remove(path); // the server's folder is this machine's in the tests
}

} // namespace
