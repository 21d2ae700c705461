#include "stock/InoutLedger.h"
#include "common/base/GridModel.h"

#include "core/DM.h"
#include "core/LikeFilter.h"

#include <QDate>
#include <QSqlQueryModel>

using namespace Qt::StringLiterals;

const QStringList& LedgerTitles() {
    static const QStringList t{u"자재코드"_s, u"품    명"_s, u"규    격"_s, u"전월재고"_s, u"입고수량"_s, u"입고(후)"_s,
                               u"출고수량"_s, u"출고(후)"_s, u"기말재고"_s, u"현재고"_s,   u"비  고"_s};
    return t;
}

namespace {

// P the period's sums per item, the period's rows read through the date index and sorted by
// item (cheaper than walking the whole item index for the rows of one period), with D its stock
// and I the item's name and standard. An item's sums after the period are looked up only when
// anything moved after it at all (the engine answers that once per statement). The texts are
// joined before the sort: two lookups of the item row by its record key after it cost more than
// carrying them through it. One statement, so the stock and the later sums are read in one
// snapshot.
void joinedStatement(const LedgerConditions& c, const QDate& from, const QDate& to, QString* sql, QVariantList* binds) {
    const auto later = [](const char* column) {
        return u"COALESCE(CASE WHEN EXISTS (SELECT 1 FROM TF_INOUT WHERE IOT_DATE > ?) THEN (SELECT SUM(A.%1) "
               "FROM TF_INOUT A WHERE A.ITEM_CD = P.ITEM_CD AND A.IOT_DATE > ?) END, 0)"_s.arg(QLatin1StringView(column));
    };
    // A missing sum counts as 0 in the stocks, and no stock row leaves them empty.
    *sql = u"SELECT X.ITEM_CD, X.ITEM_NM, X.STD_GUE"_s +
           u", X.QTY - X.LI + X.LO - COALESCE(X.PI, 0) + COALESCE(X.PO, 0) AS BASQTY, "
           "X.PI AS IN_QTY, CAST(X.LI AS NUMERIC(18, 2)) AS AFTINQTY, X.PO AS OUT_QTY, "
           "CAST(X.LO AS NUMERIC(18, 2)) AS AFTSIQTY, X.QTY - X.LI + X.LO AS ABASQTY, X.QTY AS CURQTY, "
           "CAST('' AS VARCHAR(1)) AS ETC_USE "
           "FROM (SELECT P.ITEM_CD, P.PI, P.PO, D.QTY, I.ITEM_NM, I.STD_GUE, "_s +
           later("IN_QTY") + u" AS LI, "_s + later("OUT_QTY") +
           u" AS LO FROM (SELECT ITEM_CD, SUM(IN_QTY) AS PI, SUM(OUT_QTY) AS PO FROM TF_INOUT "
           "WHERE IOT_DATE >= ? AND IOT_DATE <= ?"_s;
    *binds = {to, to, to, to, from, to};
    const QString item = c.item.trimmed();
    if (!item.isEmpty()) {
        *sql += u" AND "_s + LikeCondition(u"ITEM_CD"_s, u"%"_s + item + u"%"_s, binds);
    }
    // The plan is named: with statistics never computed the engine may read the period through
    // the item index alone.
    *sql += u" GROUP BY ITEM_CD PLAN SORT (TF_INOUT INDEX (TF_INOUT_DATE_SEQ))) P "
            "LEFT JOIN TF_STOCK D ON D.ITEM_CD = P.ITEM_CD LEFT JOIN TF_RSU_ITEM I ON I.ITEM_CD = P.ITEM_CD) X"_s;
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
        *sql += u" AND "_s + LikeCondition(u"ITEM_CD"_s, u"%"_s + item + u"%"_s, binds);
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
    const QString key = planned ? u"X."_s : u"M."_s;
    *sql += c.sortItem == 1 ? (planned ? u" ORDER BY 2"_s : u" ORDER BY B.ITEM_NM"_s) : u" ORDER BY "_s + key + u"ITEM_CD"_s;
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
