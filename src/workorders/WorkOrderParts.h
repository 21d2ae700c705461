#pragma once
// What every screen of work orders shares (reception, inspection plans, processing): day lists
// of chosen columns, optionally of one state; the table that binds an order's columns to the
// screen's controls; and the controls and the look of these screens.
#include "common/registration/DayList.h"
#include "common/base/KeepRounded.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QAbstractItemModel;
class QButtonGroup;
class QColor;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QScrollArea;
class QSqlQueryModel;
class QSqlRecord;
class QTableView;
class QToolButton;
class QWidget;

namespace WorkOrder {

inline constexpr const char* Pending = "미처리";
inline constexpr const char* Completed = "완료";

// A column a list of work orders shows: a column of TF_WK_INOUT or a name column of one of its
// masters (RPI_NM, TEL_NO, PART_NM, TEL_NUM, EQJOB_TY, DLY_NM).
struct Shown {
    const char* column;
    int width = 0;        // pixels in a string grid; 0 = the grid's default
    bool centred = false; // the cells centred (the titles always are)
    QString title = {};   // empty = the column's usual title
};

// The usual title of a column; `word` ("접수", "점검") names the date, time, department,
// category and note of the screen's own work ("접수일자", "점검부서" ...).
QString columnTitle(const char* column, const QString& word);
QStringList titles(const QList<Shown>& shown, const QString& word);

// The day list of a screen: the shown columns first, in their order, then every other column
// of the order and its masters (hidden, for loading a row). An order is listed while the four
// masters hold its codes. A date that is no day gets the box "<word>일자가 잘못입력 되었습니다.".
DayListDecl dayList(const QList<Shown>& shown, const QString& word);

// The rows of one day into the list, of one state (Pending, Completed) or of both (empty).
// False (list empty) when the database refuses.
bool openDay(QSqlQueryModel* list, const DayListDecl& decl, const QDate& day, const QString& state = {});

// The index of a named column in a list (-1 when it has none).
int columnOf(const QAbstractItemModel* list, const char* column);

// A data-aware list of work orders: banded columns, centred titles, the current row red,
// REQ_DT as "#,##0.00", the declared columns centred and every column after the shown ones hidden.
void setupDayGrid(QTableView* grid, QSqlQueryModel* list, const QList<Shown>& shown);

// A column of the order and the control (edit, mask edit or combo box, by object name) that
// shows and edits it. newValue: what a new order writes in its place (the placeholder codes
// and the state of a new order); null writes the control.
struct Binding {
    const char* column;
    const char* control;
    const char* newValue = nullptr;
};

// Loads a row into the bound controls; REQ_DT is shown as "#,###0.00".
void loadRow(const QWidget* screen, const QSqlRecord& row, const QList<Binding>& bindings);
QStringList boundColumns(const QList<Binding>& bindings);
// The values to write, trimmed, REQ_DT through NumericText; a new order takes the new values.
QVariantList boundValues(const QWidget* screen, const QList<Binding>& bindings, bool adding);

// Controls as these screens make them, named as the screens name them.
template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
// An edit for codes and numbers (upper case, Latin input); maxLength in characters.
QLineEdit* lineEdit(const char* name, int maxLength, bool upper = true);
// An editable combo box that turns typed letters to upper case (unless upper is false), with
// its items, none chosen.
QComboBox* comboBox(const char* name, int maxLength, const QStringList& items = {}, bool upper = true);
QToolButton* toolButton(const char* name, const QString& text);
// The three mode buttons "추가", "수정", "삭제" (spAPPEND, spUPDATE, spDELETE) added to a bar, one
// checked at a time; a click runs onMode with 1, 2 or 3.
void addModeButtons(QObject* owner, QHBoxLayout* bar, QToolButton* (&buttons)[3],
                    const std::function<void(int mode)>& onMode);
// The print conditions' buttons "인쇄", "미리보기" (print(true)), "셋업" and "종료" in a row.
QHBoxLayout* printButtons(QObject* owner, const std::function<void(bool preview)>& print,
                          const std::function<void()>& setup, const std::function<void()>& close);
// A titled group of radio buttons laid in columns, the first checked.
QButtonGroup* radioBox(QObject* owner, const char* name, const QString& title, const QStringList& items, int columns,
                       QGroupBox** box);
// A title panel: the big yellow caption on the dark blue bar.
QLabel* titlePanel(const char* name, const QString& text);
using Look::keepRounded;
// Fills a screen's or a panel's background with a colour of the look.
void paintBack(QWidget* widget, const QColor& colour);
// A panel of the entry pages: the panel colour, corners of radius 20.
QFrame* panel(const char* name);
// A panel that scrolls when the window is smaller than it.
QScrollArea* scrolled(QWidget* panel);

// Adds each row's first column to the combo boxes once, ignoring letter case; false when the
// statement gave no row (the lists then keep what they hold).
bool fillCombos(const QString& sql, const QList<QComboBox*>& combos);

// The boxes "저장중 오류" of a save of a loaded order: the database refused it, or the order is
// gone (deleted meanwhile on another PC). `word` names the screen's work ("접수", "처리").
void saveFailedBox(const QString& word, const QString& error);
void orderGoneBox(const QString& word);

// Today by the screens' clock as the date edits show it, "yyyy-MM-dd".
QString today();

// The name of a reception department (or another of its columns), empty when none.
QString departmentValue(const QString& code, const char* column = "RPI_NM");

} // namespace WorkOrder
