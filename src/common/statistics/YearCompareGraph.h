#pragma once
#include "common/output/ListOutput.h"
#include "common/statistics/StatGrid.h"
#include "platform/Chart.h"
#include "platform/Report.h"

#include <QDateTime>
#include <QList>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

// The year-against-year graphs: the sums of a previous year (or of several years) and of the
// current year per point (a work type, a month, an hour, a day), shown in a three-row grid
// (" 전년도", " 당년도", "전년대비"), drawn as a two-series chart and printed as a graph report.
// Each graph screen declares its table, year column, points and texts; the statement, the grid,
// the chart protocol and the report are the same for all of them.

struct YearCompareSpec {
    QString table = QStringLiteral("TF_WK_INOUT"); // read as alias A
    QString yearColumn = QStringLiteral("A.ACCP_YEAR");
    StatColumns columns;                              // the points: 12, 18, 24 or 31
    // A second sum read by the same statement (the works' amounts beside their counts); empty
    // for none.
    QString amountMeasure;
    // The table has an index on the year and the point column (either first): the sums of
    // query() are read one year and point at a time through it, each reading only its own rows,
    // instead of grouping (sorting) every row of the years.
    bool yearPointIndex = false;
    // Grid: widths of column 0, of each point column and of the total column.
    int titleWidth = 85, valueWidth = 50, totalWidth = 70;
    QString totalFormat = QStringLiteral("#,##0");     // the two years' totals
    QString diffTotalFormat = QStringLiteral("#,##0"); // the difference of the totals
    // Chart: type (1 lines, 2 bars), colour scheme, value-axis and bottom titles, point legends
    // (empty: the column titles).
    int chartType = 2, scheme = 2;
    QString valueAxisTitle, bottomTitle;
    QStringList pointLegends;
    // The caption of the grid's top-left cell.
    QString cornerTitle = QStringLiteral("구 분");
    // Captions of grid rows 1 to 3 and the legends of the two series.
    QStringList rowCaptions{QStringLiteral(" 전년도"), QStringLiteral(" 당년도"), QStringLiteral("전년대비")};
    QStringList seriesLegends{QStringLiteral("전년도"), QStringLiteral("당년도")};
};

// A condition of the year statement, appended with " AND ", its values bound.
struct YearFilter {
    QString sql;
    QVariantList binds;
};

// Whole numbers per point of the two sides; the totals are the sums of these whole numbers.
struct YearSums {
    QList<qint64> previous, current;
    qint64 previousTotal = 0, currentTotal = 0;
};

class YearCompareGraph {
public:
    YearCompareGraph(YearCompareSpec spec, StatGrid* grid, Chart* chart);

    const YearCompareSpec& spec() const { return m_spec; }
    StatGrid* grid() const { return m_grid; }
    Chart* chart() const { return m_chart; }
    int points() const { return m_spec.columns.size(); }

    // The point titles, read in one statement and kept until read again.
    void readTitles() { m_titles = m_spec.columns.titles(); }
    const QStringList& titles() const { return m_titles; }

    // The grid: titles, row captions, widths, 4 rows, value cells empty, current cell (0, 0).
    void initGrid();
    // Empties the value cells (rows 1 to 3, columns 1 to the last).
    void clearValues();
    // The chart as the screen shows it before any data: type, 3-D, scheme, the three titles and
    // one legend per point.
    void setupChart(const QString& topTitle);

    // True when the source (tables, joins, conditions after FROM) has at least one row; the
    // database stops at the first one.
    static bool exists(const QString& source, const QVariantList& binds = {});
    // The sums of the current year and of the previous years in one statement, grouped by year
    // and point: each row is known by its year, so equal years fill both sides. False when the
    // database refuses it (nothing is changed). With `amounts` the declared amount measure is
    // summed by the same statement.
    bool query(const QStringList& previousYears, const QString& currentYear, const QList<YearFilter>& filters,
               YearSums* out, YearSums* amounts = nullptr) const;
    QString statement(const QStringList& previousYears, const QString& currentYear,
                      const QList<YearFilter>& filters, QVariantList* binds) const;
    // The same with the previous years as one range (the texts compared as the column's), from
    // `first` up to `last`; the current year may lie in it.
    bool queryRange(const QString& first, const QString& last, const QString& currentYear,
                    const QList<YearFilter>& filters, YearSums* out) const;
    QString rangeStatement(const QString& first, const QString& last, const QString& currentYear,
                           const QList<YearFilter>& filters, QVariantList* binds) const;
    // The grouped rows (year, point code, figure[, amount]) placed by their year, in whatever
    // order they come.
    void place(const QList<QVariantList>& rows, const QStringList& previousYears, const QString& currentYear,
               YearSums* out, YearSums* amounts = nullptr) const;
    // Rows 1 to 3 of the grid from the sums.
    void fillGrid(const YearSums& sums);
    // The chart after a query: the new top title, series 0 (legend "전년도") from grid row 1,
    // series 1 ("당년도") from grid row 2.
    void fillChart(const QString& topTitle);

    // The whole number a grid cell shows; 0 for anything else ("1,234" included).
    qint64 cellWhole(int col, int row) const;
    // The point values of a grid row.
    QList<qint64> gridRow(int row) const;
    // The grid as a report prints it under its chart: "구분", the point titles and "합계", then
    // rows 1 to 3 under the given captions.
    QList<QStringList> valueTable(const QStringList& captions = {QStringLiteral("전년도"), QStringLiteral("당년도"),
                                                                 QStringLiteral("전년대비")}) const;

private:
    QString groupedStatement(const QString& yearCondition, const QList<YearFilter>& filters,
                             QVariantList* binds) const;
    // Runs the grouped statement; a row's year counts for the previous side when `previous`
    // says so, for the current side when it is the current year. `amounts` (if any) takes the
    // sums of the amount measure. With `keys`, a row's first value is the number of its year
    // and point in them.
    bool sums(const QString& sql, const QVariantList& binds, const std::function<bool(const QString&)>& previous,
              const QString& currentYear, YearSums* out, YearSums* amounts,
              const QList<QVariantList>* keys = nullptr) const;
    // The statement of query() with yearPointIndex: one branch per year and point, each giving
    // its number in `keys` (year, point code) and its sums.
    QString pointStatement(const QStringList& years, const QList<YearFilter>& filters, QVariantList* binds,
                           QList<QVariantList>* keys) const;
    void placeBy(const QList<QVariantList>& rows, const std::function<bool(const QString&)>& previous,
                 const QString& currentYear, YearSums* out, YearSums* amounts) const;
    YearCompareSpec m_spec;
    StatGrid* m_grid;
    Chart* m_chart;
    QStringList m_titles;
};

// The graph report of a year-against-year screen: a title block with the condition labels and
// the print time, the chart (the previous year as red bars, the current year as a blue line,
// each point marked with its share of its year's total), optionally the grid under it, and the
// company and "PAGE =" at the foot.
// The cause block the cause-analysis screens print at the right of the chart: the panel's
// caption, the comparison table (its heading row, then previous, current and change) and the
// two memos.
struct YearGraphCause {
    QString caption;
    QList<QStringList> table;
    QString cause, measure;
};

// A figure printed under the conditions (a total, a rate), in its colour.
struct YearGraphFigure {
    QString text;
    QColor color = QColor(0, 0, 255);
};

struct YearGraphReport {
    QString jobTitle;            // the report form's caption (print job)
    QString heading;             // the 22-point heading
    QString chartTitle;          // one line
    QString valueAxisTitle, bottomAxisTitle;
    QStringList conditions;      // the condition labels that print
    QStringList pointLabels;
    QList<qint64> previous, current;
    QColor currentColor = QColor(0, 0, 255); // the current year's line
    QStringList seriesNames{QStringLiteral("전년도"), QStringLiteral("당년도")};
    QList<QStringList> valueTable; // rows of texts under the chart; empty = none
    QList<YearGraphFigure> figures; // one line of figures under the conditions; empty = none
    std::optional<YearGraphCause> cause; // with it the chart and table take two thirds of the width
};

// The chart of the report (16-point blue title in "HY동녘B" where installed, NanumGothic
// otherwise; 10-point blue axis titles).
ChartData YearGraphChart(const YearGraphReport& r);
Report::Document YearGraphReportDocument(const YearGraphReport& r, const QString& company,
                                         const QDateTime& printedAt);
// Prints, previews or writes the report as a PDF; false when nothing was printed.
bool PrintYearGraphReport(const YearGraphReport& r, ListOutputMode mode, const QString& pdfPath = {});
