#pragma once
// common/cause: the cause-analysis record, panel, lookup, prints and Excel. Uses common/statistics,
// common/registration, common/output and common/base.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QAbstractItemModel;
class QTableWidget;

// The cause-analysis record: one month of two years compared, with the cause of the change and
// the countermeasure, kept under a code built from the inputs. Six tables share the layout; each
// is described once here and every screen passes its description.
namespace CauseAnalysis {

// Characters from..from+count-1 (1-based) of a tail source, counted as the old two-byte codes;
// a count of -1 takes the rest of the text (a department's whole number, so that PART-10 and
// PART-100 keep apart).
struct TailPart {
    int source; // index into the tail sources the screen passes
    int from;
    int count;
};

// One table of the layout. Names come only from here, never from input.
struct AnalysisTable {
    QString table;
    QString codeColumn;
    QStringList descColumns; // what the figure was filtered by
    QString year1Column, year2Column, monthColumn;
    QString prevColumn, curColumn;       // previous year's and current year's figure
    QString prevAmtColumn, curAmtColumn; // empty where the table keeps no amount
    QString causeColumn, measureColumn;
    QString letter;
    QList<TailPart> tail;
    // Where a short tail lets two comparisons share a code (two contractors ending in the same
    // digits), the tail a comparison takes when its code already names a record of other
    // filters (descColumns); its parts are joined by "-". Empty: the code is always the short one.
    QList<TailPart> ownTail;
    // The comparison grid and its messages.
    QString figureTitle;  // column 1 title ("작업건수")
    QString figureNoun;   // in the panel caption and the no-record box ("설비 작업건수")
    QString checkCaption; // caption of the no-record box
    QString recordNoun;   // the no-record box's noun when it differs from figureNoun ("사용량")
    QList<int> widths{120, 70, 80};
    QString firstTitle = QStringLiteral("구 분");
    QString remarkTitle = QStringLiteral("비  고"); // column 2; empty: the grid has two columns
    QString changeRow = QStringLiteral("년대비(%1)월 증감"); // row 3's caption, %1 the month
    QString prevRow = QStringLiteral("전년도(%1)월 실적");   // rows 1 and 2
    QString curRow = QStringLiteral("당년도(%1)월 실적");
    // The no-record box, %1 the month's number; empty: "전년도 <m>월 <noun> 기록이 없습니다."
    QString noRecord;
    // Digits of the two figure columns where a save checks them before writing (0: unchecked).
    int figureDigits = 0;
};

const AnalysisTable& WorkCounts();     // TF_WOK_ALY
const AnalysisTable& EnergyUsage();    // TF_ENG_ALY
const AnalysisTable& OperatingHours(); // TF_EOP_ALY
const AnalysisTable& MaterialAmounts();// TF_RSU_ALY
const AnalysisTable& ServiceCounts();  // TF_EQM_ALY
const AnalysisTable& Constructions();  // TF_CONS_ALY

// Characters from..from+count-1 of the text, a non-ASCII character counting as two (a character as
// a reader sees it, however many codes it takes); a character that would be cut is left out;
// positions the text lacks add nothing; a count of -1 runs to the end.
QString AnsiMid(const QString& text, int from, int count);
// Bytes of the text in the old encoding (a non-ASCII character counts as two, per character).
int AnsiLength(const QString& text);
// The bytes a cause or a countermeasure holds in the old encoding.
inline constexpr int MemoBytes = 500;

// The letter, characters 3-4 of each year, 1-2 of the month, then the table's tail parts.
QString MakeAnalysisCode(const AnalysisTable& t, const QString& year1, const QString& year2, const QString& month,
                         const QStringList& tailSources = {});
// The code of a comparison whose filters are `desc` (in the order of descColumns): the short
// code, unless a record of other filters holds it and the table has an own tail; then the code
// of the own tail.
QString ComparisonCode(const AnalysisTable& t, const QString& year1, const QString& year2, const QString& month,
                       const QStringList& tailSources, const QStringList& desc);

struct AnalysisRecord {
    QString code;
    QStringList desc; // in the order of descColumns
    QString year1, year2, month;
    qint64 prev = 0, cur = 0;
    qint64 prevAmt = 0, curAmt = 0;
    QString cause, measure;
};

// True when the record was stored for these filters (compared trimmed).
bool SameFilters(const AnalysisRecord& record, const QStringList& desc);

// The record of the code; false when there is none or the database refuses (the memos then
// read as empty: record is reset).
bool LoadAnalysisRecord(const AnalysisTable& t, const QString& code, AnalysisRecord* record);

// Three rows (previous, current, change) by the figure and a remark, with one fixed row and
// one fixed column.
void InitMonthCompareGrid(QTableWidget* grid, const AnalysisTable& t);

enum class CompareResult {
    Compared,   // figures and rate written
    OutOfRange, // the month is a number outside 1-12: nothing compared
    NoPrevious, // the previous figure is 0: the box was shown, the rate left empty
    BadMonth,   // the month is no whole number: the box was shown
    BadPrice,   // the unit price is no number: the box was shown, the figures written
};
// "[" + month + "월] " + noun + " 증감 원인분석"
QString PanelCaption(const AnalysisTable& t, const QString& month);
// "#,##0.0" + " %" of (cur - prev) / prev * 100, halves away from zero; empty when prev is 0.
QString ChangeRateText(qint64 prev, qint64 cur);
// The amount of a figure at a unit price, "#,##0" with halves away from zero.
QString AmountText(double price, qint64 figure);
// Compares the month of the year grid (row 1 previous, row 2 current, columns 1-12). On
// Compared and OutOfRange the screen refreshes its memos from the loaded record. With a unit
// price (a plain decimal text) column 2 takes the two amounts and their change; with an amount
// grid of the year grid's layout instead, column 2 takes the month's amounts from it.
CompareResult FillMonthCompareGrid(QTableWidget* grid, const AnalysisTable& t, const QString& month,
                                   const QAbstractItemModel* yearGrid,
                                   const std::optional<QString>& unitPrice = std::nullopt,
                                   const QAbstractItemModel* amountGrid = nullptr);
// The figures the grid shows (0 for an empty cell), as a save reads them: column 1 the
// count or usage, column 2 the amounts of the tables that keep them.
qint64 GridFigure(const QTableWidget* grid, int row, int column = 1);

enum class SaveResult {
    Saved,
    NoMode,       // mode 0: the box says a mode comes first; nothing stored, nothing cleared
    MissingYear1, // box shown; focus to the year-1 edit
    MissingYear2, // box shown; focus to the year-2 edit
    BadMonth,     // no month from 1 to 12: box shown; focus to the month input, nothing stored
    TooLong,      // a memo over 500 bytes: box shown, nothing stored
    Cancelled,    // the delete question answered No
    NotFound,     // a delete of a code without a record: box shown, nothing changed
    Failed,       // box shown, nothing stored
    Refused,      // a code holding a character that shows nothing: box shown, nothing stored
};
// Mode 1 inserts, 2 updates, 3 deletes (after asking) the record; texts are stored trimmed.
// The screen clears its inputs after Saved only, so that nothing typed is lost.
SaveResult SaveAnalysisRecord(const AnalysisTable& t, int mode, const AnalysisRecord& values);

} // namespace CauseAnalysis
