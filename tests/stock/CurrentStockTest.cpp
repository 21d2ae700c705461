/*
 * Checks the current stock from its amount rule up to the printed list. The rule is tried alone
 * first, then LoadStockRows runs with different filters, and last the screen is driven through its
 * widgets to its grid, workbook and PDF. The database tests share the rows that CurrentStock
 * inserts, and their expected totals are worked out from those prices and quantities, so changing
 * one row moves several of them. The screen tests query before they read the grid or export.
 */
#include "common/base/Look.h"
#include "common/base/StockRules.h"
#include "materials/MaterialRows.h"
#include "platform/Excel.h"
#include "stock/FRM4031.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ScreenTesting;

namespace {

// Price and quantity are each rounded to a whole number, halves to the even one, and only then
// multiplied: 10.5 x 2.5 becomes 10 x 2 = 20. The shortfall mark compares rounded values too, so
// 2.4 against 2.6 is 2 against 3 and marked. A null counts as 0.
TEST(StockRule, AmountsRoundHalvesToEvenAndMarkShortfalls) {
    struct Case {
        QVariant price, qty, proper;
        // 64 bits are needed: the last case rounds to 100,000,000 x 100,000, which is 10 to the
        // power of 13.
        qint64 amount;
        bool shortOf;
    };
    const QList<Case> cases{
        {u"1234.5"_s, u"3"_s, u"0"_s, 3702, false},  // 1234 x 3
        {u"10.5"_s, u"2.5"_s, u"0"_s, 20, false},     // 10 x 2
        {u"2.5"_s, u"2.5"_s, u"2.5"_s, 4, false},     // equal: not marked
        {u"1"_s, u"2.4"_s, u"2.6"_s, 2, true},        // 2 against 3
        {QVariant(), u"5"_s, u"1"_s, 0, false},       // no price
        {u"100"_s, QVariant(), u"0.6"_s, 0, true},    // no quantity, proper rounds to 1
        {u"100"_s, u"-3"_s, u"0"_s, -300, true},      // negative stock
        {u"99999999.99"_s, u"99999.99"_s, u"0"_s, 100000000LL * 100000LL, false}, // beyond 32 bits
    };
    for (const Case& c : cases) {
        const StockAmount a = StockAmountOf(c.price, c.qty, c.proper);
        EXPECT_EQ(a.amount, c.amount) << c.price.toString().toStdString();
        EXPECT_EQ(a.remark(), c.shortOf ? u"재고무"_s : QString());
    }
}

// Items that differ in one respect each: in use, discontinued, without a price, without a use
// mark, at or below the proper quantity.
class CurrentStock : public MaterialsFixture {
protected:
    void SetUp() override {
        MaterialsFixture::SetUp();
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM, ETC_USE) VALUES ('PART-2', '기계', 'MEC')"_s);
        item(u"ELC001"_s, u"전선"_s, u"Y"_s, u"150"_s, u"10"_s);
        item(u"ELC002"_s, u"차단기"_s, u"Y"_s, u"1500"_s, u"2"_s);
        // The half in the price rounds to the even 2150, so a stock of 2 is worth 4,300.
        item(u"MEC001"_s, u"베어링"_s, u"Y"_s, u"2150.5"_s, u"0"_s);
        item(u"MEC002"_s, u"펌프"_s, u"N"_s, u"300"_s, u"0"_s);
        item(u"NOPR01"_s, u"무단가"_s, u"Y"_s, {}, u"1"_s);
        // A NULL use mark puts the item in neither list: it is missing both from the items in use
        // and from the discontinued ones.
        exec(u"INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, CUST_CD, EPM_YES) VALUES ('NULL01', '무구분', 'CST0001', NULL)"_s);
        setStock(u"ELC001"_s, u"10"_s);   // equal to its proper quantity
        setStock(u"ELC002"_s, u"1"_s);    // below
        setStock(u"MEC001"_s, u"2"_s);
        setStock(u"MEC002"_s, u"4"_s);
        setStock(u"NULL01"_s, u"1"_s);
        setStock(u"GHOST1"_s, u"7"_s);    // no item row: not listed
        // A stock row whose quantity is NULL is still listed. It counts as 0, which is below the
        // proper quantity 1 and therefore marked.
        exec(u"INSERT INTO TF_STOCK (ITEM_CD, QTY) VALUES ('NOPR01', NULL)"_s);
    }
    // An empty price is stored as NULL, not as 0 or empty text. Standard, unit and supplier are
    // the same for each item added here.
    void item(const QString& code, const QString& name, const QString& epm, const QString& price, const QString& proper) {
        exec(u"INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, STD_GUE, UNIT, CUST_CD, EPM_YES, IN_PRICE, PP_QTY) "
             "VALUES (?, ?, '규격', 'EA', 'CST0001', ?, ?, ?)"_s,
             {code, name, epm, price.isEmpty() ? QVariant() : QVariant(price), proper});
    }
};

TEST_F(CurrentStock, TheListFollowsItsConditions) {
    struct Case {
        const char* what;
        StockFilter f;
        QStringList codes;
        qint64 total;
    };
    // The amounts behind the totals are 150 x 10 = 1,500, 1500 x 1 = 1,500, 2150 x 2 = 4,300 and 0
    // for the item without a price. That item fails the price condition, but the total stays 7,300
    // as it adds nothing. The single quote must reach the query as data: the load succeeds and
    // finds no row.
    const QList<Case> cases{
        {"items in use", {}, {u"ELC001"_s, u"ELC002"_s, u"MEC001"_s, u"NOPR01"_s}, 1500 + 1500 + 4300},
        {"discontinued only", {.discontinued = true}, {u"MEC002"_s}, 1200},
        {"the price as text", {.price = u"150"_s}, {u"ELC001"_s, u"ELC002"_s, u"MEC001"_s}, 7300},
        {"code part", {.code = u"MEC"_s}, {u"MEC001"_s}, 4300},
        {"name, descending by name", {.name = u"선"_s, .sortItem = 1, .sortType = 1}, {u"ELC001"_s}, 1500},
        {"by name descending", {.sortItem = 1, .sortType = 1}, {u"ELC002"_s, u"ELC001"_s, u"MEC001"_s, u"NOPR01"_s}, 7300},
        {"a quote in a condition", {.code = u"'"_s}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel rows;
        // Starts at a value no case expects, so the 0 of the quote case proves that the load wrote
        // the total.
        qint64 total = -1;
        ASSERT_TRUE(LoadStockRows(c.f, &rows, &total));
        EXPECT_EQ(column(&rows, StItem), c.codes);
        EXPECT_EQ(total, c.total);
    }
}

// The code filter typed to its limit: with the "%" around it the text passes its column, and the
// list still holds what it matches, with no box.
TEST_F(CurrentStock, CodeTypedPastItsColumnListsWhatMatches) {
    // 20 characters, 6 and 14; with a "%" on both sides the search text has 22.
    const QString full = u"ELC001ABCDEFGHIJKLMN"_s;
    item(full, u"긴코드"_s, u"Y"_s, u"10"_s, u"0"_s);
    setStock(full, u"1"_s);
    struct Case {
        const char* what;
        QString typed;
        QStringList codes;
    };
    // Each typed text is 20 characters long. In a LIKE pattern "_" stands for exactly one
    // character, so the 14 of them match the tail of the long code but not the plain ELC001, which
    // ends after six.
    const QList<Case> cases{
        {"a whole code", full, {full}},
        {"a code no row holds", u"ELC001"_s + QString(14, u'X'), {}},
        {"a pattern", u"ELC001"_s + QString(14, u'_'), {full}},
    };
    auto* s = Screens::showOrCreate<TFRM4031_F>();
    ASSERT_NE(s, nullptr);
    auto* grid = child<QTableWidget>(s, u"StringGrid1"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit* e = ed(s, u"ED_ITEM_CD"_s);
        e->clear();
        e->setFocus();
        // Typed key by key, as a user would; the check that follows makes sure the field's length
        // limit cut nothing off.
        QTest::keyClicks(e, c.typed);
        ASSERT_EQ(e->text(), c.typed);
        dialogs().clear();
        click(s, u"btnOk"_s);
        EXPECT_TRUE(dialogs().messages().isEmpty()) << dialogs().texts().join(u"|"_s).toStdString();
        QStringList codes; // the items' rows, not the line of the total
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0) && grid->item(r, 0)->text().startsWith(u"ELC"_s))
                codes << grid->item(r, 0)->text();
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(CurrentStock, TheGridShowsAmountsRemarksAndTheTotal) {
    auto* s = Screens::showOrCreate<TFRM4031_F>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(child<QAbstractButton>(s, u"Btn_Excel"_s)->isEnabled());
    s->btnOkClick();
    auto* grid = child<QTableWidget>(s, u"StringGrid1"_s);
    // A table cell that was never filled has no item, so a null pointer is read as empty text.
    auto row = [grid](int r) {
        QStringList out;
        for (int c = 0; c < StColumns; ++c)
            out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return out;
    };
    // The headings are row 0 of the table itself. Data start at row 1, and four items make five
    // rows.
    EXPECT_EQ(row(0).first(), u"자재코드"_s);
    EXPECT_EQ(row(1), (QStringList{u"ELC001"_s, u"전선"_s, u"규격"_s, u"EA"_s, u"150"_s, u"10"_s, u"10"_s, u"1,500"_s,
                                   u"Y"_s, QString()}));
    EXPECT_EQ(row(2).at(StRemark), u"재고무"_s);
    // The four cells from the price on are price, proper quantity, stock and amount. The NULL
    // price and the NULL stock both show as "0".
    EXPECT_EQ(row(4).mid(StPrice, 4), (QStringList{u"0"_s, u"1"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(row(4).at(StRemark), u"재고무"_s);
    EXPECT_EQ(child<QLabel>(s, u"LB_SC_AMT"_s)->text(), u"합계금액 : 7,300 원"_s);
    EXPECT_EQ(child<QLabel>(s, u"Lb_JoKunSu"_s)->text(), Look::CountText(4));
    EXPECT_TRUE(child<QAbstractButton>(s, u"Btn_Excel"_s)->isEnabled());

    // A code names its item and its department; a department picked by hand gives way to it.
    ed(s, u"ED_ITEM_CD"_s)->setText(u"MEC001"_s);
    EXPECT_EQ(ed(s, u"Ed_ITEM_NM"_s)->text(), u"베어링"_s);
    EXPECT_EQ(child<QComboBox>(s, u"CB_PART_NM"_s)->currentText(), u"기계"_s);
    // While a code is entered its department wins: the pick by hand jumps back at once. A code
    // that is not known empties both the name and the department.
    child<QComboBox>(s, u"CB_PART_NM"_s)->setCurrentText(u"전기"_s);
    EXPECT_EQ(child<QComboBox>(s, u"CB_PART_NM"_s)->currentText(), u"기계"_s);
    ed(s, u"ED_ITEM_CD"_s)->setText(u"XYZ"_s);
    EXPECT_EQ(ed(s, u"Ed_ITEM_NM"_s)->text(), QString());
    EXPECT_EQ(child<QComboBox>(s, u"CB_PART_NM"_s)->currentText(), QString());

    // No row: the grid keeps its rows, emptied; the count 0, no total; "엑셀" still enabled.
    s->btnOkClick();
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(row(1).first(), QString());
    EXPECT_EQ(child<QLabel>(s, u"Lb_JoKunSu"_s)->text(), Look::CountText(0));
    EXPECT_EQ(child<QLabel>(s, u"LB_SC_AMT"_s)->text(), QString());
    EXPECT_TRUE(child<QAbstractButton>(s, u"Btn_Excel"_s)->isEnabled());
}

TEST_F(CurrentStock, TheSheetAndTheReportHoldTheRows) {
    auto* s = Screens::showOrCreate<TFRM4031_F>();
    // Switches the list to discontinued items. Only MEC002 is left, and its 300 x 4 gives the
    // 1,200 in the sheet.
    child<QCheckBox>(s, u"CK_EPM_YES"_s)->click();
    ed(s, u"ED_IN_PRICE"_s)->setText(u"300"_s);
    s->btnOkClick();
    s->Btn_ExcelClick();
    EXPECT_FALSE(child<QAbstractButton>(s, u"Btn_Excel"_s)->isEnabled());
    ASSERT_EQ(shell().calls.size(), 1);
    Excel::SheetData sheet;
    ASSERT_TRUE(Excel::readSheet(shell().calls[0].target, &sheet));
    // Title and conditions fill rows 1 to 3, the headings row 4, and the items start at row 5.
    EXPECT_EQ(sheet.text(1, 1), u"유휴자재 현재고 내역조회 LIST"_s);
    EXPECT_EQ(sheet.text(2, 3), u"단가검색 : 300.00원 이상"_s);
    EXPECT_EQ(sheet.text(3, 6), u"합계금액 : 1,200 원"_s);
    EXPECT_EQ(sheet.text(4, 10), u"비고"_s);
    EXPECT_EQ(sheet.text(5, 1), u"MEC002"_s);
    EXPECT_EQ(sheet.text(5, 8), u"1200"_s);

    // Grouped by code with a subtotal after each item; "정렬항목" ticks the subtotal box.
    const QString pdf = programDir() + u"/stock.pdf"_s;
    child(s, u"SORT_HITEM"_s)->findChildren<QRadioButton*>().at(0)->click();
    EXPECT_TRUE(child<QCheckBox>(s, u"CK_GROUP"_s)->isChecked());
    // The print has its own code filter and does not follow the list: the grid holds the
    // discontinued MEC002, while the report takes the two ELC items in use.
    ed(s, u"ED_PITEM_CD"_s)->setText(u"ELC"_s);
    ASSERT_TRUE(s->print(ListOutputMode::Pdf, pdf));
    const QString words = pdfWords(pdf);
    EXPECT_TRUE(words.contains(u"자재재고마스타LIST"_s)) << words.toStdString();
    EXPECT_TRUE(words.contains(u"현재고"_s));
    EXPECT_TRUE(words.contains(u"부서/실별:전기"_s)) << words.toStdString();
    // One subtotal for each of the two items, 1,500 each, which add up to the 3,000 looked for
    // below.
    EXPECT_EQ(words.count(u"중간합계"_s), 2);
    EXPECT_TRUE(words.contains(u"전체합계"_s));
    EXPECT_TRUE(words.contains(u"3,000"_s)) << words.toStdString();
    // Nothing to print: nothing printed, nothing said.
    ed(s, u"ED_PITEM_CD"_s)->setText(u"NONE"_s);
    EXPECT_FALSE(s->print(ListOutputMode::Pdf, pdf));
    // The dialogs are not cleared anywhere in this test, so this also covers the export and the
    // first print.
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

} // namespace
