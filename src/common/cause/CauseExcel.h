#pragma once
#include "common/output/FillExcelTemplate.h"

#include <QColor>
#include <QList>
#include <QString>

class CauseAnalysisPanel;

// The cells the Excel forms of the cause-analysis graphs write, each with its own font.

// The comparison block of the form: the three row captions into K10:K12 (굴림 11, black), the
// figures beside them and the stored cause and countermeasure (CR removed) into K15 and K24
// (굴림 10, black). With a unit the figures are reformatted into M10:M12 ("#,##0" + " [unit]", the
// rate "#,##0.00 [%]", an empty cell as 0); without one they go into N10:N12 as shown.
QList<HeadingCell> CauseExcelCells(const CauseAnalysisPanel* panel, const QString& unit);
