#include "construction/Works.h"
#include "common/base/GridModel.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"

#include <QSet>
#include <QSqlQuery>

namespace Works {

QString joinFrom() { return QStringLiteral("TF_CST_MNGMT A JOIN TF_CUSTOM B ON A.CUST_CD = B.CUST_CD"); }

QString wholeJoinFrom() { return QStringLiteral("TF_CST_MNGMT A JOIN TF_CUSTOM B ON A.CUST_CD = B.CUST_CD || ''"); }

QString workColumns() {
    return QStringLiteral("A.CST_CODE, A.CST_NM, A.CUST_CD, B.CUST_NM, A.MNG_CODE, A.IN_DATE, A.OUT_DATE, A.RS_AMT");
}

Work readWork(const QSqlQuery& row) {
    Work w;
    w.found = !row.value(0).isNull();
    w.code = row.value(0).toString();
    w.name = row.value(1).toString();
    w.custCd = row.value(2).toString();
    w.custNm = row.value(3).toString();
    w.mngCode = row.value(4).toString();
    w.inDate = row.value(5).toString();
    w.outDate = row.value(6).toString();
    w.rsAmt = NumberFormat::plain(row.value(7));
    return w;
}

Work find(const QString& code) {
    if (code.trimmed().isEmpty())
        return {};
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q,
                       QStringLiteral("SELECT FIRST 1 ") + workColumns() +
                           QStringLiteral(" FROM TF_CST_MNGMT A LEFT JOIN TF_CUSTOM B ON A.CUST_CD = B.CUST_CD "
                                          "WHERE A.CST_CODE = ?"),
                       {code.trimmed()}))
        throw DbError(DM->lastError());
    return q.next() ? readWork(q) : Work{};
}

QStringList names() {
    QSqlQuery q = DM->newQuery();
    QStringList out;
    if (!DM->OpenQuery(q, QStringLiteral("SELECT A.CST_NM FROM ") + joinFrom() + QStringLiteral(" ORDER BY A.CST_CODE")))
        return out;
    QSet<QString> seen;
    while (q.next()) {
        const QString name = q.value(0).toString().trimmed();
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            out << name;
        }
    }
    return out;
}

QString wholeWonSumSql(const QString& column) {
    // ROUND takes halves away from zero; an exact half whose whole part is even goes back. In
    // hundredths such a half is 50 past a multiple of 200 (-50 below zero: MOD keeps the sign).
    // SUM leaves NULL out, which is adding 0. Each column is summed alone, with nothing else
    // worked out for a row: the total reads every listed row.
    return QStringLiteral("COALESCE(SUM(ROUND(%1, 0) - DECODE(MOD(CAST(%1 * 100 AS BIGINT), 200), 50, 1, -50, -1, 0)), 0)")
        .arg(CheckIdentifier(column));
}

QString groupedWhole(qint64 value) {
    return NumberFormat::format(QStringLiteral("#,##0"), QString::number(value));
}

} // namespace Works
