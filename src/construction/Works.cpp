#include "construction/Works.h"
#include "common/GridModel.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"

#include <QSet>
#include <QSqlQuery>

namespace Works {

QString joinFrom() { return QStringLiteral("TF_CST_MNGMT A JOIN TF_CUSTOM B ON A.CUST_CD = B.CUST_CD"); }

Work find(const QString& code) {
    Work w;
    if (code.trimmed().isEmpty())
        return w;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q,
                       QStringLiteral("SELECT FIRST 1 A.CST_CODE, A.CST_NM, A.CUST_CD, B.CUST_NM, A.MNG_CODE, A.IN_DATE, "
                                      "A.OUT_DATE, A.RS_AMT FROM TF_CST_MNGMT A LEFT JOIN TF_CUSTOM B "
                                      "ON A.CUST_CD = B.CUST_CD WHERE A.CST_CODE = ?"),
                       {code.trimmed()}))
        throw DbError(DM->lastError());
    if (!q.next())
        return w;
    w.found = true;
    w.code = q.value(0).toString();
    w.name = q.value(1).toString();
    w.custCd = q.value(2).toString();
    w.custNm = q.value(3).toString();
    w.mngCode = q.value(4).toString();
    w.inDate = q.value(5).toString();
    w.outDate = q.value(6).toString();
    w.rsAmt = PlainValueText(q.value(7));
    return w;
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

QString wholeWonSql(const QString& column) {
    const QString v = QStringLiteral("COALESCE(") + CheckIdentifier(column) + QStringLiteral(", 0)");
    // ROUND takes halves away from zero; an exact half whose whole part is even goes back.
    return QStringLiteral("CAST(ROUND(%1, 0) - CASE WHEN ABS(%1 - TRUNC(%1)) = 0.5 AND MOD(TRUNC(%1), 2) = 0 "
                          "THEN SIGN(%1) ELSE 0 END AS BIGINT)")
        .arg(v);
}

QString groupedWhole(qint64 value) {
    return NumberFormat::format(QStringLiteral("#,##0"), QString::number(value));
}

} // namespace Works
