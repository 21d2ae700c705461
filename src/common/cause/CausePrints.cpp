/*
 * Prints lists of stored analyses and builds the Excel cells of the cause-analysis graphs. For a
 * list, CauseListQuery() turns the filters into SQL with bound values, PrintCauseList() runs it,
 * CauseListSpec() maps the rows to columns and summary lines, and LayoutCauseList() enlarges the
 * detail rows for the memos before output. For Excel, CauseFormCell() is the base that the figure
 * cells build on, and CauseGraphFill() and CauseFormCompareCells() place the cells at fixed sheet
 * positions. The two halves share no state.
 */
#include "common/base/ListModel.h"
#include "common/cause/CausePrints.h"
#include "common/base/Company.h"
#include "common/base/GridModel.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"
#include "core/LikeFilter.h"

#include <QDate>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using namespace CauseAnalysis;

namespace {

// The order is a contract with CauseListSpec(), whose titles, widths and alignment go by position.
// The amounts come last, at 8 and 9, so that positions 0 to 7 are the same for tables without
// them.
QStringList listFields(const AnalysisTable& t) {
    QStringList f{t.codeColumn, t.year1Column, t.year2Column, t.monthColumn,
                  t.prevColumn, t.curColumn,   t.causeColumn, t.measureColumn};
    if (!t.prevAmtColumn.isEmpty())
        f << t.prevAmtColumn << t.curAmtColumn;
    return f;
}

// QSqlRecord::indexOf() gives -1 for a field the query lacks; such a column counts as 0.
qint64 whole(const QSqlQueryModel* rows, int row, int column) {
    return column < 0 ? 0 : NumberFormat::toWhole(rows->index(row, column).data().toString());
}

constexpr qreal MemoHeight = 18;

} // namespace

// The placeholders are positional, so each condition must append its values to s.binds in the
// order in which its marks appear in the statement. Blank filters add neither condition nor value.
CauseListStatement CauseListQuery(const AnalysisTable& t, const CauseListFilter& f, const QString& sortColumn,
                                  bool descending) {
    CauseListStatement s;
    QStringList where;
    // Matches the trimmed text anywhere in the column: " 12 " searches with the pattern %12%.
    auto like = [&](const QString& column, const QString& text) {
        if (text.trimmed().isEmpty())
            return;
        where << LikeCondition(CheckIdentifier(column), u"%"_s + text.trimmed() + u"%"_s, &s.binds);
    };
    // With the join, both tables have a PART_CD, so the analysis columns need the A. prefix to
    // stay unambiguous.
    const QString a = f.departmentJoin ? u"A."_s : QString();
    like(a + t.codeColumn, f.code);
    // The range applies only when both years are given; one alone adds no condition. With 2019 and
    // 2023, an analysis comparing 2020 with 2021 is listed, and one comparing 2018 with 2019 is
    // not.
    if (!f.year1.trimmed().isEmpty() && !f.year2.trimmed().isEmpty()) {
        where << a + t.year1Column + u" >= ? AND "_s + a + t.year2Column + u" <= ?"_s;
        s.binds << f.year1.trimmed() << f.year2.trimmed();
    }
    like(a + t.monthColumn, f.month);
    for (const auto& [column, text] : f.columns)
        like(a + column, text);
    if (f.departmentJoin) {
        // An inner join: analyses whose department is not in TF_PART drop out of the list.
        s.sql = u"SELECT A.*, B.PART_NM FROM "_s + t.table + u" A JOIN TF_PART B ON A.PART_CD = B.PART_CD"_s;
        if (!where.isEmpty())
            s.sql += u" WHERE "_s + where.join(u" AND "_s);
    } else {
        s.sql = u"SELECT * FROM "_s + t.table;
        if (!where.isEmpty())
            s.sql += u" WHERE "_s + where.join(u" AND "_s);
    }
    // A column name cannot be a bound value, so it goes into the text through CheckIdentifier().
    s.sql += u" ORDER BY "_s + CheckIdentifier(a + sortColumn) + (descending ? u" DESC"_s : u" ASC"_s);
    return s;
}

// Reads the rows only as far as the model has fetched them. QSqlQueryModel may fetch in portions,
// so the rows must be loaded completely beforehand or the summary falls short.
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
        // Looked up by name, because SELECT * returns the columns in the table's own order.
        c.modelColumn = record.indexOf(fields[i]);
        c.width = widths.value(i, 10);
        // Positions 4 and 5 are the two figures, 8 and 9 the amounts; 1 to 3 are the years and the
        // month.
        const bool figure = i == 4 || i == 5 || i >= 8;
        c.align = figure ? Qt::AlignRight : (i >= 1 && i <= 3 ? Qt::AlignHCenter : Qt::AlignLeft);
        if (figure)
            c.format = u"#,###"_s;
        spec.columns << c;
    }
    // With totals, the change and the rate are worked out from the sums of all rows; the other
    // branch takes them from the last row.
    if (r.summary && r.totals) {
        spec.summaryTexts = {u"전체합계"_s};
        const auto sum = [&](const QString& column) {
            qint64 total = 0;
            const int c = record.indexOf(column);
            for (int row = 0; row < rows->rowCount(); ++row)
                total += whole(rows, row, c);
            return total;
        };
        // unit follows the change only and eachUnit follows the two sums, so the counts show a
        // unit on the change line alone, while the amounts show it on all three.
        const auto lines = [&](const QString& prevLabel, const QString& curLabel, const QString& changeLabel,
                               const QString& prevColumn, const QString& curColumn, const QString& unit,
                               const QString& eachUnit) {
            const qint64 prev = sum(prevColumn), cur = sum(curColumn);
            // Sums of 100 and 125 give 25.0. A previous sum of 0 leaves the number out, which
            // avoids the division, and the line shows just the percent sign.
            const QString rate =
                prev == 0 ? QString() : NumberFormat::format(u"#,##.0"_s, double(cur - prev) / double(prev) * 100.0);
            spec.summaryTexts << prevLabel + NumberFormat::format(u"#,##0"_s, prev) + eachUnit
                              << curLabel + NumberFormat::format(u"#,##0"_s, cur) + eachUnit
                              << changeLabel + NumberFormat::format(u"#,##0"_s, cur - prev) + unit
                              << u"증감울; "_s + rate + u"%"_s;
        };
        lines(r.prevLabel, r.curLabel, r.changeLabel, t.prevColumn, t.curColumn, r.unit, {});
        if (!t.prevAmtColumn.isEmpty())
            lines(u"전년금액: "_s, u"당년금액: "_s, u"증감금액; "_s, t.prevAmtColumn, t.curAmtColumn, u"원"_s, u"원"_s);
    } else if (r.summary) {
        // Sums over the rows; the change and the rate of the last row.
        auto figures = [&](const QString& prevColumn, const QString& curColumn, const QString& prevLabel,
                           const QString& curLabel, const QString& changeLabel, const QString& unit) {
            // Rows of 100 to 120 and then 50 to 40 give the sums 150 and 160, but a change of -10
            // and a rate of -20.0, both from the second row. The sort order of the query therefore
            // affects these two lines.
            qint64 prev = 0, cur = 0, lastPrev = 0, lastCur = 0;
            const int p = record.indexOf(prevColumn), c = record.indexOf(curColumn);
            for (int row = 0; row < rows->rowCount(); ++row) {
                lastPrev = whole(rows, row, p);
                lastCur = whole(rows, row, c);
                prev += lastPrev;
                cur += lastCur;
            }
            const QString rate = lastPrev == 0 ? QString()
                                               : NumberFormat::format(u"#,##.0"_s, double(lastCur - lastPrev) /
                                                                                         double(lastPrev) * 100.0);
            spec.summaryTexts << prevLabel + NumberFormat::format(u"#,##0"_s, prev) + unit
                              << curLabel + NumberFormat::format(u"#,##0"_s, cur) + unit
                              << changeLabel + NumberFormat::format(u"#,##0"_s, lastCur - lastPrev) + unit
                              << u"증감울; "_s + rate + u"%"_s;
        };
        spec.summaryTexts = {u"전체합계"_s};
        figures(t.prevColumn, t.curColumn, r.prevLabel, r.curLabel, r.changeLabel, r.unit);
        // Here the amounts also need a label from the report; without one their lines are left
        // out.
        if (!t.prevAmtColumn.isEmpty() && !r.prevAmtLabel.isEmpty())
            figures(t.prevAmtColumn, t.curAmtColumn, r.prevAmtLabel, r.curAmtLabel, r.changeAmtLabel, r.amtUnit);
    }
    return spec;
}

Report::Layout LayoutCauseList(const AnalysisTable& t, const CauseListReport& r, const QSqlQueryModel* rows,
                               const QString& company, const QDateTime& printedAt) {
    using namespace Report;
    const ListSpec spec = CauseListSpec(t, r, rows);
    Document doc = ListReportDocument(spec, company, printedAt);
    // Replaces the document's title only after the spec's own heading has gone into the document.
    doc.title = r.jobTitle;
    // The memos print in boxes of several lines.
    for (Band& band : doc.bands) {
        if (band.kind != BandKind::Detail)
            continue;
        // The band becomes 20 high: the fields occupy 0.5 to 18.5 and the rule is drawn at 19.5,
        // below the text.
        band.height = MemoHeight + 2;
        band.line(QPointF(0, MemoHeight + 1.5), QPointF(doc.contentWidth(), MemoHeight + 1.5), 0.1);
        for (Item& item : band.items) {
            if (item.kind != ItemKind::Field)
                continue;
            item.rect.setHeight(MemoHeight);
            item.rect.moveTop(0.5);
            // The field name is read as a model column number, which is how the two memo columns
            // are recognised among the items.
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

// Returns false both when the query cannot be opened and when it finds no rows; in either case no
// report is produced.
bool PrintCauseList(const AnalysisTable& t, const CauseListReport& r, const CauseListStatement& statement,
                    ListOutputMode mode, const QString& pdfPath) {
    ListModel rows;
    if (!OpenListToWalk(&rows, statement.sql, statement.binds) || rows.rowCount() == 0)
        return false;
    return OutputReport(LayoutCauseList(t, r, &rows, CompanyName()), mode, pdfPath);
}

HeadingCell CauseFormCell(int row, int col, const QString& text, const QString& font, double size,
                          const QColor& colour, bool bold) {
    Excel::Font f;
    f.name = font;
    f.size = size;
    f.color = colour;
    f.bold = bold;
    return HeadingCell(row, col, text, size, f, true);
}

// Keeps the shown text and adds the value behind it, marking the cell as a number.
HeadingCell CauseFormFigure(int row, int col, const QString& text, const QString& font, double size,
                            const QColor& colour, const QVariant& stored) {
    HeadingCell h = CauseFormCell(row, col, text, font, size, colour);
    h.kind = CellKind::Number;
    h.stored = stored;
    return h;
}

HeadingCell CauseFormFigure(int row, int col, const QTableWidget* compare, int compareCol, int compareRow,
                            const QString& font, double size, const QColor& colour) {
    // A grid cell that was never set has no item; it then gives empty text and an invalid stored
    // value.
    const QTableWidgetItem* item = compare->item(compareRow, compareCol);
    return CauseFormFigure(row, col, item ? item->text() : QString(), font, size, colour,
                           item ? item->data(StoredValueRole) : QVariant());
}

HeadingCell CauseFormCleared(int row, int col) {
    HeadingCell h(row, col, {});
    h.plain = true;
    return h;
}

QList<HeadingCell> CauseFormCompareCells(const QTableWidget* compare, const AnalysisRecord& stored,
                                         const QString& unit) {
    auto cell = [compare](int col, int row) {
        const QTableWidgetItem* item = compare->item(row, col);
        return item ? item->text() : QString();
    };
    // An empty cell is formatted as 0. So when the previous figure is 0 and the rate was left
    // empty, the sheet reads "0.00 [%]".
    auto formatted = [](const QString& text, const QString& pattern) {
        const QString number = NumericText(text);
        return NumberFormat::format(pattern, number.isEmpty() ? u"0"_s : number);
    };
    const QColor red(255, 0, 0), black(Qt::black);
    const QString gulim = u"굴림"_s, gulimche = u"굴림체"_s;
    QList<HeadingCell> out;
    for (int row = 1; row <= 3; ++row)
        out << CauseFormCell(9 + row, 11, cell(0, row), gulim, 11, black);
    out << CauseFormCell(10, 13, formatted(cell(1, 1), u"#,##0"_s) + u" ["_s + unit + u"]"_s, gulim, 11, red);
    out << CauseFormCell(11, 13, formatted(cell(1, 2), u"#,##0"_s) + u" ["_s + unit + u"]"_s, gulimche, 11, red);
    out << CauseFormCell(12, 13, formatted(cell(1, 3), u"#,##0.00"_s) + u" [%]"_s, gulimche, 11, red);
    // Only the carriage returns go; the line feeds stay, and Excel breaks lines inside a cell on
    // those.
    out << CauseFormCell(15, 11, QString(stored.cause).remove(u'\r'), gulim, 10, black, false);
    out << CauseFormCell(24, 11, QString(stored.measure).remove(u'\r'), gulim, 10, black, false);
    return out;
}

// Describes the whole graph sheet: title and query date at the top, then the comparison block,
// with the unit fixed to 건.
FillDescription CauseGraphFill(const QString& title, const QTableWidget* compare, const AnalysisRecord& stored,
                               bool amounts) {
    FillDescription d;
    d.workFolder = u"ZkExcel"_s;
    d.dataStartRow = 5;
    d.textColumns = {0};
    const QColor blue(0, 0, 255), red(255, 0, 0);
    const QString gulim = u"굴림"_s;
    d.headings << CauseFormCell(1, 1, title, gulim, 20, blue);
    d.headings << CauseFormCell(2, 1, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), gulim, 14, blue);
    // The amounts go into row 2 at columns 6, 9 and 12 (3 + 3 * row). They come from grid column
    // 2, so the grid needs its third column for them.
    if (amounts)
        for (int row = 1; row <= 3; ++row)
            d.headings << CauseFormFigure(2, 3 + 3 * row, compare, 2, row, gulim, 11, red);
    d.headings << CauseFormCompareCells(compare, stored, u"건"_s);
    return d;
}
