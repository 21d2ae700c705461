// The copy of a statistics grid into a new workbook.
#include "common/output/ListOutput.h"
#include "common/statistics/StatGrid.h"
#include "platform/Dialogs.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

Excel::Font blueFont(double size) {
    Excel::Font f;
    f.name = u"굴림체"_s;
    f.size = size;
    f.color = Excel::fromExcelColor(16711680);
    f.bold = true;
    return f;
}

} // namespace

Excel::Workbook StatGridWorkbook(const StatGrid& grid, const StatExcelSpec& spec, const QDate& today) {
    using namespace Excel;
    Workbook book;
    Sheet& sh = book.addSheet(u"Sheet1"_s);
    const int cols = grid.columnCount();
    const int rows = grid.rowCount();
    const int lastRow = rows + 3; // grid row r goes to sheet row r + 4

    // Titles of row 4, then the rows as shown: counts as numbers, the rest as text.
    for (int c = 0; c < cols; ++c) {
        Cell& head = sh.cell(4, c + 1);
        head.value = grid.cell(c, 0);
        head.style.font = blueFont(c == 0 ? 12 : spec.titleSize);
    }
    Style body;
    body.font.name = u"굴림체"_s;
    body.font.size = 10;
    body.halign = HAlign::General;
    body.valign = VAlign::Center;
    body.shrink = true;
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QString text = grid.cell(c, r);
            Cell& cell = sh.cell(r + 4, c + 1);
            cell.style = body;
            // The figures as numbers in the grid's "#,##0" (with the decimals a figure shows), each
            // the value it stands for where the grid keeps one; a label or a blank in a figure
            // column stays as shown.
            ExportedCell typed = c >= spec.firstNumberColumn
                                     ? ExportShownCell(grid.model()->index(r, c), CellKind::Number, {}, true)
                                     : ExportCell(text, CellKind::Text);
            cell.value = typed.isNumber() ? typed.value : QVariant(text);
            if (typed.isNumber())
                cell.style.numberFormat = typed.numberFormat;
        }

    // Thin lines everywhere, a medium frame around the table and around its titles.
    const Range table{4, 1, std::max(4, lastRow), cols};
    const Range titles{4, 1, 4, cols};
    sh.setBorders(table, Border::Medium, Border::Thin);
    sh.setBorders(titles, Border::Medium, Border::Thin);
    sh.setFill(titles, Excel::fromExcelColor(15780518));
    sh.styleRange(titles, [](Style& s) {
        s.halign = HAlign::Center;
        s.valign = VAlign::Center;
    });
    sh.setRowHeight(4, spec.titleHeight);
    if (spec.redTotals) {
        // The total row (sheet row 5) and the total column.
        auto red = [](Style& s) {
            s.font.color = QColor(255, 0, 0);
            s.font.bold = true;
        };
        if (rows > 1)
            sh.styleRange(Range{5, 1, 5, cols}, red);
        sh.styleRange(Range{4, cols, std::max(4, lastRow), cols}, red);
    }

    auto title = [&sh](int row, int col, const QString& text, double size) {
        Cell& c = sh.cell(row, col);
        c.value = text;
        c.style.font = blueFont(size);
    };
    title(1, 1, spec.title, 24);
    title(2, 1, u"조회기간: "_s + spec.from + u" ~ "_s + spec.to, spec.subtitleSize);
    title(2, spec.dateColumn, u"조회일자: "_s + today.toString(u"yyyy-MM-dd"_s), spec.subtitleSize);
    // Only one condition line: the named conditions, or the category, or else the state.
    if (!spec.conditions.isEmpty())
        for (const auto& [col, text] : spec.conditions)
            title(3, col, text, spec.subtitleSize);
    else if (!spec.category.trimmed().isEmpty())
        title(3, 1, u"접수구분("_s + spec.category + u")"_s, spec.subtitleSize);
    else if (!spec.state.trimmed().isEmpty())
        title(3, 1, u"처리구분("_s + spec.state + u")"_s, spec.subtitleSize);

    for (auto it = spec.widths.cbegin(); it != spec.widths.cend(); ++it)
        sh.setColumnWidth(it.key(), it.value());
    sh.autofit();

    PageSetup& pg = sh.page;
    pg.firstTitleRow = pg.lastTitleRow = 4;
    pg.firstTitleCol = pg.lastTitleCol = 1;
    pg.overThenDown = false;
    pg.left = spec.marginLeft;
    pg.right = spec.marginRight;
    pg.top = 70;
    pg.bottom = spec.marginBottom;
    pg.headerMargin = 36.4;
    pg.footerMargin = 14;
    pg.footer = u"&C&P/&N"_s;
    pg.landscape = spec.landscape;
    pg.paper = 9;
    pg.zoom = spec.zoom;
    pg.windowZoom = spec.windowZoom;
    return book;
}

bool ExportStatGridToExcel(const StatGrid& grid, const StatExcelSpec& spec, QString* written) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Excel::Workbook book = StatGridWorkbook(grid, spec, QDate::currentDate());
    QString error, path;
    const bool opened = Excel::saveAndOpen(book, spec.title.trimmed(), &path, &error);
    QGuiApplication::restoreOverrideCursor();
    if (written)
        *written = path;
    if (WorkbookWritten(opened, path))
        return true;
    WorkbookNotWritten(error);
    return false;
}
