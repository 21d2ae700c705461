#pragma once
// Small controls and master look-ups the equipment screens share.
#include <QList>
#include <QString>

class QAbstractItemModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ScreenBits {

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
