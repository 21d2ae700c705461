/*
 * Builds the declaration of a lookup dialog over an analysis table: visible columns first, then
 * hidden ones, then the table text, with the department table joined in only when a shown column
 * needs its name. The analysis table has alias A and the department table B.
 */
#include "common/CauseLookup.h"

#include <QByteArray>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Lookup declarations name their columns as lasting C strings.
const char* lasting(const QString& text) {
    // Nothing is removed from the set, so each returned pointer stays valid while the set grows;
    // equal names share one copy.
    static QSet<QByteArray> kept;
    return kept.insert(text.toLatin1())->constData();
}

} // namespace

LookupDecl CauseLookupDecl(const CauseAnalysis::AnalysisTable& t, const QString& caption, const QString& what,
                           const QList<CauseLookupColumn>& columns, const QStringList& hidden,
                           const CauseLookupOptions& options) {
    LookupDecl d;
    d.caption = caption;
    bool department = false;
    for (const CauseLookupColumn& c : columns) {
        // A table that keeps the department's name lists its own column.
        const bool name = c.column == u"PART_NM"_s && !t.descColumns.contains(u"PART_NM"_s);
        department = department || name;
        d.columns << Reg::GridColumn{c.title, lasting((name ? u"B."_s : u"A."_s) + c.column), c.width};
    }
    // Hidden columns have no title and zero width.
    for (const QString& h : hidden)
        d.columns << Reg::GridColumn{{}, lasting(u"A."_s + h), 0};
    d.table = t.table + u" A"_s;
    // The inner join drops records without a matching department; the outer join keeps them with
    // an empty name.
    if (department)
        d.table += (options.departmentRequired ? u" JOIN"_s : u" LEFT OUTER JOIN"_s) +
                   u" TF_PART B ON A.PART_CD = B.PART_CD"_s;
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
