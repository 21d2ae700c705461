// Receipts, issues, requests and orders: a price and a quantity typed or set by a driving screen
// are stored exactly as read, or refused with a box and nothing written; the stored amount is
// always the stored price times the stored quantity, halves away from zero.
#include "SupplyDesk.h"
#include "materials/MovementScreen.h"
#include "platform/StrictReading.h"
#include "support/ScreenTesting.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// One entry for each screen that stores a price, a quantity and an amount: the names of its edits,
// and the table and columns they end up in. The tests run the same cases over every entry.
struct FiguredLine {
    const char* screen;
    const char* date;
    const char* price;
    const char* qty;
    const char* amt;
    QString table, priceColumn, qtyColumn, amtColumn;
};
// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QList<FiguredLine>& figuredLines() {
    static const QList<FiguredLine> list{
        {"TFRM4021_F", "ME_IN_DATE", "ED_In_PRICE", "ED_In_QTY", "ED_In_AMT", u"TF_INOUT"_s, u"IN_PRICE"_s, u"IN_QTY"_s,
         u"IN_AMT"_s},
        {"TFRM4022_F", "ME_OUT_DATE", "ED_OUT_PRICE", "ED_OUT_QTY", "ED_OUT_AMT", u"TF_INOUT"_s, u"OUT_PRICE"_s, u"OUT_QTY"_s,
         u"OUT_AMT"_s},
        {"TFRM4041_F", "ME_APL_DATE", "ED_APL_PRICE", "ED_APPL_QTY", "ED_APPL_AMT", u"TF_APPL"_s, u"APL_PRICE"_s, u"APPL_QTY"_s,
         u"APPL_AMT"_s},
        {"TFRM4042_F", "ME_ODR_DATE", "ED_ODR_PRICE", "ED_ODR_QTY", "ED_ODR_AMT", u"TF_ORDER"_s, u"ODR_PRICE"_s, u"ODR_QTY"_s,
         u"ODR_AMT"_s},
    };
    return list;
}

// A stored NUMERIC in hundredths.
qint64 hundredths(const QVariant& v) {
    const QString t = v.toString().trimmed();
    // The sign is taken off first because a whole part of -0 would lose it: -0.05 has to give -5.
    const bool negative = t.startsWith(u'-');
    const QString body = negative ? t.mid(1) : t;
    // Whole numbers avoid the rounding of binary fractions. 12.5 gives 12 * 100 + 50 = 1250, and 3
    // without decimals gives 300. Digits after the second decimal are cut, and an empty value
    // gives 0.
    const qint64 n = body.section(u'.', 0, 0).toLongLong() * 100 +
                     body.section(u'.', 1, 1).leftJustified(2, u'0').left(2).toLongLong();
    return negative ? -n : n;
}

class LineFiguresTest : public SupplyFixture {
protected:
    // Sets the edit at once, as a driving screen does, or types it key by key.
    void put(QWidget* screen, const char* name, const QString& text, bool typed) {
        // setText passes by the edit's validator, while key clicks go through it, so the same text
        // can end up differently: 12.345 stays whole when set but becomes 12.34 when typed.
        QLineEdit* e = ScreenTesting::ed(screen, QString::fromLatin1(name));
        if (!typed) {
            e->setText(text);
            return;
        }
        // Emptied first, so that the keys replace the old text and are not added to it.
        e->clear();
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    // Every stored line's amount is its stored price times its stored quantity.
    void expectAmountsFromStoredFigures() {
        for (const FiguredLine& l : figuredLines()) {
            QSqlQuery q = DM->newQuery();
            // Receipts and issues share TF_INOUT with separate columns, so the NULL filter leaves
            // out rows that have no amount of this kind.
            ASSERT_TRUE(DM->OpenQuery(q, u"SELECT %1, %2, %3 FROM %4 WHERE %3 IS NOT NULL"_s.arg(
                                             l.priceColumn, l.qtyColumn, l.amtColumn, l.table)));
            while (q.next()) {
                // Hundredths times hundredths: 12.5 x 3 is 1250 * 300 = 375000.
                const qint64 product = hundredths(q.value(0)) * hundredths(q.value(1)); // 1/10000
                const qint64 size = product < 0 ? -product : product;
                // Half a unit is added to the size without its sign, so halves move away from zero
                // on both sides: 375000 + 5000 gives 38, and -37.5 would give -38. Adding it to
                // the signed product would turn -37.5 into -37.
                const qint64 amount = (product < 0 ? -1 : 1) * ((size + 5000) / 10000);
                EXPECT_EQ(hundredths(q.value(2)), amount * 100)
                    << l.table.toStdString() << " " << q.value(0).toString().toStdString() << " x "
                    << q.value(1).toString().toStdString();
            }
        }
    }
};

TEST_F(LineFiguresTest, TypedOrSetFiguresAreStoredExactlyOrRefused) {
    // Enough stock for every issue below, so that no save is refused for lack of it.
    setStock(u"A"_s, u"1000"_s);
    struct Case {
        const char* what;
        QString price, qty;
        bool typed;
        QString shown;  // the price edit after the input
        QString box;    // first line of the box; empty: saved
        QString stored; // price|qty|amount
    };
    const QString priceBox = u"단가를 숫자로 정확하게 입력하세요..."_s;
    // Expected amounts are rounded to whole units: 12.34 x 3 = 37.02 is stored as 37. A quantity
    // may have two decimals, so 2.5 is saved and 1.255 refused.
    const QList<Case> cases{
        {"grouped price", u"1,500"_s, u"3"_s, false, u"1,500"_s, {}, u"1500|3|4500"_s},
        {"half an amount rounds away from zero", u"12.5"_s, u"3"_s, true, u"12.5"_s, {}, u"12.5|3|38"_s},
        {"a third decimal cannot be typed", u"12.345"_s, u"3"_s, true, u"12.34"_s, {}, u"12.34|3|37"_s},
        {"letters cannot be typed", u"1a5"_s, u"2"_s, true, u"15"_s, {}, u"15|2|30"_s},
        {"a third decimal set by a driver", u"12.345"_s, u"3"_s, false, u"12.345"_s, priceBox, {}},
        {"commas that group nothing", u"1,5"_s, u"3"_s, false, u"1,5"_s, priceBox, {}},
        {"letters set by a driver", u"12원"_s, u"3"_s, false, u"12원"_s, priceBox, {}},
        {"a negative price", u"-5"_s, u"3"_s, false, u"-5"_s, priceBox, {}},
        {"a fraction of a quantity set by a driver", u"10"_s, u"2.5"_s, false, u"10"_s, {}, u"10|2.5|25"_s},
        {"more decimals of a quantity", u"10"_s, u"1.255"_s, false, u"10"_s, u"수량을 숫자로 정확하게 입력하세요..."_s, {}},
    };
    // Runs on across the screens and is not reset, since two of them write to TF_INOUT and the
    // saved row is found by its date alone. Four screens with ten cases each use 40 dates,
    // 2026-03-01 to 2026-04-09.
    int day = 0;
    for (const FiguredLine& l : figuredLines()) {
        SCOPED_TRACE(l.screen);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const QString date = QDate(2026, 3, 1).addDays(day++).toString(u"yyyy-MM-dd"_s);
            // Every case starts on a new screen, so no input or mode is left from the one before;
            // pointers to the old screen are dead from here on.
            Screens::closeAll();
            QWidget* screen = Screens::showOrCreate(QString::fromLatin1(l.screen));
            ASSERT_TRUE(screen);
            // The two families of screens are entered and saved through different classes, so this
            // decides both the way in and the save call.
            const bool movement = qobject_cast<MovementScreen*>(screen) != nullptr;
            if (movement) {
                auto* m = qobject_cast<MovementScreen*>(screen);
                m->spAPPENDClick(1);
                ScreenTesting::ed(screen, QString::fromLatin1(l.date))->setText(date);
                ScreenTesting::ed(screen, u"Ed_Cust_cd"_s)->setText(u"CST0001"_s);
                ScreenTesting::ed(screen, u"ED_ITEM_Cd"_s)->setText(u"A"_s);
            } else {
                // Both are members of the fixture and are set before enter() is used on the new
                // screen.
                s = qobject_cast<SupplyScreen*>(screen);
                order = l.table == u"TF_ORDER"_s;
                enter(1, u"A"_s, {}, date, order ? u"ODR-%1"_s.arg(day) : QString());
            }
            // The quantity is always set at once; only the price is typed in some cases.
            put(screen, l.qty, c.qty, false);
            put(screen, l.price, c.price, c.typed);
            // Checked before the save, to show what the edit itself let through.
            EXPECT_EQ(ScreenTesting::ed(screen, QString::fromLatin1(l.price))->text(), c.shown);
            // Drops boxes raised during the input, so that the count below covers the save alone.
            dialogs().clear();
            const int before = rowCount(u"SELECT * FROM "_s + l.table);
            const bool saved = movement ? qobject_cast<MovementScreen*>(screen)->BtnSAVEClick()
                                        : qobject_cast<SupplyScreen*>(screen)->BtnSAVEClick();
            const QStringList texts = dialogs().texts();
            if (c.box.isEmpty()) {
                EXPECT_TRUE(saved) << texts.join(u'|').toStdString();
                QSqlQuery q = DM->newQuery();
                // The table is tested before order, because order is only assigned for the supply
                // screens.
                ASSERT_TRUE(DM->OpenQuery(q, u"SELECT %1, %2, %3 FROM %4 WHERE %5 = ?"_s.arg(
                                                 l.priceColumn, l.qtyColumn, l.amtColumn, l.table,
                                                 l.table == u"TF_INOUT"_s ? u"IOT_DATE"_s
                                                 : order                  ? u"ODR_DATE"_s
                                                                          : u"APL_DATE"_s),
                                          {QDate::fromString(date, u"yyyy-MM-dd"_s)}));
                ASSERT_TRUE(q.next());
                QStringList got;
                for (int i = 0; i < 3; ++i)
                    got << Strict::readNumber(q.value(i).toString(), {20, 4}).text;
                EXPECT_EQ(got.join(u'|'), c.stored);
            } else {
                EXPECT_FALSE(saved);
                ASSERT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();
                // Only the end of the first line is compared, so text before it or further lines
                // may differ between the screens.
                EXPECT_TRUE(texts.first().section(u'\n', 0, 0).endsWith(c.box)) << texts.first().toStdString();
                EXPECT_EQ(rowCount(u"SELECT * FROM "_s + l.table), before);
            }
        }
    }
    // Recalculates every row the saved cases left in the tables, independently of the amounts
    // written out above.
    expectAmountsFromStoredFigures();
}

} // namespace
