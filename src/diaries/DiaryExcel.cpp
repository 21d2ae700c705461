// The diary's Excel form: the diary on the entry page filled into a stored template, with the
// day's work orders or the typed work items, the energy figures, the material lines, the plan
// and instructions, and the approvers' titles and stamps in the title row.
#include "common/output/FillExcelTemplate.h"
#include "common/lines/LineGrid.h"
#include "common/base/MaskEdit.h"
#include "diaries/FWK2051.h"
#include "platform/Paths.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QTableWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The work orders' rows stop above the plan.
constexpr int OrderFirstRow = 6, OrderLastRow = 27;
constexpr int EnergyFirstRow = 30;
constexpr int MaterialFirstRow = 41;
constexpr int MaterialColumns = 6; // the grid's columns 1 to 6 into A to F
constexpr int MaterialQuantity = 4; // the quantity's column of the block (E)

Excel::Font gulim(double size, bool bold = true, const QColor& colour = Qt::black) {
    return Excel::Font{u"굴림"_s, size, colour, bold};
}

HeadingCell cell(int row, int col, const QString& text, const Excel::Font& font, bool keepText = true) {
    return HeadingCell(row, col, text, font.size, font, keepText);
}

HeadingCell plainCell(int row, int col, const QString& text) {
    HeadingCell h(row, col, text);
    h.plain = true;
    h.keepText = true;
    return h;
}

QString withoutReturns(QString text) { return text.remove(u'\r'); }

} // namespace

QString TFWK2051_F::heldText(int copy) const {
    QTableWidgetItem* item = m_copies.value(copy) ? m_copies[copy]->item(0, 0) : nullptr;
    return item ? item->text() : QString();
}

FillDescription TFWK2051_F::excelDescription() const {
    FillDescription d;
    const int variant = m_linkExcel->checkedId(); // 0 the work orders, 1 the typed items
    d.owner = const_cast<TFWK2051_F*>(this);
    d.excelButton = m_excel;
    d.workFolder = u"Injang"_s;
    d.stem = u"업무일지"_s;
    d.approval = ApprovalBlock{u"TIT-2"_s, 1, 4, {}, true}; // titles D1:H1, stamps D2:H2

    const QString date = m_date->maskText();
    d.headings << cell(1, 1, m_partName->text() + u" 업무일지"_s, gulim(28))
               << cell(3, 1,
                       date.mid(0, 4) + u"년 "_s + date.mid(5, 2) + u"월 "_s + date.mid(8, 2) + u"일 "_s + u" ("_s +
                           m_week->text() + u")요일  날씨 : "_s + m_weather->text() + u"  담당자 : "_s +
                           m_charge->text(),
                       gulim(12))
               << cell(3, 4, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), gulim(12))
               << cell(4, 1, u"금일 작업내역"_s, gulim(14)) << cell(4, 6, u"특이사항"_s, gulim(14));
    // The typed items whole, one line of the memo a line of the cell.
    if (variant == 1) {
        const char* const items[4] = {"MO_WOK_NO", "MO_WKCNT", "MO_PSCNT", "MO_PESULT"};
        for (int c = 0; c < 4; ++c)
            d.headings << cell(OrderFirstRow, c + 1, memo(items[c])->toPlainText(), gulim(10, false));
    }
    // Blue bold figures; three cells of the work-order variant are a size smaller.
    for (int which = 0; which < 3; ++which)
        for (int k = 0; k < Energy::KindCount; ++k) {
            const int row = EnergyFirstRow + k;
            const int col = 6 + which; // F previous day, G the day, H the month
            const bool smaller = variant == 0 && ((col == 6 && row == 34) || (col == 8 && row <= 31));
            HeadingCell figure = cell(row, col, m_energy->edit(EnergyPanel::Which(which), k)->text(),
                                      gulim(smaller ? 9 : 10, true, Excel::fromExcelColor(16711680)));
            figure.kind = CellKind::Number;
            // A sum the panel shows as a whole number goes out as it is, in that format.
            figure.stored = m_energy->sum(EnergyPanel::Which(which), k);
            d.headings << figure;
        }

    // The open work-order list: its four shown columns with their titles, the first 22 rows.
    if (variant == 0 && m_orders->columnCount() >= 4) {
        d.grid = m_orders;
        d.columns = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
        d.headingRow = OrderFirstRow - 1;
        d.headingFont = Excel::Font{u"굴림체"_s, 12, Qt::black, true};
        d.headingHeight = 0;
        d.dataStartRow = OrderFirstRow;
        d.lastSheetRow = OrderLastRow;
    }

    // The plan's block, the material lines, then the instructions' block over them.
    d.blocks << ValueBlock{29, 1, {{m_copies[0]->horizontalHeaderItem(0)->text()}, {heldText(0)}}};
    // The codes, names and uses are texts; the quantity a figure.
    ValueBlock lines{MaterialFirstRow, 1, {}, {{MaterialQuantity, CellKind::Number}}};
    for (int r = 0; r < m_lines->rowCount(); ++r) {
        QStringList row;
        for (int c = 1; c <= MaterialColumns; ++c)
            row << m_lines->cell(r, c);
        lines.values << row;
    }
    d.blocks << lines;
    d.blocks << ValueBlock{52, 1, {{m_copies[1]->horizontalHeaderItem(0)->text()}, {heldText(1)}}};
    d.closing << plainCell(29, 1, withoutReturns(memo("MO_TMR_PRG_MT")->toPlainText()))
              << cell(51, 1, u"지시사항"_s, gulim(14))
              << plainCell(52, 1, withoutReturns(memo("MO_IDCT_MT")->toPlainText()))
              << cell(5, 5, withoutReturns(memo("MO_SUA_MT")->toPlainText()), gulim(10, false));
    return d;
}

bool TFWK2051_F::BTN_EXCELClick() {
    Paths::ensureDir(Paths::stampDir());
    Paths::ensureDir(Paths::excelDir());
    const int variant = m_linkExcel->checkedId();
    if (variant != 0 && variant != 1)
        return false;
    return FillExcelTemplate(excelDescription());
}
