/*
 * Turns a FillDescription into cells, pictures and formats for an Excel template and passes them
 * to the template picker. BuildTemplateFill() only collects: it adds approval titles, headings,
 * column captions, grid rows, value blocks and closing cells in that order, then the finishing
 * formats. GridKind() settles the kind of each column once, and GridCell() converts the single
 * values by it. gridRows() is the common limit on rows, used both for writing the grid and for
 * finding the last row to format.
 */
#include "common/output/FillExcelTemplate.h"

#include "common/approval/Approval.h"
#include "common/output/TemplatePicker.h"
#include "core/FetchedFigures.h"
#include "platform/Paths.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

Excel::Font headingFont(double size) {
    return Excel::Font{u"굴림체"_s, size, Excel::fromExcelColor(16711680), true};
}

// The work folder beside the program; its name is compared without regard to case.
QString workFolder(const QString& name) {
    if (name.compare(u"ZkExcel"_s, Qt::CaseInsensitive) == 0)
        return Paths::excelDir();
    if (name.compare(u"Injang"_s, Qt::CaseInsensitive) == 0)
        return Paths::stampDir();
    return QDir(Paths::programDir()).filePath(Paths::safeFileName(name));
}

// lastGridRow is a row index counted from 0 and included, with a negative value for no limit;
// lastSheetRow is a sheet row, with 0 for no limit. A grid of 50 rows with lastGridRow 29 gives
// 30; starting at sheet row 5 with lastSheetRow 24 cuts that to 20. A last sheet row above the
// start gives 0.
int gridRows(const FillDescription& d) {
    if (!d.grid || d.dataStartRow < 1)
        return 0;
    int rows = d.grid->rowCount();
    if (d.lastGridRow >= 0)
        rows = std::min(rows, d.lastGridRow + 1);
    if (d.lastSheetRow > 0)
        rows = std::clamp(d.lastSheetRow - d.dataStartRow + 1, 0, rows);
    return rows;
}

// Without a declared map every grid column is taken in order; grid columns count from 0 and sheet
// columns from 1, so column 0 goes to 1.
QList<QPair<int, int>> columnMap(const FillDescription& d) {
    if (!d.columns.isEmpty() || !d.grid)
        return d.columns;
    QList<QPair<int, int>> map;
    for (int c = 0; c < d.grid->columnCount(); ++c)
        map << qMakePair(c, c + 1);
    return map;
}

} // namespace

// Only plainly written numbers become figures: "12.50" turns into 12.5, while "0012" and "1,234"
// stay texts, which keeps the leading zeros of codes. At most 15 digits are taken before the
// point, because a double cannot hold every longer whole number exactly. An empty text gives an
// invalid value.
QVariant CellValue(QString text, bool keepText, bool removeCarriageReturns) {
    if (removeCarriageReturns)
        text.remove(QLatin1Char('\r'));
    if (text.isEmpty())
        return {};
    static const QRegularExpression number(u"^-?(0|[1-9][0-9]{0,14})(\\.[0-9]{1,14})?$"_s);
    if (!keepText && number.match(text).hasMatch())
        return text.toDouble();
    return text;
}

// The first source that knows the kind wins: textColumns, then kinds, then what the grid declares,
// then the field type of a query model. A query column still undecided becomes Text, while any
// other model ends at Number.
CellKind GridKind(const FillDescription& d, int gridCol) {
    if (d.textColumns.contains(gridCol))
        return CellKind::Text;
    CellKind kind = d.kinds.value(gridCol, CellKind::Auto);
    if (kind == CellKind::Auto)
        kind = DeclaredKind(d.grid, gridCol);
    // A query's list: what its field is (a text field holds texts).
    if (const auto* query = qobject_cast<const QSqlQueryModel*>(d.grid); kind == CellKind::Auto && query) {
        const QSqlRecord fields = query->record();
        if (gridCol >= 0 && gridCol < fields.count())
            kind = KindOfType(FetchedFigures::FieldType(fields.field(gridCol)));
        if (kind == CellKind::Auto)
            kind = CellKind::Text;
    }
    return kind == CellKind::Auto ? CellKind::Number : kind;
}

ExportedCell GridCell(const FillDescription& d, int gridCol, CellKind kind, const QModelIndex& index) {
    QVariant value = index.data();
    // Text columns and values that are not strings are exported as they come; only a string in a
    // figure, date or time column has to be traced back to what it shows.
    if (kind == CellKind::Text || value.typeId() != QMetaType::QString) {
        if (d.removeCarriageReturns && value.typeId() == QMetaType::QString)
            value = value.toString().remove(QLatin1Char('\r'));
        return ExportCell(value, kind, d.numberFormats.value(gridCol));
    }
    // A figure, date or time: the value the cell stands for when the grid keeps it (a figure
    // shown rounded), else the text read. Without a declared format a figure is shown as the grid
    // shows it: grouped when its text is, with the decimals it has. A text that is none of them
    // goes as a text, without its carriage returns when the form takes none.
    ExportedCell cell = ExportShownCell(index, kind, d.numberFormats.value(gridCol));
    if (d.removeCarriageReturns && cell.value.typeId() == QMetaType::QString)
        cell.value = cell.value.toString().remove(QLatin1Char('\r'));
    return cell;
}

// The body is described as a single row under the heading and stretched later: with the heading in
// row 4 it starts as row 5 alone, and BuildTemplateFill() extends it to the last filled row, say
// 20.
QList<FinishStep> FramedListFinishing(int headingRow, int lastCol) {
    Excel::TemplateFormat heading;
    heading.range = {headingRow, 1, headingRow, lastCol};
    heading.outer = Excel::Border::Medium;
    heading.inner = Excel::Border::Thin;
    heading.halign = Excel::HAlign::Center;
    Excel::TemplateFormat body;
    body.range = {headingRow + 1, 1, headingRow + 1, lastCol};
    body.outer = Excel::Border::Medium;
    body.inner = Excel::Border::Thin;
    body.halign = Excel::HAlign::General;
    body.valign = Excel::VAlign::Center;
    body.shrink = true;
    Excel::Font font;
    font.size = 10;
    body.font = font;
    return {FinishStep{heading}, FinishStep{body, true}};
}

// Never less than the start row: 12 rows from row 5 end at 16, and no rows give 5 rather than 4,
// so a format always has a row to cover.
int LastFilledRow(const FillDescription& d) {
    return std::max(d.dataStartRow, d.dataStartRow + gridRows(d) - 1);
}

Excel::TemplateFill BuildTemplateFill(const FillDescription& d) {
    Excel::TemplateFill fill;
    auto write = [&](int row, int col, const QVariant& value, const std::optional<Excel::Font>& font = {},
                     const QString& numberFormat = {}) {
        Excel::TemplateCell cell;
        cell.row = row;
        cell.col = col;
        cell.value = value;
        cell.numberFormat = numberFormat;
        // Records whether the caller gave a font at all; without one, cell.font is left at its
        // default and the flag is false.
        cell.setFont = font.has_value();
        if (font)
            cell.font = *font;
        fill.cells << cell;
    };

    // The approval titles as plain values, in the template's own format.
    if (d.approval) {
        const QStringList titles = Approval::ReadTitles(d.approval->titleCode);
        // Kept as text, so a title made of digits is not turned into a figure. A slot without a
        // title is still written, with an empty value.
        for (int s = 0; s < Approval::SlotCount; ++s)
            write(d.approval->titleRow, d.approval->firstCol + s, CellValue(titles.value(s), true, false));
    }
    // A plain heading carries no font, another takes its own font if it has one, else the standard
    // heading font in its size. With kind Auto the text alone decides between figure and text; a
    // declared kind also brings in the stored value and a number format.
    auto writeCell = [&](const HeadingCell& h) {
        std::optional<Excel::Font> font;
        if (!h.plain)
            font = h.font ? *h.font : headingFont(h.size);
        if (h.kind == CellKind::Auto) {
            write(h.row, h.col, CellValue(h.text, h.keepText, d.removeCarriageReturns), font);
            return;
        }
        const ExportedCell cell = ExportShownValue(h.text, h.stored, h.kind);
        write(h.row, h.col, cell.value, font, cell.numberFormat);
    };
    for (const HeadingCell& h : d.headings)
        writeCell(h);

    // Each picture is placed once, at its own cell and offset.
    if (d.approval && d.approval->stamps) {
        for (int s = 0; s < Approval::SlotCount; ++s) {
            const QString file = Approval::StampFilePath(s);
            if (!QFileInfo::exists(file))
                continue;
            // A stamp without a cell of its own goes right under its title: with titles in row 2
            // from column 8, slot 1 lands in row 3, column 9.
            const QPair<int, int> at = d.approval->stampCells.value(
                s, qMakePair(d.approval->titleRow + 1, d.approval->firstCol + s));
            fill.pictures << Excel::Picture{at.first, at.second, file, {}, 45, 45, 2, 1};
        }
    }
    for (const FormPicture& p : d.pictures) {
        const QString file = QDir(workFolder(d.workFolder)).filePath(p.file);
        // A picture whose file does not exist is left out, and the rest of the form is still
        // filled.
        if (QFileInfo::exists(file))
            fill.pictures << Excel::Picture{p.row, p.col, file, {}, p.width, p.height, p.offsetX, p.offsetY};
    }

    const QList<QPair<int, int>> map = columnMap(d);
    if (d.grid && d.headingRow > 0) {
        for (const auto& [gridCol, sheetCol] : map)
            write(d.headingRow, sheetCol,
                  CellValue(d.grid->headerData(gridCol, Qt::Horizontal).toString(), true,
                            d.removeCarriageReturns),
                  d.headingFont ? *d.headingFont : headingFont(12));
        if (d.headingHeight > 0)
            fill.rowHeights.insert(d.headingRow, d.headingHeight);
    }
    const int rows = gridRows(d);
    // Runs parallel to map, so kinds.at(k) belongs to map.at(k); working it out here saves asking
    // the model again for each row.
    QList<CellKind> kinds;
    for (const auto& column : map)
        kinds << GridKind(d, column.first);
    fill.cells.reserve(fill.cells.size() + rows * map.size());
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < map.size(); ++k) {
            const auto& [gridCol, sheetCol] = map.at(k);
            const ExportedCell cell = GridCell(d, gridCol, kinds.at(k), d.grid->index(r, gridCol));
            write(d.dataStartRow + r, sheetCol, cell.value, {}, cell.numberFormat);
        }

    for (const ValueBlock& b : d.blocks)
        for (int r = 0; r < b.values.size(); ++r)
            for (int c = 0; c < b.values[r].size(); ++c) {
                QString text = b.values[r][c];
                if (d.removeCarriageReturns)
                    text.remove(QLatin1Char('\r'));
                // Block columns without a declared kind are texts, so digits in them are not read
                // as figures.
                const ExportedCell cell = ExportCell(text, b.kinds.value(c, CellKind::Text));
                write(b.row + r, b.col + c, cell.value, {}, cell.numberFormat);
            }
    for (const HeadingCell& h : d.closing)
        writeCell(h);

    const int last = LastFilledRow(d);
    for (const FinishStep& step : d.finishing) {
        Excel::TemplateFormat f = step.format;
        if (step.toLastRow)
            f.range.row2 = std::max(f.range.row1, last);
        fill.formats << f;
    }
    return fill;
}

// Both folders are created before the fill is built and the template picked. The Excel button is
// disabled only after a successful fill; on false it stays as it was, so the user can try again.
bool FillExcelTemplate(const FillDescription& d, QString* written) {
    Paths::ensureDir(workFolder(d.workFolder));
    Paths::ensureDir(Paths::excelDir());
    const Excel::TemplateFill fill = BuildTemplateFill(d);
    if (!TemplatePicker::FillPickedTemplate(d.owner, d.stem.isEmpty() ? u"Excel"_s : d.stem, fill, written))
        return false;
    if (d.excelButton)
        d.excelButton->setEnabled(false);
    return true;
}
