// The one walk over the cells of an old .xls sheet that both sheet readers make.
#include "platform/Excel.h"
#include "platform/ExcelReadParts.h"
#include "platform/XlsWorkbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <freexl.h>

namespace Excel::detail {

namespace {

bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

} // namespace

bool readXlsCells(const QString& path, bool firstSheet, int columns, const std::function<bool(const XlsCell&)>& onCell,
                  QString* error, QString* sheetName, const std::function<void(double)>& progress) {
    // The container is walked first: what the sheets use is checked before anything is laid out.
    XlsBook book;
    const XlsLayout layout = book.open(path) ? readXlsLayout(book) : XlsLayout();
    if (!layout.found)
        return fail(error, QStringLiteral("읽을 수 있는 .xls 통합문서가 아닙니다."));
    if (layout.usedPlaces() > Limits::MaxGridCells)
        return fail(error, QStringLiteral("시트의 사용 범위가 너무 넓습니다. 읽을 수 있는 범위는 %1칸까지입니다.")
                               .arg(Limits::MaxGridCells));
    const int index = firstSheet ? 0 : layout.activeSheet;
    // A BIFF8 workbook is read from its records as they come, a window of the file at a time.
    if (!layout.biff5) {
        if (sheetName)
            *sheetName = layout.sheets.value(index).name;
        return readXlsRecordCells(book, layout, index, columns, onCell, error, progress);
    }
    // An older BIFF5 workbook goes through the BIFF reader, which lays every sheet out in memory:
    // a sheet stating another range than it uses is read from a copy that states its used range.
    QTemporaryFile fitted(QDir::tempPath() + QStringLiteral("/zovek-XXXXXX.xls"));
    QString opened = path;
    if (layout.misstated()) {
        if (!fitted.open())
            return fail(error, QStringLiteral("엑셀 파일을 읽을 임시 파일을 만들 수 없습니다."));
        fitted.close();
        if (!writeFittedXls(path, fitted.fileName()))
            return fail(error, QStringLiteral("읽을 수 있는 .xls 통합문서가 아닙니다."));
        opened = fitted.fileName();
    }
    const void* handle = nullptr;
    const QByteArray name = QFile::encodeName(opened);
    const bool opens = freexl_open(name.constData(), &handle) == FREEXL_OK;
    // The name as the BIFF reader decodes it (old workbooks keep names in their code page).
    const char* sheet = nullptr;
    if (opens && sheetName && freexl_get_worksheet_name(handle, static_cast<unsigned short>(index), &sheet) == FREEXL_OK &&
        sheet)
        *sheetName = QString::fromUtf8(sheet);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (!opens || freexl_select_active_worksheet(handle, unsigned(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK) {
        freexl_close(handle);
        return fail(error, QStringLiteral("이 .xls 파일은 읽을 수 없습니다. 엑셀에서 .xlsx 형식으로 저장한 뒤 "
                                          "다시 불러오세요."));
    }
    const unsigned short kept = columns > 0 ? qMin<unsigned short>(cols, quint16(columns)) : cols;
    bool ok = true, going = true;
    for (unsigned int r = 0; going && r < rows; ++r) {
        for (unsigned short c = 0; going && c < kept; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                v.type = FREEXL_CELL_NULL;
            XlsCell cell;
            cell.row = int(r) + 1;
            cell.col = c + 1;
            switch (v.type) {
            case FREEXL_CELL_INT:
                cell.kind = XlsCell::Number;
                cell.number = v.value.int_value;
                cell.whole = true;
                break;
            case FREEXL_CELL_DOUBLE:
                cell.kind = XlsCell::Number;
                cell.number = v.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell.text = QString::fromUtf8(v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cell.kind = XlsCell::Stamp;
                cell.dated = true;
                cell.text = QString::fromUtf8(v.value.text_value);
                break;
            default:
                continue;
            }
            if (cell.text.size() > Limits::MaxCellChars) {
                ok = going = fail(error, cellTooLong(cell.row, cell.col));
                break;
            }
            going = onCell(cell);
        }
        if (progress && r % 1000 == 999)
            progress(double(r + 1) / double(rows));
    }
    freexl_close(handle);
    if (ok && progress)
        progress(1.0);
    return ok;
}

} // namespace Excel::detail
