#pragma once
// What the BIFF reader does not tell of an old .xls workbook: which sheet the workbook marks
// active and how large each sheet says it is. Read from the file's compound container, bounded
// by the file's own size; a damaged container gives found = false.
#include <QList>
#include <QString>

namespace Excel {

struct XlsSheetInfo {
    QString name;
    int rows = 0;    // the sheet's stated dimension: one past the last used row
    int columns = 0; // one past the last used column
};

struct XlsLayout {
    bool found = false;
    int activeSheet = 0;        // among the worksheets below (chart and macro sheets left out)
    QList<XlsSheetInfo> sheets; // the worksheets in tab order
};

XlsLayout readXlsLayout(const QString& path);

} // namespace Excel
