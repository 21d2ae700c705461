/*
 * Lets one test body drive either the request or the order screen against a small set of items and
 * prices. open() shows the screen and notes which of the two it is; the other helpers read that
 * note to pick the input names, the table and the quantity column, so open() has to come first.
 * Tests then type a line with enter() or fetch a stored one with load(), save through the screen,
 * and compare what lines() and boxes() give back.
 */
#pragma once
#include "MaterialRows.h"
#include "core/DM.h"
#include "materials/FRM4041.h"
#include "materials/FRM4042.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>

// The request and order screens driven as a user does: items in use with prices per supplier.
class SupplyFixture : public MaterialsFixture {
protected:
    void SetUp() override {
        MaterialsFixture::SetUp();
        using namespace Qt::StringLiterals;
        // PART-10 begins with PART-1, the department enter() types by default, so a test can tell
        // a partial match from an exact one.
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM, ETC_USE) VALUES ('PART-10', '기계', 'MEC')"_s);
        addItem(u"A"_s);
        addItem(u"B"_s);
        addItem(u"P"_s, {});             // no price row
        addItem(u"D"_s, u"Y"_s, u"N"_s); // discontinued
        price(u"A"_s, u"CST0001"_s, u"1000"_s);
        price(u"A"_s, u"CUST-1"_s, u"2000"_s);
        price(u"B"_s, u"CST0001"_s, u"500"_s);
        price(u"D"_s, u"CST0001"_s, u"100"_s);
    }
    void price(const QString& item, const QString& cust, const QString& in) {
        exec(QStringLiteral("INSERT INTO TF_PRICE (ITEM_CD, CUST_CD, IN_PRICE, OUT_PRICE, PRC_CNT) VALUES (?, ?, ?, ?, 'Y')"),
             {item, cust, in, in});
    }
    SupplyScreen* open(const char* screen) {
        s = qobject_cast<SupplyScreen*>(Screens::showOrCreate(QString::fromLatin1(screen)));
        EXPECT_NE(s, nullptr);
        // Any name other than TFRM4042_F counts as the request screen.
        order = qstrcmp(screen, "TFRM4042_F") == 0;
        return s;
    }
    // A mode and a line typed in: the request's month and department, the order's number and
    // delivery date, then supplier, item and quantity.
    void enter(int mode, const QString& item, const QString& qty, const QString& date = QStringLiteral("2026-03-05"),
               const QString& head = {}) {
        using namespace Qt::StringLiterals;
        // The tests pass 1 to add, 2 to change and 3 to delete a line.
        s->spAPPENDClick(mode);
        s->setText(order ? "ME_ODR_DATE" : "ME_APL_DATE", date);
        if (order) {
            s->setText("ED_ODR_NO", head.isEmpty() ? u"ODR-1"_s : head);
            s->setText("ME_DELI_DT", u"2026-03-20"_s);
        } else {
            s->setText("ED_APPL_MT", u"03"_s);
            s->setText("ED_PART_CD", head.isEmpty() ? u"PART-1"_s : head);
        }
        // The supplier goes in before the item because the price is looked up for the supplier
        // typed by then: CST0001 and A give 1000.
        s->setText("ED_CUST_CD", u"CST0001"_s);
        s->setText("ED_ITEM_CD", item);
        s->setText(order ? "ED_ODR_QTY" : "ED_APPL_QTY", qty);
    }
    // Loads the day's first line of the item as a double-click does.
    void load(int mode, const QString& item, const QString& date = QStringLiteral("2026-03-05")) {
        s->spAPPENDClick(mode);
        s->setText(order ? "ME_ODR_DATE" : "ME_APL_DATE", date);
        s->setText("ED_ITEM_CD", item);
        s->BTN_NEXTClick();
        s->DBGrid1DblClick();
    }
    QString table() const { return order ? QStringLiteral("TF_ORDER") : QStringLiteral("TF_APPL"); }
    QString qtyColumn() const { return order ? QStringLiteral("ODR_QTY") : QStringLiteral("APPL_QTY"); }
    // "date/seq" of every stored line, in order.
    QStringList lines() {
        QStringList out;
        const QString date = order ? QStringLiteral("ODR_DATE") : QStringLiteral("APL_DATE");
        QSqlQuery q = DM->newQuery();
        EXPECT_TRUE(DM->OpenQuery(q, QStringLiteral("SELECT %1, SEQ_NO FROM %2 ORDER BY 1, 2").arg(date, table())));
        while (q.next())
            out << q.value(0).toDate().toString(QStringLiteral("MMdd")) + u'/' + q.value(1).toString();
        return out;
    }
    QStringList boxes() {
        QStringList out;
        // Drops the mouse cursor hint and keeps the first line of each other box, so that tests
        // can compare the whole list exactly.
        for (const QString& t : dialogs().texts())
            if (!t.startsWith(QStringLiteral("마우스 커셔가")))
                out << t.section(QLatin1Char('\n'), 0, 0);
        return out;
    }

    SupplyScreen* s = nullptr;
    bool order = false;
};
