// Unit prices: each mode, one transaction per save, the supplier finder's lines, the checks.
#include "MaterialRows.h"
#include "core/DM.h"
#include "materials/FRM4013.h"
#include "platform/Dialogs.h"

#include <QSqlQuery>
#include "common/base/ShownList.h"
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

// Drives the unit price screen against a real table and compares what TF_PRICE holds afterwards
// with what was typed. The fixture stores items, suppliers and prices first and then opens the
// screen, so the screen starts on known rows. A test picks a mode with spAPPENDClick, names the
// item in ED_ITEM_CD, fills the entry grid and calls BtnSAVEClick. The outcome is then read back
// from the database through stored() and from the message boxes through boxes().
class Prices : public MaterialsFixture {
protected:
    void SetUp() override {
        MaterialsFixture::SetUp();
        addItem(u"A"_s);
        addItem(u"B"_s);
        addItem(u"D"_s, u"Y"_s, u"N"_s); // discontinued
        addItem(u"M"_s);
        // Item M gets more prices than the 11 lines the grid shows for an item without any, at 101
        // for S01 up to 115 for S15.
        for (int i = 1; i <= 15; ++i) {
            // The two-digit padding makes text order equal number order: unpadded, S2 would sort
            // after S15 and the last grid line would not be S15.
            const QString cust = u"S%1"_s.arg(i, 2, 10, QChar(u'0'));
            exec(u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES (?, ?)"_s, {cust, u"상사 "_s + cust});
            exec(u"INSERT INTO TF_PRICE (ITEM_CD, CUST_CD, IN_PRICE, OUT_PRICE, PRC_CNT) VALUES ('M', ?, ?, 10, 'Y')"_s,
                 {cust, 100 + i});
        }
        exec(u"INSERT INTO TF_PRICE (ITEM_CD, CUST_CD, IN_PRICE, OUT_PRICE, PRC_CNT) VALUES ('B', 'CST0001', 700, 800, 'Y')"_s);
        // The cast gives null if another class answers to this name; the assertion then ends the
        // set-up and the test body does not run.
        s = qobject_cast<TFRM4013_F*>(Screens::showOrCreate(u"TFRM4013_F"_s));
        ASSERT_NE(s, nullptr);
    }
    // Column 1, the supplier's name, is left alone. The cells need their items already, because
    // item() returns null for a cell without one.
    void line(int row, const QString& cust, const QString& in, const QString& out) {
        QTableWidget* g = s->entryGrid();
        g->item(row, 0)->setText(cust);
        g->item(row, 2)->setText(in);
        g->item(row, 3)->setText(out);
    }
    // "cust:in:out" of the item's stored prices, by supplier.
    QStringList stored(const QString& item) {
        QStringList out;
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(DM->OpenQuery(q, u"SELECT CUST_CD, IN_PRICE, OUT_PRICE, PRC_CNT FROM TF_PRICE WHERE ITEM_CD = ? "
                                     "ORDER BY CUST_CD"_s, {item}));
        // The flag PRC_CNT follows as a fourth part. Going through double drops trailing zeros, so
        // 1200.50 reads as 1200.5.
        while (q.next())
            out << u"%1:%2:%3:%4"_s.arg(q.value(0).toString()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble())
                       .arg(q.value(3).toString());
        return out;
    }
    QStringList boxes() {
        QStringList out;
        // Only the first line is kept, so expectations need not include details that follow it,
        // such as a database error.
        for (const QString& t : dialogs().texts())
            out << t.section(u'\n', 0, 0);
        return out;
    }
    TFRM4013_F* s = nullptr;
};

TEST_F(Prices, EachModeWritesAllOrNothing) {
    exec(u"CREATE EXCEPTION E_TEST_REFUSED 'refused'"_s);
    // Only S15 on item B is refused, so a two-line update can fail on one line while S01 would be
    // accepted.
    exec(u"CREATE TRIGGER T_TEST_REFUSE FOR TF_PRICE BEFORE INSERT AS BEGIN "
         "IF (NEW.CUST_CD = 'S15' AND NEW.ITEM_CD = 'B') THEN EXCEPTION E_TEST_REFUSED; END"_s);
    struct Case {
        const char* what;
        int mode;
        QString item;
        QList<QStringList> lines; // row, cust, in, out
        QList<int> answers;
        bool saved;
        QString box;
        QStringList after;
    };
    const QString failed = u"자료 처리중 오류가 발생하였습니다."_s;
    // "1,500" is stored as 1500. An update whose only line has no supplier still succeeds and
    // leaves B without prices, because an update replaces the whole set.
    const QList<Case> cases{
        {"add two suppliers", 1, u"A"_s, {{u"0"_s, u"CST0001"_s, u"1,500"_s, u"2000"_s}, {u"1"_s, u"CUST-1"_s, u"1200.5"_s, u"0"_s}},
         {}, true, {}, {u"CST0001:1500:2000:Y"_s, u"CUST-1:1200.5:0:Y"_s}},
        {"add a supplier already priced", 1, u"B"_s, {{u"1"_s, u"CUST-1"_s, u"9"_s, u"9"_s}}, {}, false, failed,
         {u"CST0001:700:800:Y"_s}},
        {"update refused on one line keeps the old prices", 2, u"B"_s,
         {{u"0"_s, u"S01"_s, u"1"_s, u"1"_s}, {u"1"_s, u"S15"_s, u"2"_s, u"2"_s}}, {}, false, failed, {u"CST0001:700:800:Y"_s}},
        {"update replaces the prices", 2, u"B"_s, {{u"0"_s, u"S01"_s, u"1"_s, u"1"_s}, {u"1"_s, u"S02"_s, u"2"_s, u"3"_s}},
         {}, true, {}, {u"S01:1:1:Y"_s, u"S02:2:3:Y"_s}},
        {"a price without supplier is skipped", 2, u"B"_s, {{u"0"_s, QString(), u"5"_s, u"5"_s}}, {}, true, {}, {}},
        {"unknown supplier", 2, u"B"_s, {{u"2"_s, u"XX"_s, u"5"_s, u"5"_s}}, {}, false,
         u"3번째 줄의 거래처명 항목이 잘못 입력되었습니다."_s, {u"CST0001:700:800:Y"_s}},
        {"price that is no number", 2, u"B"_s, {{u"0"_s, u"S01"_s, u"1.2.3"_s, u"5"_s}}, {}, false,
         u"1번째 줄의 입고단가가 숫자가 아닙니다. 단가를 정확하게 입력하세요..."_s, {u"CST0001:700:800:Y"_s}},
        {"delete, No", 3, u"B"_s, {}, {Dialogs::No}, false, u"정말 삭제 하사겠습니까?"_s, {u"CST0001:700:800:Y"_s}},
        {"delete, Yes", 3, u"B"_s, {}, {Dialogs::Yes}, true, u"정말 삭제 하사겠습니까?"_s, {}},
        {"discontinued item", 1, u"D"_s, {{u"0"_s, u"S01"_s, u"1"_s, u"1"_s}}, {}, false, u"자재 코드를 확인하세요."_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // M's rows stay because no case touches them; B goes back to its single price, so no case
        // depends on the one before.
        exec(u"DELETE FROM TF_PRICE WHERE ITEM_CD <> 'M'"_s);
        exec(u"INSERT INTO TF_PRICE (ITEM_CD, CUST_CD, IN_PRICE, OUT_PRICE, PRC_CNT) VALUES ('B', 'CST0001', 700, 800, 'Y')"_s);
        dialogs().clear();
        for (int a : c.answers)
            dialogs().answers.enqueue(a);
        s->spAPPENDClick(c.mode);
        s->findChild<QLineEdit*>(u"ED_ITEM_CD"_s)->setText(c.item);
        // The address comparison holds for the first entry alone, so the grid is blanked once.
        // Blanking before each entry would wipe S01 as S02 is typed.
        for (const QStringList& l : c.lines) {
            // Mode 2 starts from the item's lines; the case's lines replace them.
            if (c.mode == 2 && &l == &c.lines.first())
                for (int r = 0; r < s->entryGrid()->rowCount(); ++r)
                    line(r, {}, {}, {});
            line(l[0].toInt(), l[1], l[2], l[3]);
        }
        // Taken before the save, since a save may change the grid.
        const QStringList before = [&] {
            QStringList g;
            for (int r = 0; r < s->entryGrid()->rowCount(); ++r)
                g << s->entryGrid()->item(r, 0)->text();
            return g;
        }();
        EXPECT_EQ(s->BtnSAVEClick(), c.saved);
        // value(0) is an empty string when no box appeared, matching cases that expect none. The
        // delete question counts as a box, even when the delete succeeds.
        EXPECT_EQ(boxes().value(0), c.box);
        EXPECT_EQ(stored(c.item), c.after);
        if (!c.saved && c.mode != 3) { // a refused save keeps the grid for a correction
            for (int r = 0; r < before.size(); ++r)
                EXPECT_EQ(s->entryGrid()->item(r, 0)->text(), before.at(r));
        }
    }
}

TEST_F(Prices, TheFinderFillsLinesFromTheCurrentOneAndTheGridGrows) {
    s->spAPPENDClick(2);
    s->findChild<QLineEdit*>(u"ED_ITEM_CD"_s)->setText(u"A"_s);
    QTableWidget* g = s->entryGrid();
    ASSERT_EQ(g->rowCount(), 11);
    // A price typed before the finder runs shows whether filling in suppliers overwrites it.
    g->item(9, 2)->setText(u"55"_s);
    // Three suppliers from row 9 take rows 9, 10 and 11, one more than the 11 rows present.
    s->fillSuppliers(9, {{u"S01"_s, u"상사 S01"_s}, {u"S02"_s, u"상사 S02"_s}, {u"S03"_s, u"상사 S03"_s}});
    EXPECT_EQ(g->rowCount(), 12); // lines 10 to 12, 13 rows with the titles
    EXPECT_EQ(g->item(11, 0)->text(), u"S03"_s);
    EXPECT_EQ(g->item(9, 1)->text(), u"상사 S01"_s);
    EXPECT_EQ(g->item(9, 2)->text(), u"55"_s); // prices stay as they were
    // Enter from the last price of the last line adds a line.
    g->setCurrentCell(11, 3);
    s->gridEnter();
    EXPECT_EQ(g->rowCount(), 13);
    EXPECT_EQ(g->currentRow(), 12);
    EXPECT_EQ(g->currentColumn(), 0);
}

TEST_F(Prices, AnItemWithFifteenPricesKeepsThemAll) {
    const QStringList before = stored(u"M"_s);
    ASSERT_EQ(before.size(), 15);
    s->spAPPENDClick(2);
    s->findChild<QLineEdit*>(u"ED_ITEM_CD"_s)->setText(u"M"_s);
    EXPECT_EQ(s->entryGrid()->rowCount(), 15);
    EXPECT_EQ(s->entryGrid()->item(14, 0)->text(), u"S15"_s);
    // An update replaces the item's prices, so a supplier missing from the grid would be lost here
    // although nothing was edited.
    ASSERT_TRUE(s->BtnSAVEClick()) << boxes().join(u'|').toStdString();
    EXPECT_EQ(stored(u"M"_s), before);
}

TEST_F(Prices, QueryExcelAndPrintListThePricesOfItemsInUse) {
    s->findChild<QLineEdit*>(u"ED_QITEM_CD"_s)->setText(u"B"_s);
    s->btnOkClick();
    // The query is narrowed to B, whose one price is the CST0001 row from the set-up.
    ASSERT_EQ(s->queryRows()->rowCount(), 1);
    EXPECT_EQ(s->queryGrid()->model()->index(0, 9).data().toString(), u"800"_s);
    const QString pdf = programDir() + u"/prices.pdf"_s;
    ASSERT_TRUE(s->BtnPRINTClick(ListOutputMode::Pdf, pdf));
    // The expected words have no spaces: the name stored as "상사 S15" is looked up as "상사S15". S15
    // has a price only for M, so the print is not limited to the item queried above.
    const QString words = ScreenTesting::pdfWords(pdf);
    EXPECT_TRUE(words.contains(u"거래처단가등록LIST"_s));
    EXPECT_TRUE(words.contains(u"상사S15"_s));
    EXPECT_TRUE(words.contains(u"합계건수"_s));
}

} // namespace
