#pragma once
// What the diary's files share: its day list, its text inputs and the columns they fill.
#include "common/lines/LineGrid.h"
#include "common/registration/DayList.h"

#include <QList>
#include <QPair>
#include <functional>
#include <QString>

class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QObject;
class QTabWidget;
class QTimer;
class QWidget;
class QToolButton;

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

// The text cells of the material lines and their columns of TF_RESEPM.
const QList<LineTextColumn>& materialTexts();

// A key that types a character (not Enter, Tab or Escape): refused before a mode is chosen.
bool isTypedKey(const QKeyEvent* key);

// The title bar of an entry page: its title panel and the three mode buttons, then room for the
// screen's own buttons (*bar).
QFrame* entryBar(QObject* owner, const QString& title, QToolButton* (&modes)[3],
                 const std::function<void(int mode)>& onMode, QHBoxLayout** bar);

// The screen's pages ("PageControl1") along its bottom edge, filling it, and its clock "Timer1"
// running `tick` each second.
QTabWidget* screenPages(QWidget* screen, const QList<QPair<QWidget*, QString>>& pages, QTimer** timer,
                        const std::function<void()>& tick);

// The kind of the diary's own material lines in TF_RESEPM.
QString lineKind();

// The day's work orders as the entry page lists them (its four shown columns first, with their
// titles), with their department; conditions follow with " AND ...".
QString orderListSelect();
QStringList orderListTitles();

} // namespace Diary
