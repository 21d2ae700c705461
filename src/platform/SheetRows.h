#pragma once
// Reading the active sheet of a workbook a user brings, row by row, without holding the sheet.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <functional>

namespace Excel {

// How readSheetRows reads.
struct RowReading {
    bool firstSheet = false; // the first sheet instead of the active one
    int columns = 0;         // cells kept per row from column A; 0 keeps them all
    // Columns (index 0 is column A) whose number cells are also given as their number format
    // shows them (RowCells::shown); none when empty.
    QList<bool> shownColumns;
    // Columns whose numbers of a date or time format are also given as the format shows them
    // (a column that refuses them quotes what the sheet shows).
    QList<bool> shownDateColumns;
    // Where a read that fails for a cause a library named (the zip library's words for a damaged
    // package) leaves those words, for the support log; the reason in *error is Korean.
    QString* words = nullptr;
    // The share of the sheet read so far (0 to 1), about every thousand rows.
    std::function<void(double share)> progress;
};

// Reads the active sheet of an .xlsx or .xls file row by row, in order: onRow gets each row that
// holds a value, its number (from 1) and its cells (index 0 is column A, as far as its last
// value). Values come as the sheet shows them: whole numbers without ".0", numbers of a date or
// time format as dates "yyyy-MM-dd" (of either date system), times of day "hh:mm" (with ":ss"
// when there are seconds) or both, by what the number holds (RowCells::shown: as the format
// shows them), booleans
// "TRUE"/"FALSE", errors as their texts ("#N/A"), formulas as their last values. For .xls the
// sheet the workbook marks active is read (the first when none is). A formula the file keeps no
// result for (a workbook a script library wrote, never opened in a spreadsheet program) is never
// read as an empty cell: the reading stops there with a Korean reason naming its row and column.
// onRow may stop the reading by returning false (still a clean read). A damaged, truncated
// or oversized file, a malformed cell reference, rows out of order, a shared-string index out of
// range or an impossible dimension give false with a Korean reason in *error; the rows reported
// before stay reported.
bool readSheetRows(const QString& path, const std::function<bool(int row, const QStringList& cells)>& onRow,
                   QString* error = nullptr, const RowReading& how = {});

// A row's cells as the reader holds them, to be read while onRow runs: no text of its own per
// cell, a sheet's shared texts read where the reader keeps them.
class RowCells {
public:
    // Cell i is column i + 1; cells past size() are empty.
    qsizetype size() const { return m_cells.size(); }
    bool isEmpty() const { return m_cells.isEmpty(); }
    QStringView at(qsizetype i) const {
        const Cell& c = m_cells[i];
        if (c.size == 0)
            return {};
        return c.kept ? QStringView(c.kept, c.size) : QStringView(m_own).sliced(c.from, c.size);
    }
    // Cell i as its number format shows it: a number cell of a format other than General
    // ("00000" shows 3000 as "03000"; ";;;" shows nothing); any other cell as at(i).
    QStringView shown(qsizetype i) const {
        const Cell& c = m_cells[i];
        return c.hasShown ? QStringView(m_own).sliced(c.shownFrom, c.shownSize) : at(i);
    }
    // Whether cell i is a number shown through a date or time format; at(i) is then its date
    // "yyyy-MM-dd", its time "hh:mm" (":ss" with seconds) or both, as the number holds them.
    bool isDated(qsizetype i) const { return m_cells[i].dated; }
    // Whether cell i holds an error value ("#N/A", "#DIV/0!" ...; its text is the error's).
    bool isError(qsizetype i) const { return m_cells[i].error; }
    // Whether cell i holds a formula the file keeps no result for: its text is empty, but the
    // sheet shows a value there once a spreadsheet program has computed it.
    bool isUncomputed(qsizetype i) const { return m_cells[i].uncomputed; }
    QStringList toList() const;

    // For the readers: a cell of column `col` (from 1), its characters copied into the row, or
    // left where they are (`kept`: they stay while the row is read).
    void set(int col, QStringView text);
    void setKept(int col, QStringView text);
    // The text a set cell's number format shows, and an error value's mark.
    void setShown(int col, QStringView text);
    void markError(int col);
    void markUncomputed(int col);
    void markDated(int col);
    void clear() {
        m_own.resize(0);
        m_cells.clear();
    }

private:
    struct Cell {
        const QChar* kept = nullptr;
        qsizetype from = 0, size = 0;
        qsizetype shownFrom = 0, shownSize = 0;
        bool hasShown = false;
        bool dated = false;
        bool error = false;
        bool uncomputed = false;
    };
    Cell& column(int col);

    QString m_own;
    QVarLengthArray<Cell, 32> m_cells;
};

// readSheetRows with each row's cells as the reader holds them; a formula without a stored result
// is handed over marked (RowCells::isUncomputed), for the caller to refuse where it matters.
bool readSheetCells(const QString& path, const std::function<bool(int row, const RowCells& cells)>& onRow,
                    QString* error = nullptr, const RowReading& how = {});

} // namespace Excel
