#pragma once
// The pieces the statistics and graph screens build their tabs from.
#include <QString>
#include <QStringList>

class MaskEdit;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QToolButton;
class QWidget;

namespace StatParts {

template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A button of the button panels, with its hint.
QToolButton* button(const char* name, const QString& text, const QString& hint = {});
// An editable combo box with fixed items; letters typed turn to upper case.
QComboBox* combo(const char* name, const QStringList& items = {});
// A date edit ("9999-99-99") or a year edit ("9999") with its hint.
MaskEdit* dateEdit(const char* name);
MaskEdit* yearEdit(const char* name, const QString& hint);
// An upper-case code edit.
QLineEdit* codeEdit(const char* name, int maxLength = 20);
// A titled box of radio buttons, the first checked; ids are the item indexes.
QButtonGroup* radioBox(QObject* owner, const char* name, const QString& title, const QStringList& items,
                       QGroupBox** box);
// A coloured panel of the top band, and the title panel with its large yellow text.
QFrame* panel(const char* name);
QLabel* titlePanel(const char* name, const QString& text);

// The reception categories and the processing states the screens offer.
const QStringList& Categories();
const QStringList& States();

// Empties every edit, mask edit and combo box below the root.
void ClearInputs(QWidget* root);
// Rounded corners: radius 20 for the named panels, 10 for the named inputs.
void RoundCorners(QWidget* root, const QStringList& panels, const QStringList& inputs);

} // namespace StatParts
