#pragma once
// common/statistics: the statistics grid and its Excel, the values window, the year-against-year
// graph and report. Uses common/output and common/base.

#include "platform/Excel.h"
#include "platform/ExactSum.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>
#include <memory>

class QButtonGroup;
class QStandardItemModel;

// The statistics tables: rows of a group (a department, a month, a year ...) against one column
// per code of a pivot column (the eighteen work types, the twelve months ...), a total column
// and a total row. Each screen declares its columns; the statement groups by the row key and
// the pivot column, and the rows are spread into the code columns here.

// An exact sum of database numbers, so that halves are rounded as they are and not as the
// nearest binary fraction.
using StatAmount = ExactSum;

// The column builder of one statistics table.
struct StatColumns {
    QString pivot;        // the column compared with the codes, e.g. "A.EQJOB_CD"
    QStringList codes;    // one value column per code, in order
    QString measure;      // empty: each row counts 1; else the column summed
    // Titles: read from a master in one statement, or fixed.
    QString titleTable, titleKey, titleColumn;
    QStringList fixedTitles;

    int size() const { return int(codes.size()); }
    // The aggregate of a group: "COUNT(*)" or "SUM(<measure>)".
    QString aggregate() const;
    // The column titles by code; a code without a master row has an empty title.
    QStringList titles() const;
    // The index of a code, or -1 (counted in the total only).
    int indexOf(const QVariant& code) const;

    // "EQJOB-1" to "EQJOB-18", titled by EQJOB_TY of TF_EQUIP_JOB; counted, or the measure summed.
    static StatColumns WorkTypes(const QString& alias = QStringLiteral("A."), const QString& measure = {});
    // "01" to "12" of a month column, titled "01월" to "12월".
    static StatColumns Months(const QString& monthColumn, const QString& measure = {});
};

// One row of a statistics table: its key as the database gave it (a null key and an empty text
// are two rows), the label texts and the sums per code and in total.
struct StatRow {
    QVariantList key;
    QStringList labels;
    QList<StatAmount> values;
    StatAmount total;
};

// Spreads grouped rows (key columns, pivot value, aggregate) into table rows, in the order the
// keys first come. Rows of one key must come together (the statement orders by the key).
class StatPivot {
public:
    explicit StatPivot(const StatColumns& columns) : m_columns(columns) {}
    void add(const QVariantList& key, const QStringList& labels, const QVariant& code, const QVariant& amount);
    const QList<StatRow>& rows() const { return m_rows; }
    // Takes the rows of `other` (of the same columns), before or after these.
    void place(StatPivot&& other, bool before);
    // The column sums of all rows (the total row).
    StatRow totals() const;

private:
    const StatColumns& m_columns;
    QList<StatRow> m_rows;
};

// The string grid of the statistics screens. As the organisation's old grids, row 0 and column 0
// are fixed title cells inside the grid (cell (c, r) is column c of row r), so that the indexes
// a screen shows and saves are the grid's own. Every cell is painted in the statistics look:
// the column's band, black bold text (9 points unless set), red in the total rows and columns,
// placed by the alignment choice.
class StatGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StatGrid(QWidget* parent = nullptr);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // A figure shown as `text` ("1,235") for the value it stands for (1234.5), which the grid's
    // exports write (StoredValueRole).
    void setCell(int col, int row, const QString& text, const QVariant& stored);
    // While one lives, the cells written are announced to the views once, when it ends, rather
    // than cell by cell: a table of counts writes a thousand cells at once.
    class Filling {
    public:
        explicit Filling(StatGrid* grid);
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        StatGrid* m_grid;
        bool m_wasBlocked;
    };
    // Empties every cell of the rows from `fromRow` down (columns from `fromCol`).
    void clearCells(int fromRow = 1, int fromCol = 0);
    void setWidths(const QList<int>& widths);

    // Grids whose bands start further on (the energy grids begin with the fourth colour).
    void setBandOffset(int offset) { m_bandOffset = offset; }
    int bandOffset() const { return m_bandOffset; }
    void setRedRows(const QSet<int>& rows) { m_redRows = rows; }
    void setRedColumns(const QSet<int>& cols) { m_redCols = cols; }
    bool isRed(int col, int row) const { return m_redRows.contains(row) || m_redCols.contains(col); }
    // Columns written in blue where they are not red.
    void setBlueColumns(const QSet<int>& cols) { m_blueCols = cols; }
    bool isBlue(int col, int row) const { return !isRed(col, row) && m_blueCols.contains(col); }

    // Point size of the cells' text.
    int textSize() const { return m_textSize; }
    void setTextSize(int points);

    // Keeps row 0 and column 0 in view while the rest scrolls, as fixed cells do; their column
    // boundaries in row 0 can still be dragged to widen a column.
    void freezeTitles();

    // 0 left (the radio captioned "오른쪽"), 1 centred, 2 right (captioned "왼쪽").
    int alignment() const { return m_alignment; }
    void setAlignment(int choice);
    // Where a text of that width starts in a cell: left + 2, centred, or right - width - 2.
    static int textX(const QRect& cell, int textWidth, int choice);

    // The grid as a list for the Excel fills: row 0 as the column titles, rows 1 on as rows, each
    // cell with the value it stands for where the grid keeps one. With plainNumbers a number with
    // thousands separators ("1,234") comes without them.
    std::unique_ptr<QStandardItemModel> body(bool plainNumbers) const;

    // The "셀정열:" radios RB1_Left, RB1_Center and RB1_Right under `parent`, centre checked;
    // a click sets the alignment of the grids and repaints them. The work statistics caption
    // them by the side opposite to where the text goes ("오른쪽" left-aligns); others name
    // the side they align to.
    static QButtonGroup* alignmentRadios(QWidget* parent, const QList<StatGrid*>& grids, bool oppositeCaptions = true);

signals:
    // Any mouse press on the grid, after a left press has made its cell current; a press with
    // another button, or on a title cell, leaves the former current cell.
    void mouseDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    class Frozen;
    void placeFrozen();
    void repaintCells(); // the grid and its frozen titles

    QSet<int> m_redRows, m_redCols, m_blueCols;
    int m_alignment = 1;
    int m_bandOffset = 0;
    int m_textSize = 9;
    Frozen* m_frozen = nullptr;
};

// The filter of a statistics screen's last query that returned rows, kept per screen class for
// the program's life: the drill-down lists by it after the screen was closed and opened again.
struct StatFilter {
    QString from, to, category, state;
    int grouping = 0;
    QVariantList extra; // further conditions a screen keeps
};
namespace StatFilters {
StatFilter& of(const QString& screenClass);
}

// The copy of a statistics grid into a new workbook: titles in row 4, the rows from row 5 (the
// total row first), the title block above, borders, fills, widths and the page set-up.
struct StatExcelSpec {
    QString title;             // cell (1, 1): the screen's title panel
    QString from, to;          // "조회기간: from ~ to" in (2, 1)
    int dateColumn = 8;        // "조회일자: " + today in (2, dateColumn)
    QString category, state;   // row 3: the category, else the state
    QList<QPair<int, QString>> conditions; // or row 3: these texts at their columns
    double subtitleSize = 14;  // rows 2 and 3
    double titleSize = 10;     // row 4 from column B (A is 12)
    double titleHeight = 28;   // row 4
    bool redTotals = false;    // the total row and column in red bold
    int zoom = 100, windowZoom = 100;
    int firstNumberColumn = 1; // grid columns from here on hold counts (numbers in the sheet)
    QMap<int, double> widths;  // sheet column -> width in characters, after the fit
    double marginLeft = 33.6, marginRight = 28;
    double marginBottom = 28;
    bool landscape = true;
};
// The workbook of the grid.
Excel::Workbook StatGridWorkbook(const StatGrid& grid, const StatExcelSpec& spec, const QDate& today);
// Writes the workbook to ZkExcel/ and opens it (a box names the saved file when no program opens
// it); false after the box when it could not be written.
bool ExportStatGridToExcel(const StatGrid& grid, const StatExcelSpec& spec, QString* written = nullptr);
