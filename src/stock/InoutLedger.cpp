#include "stock/InoutLedger.h"
#include "common/base/GridModel.h"

#include "core/DM.h"

#include <QDate>
#include <QSqlQueryModel>

using namespace Qt::StringLiterals;

const QStringList& LedgerTitles() {
    static const QStringList t{u"자재코드"_s, u"품    명"_s, u"규    격"_s, u"전월재고"_s, u"입고수량"_s, u"입고(후)"_s,
                               u"출고수량"_s, u"출고(후)"_s, u"기말재고"_s, u"현재고"_s,   u"비  고"_s};
    return t;
}

namespace {

// P the period's sums joined with L the sums after it: read per item of the period through the
// item and date index.
void joinedStatement(const LedgerConditions& c, const QDate& from, const QDate& to, QString* sql, QVariantList* binds) {
    const QString item = c.item.trimmed();
    const QString filter = item.isEmpty() ? QString() : u" AND ITEM_CD LIKE ?"_s;
    const QString pattern = u"%"_s + item + u"%"_s;
    // One statement, so the stock and the sums after the period are read in one snapshot. A
    // missing sum counts as 0 in the stocks, and no stock row leaves them empty. The plans are
    // named: with statistics never computed the item index is taken for P too, and L then reads
    // every later movement again for each item.
    const QString li = u"COALESCE(L.LI, 0)"_s;
    const QString lo = u"COALESCE(L.LO, 0)"_s;
    *sql = u"SELECT P.ITEM_CD, B.ITEM_NM, B.STD_GUE, "_s + u"D.QTY - %1 + %2 - COALESCE(P.PI, 0) + COALESCE(P.PO, 0) AS BASQTY, "
           "P.PI AS IN_QTY, CAST(%1 AS NUMERIC(18, 2)) AS AFTINQTY, P.PO AS OUT_QTY, "
           "CAST(%2 AS NUMERIC(18, 2)) AS AFTSIQTY, D.QTY - %1 + %2 AS ABASQTY, D.QTY AS CURQTY, "
           "CAST('' AS VARCHAR(1)) AS ETC_USE "
           "FROM (SELECT ITEM_CD, SUM(IN_QTY) AS PI, SUM(OUT_QTY) AS PO FROM TF_INOUT "
           "WHERE IOT_DATE >= ? AND IOT_DATE <= ?"_s.arg(li, lo) +
           filter + u" GROUP BY ITEM_CD PLAN SORT (TF_INOUT INDEX (TF_INOUT_DATE_SEQ))) P "_s;
    *binds = {from, to};
    if (!item.isEmpty())
        *binds << pattern;
    *sql += u"LEFT JOIN (SELECT ITEM_CD, SUM(IN_QTY) AS LI, SUM(OUT_QTY) AS LO FROM TF_INOUT WHERE IOT_DATE > ?"_s +
            filter + u" GROUP BY ITEM_CD PLAN (TF_INOUT ORDER TF_INOUT_ITEM_DATE)) L ON L.ITEM_CD = P.ITEM_CD "_s;
    *binds << to;
    if (!item.isEmpty())
        *binds << pattern;
    *sql += u"LEFT JOIN TF_RSU_ITEM B ON B.ITEM_CD = P.ITEM_CD LEFT JOIN TF_STOCK D ON D.ITEM_CD = P.ITEM_CD"_s;
}

// One scan of the movements from the period's start on, summed per item inside the period and
// after it; the first day tells whether the item moved in the period. It needs no index of
// items.
void singleScanStatement(const LedgerConditions& c, const QDate& from, const QDate& to, QString* sql,
                         QVariantList* binds) {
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
}

} // namespace

bool LedgerStatement(const LedgerConditions& c, QString* sql, QVariantList* binds, bool planned) {
    const QDate from = QDate::fromString(c.from.trimmed(), u"yyyy-MM-dd"_s);
    const QDate to = QDate::fromString(c.to.trimmed(), u"yyyy-MM-dd"_s);
    if (!from.isValid() || !to.isValid())
        return false;
    if (planned)
        joinedStatement(c, from, to, sql, binds);
    else
        singleScanStatement(c, from, to, sql, binds);
    const QString key = planned ? u"P."_s : u"M."_s;
    *sql += c.sortItem == 1 ? u" ORDER BY B.ITEM_NM"_s : u" ORDER BY "_s + key + u"ITEM_CD"_s;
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
    if (OpenListModel(model, sql, binds, LedgerTitles()))
        return true;
    // A database whose indexes could not all be made still gets its ledger.
    LedgerStatement(c, &sql, &binds, false);
    return OpenListModel(model, sql, binds, LedgerTitles());
}
