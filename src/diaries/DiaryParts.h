#pragma once
// What the diary's files share: its day list, its text inputs and the columns they fill.
#include "common/DayList.h"

#include <QList>
#include <QString>

namespace Diary {

// The diaries of a day with their department's name (DBGrid2's columns first); the day's next
// number ranges over TF_BSE_DY alone.
const DayListDecl& dayList();

// A text input of the diary and its column of TF_BSE_DY, in the statements' order.
struct TextField {
    const char* control;
    const char* column;
    QString label;
};
const QList<TextField>& textFields();

// The kind of the diary's own material lines in TF_RESEPM.
QString lineKind();

} // namespace Diary
