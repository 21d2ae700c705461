// The request and order screens: numbering, the price question, loaded lines, the price row,
// the query's filters.
#include "SupplyDesk.h"
#include "common/base/Weekday.h"
#include "platform/Dialogs.h"

#include "common/base/ShownList.h"

#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The names open() takes; tests that loop over them hold both screens to the same rules.
const char* const Screens2[2] = {"TFRM4041_F", "TFRM4042_F"};
// Shown when a change or a delete is saved with no line loaded.
const QString NoLoaded = u"화면 아래쪽에서 자료를 가져온후 작업하세요..."_s;
// The spaces at both ends belong to the text, since the boxes are compared exactly.
const QString PriceGate = u" 단가등록이 않된 아이템 입니다.!!! "_s;

class Supply : public SupplyFixture {};

TEST_F(Supply, EachDateNumbersItsLinesFromOne) {
    for (const char* screen : Screens2) {
        SCOPED_TRACE(screen);
        open(screen);
        // Two lines on the 5th take 1 and 2, and the line on the 6th starts again at 1. Going back
        // to the 5th afterwards must propose 3, not 2.
        for (const auto& [item, date] : {std::pair{u"A"_s, u"2026-03-05"_s}, std::pair{u"B"_s, u"2026-03-05"_s},
                                         std::pair{u"A"_s, u"2026-03-06"_s}}) {
            enter(1, item, u"2"_s, date);
            EXPECT_TRUE(s->BtnSAVEClick()) << boxes().join(u'|').toStdString();
        }
        // "초기화" leaves the next number proposed: the save still numbers its line.
        s->setText(order ? "ME_ODR_DATE" : "ME_APL_DATE", u"2026-03-05"_s);
        s->BtnINITClick();
        EXPECT_EQ(s->text("Lb_Seq_No"), u"3"_s);
        // Only the item and the quantity are typed again; the supplier from the last enter() is
        // still there after the button and after the save, as the check below shows.
        s->setText("ED_ITEM_CD", u"B"_s);
        s->setText(order ? "ED_ODR_QTY" : "ED_APPL_QTY", u"1"_s);
        EXPECT_TRUE(s->BtnSAVEClick());
        EXPECT_EQ(lines(), (QStringList{u"0305/1"_s, u"0305/2"_s, u"0305/3"_s, u"0306/1"_s}));
        EXPECT_EQ(boxes(), QStringList());
        // After a save the head, the supplier and the content stay for the next line.
        EXPECT_EQ(s->text("ED_CUST_CD"), u"CST0001"_s);
        EXPECT_TRUE(s->text("ED_ITEM_CD").isEmpty());
        // The stored lines stay for the next round, but each screen writes its own table, so the
        // order round also starts from 1.
        Screens::closeAll();
    }
}

// A whole order date brings the day's first order into the order number, the supplier and the
// delivery date where they are empty; what the user typed into them stays through a refused date
// and the day put back.
TEST_F(Supply, TheDaysFirstOrderFillsOnlyEmptyInputs) {
    exec(u"INSERT INTO TF_ORDER (ODR_NO, ODR_DATE, SEQ_NO, DELI_DT, CUST_CD, ITEM_CD, ODR_PRICE, ODR_QTY, ODR_AMT) "
         "VALUES ('ODR-1', '2026-03-05', 1, '2026-03-20', 'CST0001', 'A', 1000, 2, 2000)"_s);
    open("TFRM4042_F");
    s->spAPPENDClick(1);
    // All three inputs are still empty here, so each takes its value from the stored order.
    s->setText("ME_ODR_DATE", u"2026-03-05"_s);
    EXPECT_EQ(s->text("ED_ODR_NO"), u"ODR-1"_s);
    EXPECT_EQ(s->text("ED_CUST_CD"), u"CST0001"_s);
    EXPECT_EQ(s->text("ME_DELI_DT"), u"2026-03-20"_s);

    s->setText("ME_ODR_DATE", u"2026-02-30"_s); // refused
    // These values differ from the stored order's, so an overwrite by the returning date would
    // show up in the checks at the end.
    s->setText("ED_ODR_NO", u"MY-7"_s);
    s->setText("ED_CUST_CD", u"CUST-1"_s);
    auto* delivery = ScreenTesting::child<MaskEdit>(s, u"ME_DELI_DT"_s);
    // Typed as key strokes, as a user would, with the old date selected first so that the digits
    // replace it; the mask supplies the dashes.
    delivery->selectAll();
    QTest::keyClicks(delivery, u"20260401"_s);
    s->setText("ME_ODR_DATE", u"2026-03-05"_s);
    EXPECT_EQ(s->text("ED_ODR_NO"), u"MY-7"_s);
    EXPECT_EQ(s->text("ED_CUST_CD"), u"CUST-1"_s);
    EXPECT_EQ(s->text("ME_DELI_DT"), u"2026-04-01"_s);
}

TEST_F(Supply, AnItemWithoutPriceAsksAndSavesNothing) {
    for (const char* screen : Screens2) {
        for (int answer : {Dialogs::Yes, Dialogs::No}) {
            SCOPED_TRACE(std::string(screen) + (answer == Dialogs::Yes ? " yes" : " no"));
            // A No in the previous round opened the unit prices screen. Left open, it would make
            // the next Yes round find it and fail.
            Screens::closeAll();
            dialogs().clear();
            // Queued before the save, because the box takes its answer from this queue while the
            // save is running.
            dialogs().answers.enqueue(answer);
            open(screen);
            enter(1, u"P"_s, u"2"_s);
            EXPECT_EQ(s->text(order ? "ED_ODR_AMT" : "ED_APPL_AMT"), u"0"_s);
            // Neither answer lets the save through: Yes only ends the question, and No also opens
            // the unit prices.
            EXPECT_FALSE(s->BtnSAVEClick());
            EXPECT_EQ(boxes(), QStringList{PriceGate});
            EXPECT_EQ(rowCount(u"SELECT 1 FROM "_s + table()), 0);
            // No opens the unit prices.
            EXPECT_EQ(Screens::find(u"TFRM4013_F"_s) != nullptr, answer == Dialogs::No);
        }
    }
}

TEST_F(Supply, UpdateAndDeleteNeedALoadedLine) {
    for (const char* screen : Screens2) {
        SCOPED_TRACE(screen);
        Screens::closeAll();
        open(screen);
        enter(1, u"A"_s, u"2"_s);
        ASSERT_TRUE(s->BtnSAVEClick());
        dialogs().clear();
        for (int mode : {2, 3}) {
            // The inputs are complete, but typing a line is not the same as loading it, so both
            // modes are refused. The quantity 9 must not reach the table, which still holds 2
            // after the loop.
            enter(mode, u"A"_s, u"9"_s);
            EXPECT_FALSE(s->BtnSAVEClick());
            EXPECT_EQ(boxes(), QStringList{NoLoaded});
            dialogs().clear();
        }
        EXPECT_EQ(scalar(u"SELECT %1 FROM %2"_s.arg(qtyColumn(), table())).toDouble(), 2);
        // The same change now goes through, because the line was fetched from the day's list
        // first.
        load(2, u"A"_s);
        s->setText(order ? "ED_ODR_QTY" : "ED_APPL_QTY", u"7"_s);
        ASSERT_TRUE(s->BtnSAVEClick());
        EXPECT_EQ(scalar(u"SELECT %1 FROM %2"_s.arg(qtyColumn(), table())).toDouble(), 7);
        dialogs().answers.enqueue(Dialogs::Yes);
        load(3, u"A"_s);
        ASSERT_TRUE(s->BtnSAVEClick());
        EXPECT_EQ(rowCount(u"SELECT 1 FROM "_s + table()), 0);
    }
}

TEST_F(Supply, TheItemTakesTheTypedSuppliersPrice) {
    struct Case {
        QString cust, item, price, name;
    };
    // With the unknown supplier NONE the price falls back to the item's first row by supplier
    // code. CST0001 sorts before CUST-1, so A gives 1000 and not 2000.
    const QList<Case> cases{{u"CUST-1"_s, u"A"_s, u"2000"_s, u"품목 A"_s},
                            {u"CST0001"_s, u"A"_s, u"1000"_s, u"품목 A"_s},
                            {u"NONE"_s, u"A"_s, u"1000"_s, u"품목 A"_s}, // the first by supplier code
                            {u"CST0001"_s, u"D"_s, u"100"_s, {}}};       // discontinued: no name
    open("TFRM4041_F");
    s->spAPPENDClick(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cust.toStdString() + " " + c.item.toStdString());
        // The first three cases all use item A. Emptying the input first makes the code change
        // again once the new supplier is in, so the price is looked up afresh.
        s->setText("ED_ITEM_CD", {});
        s->setText("ED_CUST_CD", c.cust);
        s->setText("ED_ITEM_CD", c.item);
        EXPECT_EQ(s->text("ED_APL_PRICE"), c.price);
        EXPECT_EQ(s->text("LB_ITEM_NM"), c.name);
    }
    // The discontinued item is refused.
    enter(1, u"D"_s, u"1"_s);
    EXPECT_FALSE(s->BtnSAVEClick());
    EXPECT_EQ(boxes().value(0), u"자재 코드 지정후 작업하시요..."_s);
}

TEST_F(Supply, WeekdaysAndTheirColours) {
    // Saturday is blue, Sunday red and other days black. An invalid date has an empty name, which
    // also gives black, because the colour is chosen from the name and not from the date.
    const QList<std::tuple<QDate, QString, QColor>> cases{{QDate(2009, 1, 1), u"목"_s, Qt::black},
                                                          {QDate(2009, 3, 1), u"일"_s, Qt::red},
                                                          {QDate(2024, 2, 29), u"목"_s, Qt::black},
                                                          {QDate(2026, 3, 7), u"토"_s, Qt::blue},
                                                          {QDate(2000, 1, 1), u"토"_s, Qt::blue},
                                                          {QDate(), QString(), Qt::black}};
    for (const auto& [date, name, colour] : cases) {
        EXPECT_EQ(WeekdayName(date), name) << date.toString().toStdString();
        EXPECT_EQ(WeekdayColour(name), colour);
    }
}

TEST_F(Supply, TheQueryMatchesTheDepartmentAnywhereInItsCode) {
    open("TFRM4041_F");
    // Two departments on one date, where the code PART-10 contains PART-1, so the shorter
    // condition must find both lines.
    enter(1, u"A"_s, u"2"_s, u"2026-03-05"_s, u"PART-1"_s);
    ASSERT_TRUE(s->BtnSAVEClick());
    enter(1, u"B"_s, u"3"_s, u"2026-03-05"_s, u"PART-10"_s);
    ASSERT_TRUE(s->BtnSAVEClick());
    s->setText("ME_QAPL_DATE", u"2026-03-05"_s);
    s->setText("ED_QPART_CD", u"PART-1"_s);
    s->btnOk1Click();
    EXPECT_EQ(s->queryRows()->rowCount(), 2);
    EXPECT_EQ(s->queryGrid()->model()->index(1, 0).data().toString(), u"B"_s);
    EXPECT_EQ(s->text("Lb_JoKunSu"), u" 총 [2] 건."_s);
    // Two of A at 1000 and three of B at 500 make 2000 + 1500 = 3500.
    EXPECT_EQ(s->text("LB_QAPPL_AMT"), u"합계금액 : 3,500 원"_s);
    // The query's conditions become the print's.
    EXPECT_EQ(s->text("ED_PPART_CD"), u"PART-1"_s);
    // The longer code is not contained in PART-1, so only the line of B remains.
    s->setText("ED_QPART_CD", u"PART-10"_s);
    s->btnOk1Click();
    EXPECT_EQ(s->queryRows()->rowCount(), 1);
}

} // namespace
