#pragma once
#include "common/statistics/YearCompareGraph.h"
#include "metering/MeterSide.h"

#include <QList>
#include <QString>

class QComboBox;

// What the graph screens of both sides read besides their sums: whether any reading has its
// meter point, the names of the points that have readings, and the name condition.
namespace Metering {

// The readings joined to their register: "TF_ENG_USE A JOIN TF_ENG_LOCA B ON ...".
QString readingsSource(const Side& side);
// True when any reading has its register row; the database stops at the first.
bool readingsExist(const Side& side);
// The names of the registered points that have readings, each once, into every combo box; none
// chosen, the typed text emptied.
void fillNames(const Side& side, const QList<QComboBox*>& combos);
// The readings (alias A) whose point's name contains the trimmed text; none for an empty text.
QList<YearFilter> nameFilter(const Side& side, const QString& name);

} // namespace Metering
