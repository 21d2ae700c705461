#pragma once
// The pieces the statistics and graph screens build their tabs from.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QToolButton>

class MaskEdit;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QTabWidget;
class QVBoxLayout;
class QGroupBox;
class StatGrid;
class QLabel;
class QLayout;
class QLineEdit;
class QWidget;

namespace StatParts {

template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The screen as a maximisable child: its class name, caption, least size and background, and
// its page control with the tabs on the bottom edge (the pages in order).
QTabWidget* screenPages(QWidget* screen, const QString& className, const QString& caption,
                        const QList<QPair<QWidget*, QString>>& pages);

// The query page: a top band whose first panel holds the inputs in a grid, the rest below.
struct QueryPage {
    QWidget* page;
    QVBoxLayout* outer; // the top band, then what the screen adds
    QHBoxLayout* top;   // the input panel, then the title and button panels
    QGridLayout* form;  // the input panel's grid
};
QueryPage queryPage(const char* inputPanel);

// A button of the button panels, with its hint.
QToolButton* button(const char* name, const QString& text, const QString& hint = {});
// The same, pressing it runs the receiver's handler.
template <class R, class F>
QToolButton* button(const char* name, const QString& text, const QString& hint, R* receiver, F handler) {
    QToolButton* b = button(name, text, hint);
    QObject::connect(b, &QToolButton::clicked, receiver, handler);
    return b;
}
// An editable combo box with fixed items; letters typed turn to upper case.
QComboBox* combo(const char* name, const QStringList& items = {});
// A date edit ("9999-99-99") or a year edit ("9999") with its hint.
MaskEdit* dateEdit(const char* name);
MaskEdit* yearEdit(const char* name, const QString& hint);
// An upper-case code edit.
QLineEdit* codeEdit(const char* name, int maxLength = 20);
// Two inputs side by side with "~" between them.
QLayout* rangeRow(QWidget* from, QWidget* to);
// A code edit, its lookup button and the name label of the code.
QLayout* codeRow(QWidget* code, QWidget* lookup, QLabel* name);
// A titled box of radio buttons, the first checked; ids are the item indexes.
QButtonGroup* radioBox(QObject* owner, const char* name, const QString& title, const QStringList& items,
                       QGroupBox** box);
// A coloured panel of the top band, and the title panel with its large yellow text.
QFrame* panel(const char* name);
QLabel* titlePanel(const char* name, const QString& text);

// The statistics grid StringGrid1, with its "셀정열:" radios placed in `form` at (row, 0) over
// `span` columns.
StatGrid* statGrid(QGridLayout* form, int row, int span);

// The reception categories and the processing states the screens offer.
const QStringList& Categories();
const QStringList& States();

// Empties every edit, mask edit and combo box below the root.
void ClearInputs(QWidget* root);
// Rounded corners: radius 20 for the named panels, 10 for the named inputs.
void RoundCorners(QWidget* root, const QStringList& panels, const QStringList& inputs);

} // namespace StatParts
