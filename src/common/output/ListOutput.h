#pragma once
// common/output: list reports and Excel lists, screen print, printer set-up, template picker and
// fill. Uses common/approval (stamps in a filled template) and common/base.

#include "common/base/ExportCell.h"
#include "platform/Excel.h"
#include "platform/Report.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The list report and the Excel list that every query tab offers.
struct ListColumn {
    QString title;       // column caption
    int modelColumn = 0; // column of the list model it shows
    int width = 10;      // in characters (report and sheet)
    Qt::Alignment align = Qt::AlignLeft;
    QString format;      // number format such as "#,##0"; empty = text
    double sheetWidth = 0; // fixed sheet column width in characters; 0 = fitted to the texts
    // Report: a second line of the same column (its title under the title, its value under the
    // value, in the same format); -1 = one line.
    int below = -1;
    QString belowTitle = {};
    // What the column holds, for the sheet: Auto takes the list's field type (a query's
    // columns), else a number format above makes it numbers, else each value's own type.
    CellKind kind = CellKind::Auto;
};

// A further text cell of the sheet's title block (rows 1 to the header row).
struct ListSheetText {
    int row = 3;
    int col = 1;
    QString text;
    double size = 14;
};

// Which kind of grid the list comes from: the two kinds differ in their header row height,
// borders and the message when no spreadsheet can be made.
enum class ListGrid { Data, String };

// A line of totals of the list report: a title, the rows' count and the sum of one column, as
// "<title>  <countLabel> n 건.  <sumLabel> s 원". A group's line closes each group, the summary's
// the whole list. With sumUnder the sum stands under that report column instead, with no count
// and no unit: a group's line puts its title just before it, the summary's its title and sumLabel.
struct ListTotals {
    QString countLabel;  // "입고건수:"; empty = no count
    QString sumLabel;    // "입고금액:"
    int sumColumn = -1;  // model column summed ("#,##0"); -1 = no sum
    int sumUnder = -1;   // report column the sum stands under; -1 = after the count
    QString sumUnit = QStringLiteral("원"); // after the sum standing after the count
};

struct ListSpec {
    QString title;          // report and sheet title, e.g. "접수부서 LIST"
    QStringList conditions; // condition labels printed under the title
    QList<ListColumn> columns;
    bool landscape = false;

    // Report: a summary line "합계건수 n 건" after the last row (the label as given).
    bool summaryCount = false;
    QString summaryCountLabel = QStringLiteral("합계건수");
    // Further summary texts, side by side from the left (counts a screen worked out itself).
    QStringList summaryTexts;
    // Groups: the rows run together while this model column keeps its value (the screen sorts
    // by it); -1 = no groups. With groupFooter each group ends with its line of totals.
    int groupColumn = -1;
    bool groupFooter = false;
    QString groupTitle = QStringLiteral("중간합계");
    // The count and sum printed in each group's line and, under summaryTitle, at the end.
    ListTotals totals;
    QString summaryTitle; // "전체합계"; empty = no line of totals at the end
    // The page number in the page footer: "%1" the page, "%2" the page count ("Page: %1/%2").
    QString pageNumberText = QStringLiteral("PAGE = %1");

    // Sheet.
    ListGrid grid = ListGrid::Data;
    QString sheetTitle;        // row 1, complete (caption + " LIST"); empty = title
    QString sheetCondition;    // row 3, column A, e.g. "접수부서명(" + filter + ")"
    double sheetConditionSize = 14; // points of rows 2 and 3
    std::optional<Excel::Font> sheetHeadFont; // of the column titles; none = 굴림체 bold blue
    double headerFontSize = 12; // points of the column titles when no font is given
    double sheetBodySize = 10;  // points of the rows
    QList<ListSheetText> sheetTexts; // further condition cells (periods, counts, ...)
    int headerRow = 4;         // the column titles; the rows follow below
    double headerHeight = 0;   // points; 0 = as the grid kind has it
    bool plainRows = false;    // the rows keep the sheet's default cell format (borders only)
    bool mediumFrame = false;  // a string grid's list framed as a data grid's: medium around heading and rows
    QMarginsF sheetMargins {53.2, 70, 53.2, 28}; // points: left, top, right, bottom
    double sheetHeaderMargin = 36.4;
    double sheetFooterMargin = 14;
    int sheetZoom = 100;
    // Run on the sheet's title block before the rows are written: a list whose title block the
    // sheet's usual rows do not fit places its own cells (above the column titles) and widths
    // (kept as it sets them, not fitted to the rows).
    std::function<void(Excel::Sheet&)> finishSheet;
};

enum class ListOutputMode { Print, Preview, Pdf };

// Prints, previews or writes a PDF of the rows of a model (a query model of a data-aware grid or
// the model of a string grid), with the company name and "PAGE =" in each page footer.
// An empty list prints nothing and gives no box (false). False after a box when printing failed.
bool PrintListReport(const ListSpec& spec, const QAbstractItemModel* rows, ListOutputMode mode,
                     const QString& pdfPath = {});

// Prints, previews or writes a PDF of laid-out pages; false after a box when printing failed,
// false without one when the user cancelled the printer set-up.
bool OutputReport(const Report::Layout& layout, ListOutputMode mode, const QString& pdfPath = {});

// Writes the rows to a new workbook under ZkExcel/ and opens it; the written path in *written.
// True when the workbook was written (opened, or not opened for want of a program: a box then
// names the saved file); false, after a box naming the cause, when it could not be written whole
// (no file is left then).
bool ExportListToExcel(const ListSpec& spec, const QAbstractItemModel* rows, QString* written = nullptr);
// The box for a workbook written to `path` that no program on this computer opened.
void WorkbookNotOpened(const QString& path);
// The box for a workbook that could not be written: its cause in Korean (as the writer gave it),
// the writing library's words to the support log.
void WorkbookNotWritten(const QString& cause);
// The one ending of every Excel output: a workbook opened needs nothing more; one written but not
// opened gets the box that names the saved file. True when it was written (the caller shows its
// own box when it was not).
bool WorkbookWritten(bool opened, const QString& path);

// The pieces of the two routines, for screens that add to them and for tests.
Report::Document ListReportDocument(const ListSpec& spec, const QString& company, const QDateTime& printedAt);
Report::Layout LayoutListReport(const ListSpec& spec, const QAbstractItemModel* rows, const QString& company,
                                const QDateTime& printedAt = QDateTime::currentDateTime());
// The list's workbook kept in memory (for screens and tests that look at its cells) ...
Excel::Workbook ListWorkbook(const ListSpec& spec, const QAbstractItemModel* rows, const QDate& today);
// ... or written to `path` as its rows are read, page by page of the model, holding no more than
// a row: what ExportListToExcel writes. False with the reason in *error; a failed write leaves no file.
bool WriteListWorkbook(const ListSpec& spec, const QAbstractItemModel* rows, const QDate& today,
                       const QString& path, QString* error = nullptr);
// ... or the same beside the window, as ExportListToExcel writes it: the rows are read on the
// window's thread, which paints every few milliseconds and shows the wait notice after a second,
// and the workbook is written and read back on a thread of its own. It asks before every row
// whether the program is ending (or the list went with its screen) and then stops there, leaving
// no file (Stopped).
enum class ListWriting { Written, Refused, Stopped };
ListWriting WriteListWorkbookBeside(const ListSpec& spec, const QAbstractItemModel* rows, const QDate& today,
                                    const QString& path, QString* error = nullptr);
// Tests: runs on the window's thread before each row an export reads, with its index.
std::function<void(int)>& ExportRowHookForTests();
