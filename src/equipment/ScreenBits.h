#pragma once
// Small controls and master look-ups the equipment screens share.
#include <QList>
#include <QString>

class QAbstractItemModel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace ScreenBits {

// The big yellow caption on the dark bar at the top of a tab.
QLabel* titlePanel(const QString& text);
// A panel of the screens' violet, with rounded corners at whatever size it takes.
QFrame* panel(const char* name, int radius);
// A button of a tab's bar.
QPushButton* barButton(const char* name, const QString& text);
// An edit limited to what its column holds; typed letters turn to upper case when asked.
QLineEdit* columnEdit(const char* name, const QString& table, const char* column, bool upper);


// The amount typed into the edit as a plain number ("1,234" gives "1234", blank "0"); an amount
// that is no number A/S금액 holds ("1..2", "12원") gets its box and the edit the focus, and false.
bool readAmount(QLineEdit* edit, QString* cleaned);

// The lookup glyph button beside a code's edit.
QToolButton* lookupButton(const char* name);
// A label that shows " 총 [n] 건." for the list's rows whenever the list is opened again.
QLabel* countLabel(const char* name, const QAbstractItemModel* list);
// Fills the combos' lists from the first column of a select: each trimmed value once (blanks
// left out), in the order read; the lists are emptied first, their texts left empty. The count
// of values.
int fillItems(const QString& sql, const QList<QComboBox*>& combos);

// The masters whose names the screens show beside a typed code.
enum class Master { Department, Equipment, WorkType };
QString nameOf(Master master, const QString& code);
// Keeps the label showing the name of the code the edit holds, typed or set by code.
void showNameOf(QLineEdit* code, QLabel* name, Master master);
// True when the edit holds a code of the master; otherwise its box, the edit focused, false.
bool knownCode(QLineEdit* code, Master master);

} // namespace ScreenBits
