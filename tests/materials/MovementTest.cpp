#include "MovementDesk.h"
#include "common/OtherStation.h"
#include "core/Conflicts.h"
#include "core/Stock.h"
#include "platform/Dialogs.h"

#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QDate MovementDay(2026, 3, 5);
const QString PriceGateR = u" 단가등록이 않된 아이템 입니다.!!! "_s;
const QString PriceGateI = u" 단가등록이 안된 아이템 입니다.!!! "_s;
const QString NoItem = u"아이템 코드 지정후 작업하시요..."_s;
const QString AboveStock = u"출고수량은 현재고보다 클수없습니다."_s;
const QString NoFetch = u"화면 오른쪽에서 자료를 가져온후 작업하세요..."_s;

class Movements : public MovementFixture {
protected:
    void SetUp() override {
        MovementFixture::SetUp();
        addItem(u"A"_s);
        addItem(u"B"_s);
        addItem(u"P"_s, {});                 // no registered price
        addItem(u"N"_s, u"N"_s);             // a price flag of another value
        addItem(u"D"_s, u"Y"_s, u"N"_s);     // discontinued
    }
};

TEST_F(Movements, AddsMoveTheStockAsThePriceFlagAndTheStockAllow) {
    struct Case {
        const char* what;
        const MovementScreenKind* kind;
        QString item, qty, stockBefore; // "" = no stock row
        QList<int> answers;
        QString box;                    // first line of the one box; "" = none
        QString stockAfter;
        int rows;
    };
    const QList<Case> cases{
        {"first receipt creates the stock row", &ReceiptScreen, u"A"_s, u"5"_s, {}, {}, {}, u"5"_s, 1},
        {"receipt adds", &ReceiptScreen, u"A"_s, u"3"_s, u"4"_s, {}, {}, u"7"_s, 1},
        {"no price, Yes cancels", &ReceiptScreen, u"P"_s, u"5"_s, {}, {Dialogs::Yes}, PriceGateR, u"none"_s, 0},
        {"no price, No opens the register", &ReceiptScreen, u"P"_s, u"5"_s, {}, {Dialogs::No}, PriceGateR, u"none"_s, 0},
        {"another flag: row, no stock", &ReceiptScreen, u"N"_s, u"5"_s, u"2"_s, {}, {}, u"2"_s, 1},
        {"discontinued item", &ReceiptScreen, u"D"_s, u"5"_s, {}, {}, NoItem, u"none"_s, 0},
        {"unknown item", &ReceiptScreen, u"U"_s, u"5"_s, {}, {}, NoItem, u"none"_s, 0},
        {"issue above the stock", &IssueScreen, u"A"_s, u"11"_s, u"10"_s, {}, AboveStock, u"10"_s, 0},
        {"issue of all the stock", &IssueScreen, u"A"_s, u"10"_s, u"10"_s, {}, {}, u"0"_s, 1},
        {"issue below the stock", &IssueScreen, u"A"_s, u"3"_s, u"10"_s, {}, {}, u"7"_s, 1},
        {"negative issue", &IssueScreen, u"A"_s, u"-2"_s, u"10"_s, {}, {}, u"12"_s, 1},
        {"issue without a stock row", &IssueScreen, u"A"_s, u"1"_s, {}, {}, AboveStock, u"none"_s, 0},
        {"issue of an item without price", &IssueScreen, u"P"_s, u"1"_s, u"5"_s, {Dialogs::No}, PriceGateI, u"5"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(u"DELETE FROM TF_INOUT"_s);
        exec(u"DELETE FROM TF_STOCK"_s);
        if (!c.stockBefore.isEmpty())
            setStock(c.item, c.stockBefore);
        Screens::closeAll();
        dialogs().clear();
        for (int a : c.answers)
            dialogs().answers.enqueue(a);
        open(*c.kind);
        enter(1, c.item, c.qty);
        const bool wrote = s->BtnSAVEClick();
        EXPECT_EQ(wrote, c.rows == 1);
        EXPECT_EQ(boxes(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        EXPECT_EQ(stock(c.item), c.stockAfter);
        EXPECT_EQ(movements(), c.rows);
        // The register opens only on the answer No to the price question.
        EXPECT_EQ(Screens::find(u"TFRM4011_F"_s) != nullptr, c.answers == QList<int>{Dialogs::No});
        // A refused save keeps what was typed; a saved one empties the item for the next.
        EXPECT_EQ(ed("ED_ITEM_Cd")->text(), wrote ? QString() : c.item);
        EXPECT_EQ(ed(c.kind->qty)->text(), wrote ? QString() : c.qty);
    }
}

TEST_F(Movements, TheRowCarriesItsKindNumberAmountAndPeriod) {
    addMovement(MovementDay, 1, u"입고"_s, u"B"_s, u"1"_s);
    addMovement(MovementDay, 2, u"출고"_s, u"B"_s, u"1"_s);
    addMovement(MovementDay, 3, u"입고"_s, u"B"_s, u"1"_s);
    addMovement(MovementDay, 5, u"출고"_s, u"B"_s, u"1"_s);
    setStock(u"A"_s, u"100"_s);
    open(IssueScreen);
    enter(1, u"A"_s, u"3"_s);
    // The day list and the next number are the issues' own; the save numbers over both kinds.
    EXPECT_EQ(listed(), (QStringList{u"2"_s, u"5"_s}));
    EXPECT_EQ(label("LB_SEQ_NO"), u"6"_s);
    EXPECT_EQ(ed("ED_OUT_PRICE")->text(), u"2,000"_s);
    ed("ED_OUT_PRICE")->setText(u"1,234.5"_s);
    EXPECT_EQ(ed("ED_OUT_AMT")->text(), u"3,704"_s);
    EXPECT_EQ(ed("ED_STK_QTY")->text(), u"100"_s);
    EXPECT_EQ(label("Lb_Item_Nm"), u"품목 A"_s);
    EXPECT_EQ(label("Lb_Cust_Nm"), u"대한상사"_s);
    ASSERT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
    QSqlQuery q = DM->newQuery();
    ASSERT_TRUE(DM->OpenQuery(q, u"SELECT INOUT, CUST_CD, IOT_MEMO, OUT_PRICE, OUT_QTY, OUT_AMT, IN_QTY, IOT_YEAR, "
                                 "IOT_MONTH, CHN_ID FROM TF_INOUT WHERE IOT_DATE = ? AND SEQ_NO = 6"_s,
                              {MovementDay}));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"출고"_s);
    EXPECT_EQ(q.value(1).toString(), u"CST0001"_s);
    EXPECT_EQ(q.value(2).toString(), u"메모"_s);
    EXPECT_EQ(q.value(3).toDouble(), 1234.5);
    EXPECT_EQ(q.value(4).toDouble(), 3);
    EXPECT_EQ(q.value(5).toDouble(), 3704);
    EXPECT_TRUE(q.value(6).isNull()); // the receipt columns stay empty
    EXPECT_EQ(q.value(7).toString(), u"2026"_s);
    EXPECT_EQ(q.value(8).toString(), u"03"_s);
    EXPECT_EQ(q.value(9).toString(), u"OPER1"_s);
    EXPECT_EQ(stock(u"A"_s), u"97"_s);
    // Ready for the next item of the same day and supplier.
    EXPECT_EQ(ed("ME_OUT_DATE")->text(), u"2026-03-05"_s);
    EXPECT_EQ(ed("Ed_Cust_cd")->text(), u"CST0001"_s);
    EXPECT_EQ(label("Lb_Cust_Nm"), u"대한상사"_s);
    EXPECT_EQ(ed("ED_OUT_MEMO")->text(), u"메모"_s);
    EXPECT_EQ(ed("ED_OUT_AMT")->text(), QString());
    EXPECT_EQ(label("LB_SEQ_NO"), u"7"_s);
    EXPECT_EQ(listed(), (QStringList{u"2"_s, u"5"_s, u"6"_s}));
}

// A row keeps the other kind's price, quantity and amount empty, added or changed, so neither a
// zero nor anything else stands where the movement of the other kind would be.
TEST_F(Movements, TheOtherKindsColumnsStayEmpty) {
    setStock(u"A"_s, u"100"_s);
    const QString other = u"SELECT %1_PRICE, %1_QTY, %1_AMT FROM TF_INOUT WHERE INOUT = ?"_s;
    for (const MovementScreenKind* k : {&ReceiptScreen, &IssueScreen}) {
        open(*k);
        enter(1, u"A"_s, u"3"_s);
        ASSERT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
        fetch(2, u"A"_s);
        ed(k->qty)->setText(u"2"_s);
        ASSERT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
        QSqlQuery q = DM->newQuery();
        ASSERT_TRUE(DM->OpenQuery(q, other.arg(k == &ReceiptScreen ? u"OUT"_s : u"IN"_s), {k->word}));
        ASSERT_TRUE(q.next()) << k->screen;
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(q.value(c).isNull())
                << k->screen << " column " << c << ": " << q.value(c).toString().toStdString();
        Screens::closeAll();
    }
}

TEST_F(Movements, UpdateAndDeleteReverseTheStoredRow) {
    open(ReceiptScreen);
    enter(1, u"A"_s, u"5"_s);
    ASSERT_TRUE(s->BtnSAVEClick());
    // To another item: A gives back 5, B takes 5.
    fetch(2, u"A"_s);
    EXPECT_EQ(ed("ED_In_QTY")->text(), u"5"_s);
    EXPECT_TRUE(ed("ED_In_QTY")->isReadOnly());
    ed("ED_ITEM_Cd")->setText(u"B"_s);
    ASSERT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(stock(u"A"_s), u"0"_s);
    EXPECT_EQ(stock(u"B"_s), u"5"_s);
    EXPECT_EQ(movements(u"ITEM_CD = 'B' AND IN_QTY = 5"_s), 1);
    // A delete answered No changes nothing; Yes takes the receipt back.
    fetch(3, u"B"_s);
    dialogs().answers.enqueue(Dialogs::No);
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(movements(), 1);
    dialogs().answers.enqueue(Dialogs::Yes);
    ASSERT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(stock(u"B"_s), u"0"_s);
    EXPECT_EQ(movements(), 0);

    // A receipt of an item whose flag kept the stock still: its delete takes the stock back.
    setStock(u"N"_s, u"7"_s);
    enter(1, u"N"_s, u"2"_s);
    ASSERT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(stock(u"N"_s), u"7"_s);
    fetch(3, u"N"_s);
    ASSERT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(stock(u"N"_s), u"5"_s);
}

TEST_F(Movements, AnIssueCannotBeChangedOrRemovedBeyondWhatIsLeft) {
    setStock(u"A"_s, u"10"_s);
    open(IssueScreen);
    enter(1, u"A"_s, u"8"_s);
    ASSERT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(stock(u"A"_s), u"2"_s);
    for (int mode : {2, 3}) {
        dialogs().clear();
        fetch(mode, u"A"_s);
        EXPECT_FALSE(s->BtnSAVEClick());
        EXPECT_EQ(boxes(), QStringList{AboveStock});
        EXPECT_EQ(ed("ED_ITEM_Cd")->text(), u"A"_s); // kept
    }
    setStock(u"A"_s, u"8"_s);
    fetch(3, u"A"_s);
    ASSERT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(stock(u"A"_s), u"16"_s);
    EXPECT_EQ(movements(), 0);
}

TEST_F(Movements, OnlyAFetchedRowOfTheKindIsChanged) {
    addMovement(MovementDay, 1, u"입고"_s, u"A"_s, u"4"_s);
    addMovement(MovementDay, 2, u"출고"_s, u"A"_s, u"1"_s);
    setStock(u"A"_s, u"3"_s);
    open(ReceiptScreen);
    // Without a fetch.
    s->spAPPENDClick(3);
    ed("ME_IN_DATE")->setText(u"2026-03-05"_s);
    ed("Ed_Cust_cd")->setText(u"CST0001"_s);
    ed("ED_ITEM_Cd")->setText(u"A"_s);
    EXPECT_FALSE(s->BtnSAVEClick());
    // "커셔이동" without a match leaves no row current: the fetch takes none.
    ed("ED_ITEM_Cd")->setText(u"B"_s);
    s->BTN_NEXTClick();
    s->DBGrid1DblClick();
    EXPECT_FALSE(s->fetchedRow().isValid());
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(boxes(), (QStringList{NoFetch, NoFetch}));
    EXPECT_EQ(movements(), 2);
    EXPECT_EQ(stock(u"A"_s), u"3"_s);
    // Each screen lists only its own kind, on the day and over all days, so the other kind's
    // rows are never fetched.
    EXPECT_EQ(listed(MvInout), QStringList{u"입고"_s});
    s->BtnINITClick();
    EXPECT_EQ(listed(MvInout), QStringList{u"입고"_s});
    EXPECT_EQ(label("LB_SEQ_NO"), u"2"_s);
    open(IssueScreen);
    s->spAPPENDClick(2);
    ed("ME_OUT_DATE")->setText(u"2026-03-05"_s);
    EXPECT_EQ(listed(MvInout), QStringList{u"출고"_s});
}

TEST_F(Movements, ARowChangedMeanwhileIsLeftAlone) {
    addMovement(MovementDay, 1, u"입고"_s, u"A"_s, u"4"_s);
    setStock(u"A"_s, u"4"_s);
    open(ReceiptScreen);
    for (const QString& change : {u"UPDATE TF_INOUT SET IN_QTY = 6"_s, u"DELETE FROM TF_INOUT"_s}) {
        dialogs().clear();
        fetch(3, u"A"_s);
        ASSERT_TRUE(s->fetchedRow().isValid());
        exec(change); // another workstation
        EXPECT_FALSE(s->BtnSAVEClick());
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().at(0).startsWith(u"가져온 자료가 그 사이에"_s));
        EXPECT_EQ(stock(u"A"_s), u"4"_s);
    }
}

// A failure part-way takes back everything of the save, shows the one box and keeps the inputs.
TEST_F(Movements, AFailurePartWayLeavesNothingDone) {
    exec(u"CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"_s);
    exec(u"CREATE TRIGGER T_TEST_NO_ROW FOR TF_INOUT BEFORE INSERT AS BEGIN "
         "IF (NEW.IOT_MEMO = 'REFUSE') THEN EXCEPTION E_TEST_REFUSED; END"_s);
    exec(u"CREATE TRIGGER T_TEST_NO_B FOR TF_STOCK BEFORE UPDATE AS BEGIN "
         "IF (NEW.ITEM_CD = 'B') THEN EXCEPTION E_TEST_REFUSED; END"_s);
    setStock(u"A"_s, u"1"_s);
    setStock(u"B"_s, u"1"_s);
    open(ReceiptScreen);
    enter(1, u"A"_s, u"5"_s);
    ed("ED_IN_MEMO")->setText(u"REFUSE"_s);
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(boxes(), QStringList{u"입고 등록 TABLE 저장도중 REEOR 발생"_s});
    EXPECT_TRUE(lastBox().text.contains(u"refused by the test"_s)); // the database's text
    EXPECT_EQ(lastBox().caption, u"저장중 오류"_s);
    EXPECT_EQ(stock(u"A"_s), u"1"_s);
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(ed("ED_In_QTY")->text(), u"5"_s);

    dialogs().clear();
    ed("ED_IN_MEMO")->setText(u"메모"_s);
    ASSERT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(stock(u"A"_s), u"6"_s);
    fetch(2, u"A"_s);
    ed("ED_ITEM_Cd")->setText(u"B"_s);
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(boxes(), QStringList{StockFailureText});
    EXPECT_EQ(lastBox().caption, u"오류"_s);
    EXPECT_EQ(stock(u"A"_s), u"6"_s);
    EXPECT_EQ(stock(u"B"_s), u"1"_s);
    EXPECT_EQ(movements(u"ITEM_CD = 'A'"_s), 1);
    EXPECT_EQ(ed("ED_ITEM_Cd")->text(), u"B"_s);
    EXPECT_TRUE(s->fetchedRow().isValid()); // another try needs no new fetch
}

TEST_F(Movements, TheDrivenSideAnswersAsTheUserSide) {
    open(ReceiptScreen);
    EXPECT_FALSE(s->holdsUnsavedInput());
    // A value set by code runs the change handling, read-only edits too; the save runs while
    // "저장" is disabled.
    s->spAPPENDClick(1);
    ed("ME_IN_DATE")->setText(u"2026-03-05"_s);
    ed("Ed_Cust_cd")->setText(u"CST0001"_s);
    ed("ED_ITEM_Cd")->setText(u"A"_s);
    ed("ED_In_QTY")->setText(u"2"_s);
    auto* save = ScreenTesting::child<QToolButton>(s, u"BtnSAVE"_s);
    EXPECT_TRUE(save->isEnabled());
    save->setEnabled(false);
    EXPECT_FALSE(s->holdsUnsavedInput()); // nothing typed by the user
    EXPECT_TRUE(s->BtnSAVEClick());
    EXPECT_EQ(movements(), 1);
    // What the user types is unsaved input a driver must not wipe.
    ScreenTesting::child<QLineEdit>(s, u"ED_In_QTY"_s)->setFocus();
    QTest::keyClicks(ed("ED_In_QTY"), u"7"_s);
    EXPECT_TRUE(s->holdsUnsavedInput());
    EXPECT_EQ(Driven::of(s), static_cast<DrivenScreen*>(s));
    // Freed at once: the next opening creates a new screen.
    Screens::destroyNow(s);
    EXPECT_EQ(Screens::find(u"TFRM4021_F"_s), nullptr);
}

TEST_F(Movements, KeysBeforeAModeAreRefused) {
    open(ReceiptScreen);
    QTest::keyClicks(ed("ED_ITEM_Cd"), u"A"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s});
    EXPECT_EQ(ed("ED_ITEM_Cd")->text(), QString());
    // A mode on a blank date takes today's and lists it.
    s->spAPPENDClick(1);
    EXPECT_EQ(ed("ME_IN_DATE")->text(), QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    QTest::keyClicks(ed("ED_In_QTY"), u"1a-2"_s);
    EXPECT_EQ(ed("ED_In_QTY")->text(), u"1-2"_s);
    ed("ED_ITEM_Cd")->setText(u"A"_s);
    ed("Ed_Cust_cd")->setText(u"CST0001"_s);
    dialogs().clear();
    EXPECT_FALSE(s->BtnSAVEClick()); // no number, nothing written
    EXPECT_EQ(boxes(), QStringList{u"입고수량을 숫자로 정확하게 입력하세요..."_s});
    EXPECT_EQ(movements(), 0);
    // A date that is no day: its box when typed, the save's when saved, and it stays to be corrected.
    ed("ED_In_QTY")->setText(u"1"_s);
    dialogs().clear();
    ed("ME_IN_DATE")->setText(u"2026-02-30"_s);
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(boxes(), (QStringList{u"입고일자가 잘못입력 되었습니다."_s, u"입고일자를 정확하게 지정후 작업하세요..."_s}));
    EXPECT_EQ(ed("ME_IN_DATE")->text(), u"2026-02-30"_s);
    EXPECT_EQ(movements(), 0);
}

} // namespace

namespace {

// Another workstation moves the same item's stock at the same moment: this save waits for it,
// loses the race when it commits, and is tried again whole; both movements are in the stock.
TEST_F(Movements, AMovementThatMeetsAnotherWorkstationsIsTriedAgain) {
    setStock(u"A"_s, u"10"_s);
    open(ReceiptScreen);
    enter(1, u"A"_s, u"5"_s);
    OtherStation other(u"UPDATE TF_STOCK SET QTY = QTY + 1 WHERE ITEM_CD = 'A'"_s, {});
    other.begun();
    EXPECT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(other.finish(), QString());
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(stock(u"A"_s), u"16"_s);
    EXPECT_EQ(movements(), 1);
}

// A save that loses every try says in Korean that another workstation changed the same record
// at the same moment and to save again, with the engine's words left out and the inputs kept.
TEST_F(Movements, AMovementThatKeepsLosingSaysSoAndKeepsTheInputs) {
    exec(u"CREATE EXCEPTION E_TEST_RACE 'deadlock update conflicts with concurrent update'"_s);
    exec(u"CREATE TRIGGER T_TEST_RACE FOR TF_STOCK BEFORE UPDATE AS BEGIN EXCEPTION E_TEST_RACE; END"_s);
    setStock(u"A"_s, u"10"_s);
    open(ReceiptScreen);
    enter(1, u"A"_s, u"5"_s);
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(lastBox().text, StockFailureText + u"\n\n"_s + Conflicts::LostRaceText());
    EXPECT_EQ(stock(u"A"_s), u"10"_s);
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(ed("ED_In_QTY")->text(), u"5"_s);
    EXPECT_EQ(ed("ED_ITEM_Cd")->text(), u"A"_s);
}

} // namespace

// Prices of ten million won and more, as the item gives them ("#,##0" into the price edit) and as
// a fetched row shows them: receipts and issues are stored at that price, then changed and deleted.
TEST_F(Movements, PricesOfTenMillionAndMoreAreStoredChangedAndDeleted) {
    addItem(u"BIG"_s, u"Y"_s, u"Y"_s, u"12345678"_s, u"99999999"_s);
    setStock(u"BIG"_s, u"10"_s);
    struct Case {
        const MovementScreenKind* kind;
        const char* priceColumn;
        QString shown;  // the price as the edit shows it
        QString stored; // IN_PRICE or OUT_PRICE
    };
    const QList<Case> cases{{&ReceiptScreen, "IN_PRICE", u"12,345,678"_s, u"12345678"_s},
                            {&IssueScreen, "OUT_PRICE", u"99,999,999"_s, u"99999999"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->screen);
        open(*c.kind);
        enter(1, u"BIG"_s, u"2"_s);
        EXPECT_EQ(ed(c.kind->price)->text(), c.shown);
        ASSERT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
        const QString where = QString::fromLatin1(c.priceColumn) + u" = ? AND ITEM_CD = 'BIG'"_s;
        EXPECT_EQ(movements(where, {c.stored}), 1);

        fetch(2, u"BIG"_s);
        EXPECT_EQ(ed(c.kind->price)->text(), c.shown);
        ed(c.kind->memo)->setText(u"바뀐 메모"_s);
        ASSERT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(movements(where + u" AND IOT_MEMO = '바뀐 메모'"_s, {c.stored}), 1);

        fetch(3, u"BIG"_s);
        dialogs().answers.enqueue(Dialogs::Yes);
        ASSERT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(movements(u"ITEM_CD = 'BIG'"_s), 0);
        EXPECT_EQ(stock(u"BIG"_s), u"10"_s);
        Screens::closeAll();
    }
}

// Round prices are proposed as stored (Qt writes 200000.0 as "2e+05", which once became 205), and
// a round stock allows issues up to itself.
TEST_F(Movements, RoundPricesAndStocksAreProposedWhole) {
    struct Case {
        const MovementScreenKind* kind;
        const char* priceColumn;
        QString price, shown;
    };
    const QList<Case> cases{{&ReceiptScreen, "IN_PRICE", u"200000"_s, u"200,000"_s},
                            {&IssueScreen, "OUT_PRICE", u"1000000"_s, u"1,000,000"_s},
                            {&IssueScreen, "OUT_PRICE", u"15000000"_s, u"15,000,000"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price.toStdString());
        const QString item = u"R"_s + c.price.left(3);
        addItem(item, u"Y"_s, u"Y"_s, c.price, c.price);
        setStock(item, u"100000"_s);
        open(*c.kind);
        enter(1, item, u"3"_s);
        EXPECT_EQ(ed(c.kind->price)->text(), c.shown);
        EXPECT_EQ(ed("ED_STK_QTY")->text(), u"100,000"_s);
        ASSERT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(movements(QString::fromLatin1(c.priceColumn) + u" = ? AND ITEM_CD = ?"_s, {c.price, item}), 1);
        Screens::closeAll();
    }
    // A stock of 100,000 (once read as 105) takes an issue of 99,999, the most a quantity holds,
    // and then refuses one above what is left.
    addItem(u"S"_s);
    setStock(u"S"_s, u"100000"_s);
    open(IssueScreen);
    enter(1, u"S"_s, u"99999"_s);
    ASSERT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(u"SELECT QTY FROM TF_STOCK WHERE ITEM_CD = 'S'"_s).toString(), u"1"_s);
    enter(1, u"S"_s, u"2"_s);
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(boxes().value(boxes().size() - 1), AboveStock);
}

// A fetched receipt whose figures the user leaves alone is saved as it is stored, though the
// edits show them rounded: only the memo changes.
TEST_F(Movements, AFetchedReceiptKeepsItsStoredFigures) {
    struct Case {
        QString price, qty, amount, shown;
    };
    const QList<Case> cases{{u"1234567.5"_s, u"2"_s, u"2469135"_s, u"1,234,568"_s},
                            {u"12.34"_s, u"2"_s, u"25"_s, u"12"_s},
                            {u"99999999.99"_s, u"1"_s, u"100000000"_s, u"100,000,000"_s}};
    addItem(u"F"_s);
    int seq = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price.toStdString());
        exec(u"INSERT INTO TF_INOUT (IOT_DATE, SEQ_NO, INOUT, CUST_CD, ITEM_CD, IOT_MEMO, IN_PRICE, IN_QTY, IN_AMT, "
             "IOT_YEAR, IOT_MONTH) VALUES (?, ?, '입고', 'CST0001', 'F', '메모', ?, ?, ?, '2026', '03')"_s,
             {MovementDay, ++seq, c.price, c.qty, c.amount});
        open(ReceiptScreen);
        s->spAPPENDClick(2);
        ed(ReceiptScreen.date)->setText(u"2026-03-05"_s);
        ScreenTesting::child<QTableView>(s, u"DBGrid1"_s)->setCurrentIndex(s->dayRows()->index(seq - 1, 0));
        s->DBGrid1DblClick();
        EXPECT_EQ(ed(ReceiptScreen.price)->text(), c.shown);
        ed(ReceiptScreen.memo)->setText(u"바뀐 메모"_s);
        ASSERT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(movements(u"SEQ_NO = ? AND IN_PRICE = ? AND IN_QTY = ? AND IN_AMT = ? AND IOT_MEMO = '바뀐 메모'"_s,
                            {seq, c.price, c.qty, c.amount}),
                  1);
        // A price typed is read as it stands.
        s->spAPPENDClick(2);
        ed(ReceiptScreen.date)->setText(u"2026-03-05"_s);
        ScreenTesting::child<QTableView>(s, u"DBGrid1"_s)->setCurrentIndex(s->dayRows()->index(seq - 1, 0));
        s->DBGrid1DblClick();
        ed(ReceiptScreen.price)->setText(u"3"_s);
        ASSERT_TRUE(s->BtnSAVEClick()) << dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(movements(u"SEQ_NO = ? AND IN_PRICE = 3 AND IN_AMT = ?"_s, {seq, QString::number(3 * c.qty.toInt())}), 1);
        Screens::closeAll();
    }
}
