/*
 * Prints the list of stored cause analyses: a filter becomes a statement with its binds, the rows
 * it finds become a list specification, and that becomes a report document whose detail band is
 * enlarged for the memos before it is laid out. PrintCauseList runs the later steps on a statement
 * made beforehand. Columns are found by name in the query's record, so the statement may select
 * them in any order.
 */
#include "common/CausePrints.h"
#include "common/Company.h"
#include "common/GridModel.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"

#include <QSqlQueryModel>
#include <QSqlRecord>

using namespace Qt::StringLiterals;
using namespace CauseAnalysis;

namespace {

// The order matters: CauseListSpec picks titles, widths, alignment and number format by position
// in this list. The two amount columns come last, at 8 and 9, because some tables have none.
QStringList listFields(const AnalysisTable& t) {
    QStringList f{t.codeColumn, t.year1Column, t.year2Column, t.monthColumn,
                  t.prevColumn, t.curColumn,   t.causeColumn, t.measureColumn};
    if (!t.prevAmtColumn.isEmpty())
        f << t.prevAmtColumn << t.curAmtColumn;
    return f;
}

// A column missing from the record has index -1 and counts as 0.
qint64 whole(const QSqlQueryModel* rows, int row, int column) {
    return column < 0 ? 0 : NumberFormat::toWhole(rows->index(row, column).data().toString());
}

constexpr qreal MemoHeight = 18;

} // namespace

CauseListStatement CauseListQuery(const AnalysisTable& t, const CauseListFilter& f, const QString& sortColumn,
                                  bool descending) {
    // Conditions and binds must be added in the same order, since the placeholders are positional.
    CauseListStatement s;
    QStringList where;
    auto like = [&](const QString& column, const QString& text) {
        // A blank filter adds no condition, so an empty filter lists the whole table.
        if (text.trimmed().isEmpty())
            return;
        where << CheckIdentifier(column) + u" LIKE ?"_s;
        s.binds << u"%"_s + text.trimmed() + u"%"_s;
    };
    like(t.codeColumn, f.code);
    // The years count only when both are given. With 2023 and 2024, a record comparing 2023 to
    // 2024 is found, one comparing 2022 to 2023 is not.
    if (!f.year1.trimmed().isEmpty() && !f.year2.trimmed().isEmpty()) {
        where << t.year1Column + u" >= ? AND "_s + t.year2Column + u" <= ?"_s;
        s.binds << f.year1.trimmed() << f.year2.trimmed();
    }
    like(t.monthColumn, f.month);
    for (const auto& [column, text] : f.columns)
        like(column, text);
    s.sql = u"SELECT * FROM "_s + t.table;
    if (!where.isEmpty())
        s.sql += u" WHERE "_s + where.join(u" AND "_s);
    // A column name cannot be bound as a value, so it is checked before it goes into the text.
    s.sql += u" ORDER BY "_s + CheckIdentifier(sortColumn) + (descending ? u" DESC"_s : u" ASC"_s);
    return s;
}

ListSpec CauseListSpec(const AnalysisTable& t, const CauseListReport& r, const QSqlQueryModel* rows) {
    ListSpec spec;
    spec.title = r.heading;
    spec.conditions = r.conditions;
    spec.landscape = true;
    const QSqlRecord record = rows->record();
    const QStringList fields = listFields(t);
    static const QList<int> widths{12, 7, 7, 6, 9, 9, 40, 40, 10, 10};
    for (int i = 0; i < fields.size(); ++i) {
        ListColumn c;
        c.title = r.titles.value(i);
        c.modelColumn = record.indexOf(fields[i]);
        c.width = widths.value(i, 10);
        // Positions 4 and 5 are the counts, 8 and 9 the amounts; 1 to 3 are the years and the
        // month, which are centred.
        const bool figure = i == 4 || i == 5 || i >= 8;
        c.align = figure ? Qt::AlignRight : (i >= 1 && i <= 3 ? Qt::AlignHCenter : Qt::AlignLeft);
        if (figure)
            c.format = u"#,###"_s;
        spec.columns << c;
    }
    if (r.summary) {
        // Sums of a pair of columns, and the change and rate of the last row.
        auto lines = [&](const QString& prevColumn, const QString& curColumn, const QString& prevLabel,
                         const QString& curLabel, const QString& changeLabel, const QString& unit) {
            // Rows of 10 to 12 and then 20 to 25 give totals of 30 and 37, but a change of 5 and a
            // rate of 25 percent, both from the last row alone. The sort order therefore decides
            // these two.
            qint64 prev = 0, cur = 0, lastPrev = 0, lastCur = 0;
            const int p = record.indexOf(prevColumn), c = record.indexOf(curColumn);
            for (int row = 0; row < rows->rowCount(); ++row) {
                lastPrev = whole(rows, row, p);
                lastCur = whole(rows, row, c);
                prev += lastPrev;
                cur += lastCur;
            }
            // A previous figure of zero, or an empty list, leaves the rate blank and avoids a
            // division by zero.
            const QString rate = lastPrev == 0 ? QString()
                                               : NumberFormat::format(u"#,##.0"_s, double(lastCur - lastPrev) /
                                                                                         double(lastPrev) * 100.0);
            return QStringList{prevLabel + NumberFormat::format(u"#,##0"_s, double(prev)) + unit,
                               curLabel + NumberFormat::format(u"#,##0"_s, double(cur)) + unit,
                               changeLabel + NumberFormat::format(u"#,##0"_s, double(lastCur - lastPrev)) + unit,
                               u"증감울; "_s + rate + u"%"_s};
        };
        spec.summaryTexts = QStringList{u"전체합계"_s} +
                            lines(t.prevColumn, t.curColumn, r.prevLabel, r.curLabel, r.changeLabel, r.unit);
        // The empty text stands where the first block has its heading, so both blocks have five
        // entries and line up.
        if (!t.prevAmtColumn.isEmpty() && !r.prevAmtLabel.isEmpty())
            spec.summaryTexts += QStringList{QString()} + lines(t.prevAmtColumn, t.curAmtColumn, r.prevAmtLabel,
                                                                r.curAmtLabel, r.changeAmtLabel, r.amtUnit);
    }
    return spec;
}

Report::Layout LayoutCauseList(const AnalysisTable& t, const CauseListReport& r, const QSqlQueryModel* rows,
                               const QString& company, const QDateTime& printedAt) {
    using namespace Report;
    const ListSpec spec = CauseListSpec(t, r, rows);
    Document doc = ListReportDocument(spec, company, printedAt);
    doc.title = r.jobTitle;
    // The memos print in boxes of several lines.
    for (Band& band : doc.bands) {
        if (band.kind != BandKind::Detail)
            continue;
        // The band is 20 high: the fields take 0.5 to 18.5, and the rule below them lies at 19.5.
        band.height = MemoHeight + 2;
        band.line(QPointF(0, MemoHeight + 1.5), QPointF(doc.contentWidth(), MemoHeight + 1.5), 0.1);
        for (Item& item : band.items) {
            if (item.kind != ItemKind::Field)
                continue;
            item.rect.setHeight(MemoHeight);
            item.rect.moveTop(0.5);
            // The item's field holds the model column's number as text, so it can be compared with
            // the memo columns' indexes.
            const int column = item.field.toInt();
            if (column == rows->record().indexOf(t.causeColumn) || column == rows->record().indexOf(t.measureColumn)) {
                item.wordWrap = true;
                item.align = Qt::AlignLeft | Qt::AlignTop;
                item.font.setPointSizeF(8);
            }
        }
    }
    return doc.layout(ModelSource(rows));
}

bool PrintCauseList(const AnalysisTable& t, const CauseListReport& r, const CauseListStatement& statement,
                    ListOutputMode mode, const QString& pdfPath) {
    QSqlQueryModel rows;
    // A failed query and an empty result both return false, and no report is put out.
    if (!OpenListModel(&rows, statement.sql, statement.binds, {}, true) || rows.rowCount() == 0)
        return false;
    return OutputReport(LayoutCauseList(t, r, &rows, CompanyName()), mode, pdfPath);
}
