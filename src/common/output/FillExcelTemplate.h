#pragma once
#include "common/base/ExportCell.h"
#include "platform/Excel.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class QAbstractButton;
class QAbstractItemModel;
class QModelIndex;
class QWidget;

// The Excel forms: a query screen's result put into a workbook the organisation designed
// (its title block, headings, approval boxes, print settings). The user picks a stored template
// in the template store; a copy of it in ZkExcel/ is filled from the screen's description and
// opened with the spreadsheet program. The routine is one; each screen passes its description.
//
//   FillDescription d;
//   d.owner = this;
//   d.excelButton = BTN_EXCEL;
//   d.workFolder = "Injang";
//   d.headings = {{2, 1, title, 24}, {4, 1, "조회기간 : " + from + " ~ " + to, 12}};
//   d.grid = StringGrid1->model();
//   d.dataStartRow = 7;
//   d.approval = ApprovalBlock{"TIT-4", 2, 12};
//   d.finishing << FinishStep{borders("A7:P7"), true}; // down to the last filled row
//   FillExcelTemplate(d);

// A cell of the heading: 굴림체, its size, blue (Excel's 16711680) and bold, unless the caller
// gives a font. An empty text clears the cell.
struct HeadingCell {
    HeadingCell() = default;
    HeadingCell(int r, int c, QString t, double s = 12, std::optional<Excel::Font> f = {}, bool keep = false)
        : row(r), col(c), text(std::move(t)), size(s), font(std::move(f)), keepText(keep) {}
    int row = 1, col = 1;
    QString text;
    double size = 12;
    std::optional<Excel::Font> font;
    bool keepText = false; // a text that reads as a number stays text
    bool plain = false;    // the text alone: the template's own font stays
    // A figure, date or time of the screen (an edit's text) put at a fixed cell: the text read
    // into that kind as ExportCell reads it, in the format it shows; Auto: as keepText says.
    CellKind kind = CellKind::Auto;
    // The value a figure's text stands for (a sum the screen shows rounded), written in the
    // format the text shows; none: the text read.
    QVariant stored = {};
};

// The five titles of the document's TF_TITLE row into `titleRow`, columns firstCol..firstCol+4
// (five empty titles when the row is missing); the stamp files of Injang/ (DI_IMG.JPG ...
// MA_IMG.JPG, a missing file leaves its cell empty) into the row below, or at the caller's
// cells, 45 x 45 points, 2 points right and 1 down.
struct ApprovalBlock {
    QString titleCode;
    int titleRow = 1, firstCol = 1;
    QList<QPair<int, int>> stampCells; // (row, column) per slot; empty = the row below the titles
    bool stamps = true;                // false: the titles alone (the screen places its stamps)
};

// A picture file placed at its cell, size and offset in points: the company seal of the order
// sheet (50 x 50, 1 right and 14 up), the photos of a history card. A name without folder is
// taken from the work folder; a missing file leaves the cell empty. A size of 0 follows the
// other one in proportion (both 0: the picture's own size).
struct FormPicture {
    QString file;
    int row = 1, col = 1;
    double width = 50, height = 50;
    double offsetX = 1, offsetY = -14;
};

// Values written as one block from (row, col): rows down, columns across, the template's fonts
// kept. The heading and text of a hidden one-column grid into two rows, a screen's own lines at
// a fixed place of the form. A block column (from 0) named in kinds holds that kind, read as
// ExportCell reads it (a figure in the format its text shows); every other one holds texts as
// they stand, so a code keeps its leading zeros and a number-like remark stays a remark.
struct ValueBlock {
    int row = 1, col = 1;
    QList<QStringList> values;
    QMap<int, CellKind> kinds = {};
};

// A finishing step; with toLastRow its range reaches down to the last filled row.
struct FinishStep {
    Excel::TemplateFormat format;
    bool toLastRow = false;
};

struct FillDescription {
    QPointer<QWidget> owner;                        // owns the template store while it is shown
    QPointer<QAbstractButton> excelButton;          // disabled after a successful fill
    QString workFolder = QStringLiteral("ZkExcel"); // beside the program (compared without case)
    QString stem;                                   // the name of the filled copy
    QList<HeadingCell> headings;
    // The grid: a string grid's model, its column titles as header data.
    const QAbstractItemModel* grid = nullptr;
    int headingRow = 0;   // when given: the titles into this row (굴림체 12 blue bold)
    std::optional<Excel::Font> headingFont; // the titles' font when not that one
    double headingHeight = 20; // points; 0 keeps the template's height
    int dataStartRow = 0; // grid row r (from 0) into sheet row dataStartRow + r; 0 = no rows
    int lastGridRow = -1; // the last grid row written; -1 = all
    int lastSheetRow = 0; // no grid row below this sheet row; 0 = no limit
    QList<QPair<int, int>> columns; // (grid column, sheet column); empty = grid column c to c + 1
    // What the grid's columns hold, so the sheet can sum and sort them: a column in textColumns
    // is text as shown (codes keep their leading zeros), one in kinds is of that kind (dates,
    // times), one whose title declares its kind (CellKindRole) that one, a query's column what
    // its field is; every other one holds figures: a shown figure is written as a number in the
    // format numberFormats names or else in the one its text shows ("1,234" as 1234 in "#,##0",
    // "12.5" in "0.0"); what is no figure there (a blank, a note, "10.0 %") stays the text it is.
    QSet<int> textColumns;
    QMap<int, CellKind> kinds;
    QMap<int, QString> numberFormats;
    std::optional<ApprovalBlock> approval;
    QList<FormPicture> pictures;
    QList<ValueBlock> blocks;   // after the grid, in order
    QList<HeadingCell> closing; // after the blocks: where they meet, these cells win
    QList<FinishStep> finishing;
    bool removeCarriageReturns = false; // line feeds stay, so lines still break in their cells
};

// The finishing of a list under a heading row: the headings framed (medium outside, thin inside)
// and centred, the rows from the next row down to the last filled one framed the same way in
// 10-point type, centred vertically and shrunk to fit, columns 1 to lastCol.
QList<FinishStep> FramedListFinishing(int headingRow, int lastCol);

// The sheet row of the last written grid row (never above dataStartRow).
int LastFilledRow(const FillDescription& d);

// What the fill writes, in order: approval titles, headings, stamps and pictures, grid rows,
// blocks, closing cells, finishing. Reads TF_TITLE for the approval titles; shows nothing.
Excel::TemplateFill BuildTemplateFill(const FillDescription& d);

// The value a heading text is written as: a plain decimal number (no leading zeros, at
// most 15 digits) as a number unless kept as text, an empty text as nothing (clearing the cell).
QVariant CellValue(QString text, bool keepText, bool removeCarriageReturns);

// What a grid column holds (the kinds above; a query's list by its field types), and the cell a
// value of it is written as.
CellKind GridKind(const FillDescription& d, int gridCol);
ExportedCell GridCell(const FillDescription& d, int gridCol, CellKind kind, const QModelIndex& index);

// Picks a template in the store and fills a copy of it, which is opened. Closing the store
// without a template does nothing (no box; the Excel button stays enabled); a fill or open
// failure shows its box. On success the owner's Excel button is disabled: a new query is
// needed for the next export.
bool FillExcelTemplate(const FillDescription& d, QString* written = nullptr);
