/*
 * Compares one or more previous years with the current year, point by point, from the SQL text to
 * the grid and the chart. The titles must have been read before initGrid() and, unless the spec
 * has its own legends, before setupChart(). query() and queryRange() build a statement, sums()
 * runs it and placeBy() sorts the rows into a YearSums. fillGrid() writes these sums into the
 * grid, and fillChart() reads its values back from the grid's cells, so it must run after
 * fillGrid(). The builders append bind values in the order of the placeholders in the SQL.
 */
#include "common/statistics/YearCompareGraph.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Grid and chart are kept as plain pointers and not owned; both must outlive this object.
YearCompareGraph::YearCompareGraph(YearCompareSpec spec, StatGrid* grid, Chart* chart)
    : m_spec(std::move(spec)), m_grid(grid), m_chart(chart) {}

// With 12 points the grid has 14 columns: captions in 0, points in 1 to 12 and the total in 13. A
// title or caption missing from its list leaves an empty cell.
void YearCompareGraph::initGrid() {
    const int n = points();
    m_grid->setColumnCount(n + 2);
    m_grid->setRowCount(4);
    m_grid->clearCells(1, 0);
    m_grid->setCell(0, 0, m_spec.cornerTitle);
    for (int i = 0; i < n; ++i)
        m_grid->setCell(i + 1, 0, m_titles.value(i));
    m_grid->setCell(n + 1, 0, u"합계"_s);
    for (int row = 1; row <= 3; ++row)
        m_grid->setCell(0, row, m_spec.rowCaptions.value(row - 1));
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
    const QStringList& legends = m_spec.pointLegends.isEmpty() ? m_titles : m_spec.pointLegends;
    for (int i = 0; i < points(); ++i)
        m_chart->setPointLegend(i, legends.value(i));
}

// The source becomes part of the SQL as it stands, so values belong in the binds. A refused
// statement gives false, just like a source without rows.
bool YearCompareGraph::exists(const QString& source, const QVariantList& binds) {
    QSqlQuery q = DM->newQuery();
    return DM->OpenQuery(q, u"SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM "_s + source + u")"_s, binds) &&
           q.next();
}

// The caller must have added the binds of the year condition already, because the filters' binds
// are appended after them. placeBy() reads the selected columns by position: year, point code,
// figure, amount.
QString YearCompareGraph::groupedStatement(const QString& yearCondition, const QList<YearFilter>& filters,
                                           QVariantList* binds) const {
    const QString& year = CheckIdentifier(m_spec.yearColumn);
    const QString& pivot = CheckIdentifier(m_spec.columns.pivot);
    QString sums = m_spec.columns.aggregate();
    if (!m_spec.amountMeasure.isEmpty())
        sums += u", SUM("_s + CheckIdentifier(m_spec.amountMeasure) + u")"_s;
    QString sql = u"SELECT "_s + year + u", "_s + pivot + u", "_s + sums + u" FROM "_s + CheckIdentifier(m_spec.table) +
                  u" A WHERE "_s + yearCondition;
    for (const YearFilter& f : filters) {
        sql += u" AND "_s + f.sql;
        *binds << f.binds;
    }
    return sql + u" GROUP BY "_s + year + u", "_s + pivot;
}

namespace {
// The current year, then each previous one not named before.
QStringList distinctYears(const QStringList& previousYears, const QString& currentYear) {
    // Previous years 2023, 2024, 2023 with current year 2024 give 2024, 2023. In pointStatement()
    // a repeated year would get its own branches and be counted twice.
    QStringList years{currentYear};
    for (const QString& y : previousYears)
        if (!years.contains(y))
            years << y;
    return years;
}
} // namespace

QString YearCompareGraph::statement(const QStringList& previousYears, const QString& currentYear,
                                    const QList<YearFilter>& filters, QVariantList* binds) const {
    const QStringList years = distinctYears(previousYears, currentYear);
    for (const QString& y : years)
        *binds << y;
    // Three years give "IN (?, ?, ?)". The list holds at least the current year, so the repeat
    // count is never negative.
    return groupedStatement(CheckIdentifier(m_spec.yearColumn) + u" IN (?"_s + u", ?"_s.repeated(years.size() - 1) +
                                u")"_s,
                            filters, binds);
}

QString YearCompareGraph::rangeStatement(const QString& first, const QString& last, const QString& currentYear,
                                         const QList<YearFilter>& filters, QVariantList* binds) const {
    const QString& year = CheckIdentifier(m_spec.yearColumn);
    *binds << currentYear << first << last;
    return groupedStatement(u"("_s + year + u" = ? OR "_s + year + u" BETWEEN ? AND ?)"_s, filters, binds);
}

// Two years with 12 codes give 24 branches numbered 0 to 23. Number 13 is the second year's second
// code.
QString YearCompareGraph::pointStatement(const QStringList& years, const QList<YearFilter>& filters,
                                         QVariantList* binds, QList<QVariantList>* keys) const {
    const QString& year = CheckIdentifier(m_spec.yearColumn);
    const QString& pivot = CheckIdentifier(m_spec.columns.pivot);
    QString sums = m_spec.columns.aggregate();
    if (!m_spec.amountMeasure.isEmpty())
        sums += u", SUM("_s + CheckIdentifier(m_spec.amountMeasure) + u")"_s;
    QString tail;
    for (const YearFilter& f : filters)
        tail += u" AND "_s + f.sql;
    const QString branch = u", "_s + sums + u" FROM "_s + CheckIdentifier(m_spec.table) + u" A WHERE "_s + year +
                           u" = ? AND "_s + pivot + u" = ?"_s + tail;
    QStringList branches;
    for (const QString& y : years)
        for (const QString& code : m_spec.columns.codes) {
            // The number is taken before the key is appended, so it equals that key's index in the
            // list.
            branches << u"SELECT "_s + QString::number(keys->size()) + branch;
            *binds << y << code;
            // The filter text is repeated in each branch, so its binds are repeated too, after the
            // year and code.
            for (const YearFilter& f : filters)
                *binds << f.binds;
            *keys << QVariantList{y, code};
        }
    return branches.join(u" UNION ALL "_s);
}

bool YearCompareGraph::query(const QStringList& previousYears, const QString& currentYear,
                             const QList<YearFilter>& filters, YearSums* out, YearSums* amounts) const {
    const auto previous = [&previousYears](const QString& y) { return previousYears.contains(y); };
    QVariantList binds;
    if (!m_spec.yearPointIndex)
        return sums(statement(previousYears, currentYear, filters, &binds), binds, previous, currentYear, out,
                    amounts);
    QList<QVariantList> keys;
    const QString sql = pointStatement(distinctYears(previousYears, currentYear), filters, &binds, &keys);
    return sums(sql, binds, previous, currentYear, out, amounts, &keys);
}

bool YearCompareGraph::queryRange(const QString& first, const QString& last, const QString& currentYear,
                                  const QList<YearFilter>& filters, YearSums* out) const {
    QVariantList binds;
    const QString sql = rangeStatement(first, last, currentYear, filters, &binds);
    // The years are compared as text, which follows their order only when they are equally long,
    // as with four-digit years or ISO dates.
    return sums(sql, binds, [&](const QString& y) { return y >= first && y <= last; }, currentYear, out, nullptr);
}

namespace {

// Each point is made whole before it is added, so a total always equals the sum of the points
// shown. Both lists must have the same length.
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

bool YearCompareGraph::sums(const QString& sql, const QVariantList& binds,
                            const std::function<bool(const QString&)>& previous, const QString& currentYear,
                            YearSums* out, YearSums* amounts, const QList<QVariantList>* keys) const {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds))
        return false;
    // Length of a row as placeBy() expects it: year, code and figure, plus the amount if one is
    // declared.
    const int values = m_spec.amountMeasure.isEmpty() ? 3 : 4;
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        int i = 0;
        if (keys) {
            // A branch's number stands for its year and point.
            const int k = q.value(0).toInt();
            if (k < 0 || k >= keys->size())
                return false;
            // The key supplies year and code, and the loop below appends the sums from column 1
            // on. Result (13, 250) becomes the year and code of key 13, then 250.
            row = keys->at(k);
            i = 1;
        }
        for (; row.size() < values; ++i)
            row << q.value(i);
        rows << row;
    }
    // A branch sums without GROUP BY and so returns one row even when nothing matches. Any other
    // count means an incomplete result, and the caller's sums stay untouched.
    if (keys && rows.size() != keys->size())
        return false;
    placeBy(rows, previous, currentYear, out, amounts);
    return true;
}

void YearCompareGraph::place(const QList<QVariantList>& rows, const QStringList& previousYears,
                             const QString& currentYear, YearSums* out, YearSums* amounts) const {
    placeBy(rows, [&previousYears](const QString& y) { return previousYears.contains(y); }, currentYear, out,
            amounts);
}

void YearCompareGraph::placeBy(const QList<QVariantList>& rows, const std::function<bool(const QString&)>& previous,
                               const QString& currentYear, YearSums* out, YearSums* amounts) const {
    const int n = points();
    const bool withAmounts = amounts && !m_spec.amountMeasure.isEmpty();
    // Several previous years add up in the same slot: 10 from 2022 and 20 from 2023 make 30. They
    // are made whole once, in wholeSums().
    QList<StatAmount> prevSums(n), curSums(n), prevAmounts(n), curAmounts(n);
    for (const QVariantList& row : rows) {
        const int i = m_spec.columns.indexOf(row.value(1));
        if (i < 0)
            continue; // a code outside the points is counted nowhere
        // A day-keyed graph reads DATE keys: compared as the ISO text the screen binds.
        const QVariant key = row.value(0);
        const QString year =
            key.typeId() == QMetaType::QDate ? key.toDate().toString(u"yyyy-MM-dd"_s) : key.toString();
        const StatAmount figure = StatAmount::of(row.value(2));
        const StatAmount amount = withAmounts ? StatAmount::of(row.value(3)) : StatAmount{};
        if (previous(year)) {
            prevSums[i] += figure;
            prevAmounts[i] += amount;
        }
        // Not an else: a year that is both previous and current counts on both sides, giving a
        // difference of 0.
        if (year == currentYear) {
            curSums[i] += figure;
            curAmounts[i] += amount;
        }
    }
    *out = wholeSums(prevSums, curSums);
    if (amounts)
        *amounts = wholeSums(prevAmounts, curAmounts);
}

void YearCompareGraph::fillGrid(const YearSums& sums) {
    const int n = points();
    for (int i = 0; i < n; ++i) {
        const qint64 prev = sums.previous.value(i), cur = sums.current.value(i);
        // Written without separators because cellWhole() reads these cells back and would take
        // "1,234" as 0. The total column may have them, as neither the chart nor gridRow() reads
        // it.
        m_grid->setCell(i + 1, 1, NumberFormat::format(u"###0"_s, prev));
        m_grid->setCell(i + 1, 2, NumberFormat::format(u"###0"_s, cur));
        m_grid->setCell(i + 1, 3, QString::number(cur - prev));
    }
    // The totals and their difference from their digits, never through a double.
    m_grid->setCell(n + 1, 1, NumberFormat::format(m_spec.totalFormat, sums.previousTotal));
    m_grid->setCell(n + 1, 2, NumberFormat::format(m_spec.totalFormat, sums.currentTotal));
    m_grid->setCell(n + 1, 3, NumberFormat::format(m_spec.diffTotalFormat, sums.currentTotal - sums.previousTotal));
}

void YearCompareGraph::fillChart(const QString& topTitle) {
    const int n = points();
    // Everything between opening and closing the data is drawn once, at the close.
    m_chart->openData(1, 2, n);
    m_chart->setTitle(ChartData::TopTitle, topTitle);
    // Series 0 takes grid row 1 and series 1 takes row 2; the difference in row 3 is not drawn.
    for (int s = 0; s < 2; ++s) {
        m_chart->setThisSerie(s);
        for (int i = 0; i < n; ++i)
            m_chart->setValue(i, double(cellWhole(i + 1, s + 1)));
    }
    m_chart->setSeriesLegend(0, m_spec.seriesLegends.value(0));
    m_chart->setSeriesLegend(1, m_spec.seriesLegends.value(1));
    m_chart->closeData();
}

qint64 YearCompareGraph::cellWhole(int col, int row) const {
    // Every whole number a sum of the grid may hold (nineteen digits), past that nothing.
    static const QRegularExpression whole(u"^-?\\d{1,19}$"_s);
    const QString text = m_grid->cell(col, row);
    bool ok = false;
    // Nineteen digits can still exceed a qint64: 9999999999999999999 matches the pattern, but the
    // conversion fails and the result is 0.
    const qint64 value = whole.match(text).hasMatch() ? text.toLongLong(&ok) : 0;
    return ok ? value : 0;
}

// Stops before the total column, so the list has exactly one value per point.
QList<qint64> YearCompareGraph::gridRow(int row) const {
    QList<qint64> out;
    for (int i = 1; i <= points(); ++i)
        out << cellWhole(i, row);
    return out;
}

// Takes the cell texts as shown, separators included, so the grid must be filled first. The
// heading is as long as the rows only when one title per point has been read.
QList<QStringList> YearCompareGraph::valueTable(const QStringList& captions) const {
    QList<QStringList> out{QStringList{u"구분"_s} << m_titles << u"합계"_s};
    for (int row = 1; row <= 3; ++row) {
        QStringList cells{captions.value(row - 1)};
        for (int c = 1; c <= points() + 1; ++c)
            cells << m_grid->cell(c, row);
        out << cells;
    }
    return out;
}
