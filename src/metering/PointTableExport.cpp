// "엑셀" of the per-point tables: the monthly and hourly tables into a new workbook, the daily
// ones into the organisation's stored template. Both read only what the screen shows.
#include "common/output/FillExcelTemplate.h"
#include "common/output/ListOutput.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/StatGrid.h"
#include "metering/PointTable.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Metering {

QList<ListSheetText> PointTableScreen::titleCells(const QDate& today) const {
    QList<ListSheetText> cells{
        {1, 1, m_d.title, 24},
        {2, 1, u"조회기간: "_s + m_from->maskText() + u" ~ "_s + m_to->maskText(), 14},
        {2, m_d.period.dateColumn, u"조회일자: "_s + today.toString(u"yyyy-MM-dd"_s), 14},
        {3, 1, m_s.nameCaption + u"("_s + m_name->currentText() + u")"_s, 14},
    };
    if (m_partName)
        cells << ListSheetText{3, 5, u"부서명("_s + m_partName->text() + u")"_s, 14};
    return cells;
}

ListSpec PointTableScreen::sheetSpec(const QDate& today) const {
    ListSpec spec;
    spec.title = m_d.title;
    spec.grid = ListGrid::String;
    spec.mediumFrame = true;
    spec.landscape = true;
    spec.headerHeight = 20;
    spec.headerFontSize = m_d.period.headingSize;
    spec.sheetBodySize = m_d.period.dataSize;
    // The code, name and place as text; the buckets and the total are figures in "#,##0".
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        ListColumn column{m_grid->cell(c, 0), c, 10, Qt::AlignLeft, {}, m_d.sheetWidths.value(c + 1, 0)};
        if (c >= 3) {
            column.format = u"#,##0"_s;
            column.kind = CellKind::Number;
        } else {
            column.kind = CellKind::Text;
        }
        spec.columns << column;
    }
    spec.sheetTexts = titleCells(today);
    spec.sheetMargins = QMarginsF(m_d.marginLeft, 70, m_d.marginRight, 28);
    return spec;
}

std::unique_ptr<QStandardItemModel> PointTableScreen::twoDayRows() const {
    // Day i and day i + half share a cell, one a line; an odd last day and the total follow.
    const int values = int(m_d.period.values.size());
    const int half = values / 2;
    const int total = 3 + values;
    auto rows = std::make_unique<QStandardItemModel>(std::max(0, m_grid->rowCount() - 1), total - half + 1);
    for (int g = 1; g < m_grid->rowCount(); ++g) {
        QStringList cells{m_grid->cell(0, g), m_grid->cell(1, g), m_grid->cell(2, g)};
        for (int i = 0; i < half; ++i)
            cells << m_grid->cell(3 + i, g) + u'\n' + m_grid->cell(3 + half + i, g);
        for (int c = 3 + 2 * half; c <= total; ++c)
            cells << m_grid->cell(c, g);
        for (int c = 0; c < cells.size(); ++c)
            rows->setItem(g - 1, c, new QStandardItem(cells.at(c)));
    }
    return rows;
}

FillDescription PointTableScreen::templateFill(const QDate& today, const QAbstractItemModel* rows) const {
    FillDescription d;
    d.owner = const_cast<PointTableScreen*>(this);
    d.stem = m_d.title;
    for (const ListSheetText& t : titleCells(today))
        d.headings << HeadingCell(t.row, t.col, t.text, t.size, {}, true);
    d.grid = rows;
    d.dataStartRow = 5;
    const int last = rows->columnCount();
    // The code, name and place, and the cells holding two days one above the other, as the text
    // the grid shows; a day alone (the odd last one) and the total as figures in "#,##0".
    const int paired = 3 + int(m_d.period.values.size()) / 2;
    for (int c = 0; c < last; ++c) {
        if (c < paired)
            d.textColumns << c;
        else
            d.numberFormats.insert(c, u"#,##0"_s);
    }
    using Excel::Border;
    auto range = [last](int row) { return Excel::Range{row, 1, row, last}; };
    Excel::TemplateFormat frame;
    frame.range = range(4);
    frame.outer = Border::Medium;
    frame.inner = Border::Thin;
    Excel::TemplateFormat heading = frame;
    heading.halign = Excel::HAlign::Center;
    Excel::TemplateFormat block;
    block.range = range(5);
    block.halign = Excel::HAlign::General;
    block.valign = Excel::VAlign::Center;
    block.shrink = true;
    block.font = Excel::Font{u"굴림체"_s, m_d.period.dataSize};
    Excel::TemplateFormat total;
    total.range = Excel::Range{5, last, 5, last};
    total.font = Excel::Font{u"굴림체"_s, m_d.period.dataSize, Excel::fromExcelColor(16711680), true};
    d.finishing = {{frame, true}, {heading, false}, {block, true}, {total, true}};
    return d;
}

bool PointTableScreen::exportWorkbook() {
    const auto rows = m_grid->body(false);
    return ExportListToExcel(sheetSpec(QDate::currentDate()), rows.get());
}

bool PointTableScreen::exportTemplate() {
    const auto rows = twoDayRows();
    return FillExcelTemplate(templateFill(QDate::currentDate(), rows.get()));
}

void PointTableScreen::Btn_ExcelClick() {
    // Each filled result goes out once; a failed or abandoned export can be tried again.
    if (m_d.period.templateFill ? exportTemplate() : exportWorkbook())
        m_excel->setEnabled(false);
}

} // namespace Metering
