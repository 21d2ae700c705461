/*
 * Builds the comparison block of an Excel form from the panel's grid and its stored record,
 * handing over to CauseFormCompareCells() when a unit is given.
 */
#include "common/cause/CauseExcel.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/cause/CausePrints.h"
#include "common/statistics/StatGrid.h"
#include "core/SqlRoutines.h"
#include "platform/NumberFormat.h"

using namespace Qt::StringLiterals;

QList<HeadingCell> CauseExcelCells(const CauseAnalysisPanel* panel, const QString& unit) {
    if (!unit.isEmpty())
        return CauseFormCompareCells(panel->grid(), panel->record(), unit);
    const QColor red(255, 0, 0), black(Qt::black);
    const StatGrid* compare = panel->grid();
    QList<HeadingCell> out;
    for (int row = 1; row <= 3; ++row)
        out << CauseFormCell(9 + row, 11, compare->cell(0, row), u"굴림"_s, 11, black);
    // Grid rows 1 to 3 land in sheet rows 10 to 12. These stay number cells, while the variant
    // with a unit writes text.
    for (int row = 1; row <= 3; ++row)
        out << CauseFormFigure(9 + row, 14, compare, 1, row, u"굴림"_s, 11, red);
    const CauseAnalysis::AnalysisRecord& stored = panel->record();
    out << CauseFormCell(15, 11, QString(stored.cause).remove(u'\r'), u"굴림"_s, 10, black, false);
    out << CauseFormCell(24, 11, QString(stored.measure).remove(u'\r'), u"굴림"_s, 10, black, false);
    return out;
}
