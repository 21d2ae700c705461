/*
 * Supplies the A/S statistics with their count columns and with a check for rows ahead of a graph
 * print. The check gathers conditions and bind values in step, then passes both to
 * YearCompareGraph.
 */
#include "equipment/AsStats.h"
#include "common/statistics/YearCompareGraph.h"
#include "core/LikeFilter.h"

#include <QStringList>

using namespace Qt::StringLiterals;

StatColumns AsStats::WorkTypes() {
    StatColumns c;
    c.pivot = u"A.JOB_CODE"_s;
    for (int n = 1; n <= 12; ++n)
        c.codes << u"JOB-"_s + QString::number(n);
    c.titleTable = u"TF_JOB_TY"_s;
    c.titleKey = u"JOB_CODE"_s;
    c.titleColumn = u"JOB_TY"_s;
    return c;
}

bool AsStats::PrintHasRows(const QString& year1, const QString& year2, const QString& month, const QString& name,
                           const QString& part) {
    QStringList where;
    QVariantList binds;
    // A single year sets no limit. Years are bound first because their question marks come first.
    if (!year1.isEmpty() && !year2.isEmpty()) {
        where << u"A.AS_YEAR >= ? AND A.AS_YEAR <= ?"_s;
        binds << year1 << year2;
    }
    for (const auto& [column, value] : {std::pair{u"A.AS_MONTH"_s, month}, {u"B.FEQ_NM"_s, name},
                                       {u"A.PART_CD"_s, part}})
        if (!value.isEmpty())
            where << LikeCondition(column, u"%"_s + value + u"%"_s, &binds);
    // With every argument empty the WHERE is dropped, so any joined row counts.
    return YearCompareGraph::exists(
        where.isEmpty() ? WithEquipmentAndPart : WithEquipmentAndPart + u" WHERE "_s + where.join(u" AND "_s), binds);
}
