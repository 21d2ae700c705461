#pragma once
#include "common/CauseAnalysis.h"
#include "common/ListOutput.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlQueryModel;

// The prints of the cause-analysis screens: the list of stored analyses ("원인인쇄"), and the
// cause block that the graph print ("그래프인쇄") adds to the year-against-year graph report.

// The conditions of the list: each given text matched anywhere in its column; the years (year 1
// from, year 2 up to) only when both are given.
struct CauseListFilter {
    QString code, year1, year2, month;
    QList<QPair<QString, QString>> columns; // (column of the table, text): category, department ...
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
    // The amounts' lines under them, where the table keeps amounts and a label is given.
    QString prevAmtLabel, curAmtLabel, changeAmtLabel; // "전월AS금액: ", "당월AS금액: ", "증감금액; "
    QString amtUnit;                                   // "원"
};

// The list report: the rows of the statement with the cause and countermeasure in boxes of
// several lines; the summary sums the figures and gives the change and rate of the last row
// (exact when one analysis is printed), the rate empty when its previous figure is 0; the
// amounts likewise on a second line.
ListSpec CauseListSpec(const CauseAnalysis::AnalysisTable& t, const CauseListReport& r, const QSqlQueryModel* rows);
Report::Layout LayoutCauseList(const CauseAnalysis::AnalysisTable& t, const CauseListReport& r,
                               const QSqlQueryModel* rows, const QString& company,
                               const QDateTime& printedAt = QDateTime::currentDateTime());
// Opens the statement and prints, previews or writes it; false, printing nothing and showing
// nothing, when it fails or gives no row.
bool PrintCauseList(const CauseAnalysis::AnalysisTable& t, const CauseListReport& r,
                    const CauseListStatement& statement, ListOutputMode mode, const QString& pdfPath = {});
