#pragma once
#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>

// The list report and the Excel list that every query tab offers.
struct ListColumn {
    QString title;       // column caption
    int modelColumn = 0; // column of the list model it shows
    int width = 10;      // in characters (report and sheet)
    Qt::Alignment align = Qt::AlignLeft;
    QString format;      // number format such as "#,##0"; empty = text
};

struct ListSpec {
    QString title;          // report and sheet title, e.g. "접수부서 LIST"
    QStringList conditions; // condition labels printed under the title
    QList<ListColumn> columns;
    bool landscape = false;
};

enum class ListOutputMode { Print, Preview, Pdf };

// Prints, previews or writes a PDF of the rows of a model (a query model of a data-aware grid or
// the model of a string grid), with the company name and "PAGE =" in each page footer.
// False after a box when it could not print.
bool PrintListReport(const ListSpec& spec, const QAbstractItemModel* rows, ListOutputMode mode,
                     const QString& pdfPath = {});

// Writes the rows to a new workbook under ZkExcel/ and opens it; the written path in *written.
// False after a box when it could not write.
bool ExportListToExcel(const ListSpec& spec, const QAbstractItemModel* rows, QString* written = nullptr);
