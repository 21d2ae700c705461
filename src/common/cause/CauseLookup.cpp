#include "common/cause/CauseLookup.h"

#include <QByteArray>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Lookup declarations name their columns as lasting C strings.
const char* lasting(const QString& text) {
    static QSet<QByteArray> kept;
    return kept.insert(text.toLatin1())->constData();
}

// The names a lookup lists beside the codes of an analysis: each from its master, joined on
// the code the analysis keeps (an analysis whose master row is gone is listed all the same).
struct NameJoin {
    QString column, alias, join;
};
const QList<NameJoin>& nameJoins() {
    static const QList<NameJoin> joins{
        {u"PART_NM"_s, u"B"_s, u" LEFT OUTER JOIN TF_PART B ON A.PART_CD = B.PART_CD"_s},
        {u"CUST_NM"_s, u"C"_s, u" LEFT OUTER JOIN TF_CUSTOM C ON A.CUST_CD = C.CUST_CD"_s},
        {u"CST_NM"_s, u"W"_s, u" LEFT OUTER JOIN TF_CST_MNGMT W ON A.CST_CODE = W.CST_CODE"_s},
    };
    return joins;
}

} // namespace

LookupDecl CauseLookupDecl(const CauseAnalysis::AnalysisTable& t, const QString& caption, const QString& what,
                           const QList<CauseLookupColumn>& columns, const QStringList& hidden,
                           const CauseLookupOptions& options) {
    LookupDecl d;
    d.caption = caption;
    d.table = t.table + u" A"_s;
    for (const CauseLookupColumn& c : columns) {
        // A table that keeps a name itself lists its own column.
        QString alias = u"A"_s;
        if (!t.descColumns.contains(c.column))
            for (const NameJoin& j : nameJoins())
                if (j.column == c.column) {
                    alias = j.alias;
                    QString join = j.join;
                    if (options.departmentRequired && j.column == u"PART_NM"_s)
                        join.replace(u" LEFT OUTER JOIN"_s, u" JOIN"_s);
                    d.table += join;
                }
        d.columns << Reg::GridColumn{c.title, lasting(alias + u"."_s + c.column), c.width};
    }
    for (const QString& h : hidden)
        d.columns << Reg::GridColumn{{}, lasting(u"A."_s + h), 0};
    d.searchColumn = lasting(u"A."_s + t.monthColumn);
    d.codeColumn = lasting(u"A."_s + t.codeColumn);
    d.orderColumn = options.orderColumn.isEmpty() ? d.codeColumn : lasting(u"A."_s + options.orderColumn);
    d.searchLabel = u"검색할 "_s + what;
    d.topNote = u"※. 검색할 "_s + what + u"을 입력 후 검색 버튼을 눌러주세요."_s;
    d.bottomNote = u"※. 검색된 "_s + what + u"을 선택 후 입력 버튼을 눌러주세요."_s;
    d.tableLabel = u"분석정보"_s;
    d.size = QSize(560, 320);
    return d;
}
