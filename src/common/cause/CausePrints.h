#pragma once
#include "common/cause/CauseAnalysis.h"
#include "common/output/FillExcelTemplate.h"
#include "common/output/ListOutput.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlQueryModel;
class QTableWidget;

// The prints of the cause-analysis screens: the list of stored analyses ("원인인쇄"), and the
// cause block that the graph print ("그래프인쇄") adds to the year-against-year graph report.

// The conditions of the list: each given text matched anywhere in its column; the years (year 1
// from, year 2 up to) only when both are given.
struct CauseListFilter {
    QString code, year1, year2, month;
    QList<QPair<QString, QString>> columns; // (column of the table, text): category, department ...
    // Only analyses whose department exists, with its name PART_NM.
    bool departmentJoin = false;
};

struct CauseListStatement {
    QString sql;
    QVariantList binds;
};
// The statement of the list, ordered by `sortColumn` (a column of the table).
CauseListStatement CauseListQuery(const CauseAnalysis::AnalysisTable& t, const CauseListFilter& f,
                                  const QString& sortColumn, bool descending);

struct CauseListReport {
    QString jobTitle; // the report form's caption
    QString heading;  // "월별 설비 작업내역 원인분석"
    QStringList conditions;
    // Column titles: code, year 1, year 2, month, previous, current, cause, countermeasure, then
    // the two amounts where the table keeps them.
    QStringList titles;
    bool summary = true; // the "전체합계" band
    QString prevLabel, curLabel, changeLabel; // "전월건수: ", "당월건수: ", "증감건수; "
    QString unit;                             // "건"
    // The change and rate of the totals (instead of those of the last row), the unit after the
    // change only, and the amounts' totals, change and rate in "원" where the table keeps them.
    bool totals = false;
    // The amounts' sums, change and rate where the table keeps amounts and these are given.
    QString prevAmtLabel, curAmtLabel, changeAmtLabel, amtUnit; // "전년준공금액: " ... "원"
};

// The list report: the rows of the statement with the cause and countermeasure in boxes of
// several lines; the summary sums the figures and gives the change and rate of the last row
// (exact when one analysis is printed), the rate empty when its previous figure is 0; the
// amounts the same way.
ListSpec CauseListSpec(const CauseAnalysis::AnalysisTable& t, const CauseListReport& r, const QSqlQueryModel* rows);
Report::Layout LayoutCauseList(const CauseAnalysis::AnalysisTable& t, const CauseListReport& r,
                               const QSqlQueryModel* rows, const QString& company,
                               const QDateTime& printedAt = QDateTime::currentDateTime());
// Opens the statement and prints, previews or writes it; false, printing nothing and showing
// nothing, when it fails or gives no row.
bool PrintCauseList(const CauseAnalysis::AnalysisTable& t, const CauseListReport& r,
                    const CauseListStatement& statement, ListOutputMode mode, const QString& pdfPath = {});

// The Excel form of a cause graph: the title in A1 ("굴림" 20 blue bold), the query date in A2,
// the comparison's captions in K10:K12 and its counts and rate in M10:M12, the stored cause and
// countermeasure in K15 and K24 (carriage returns removed), and with `amounts` the month's
// amounts in F2, I2 and L2; the year grid goes to A5 on. The screen adds its condition cells.
FillDescription CauseGraphFill(const QString& title, const QTableWidget* compare,
                               const CauseAnalysis::AnalysisRecord& stored, bool amounts);
// The comparison of that form: the row captions at (10..12, 11), the two figures with "#,##0"
// and " [<unit>]" and the rate with "#,##0.00" and " [%]" at column 13, the stored cause at
// (15, 11) and countermeasure at (24, 11) without carriage returns.
QList<HeadingCell> CauseFormCompareCells(const QTableWidget* compare, const CauseAnalysis::AnalysisRecord& stored,
                                         const QString& unit);
// A cell of that form in its own font: bold unless said, blue, red or black.
HeadingCell CauseFormCell(int row, int col, const QString& text, const QString& font, double size,
                          const QColor& colour, bool bold = true);
// A figure of the form in that font (the comparison's amounts): a number cell in the format it is
// shown in, of the value it stands for when the comparison keeps one (StoredValueRole).
HeadingCell CauseFormFigure(int row, int col, const QString& text, const QString& font, double size,
                            const QColor& colour, const QVariant& stored = {});
// The comparison's cell (col, row) as such a figure.
HeadingCell CauseFormFigure(int row, int col, const QTableWidget* compare, int compareCol, int compareRow,
                            const QString& font, double size, const QColor& colour);
// An emptied cell of the form, the template's font kept.
HeadingCell CauseFormCleared(int row, int col);
