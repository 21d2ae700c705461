/*
 * Reads the first company row afresh on each call; a missing table, a failed query or no row gives
 * an empty record, and so an empty name.
 */
#include "common/base/Company.h"
#include "core/DM.h"

QString CompanyName() { return CompanyRecord().value(QStringLiteral("EPM_PRC")).toString().trimmed(); }

QSqlRecord CompanyRecord() {
    if (!DM || !DM->tableExists(QStringLiteral("TF_EPM_PS")))
        return {};
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, QStringLiteral("SELECT FIRST 1 * FROM TF_EPM_PS ORDER BY EPM_CD, EPM_PRC")) || !q.next())
        return {};
    return q.record();
}
