/*
 * Turns a cause-analysis panel's comparison grid and stored record into positioned, formatted
 * cells for an Excel sheet. The labels and figures come from the grid as it stands, but the cause
 * and countermeasure come from the panel's loaded record, not from its memo edits.
 */
#include "common/CauseExcel.h"
#include "common/CauseAnalysisPanel.h"
#include "common/StatGrid.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"

using namespace Qt::StringLiterals;

HeadingCell FontCell(int row, int col, const QString& text, const QString& family, double size, const QColor& colour,
                     bool bold) {
    Excel::Font f;
    f.name = family;
    f.size = size;
    f.color = colour;
    f.bold = bold;
    return HeadingCell(row, col, text, size, f, true);
}

QList<HeadingCell> CauseExcelCells(const CauseAnalysisPanel* panel, const QString& unit) {
    const QColor red(255, 0, 0), black(Qt::black);
    const StatGrid* compare = panel->grid();
    QList<HeadingCell> out;
    // Grid rows 1 to 3 land on sheet rows 10 to 12.
    for (int row = 1; row <= 3; ++row)
        out << FontCell(9 + row, 11, compare->cell(0, row), u"굴림"_s, 11, black);
    // Without a unit the grid's text is taken unchanged into column 14; with one, the figures are
    // formatted anew into column 13.
    if (unit.isEmpty()) {
        for (int row = 1; row <= 3; ++row)
            out << FontCell(9 + row, 14, compare->cell(1, row), u"굴림"_s, 11, red);
    } else {
        const auto number = [compare](int row) { return NumericText(compare->cell(1, row)); };
        out << FontCell(10, 13, NumberFormat::format(u"#,##0"_s, number(1)) + unit, u"굴림"_s, 11, red);
        out << FontCell(11, 13, NumberFormat::format(u"#,##0"_s, number(2)) + unit, u"굴림체"_s, 11, red);
        // The third row carries a percent sign instead of the unit.
        out << FontCell(12, 13, NumberFormat::format(u"#,##0.00"_s, number(3)) + u" [%]"_s, u"굴림체"_s, 11, red);
    }
    const CauseAnalysis::AnalysisRecord& stored = panel->record();
    out << FontCell(15, 11, QString(stored.cause).remove(u'\r'), u"굴림"_s, 10, black, false);
    out << FontCell(24, 11, QString(stored.measure).remove(u'\r'), u"굴림"_s, 10, black, false);
    return out;
}
