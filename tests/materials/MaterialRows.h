/*
 * Gives each materials test a small known set of master rows and short helpers that write and read
 * the store's tables directly with SQL. Tests arrange items, stock and movements through the
 * helpers, let a screen act, then read stock and movement counts back. The helpers rely on the
 * supplier inserted during set-up, so that must run first.
 */
#pragma once
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "support/ScreenTesting.h"
#include "support/ZovekFixture.h"

#include <QDate>
#include <QLabel>
#include <QString>

// Suppliers, items, stock and movements of the materials store.
class MaterialsFixture : public ZovekFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the inserts below need its database; a fixture that
        // starts without one has to bypass this method.
        ZovekFixture::SetUp();
        using namespace Qt::StringLiterals;
        Session::writeOperatorId(u"OPER1"_s);
        // Default supplier of addItem and addMovement.
        exec(u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CST0001', '대한상사')"_s);
        exec(u"INSERT INTO TF_CUSTOM (CUST_CD, CUST_NM) VALUES ('CUST-1', '자체')"_s);
        exec(u"INSERT INTO TF_PART (PART_CD, PART_NM, ETC_USE) VALUES ('PART-1', '전기', 'ELC')"_s);
    }
    void TearDown() override {
        // Screens close while the base fixture's environment still stands.
        Screens::closeAll();
        ZovekFixture::TearDown();
    }
    // An item in use (epm "Y") or discontinued ("N"), with its price flag and default prices.
    void addItem(const QString& code, const QString& flag = QStringLiteral("Y"), const QString& epm = QStringLiteral("Y"),
                 const QString& inPrice = QStringLiteral("1500"), const QString& outPrice = QStringLiteral("2000")) {
        // The binds follow the column order, so epm comes before flag, the reverse of the
        // parameters.
        exec(QStringLiteral("INSERT INTO TF_RSU_ITEM (ITEM_CD, ITEM_NM, STD_GUE, UNIT, CUST_CD, EPM_YES, PRC_CNT, "
                            "IN_PRICE, OUT_PRICE) VALUES (?, ?, ?, 'EA', 'CST0001', ?, ?, ?, ?)"),
             {code, QStringLiteral("품목 ") + code, QStringLiteral("규격 ") + code, epm, flag, inPrice, outPrice});
    }
    void setStock(const QString& item, const QString& qty) {
        // MATCHING makes a second call for an item replace its quantity instead of adding a row.
        exec(QStringLiteral("UPDATE OR INSERT INTO TF_STOCK (ITEM_CD, QTY) VALUES (?, ?) MATCHING (ITEM_CD)"), {item, qty});
    }
    // The item's stock as a number's text, "none" without a stock row.
    QString stock(const QString& item) {
        const QVariant v = scalar(QStringLiteral("SELECT QTY FROM TF_STOCK WHERE ITEM_CD = ?"), {item});
        // Going through a double drops trailing zeros, so 4.00 compares as "4".
        return v.isValid() ? QString::number(v.toDouble()) : QStringLiteral("none");
    }
    // A stored movement row (kind "입고" or "출고") with its quantity in the kind's column.
    void addMovement(const QDate& day, int seq, const QString& kind, const QString& item, const QString& qty,
                     const QString& cust = QStringLiteral("CST0001")) {
        const bool in = kind == QStringLiteral("입고");
        // One arg call fills all three %1 places. The amount is quantity times the fixed price of
        // 1000: "2" gives 2000. The statement leaves TF_STOCK alone.
        exec(QStringLiteral("INSERT INTO TF_INOUT (IOT_DATE, SEQ_NO, INOUT, CUST_CD, ITEM_CD, IOT_MEMO, %1_PRICE, "
                            "%1_QTY, %1_AMT, IOT_YEAR, IOT_MONTH) VALUES (?, ?, ?, ?, ?, '메모', 1000, ?, ?, ?, ?)")
                 .arg(in ? QStringLiteral("IN") : QStringLiteral("OUT")),
             {day, seq, kind, cust, item, qty, QString::number(qty.toDouble() * 1000), day.toString(QStringLiteral("yyyy")),
              day.toString(QStringLiteral("MM"))});
    }
    int movements(const QString& where = {}, const QVariantList& binds = {}) {
        // The condition is pasted in as written, its ? marks filled from binds in order; an empty
        // one counts the whole table.
        return rowCount(QStringLiteral("SELECT 1 FROM TF_INOUT") + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                        binds);
    }
};
