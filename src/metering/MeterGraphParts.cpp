/*
 * Builds the SQL shared by the graph screens from a Side's table and column names, so one set of
 * functions serves both sides. The readings carry the alias A, which the name condition relies on.
 */
#include "metering/MeterGraphParts.h"
#include "core/DM.h"
#include "core/LikeFilter.h"

#include <QComboBox>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace Metering {

QString readingsSource(const Side& side) {
    return side.readings + u" A JOIN "_s + side.master + u" B ON A."_s + side.code() + u" = B."_s +
           side.code();
}

bool readingsExist(const Side& side) {
    return YearCompareGraph::exists(readingsSource(side));
}

void fillNames(const Side& side, const QList<QComboBox*>& combos) {
    for (QComboBox* c : combos)
        c->clear();
    // The names that have readings, each once; the readings' code index answers per register row.
    QSqlQuery q = DM->newQuery();
    const QString sql = u"SELECT DISTINCT B."_s + side.name() + u" FROM "_s + side.master +
                        u" B WHERE EXISTS (SELECT 1 FROM "_s + side.readings + u" A WHERE A."_s +
                        side.code() + u" = B."_s + side.code() + u")"_s;
    // A failed query leaves the combo boxes empty, as they were cleared first.
    if (DM->OpenQuery(q, sql))
        while (q.next())
            for (QComboBox* c : combos)
                c->addItem(q.value(0).toString());
    // Qt selects the first item added to an empty combo box, so the choice is undone after
    // filling.
    for (QComboBox* c : combos) {
        c->setCurrentIndex(-1);
        c->setEditText({});
    }
}

QList<YearFilter> nameFilter(const Side& side, const QString& name) {
    const QString n = name.trimmed();
    if (n.isEmpty())
        return {};
    YearFilter f;
    // The subquery refers to A, so the condition works only in a statement that gives the readings
    // that alias. The pattern goes through f.binds.
    f.sql = LikeCondition(u"(SELECT "_s + side.name() + u" FROM "_s + side.master + u" WHERE "_s + side.code() +
                              u" = A."_s + side.code() + u")"_s,
                          u"%"_s + n + u"%"_s, &f.binds);
    return {f};
}

} // namespace Metering
