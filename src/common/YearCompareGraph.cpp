/*
 * Compares the current year with one or more previous years, point by point, in a grid and a
 * chart. query() builds one grouped statement for all the years, and place() sorts its rows into
 * two lists of sums with one entry per point. fillGrid() prints those sums, and fillChart() reads
 * its values back from the grid cells, so the grid must be filled before the chart. The previous
 * years are added together and shown as a single row and a single series.
 */
#include "common/YearCompareGraph.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"

#include <QHash>
#include <array>
#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

YearCompareGraph::YearCompareGraph(YearCompareSpec spec, StatGrid* grid, Chart* chart)
    : m_spec(std::move(spec)), m_grid(grid), m_chart(chart) {}

// The n points take columns 1 to n, between the title column and the total column; 12 points make
// 14 columns with the total in column 13. Rows 1 to 3 hold previous year, current year and
// difference, and fillGrid() and cellWhole() rely on these positions.
void YearCompareGraph::initGrid() {
    const int n = points();
    m_grid->setColumnCount(n + 2);
    m_grid->setRowCount(4);
    m_grid->clearCells(1, 0);
    m_grid->setCell(0, 0, u"구 분"_s);
    for (int i = 0; i < n; ++i)
        m_grid->setCell(i + 1, 0, m_titles.value(i));
    m_grid->setCell(n + 1, 0, u"합계"_s);
    m_grid->setCell(0, 1, u" 전년도"_s);
    m_grid->setCell(0, 2, u" 당년도"_s);
    m_grid->setCell(0, 3, u"전년대비"_s);
    m_grid->setColumnWidth(0, m_spec.titleWidth);
    for (int i = 1; i <= n; ++i)
        m_grid->setColumnWidth(i, m_spec.valueWidth);
    m_grid->setColumnWidth(n + 1, m_spec.totalWidth);
    m_grid->setRedColumns({n + 1});
    m_grid->setCurrentCell(0, 0);
}

void YearCompareGraph::clearValues() { m_grid->clearCells(1, 1); }

void YearCompareGraph::setupChart(const QString& topTitle) {
    m_chart->setChartType(m_spec.chartType);
    m_chart->setChart3D(true);
    m_chart->setScheme(m_spec.scheme);
    m_chart->setTitle(ChartData::ValueAxisTitle, m_spec.valueAxisTitle);
    m_chart->setTitle(ChartData::TopTitle, topTitle);
    m_chart->setTitle(ChartData::BottomTitle, m_spec.bottomTitle);
    // The spec's own legends replace the grid titles when it has some; a list shorter than the
    // points leaves the remaining legends empty.
    const QStringList& legends = m_spec.pointLegends.isEmpty() ? m_titles : m_spec.pointLegends;
    for (int i = 0; i < points(); ++i)
        m_chart->setPointLegend(i, legends.value(i));
}

// RDB$DATABASE is Firebird's one-row table, so the statement gives one row or none. The source
// text stands directly after FROM and may carry its own WHERE, whose ? marks take the binds in
// order. A failed query also returns false, so false does not prove that there are no rows.
bool YearCompareGraph::exists(const QString& source, const QVariantList& binds) {
    QSqlQuery q = DM->newQuery();
    return DM->OpenQuery(q, u"SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM "_s + source + u")"_s, binds) &&
           q.next();
}

QString YearCompareGraph::statement(const QStringList& previousYears, const QString& currentYear,
                                    const QList<YearFilter>& filters, QVariantList* binds) const {
    // Each year is asked for once: 2024 against 2023 and 2023 gives two years and two ? marks.
    QStringList years{currentYear};
    for (const QString& y : previousYears)
        if (!years.contains(y))
            years << y;
    // Column and table names cannot be bound as values, so they go into the text through
    // CheckIdentifier.
    const QString& year = CheckIdentifier(m_spec.yearColumn);
    const QString& pivot = CheckIdentifier(m_spec.columns.pivot);
    QString figures = m_spec.columns.aggregate();
    if (!m_spec.extraMeasure.isEmpty())
        figures += u", SUM("_s + CheckIdentifier(m_spec.extraMeasure) + u")"_s;
    // The list holds at least the current year, so the first ? is always there; three years give
    // "?, ?, ?".
    QString sql = u"SELECT "_s + year + u", "_s + pivot + u", "_s + figures + u" FROM "_s +
                  CheckIdentifier(m_spec.table) + u" A WHERE "_s + year + u" IN (?"_s +
                  u", ?"_s.repeated(years.size() - 1) + u")"_s;
    // Binds are positional: the years must be added before the filters' values, as their marks
    // come first in the text.
    for (const QString& y : years)
        *binds << y;
    for (const YearFilter& f : filters) {
        sql += u" AND "_s + f.sql;
        *binds << f.binds;
    }
    return sql + u" GROUP BY "_s + year + u", "_s + pivot;
}

// Returns false when the statement fails and then leaves out and extra as they were.
bool YearCompareGraph::query(const QStringList& previousYears, const QString& currentYear,
                             const QList<YearFilter>& filters, YearSums* out, YearSums* extra) const {
    QVariantList binds;
    const QString sql = statement(previousYears, currentYear, filters, &binds);
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds))
        return false;
    // The columns are year, point code, figure and, with an extra measure, its sum. place() reads
    // them by these positions, so a change to the SELECT list must be made there too.
    const int values = m_spec.extraMeasure.isEmpty() ? 3 : 4;
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < values; ++i)
            row << q.value(i);
        rows << row;
    }
    place(rows, previousYears, currentYear, out, extra);
    return true;
}

namespace {

// The totals add the figures already made whole, so each total equals the sum of the cells printed
// beside it. Both lists must have the same length.
YearSums wholeSums(const QList<StatAmount>& previous, const QList<StatAmount>& current) {
    YearSums out;
    for (int i = 0; i < previous.size(); ++i) {
        out.previous << previous[i].whole();
        out.current << current[i].whole();
        out.previousTotal += out.previous.back();
        out.currentTotal += out.current.back();
    }
    return out;
}

} // namespace

// Adds the rows up per year and point, then fills out and extra in turn; a null target is skipped.
void YearCompareGraph::place(const QList<QVariantList>& rows, const QStringList& previousYears,
                             const QString& currentYear, YearSums* out, YearSums* extra) const {
    const int n = points();
    // Per year: the figures, then the extra figures.
    QHash<QString, std::array<QList<StatAmount>, 2>> byYear;
    for (const QVariantList& row : rows) {
        const int i = m_spec.columns.indexOf(row.value(1));
        if (i < 0)
            continue; // a code outside the points is counted nowhere
        std::array<QList<StatAmount>, 2>& sums = byYear[row.value(0).toString()];
        // The first row of a year gives it a full set of n entries in both lists, so the index i
        // fits from then on.
        if (sums[0].isEmpty())
            sums = {QList<StatAmount>(n), QList<StatAmount>(n)};
        sums[0][i] += StatAmount::of(row.value(2));
        sums[1][i] += StatAmount::of(row.value(3));
    }
    for (int k = 0; k < 2; ++k) {
        YearSums* target = k == 0 ? out : extra;
        if (!target)
            continue;
        QList<StatAmount> previous(n);
        // A previous year listed twice is added only once, matching the statement, which also asks
        // for it once.
        QStringList seen;
        for (const QString& y : previousYears) {
            if (seen.contains(y))
                continue;
            seen << y;
            // A year without rows yields an empty list here and adds nothing.
            const QList<StatAmount> sums = byYear.value(y)[k];
            for (int i = 0; i < sums.size(); ++i)
                previous[i] += sums[i];
        }
        QList<StatAmount> current = byYear.value(currentYear)[k];
        // wholeSums() indexes the current list by the length of the previous one, so a current
        // year without rows still needs n entries.
        if (current.isEmpty())
            current.resize(n);
        *target = wholeSums(previous, current);
    }
}

// With 120 last year and 150 this year a point's column reads 120, 150 and 30. Points missing from
// the sums print as 0.
void YearCompareGraph::fillGrid(const YearSums& sums) {
    const int n = points();
    for (int i = 0; i < n; ++i) {
        const qint64 prev = sums.previous.value(i), cur = sums.current.value(i);
        m_grid->setCell(i + 1, 1, NumberFormat::format(u"###0"_s, double(prev)));
        m_grid->setCell(i + 1, 2, NumberFormat::format(u"###0"_s, double(cur)));
        m_grid->setCell(i + 1, 3, QString::number(cur - prev));
    }
    m_grid->setCell(n + 1, 1, NumberFormat::format(m_spec.totalFormat, double(sums.previousTotal)));
    m_grid->setCell(n + 1, 2, NumberFormat::format(m_spec.totalFormat, double(sums.currentTotal)));
    m_grid->setCell(n + 1, 3, NumberFormat::format(m_spec.diffTotalFormat, double(sums.currentTotal - sums.previousTotal)));
}

void YearCompareGraph::fillChart(const QString& topTitle) {
    const int n = points();
    m_chart->setTitle(ChartData::TopTitle, topTitle);
    m_chart->openData(1, 2, n);
    for (int s = 0; s < 2; ++s) {
        m_chart->setThisSerie(s);
        // Series 0 reads grid row 1 and series 1 reads row 2, since row 0 holds the titles.
        for (int i = 0; i < n; ++i)
            m_chart->setValue(i, double(cellWhole(i + 1, s + 1)));
    }
    m_chart->setSeriesLegend(0, u"전년도"_s);
    m_chart->setSeriesLegend(1, u"당년도"_s);
    m_chart->closeData();
}

qint64 YearCompareGraph::cellWhole(int col, int row) const {
    // At most 18 digits are accepted, which a qint64 can hold. Blank cells and text with
    // separators such as "1,234" count as 0, so the point cells are printed without separators.
    static const QRegularExpression whole(u"^-?\\d{1,18}$"_s);
    const QString text = m_grid->cell(col, row);
    return whole.match(text).hasMatch() ? text.toLongLong() : 0;
}

// Gives the point columns of a row without its total.
QList<qint64> YearCompareGraph::gridRow(int row) const {
    QList<qint64> out;
    for (int i = 1; i <= points(); ++i)
        out << cellWhole(i, row);
    return out;
}
