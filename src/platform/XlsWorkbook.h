#pragma once
// What the BIFF reader does not tell of an old .xls workbook: which sheet the workbook marks
// active, how large each sheet says it is and how much its cells use. Read from the file's
// compound container, bounded by the file's own size; a damaged container gives found = false.
#include <QList>
#include <QString>

namespace Excel {

struct XlsSheetInfo {
    QString name;
    int rows = 0;    // the sheet's stated dimension: one past the last used row
    int columns = 0; // one past the last used column
    int usedRows = 0;    // what its cell records use: one past the last row of a cell
    int usedColumns = 0; // one past the last column of a cell
};

struct XlsLayout {
    bool found = false;
    int activeSheet = 0;        // among the worksheets below (chart and macro sheets left out)
    QList<XlsSheetInfo> sheets; // the worksheets in tab order

    // The places the BIFF reader lays out for the cells of every sheet (it takes them all at
    // once, each sheet as its used range at the least).
    qint64 usedPlaces() const;
    // Whether some sheet states another range than its cells use.
    bool misstated() const;
};

XlsLayout readXlsLayout(const QString& path);

// The record stream of a BIFF8 workbook and where each worksheet's records start (in tab order,
// as XlsLayout lists them); empty for a damaged file or an older BIFF5 workbook.
struct XlsStream {
    QByteArray book;
    QList<qint64> sheetStarts;
};
XlsStream readXlsStream(const QString& path);

// The BIFF reader lays out every sheet's stated range in memory when it opens a workbook and
// refuses cells outside it: a small workbook stating the largest sheet would take hundreds of
// megabytes, one stating too little could not be read. Writes a copy of the workbook at `target`
// in which every worksheet states the range its cells use; false when it could not.
bool writeFittedXls(const QString& path, const QString& target);

} // namespace Excel
