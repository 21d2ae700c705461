#include "stock/InoutLedger.h"
#include "common/base/GridModel.h"

#include <QDate>
#include <QSqlQueryModel>

using namespace Qt::StringLiterals;

const QStringList& LedgerTitles() {
    static const QStringList t{u"자재코드"_s, u"품    명"_s, u"규    격"_s, u"전월재고"_s, u"입고수량"_s, u"입고(후)"_s,
                               u"출고수량"_s, u"출고(후)"_s, u"기말재고"_s, u"현재고"_s,   u"비  고"_s};
    return t;
}

bool LedgerStatement(const LedgerConditions& c, QString* sql, QVariantList* binds) {
    const QDate from = QDate::fromString(c.from.trimmed(), u"yyyy-MM-dd"_s);
    const QDate to = QDate::fromString(c.to.trimmed(), u"yyyy-MM-dd"_s);
    if (!from.isValid() || !to.isValid())
        return false;
    // P the period's sums, L the sums after it; a missing sum counts as 0 in the stocks, and no
    // stock row leaves them empty. The first day of an item's movements from the start on
    // tells whether it moved in the period.
    *sql = u"SELECT M.ITEM_CD, B.ITEM_NM, B.STD_GUE, "
           "D.QTY - COALESCE(M.LI, 0) + COALESCE(M.LO, 0) - COALESCE(M.PI, 0) + COALESCE(M.PO, 0) AS BASQTY, "
           "M.PI AS IN_QTY, COALESCE(M.LI, 0) AS AFTINQTY, M.PO AS OUT_QTY, COALESCE(M.LO, 0) AS AFTSIQTY, "
           "D.QTY - COALESCE(M.LI, 0) + COALESCE(M.LO, 0) AS ABASQTY, D.QTY AS CURQTY, "
           "CAST('' AS VARCHAR(1)) AS ETC_USE "
           "FROM (SELECT ITEM_CD, MIN(IOT_DATE) AS FIRST_DAY, "
           "SUM(CASE WHEN IOT_DATE <= ? THEN IN_QTY END) AS PI, SUM(CASE WHEN IOT_DATE <= ? THEN OUT_QTY END) AS PO, "
           "SUM(CASE WHEN IOT_DATE > ? THEN IN_QTY END) AS LI, SUM(CASE WHEN IOT_DATE > ? THEN OUT_QTY END) AS LO "
           "FROM TF_INOUT WHERE IOT_DATE >= ?"_s;
    *binds = {to, to, to, to, from};
    const QString item = c.item.trimmed();
    if (!item.isEmpty()) {
        *sql += u" AND ITEM_CD LIKE ?"_s;
        *binds << u"%"_s + item + u"%"_s;
    }
    *sql += u" GROUP BY ITEM_CD) M "
            "LEFT JOIN TF_RSU_ITEM B ON B.ITEM_CD = M.ITEM_CD LEFT JOIN TF_STOCK D ON D.ITEM_CD = M.ITEM_CD "
            "WHERE M.FIRST_DAY <= ?"_s;
    *binds << to;
    *sql += c.sortItem == 1 ? u" ORDER BY B.ITEM_NM"_s : u" ORDER BY M.ITEM_CD"_s;
    if (c.sortType == 1)
        *sql += u" Desc "_s;
    else if (c.print)
        *sql += u" Asc "_s;
    return true;
}

bool OpenLedger(QSqlQueryModel* model, const LedgerConditions& c) {
    QString sql;
    QVariantList binds;
    if (!LedgerStatement(c, &sql, &binds)) {
        model->clear();
        return false;
    }
    return OpenListModel(model, sql, binds, LedgerTitles());
}
