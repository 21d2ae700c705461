#pragma once
// The controls the materials screens make alike: named edits, buttons, labels, panels, title
// bars, radio boxes and code rows.
#include <QString>
#include <QList>
#include <QStringList>
#include <functional>
#include <initializer_list>

class MaskEdit;
class QButtonGroup;
class QColor;
class QComboBox;
class QEvent;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QSqlQueryModel;
class QTableView;
class QToolButton;
class QWidget;

namespace MaterialParts {

template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
QLineEdit* codeEdit(const char* name, int maxLength);
QToolButton* button(const char* name, const QString& text, int width = 80);
QLabel* nameLabel(const char* name);
QFrame* colouredPanel(const QColor& colour);
// The tab's title panel, its buttons following in the returned row.
QWidget* titleBar(const QString& text, QHBoxLayout** row);
// A titled group of radio buttons, the first checked.
QButtonGroup* radioBox(QObject* owner, const char* name, const QString& title, const QStringList& items,
                       QGroupBox** box, int columns = 1);
QComboBox* combo(const char* name);
// A code edit with its lookup button and the labels its lookup fills.
QHBoxLayout* codeRow(QLineEdit* code, QToolButton* lookup, std::initializer_list<QWidget*> after);
QHBoxLayout* dateRange(MaskEdit* from, MaskEdit* to, const QString& between, const QString& after = {});
// "커셔이동": the day list's cursor on the first line of the item (every row fetched first), with
// the hint that a double-click loads it; without such a line no row stays current, so a
// double-click loads none.
void moveCursorToItem(QTableView* grid, QSqlQueryModel* rows, int itemColumn, const QString& itemCode);

struct EntryHandlers {
    std::function<void(int)> mode; // "추가" 1, "수정" 2, "삭제" 3
    std::function<void()> save, init, close;
};
// The entry tab's buttons: "추가", "수정" and "삭제" (checkable, one at a time) at the front of the
// bar, then "저장" (disabled until a mode allows it), "초기화" and "종료" at its end. Returns "저장".
QToolButton* entryButtons(QObject* owner, QHBoxLayout* bar, QToolButton* (&mode)[3], const EntryHandlers& press);

// The rounded corners of the visible panels (each by its "radius" property) and line edits.
void roundCorners(QWidget* screen, const QList<QWidget*>& panels);

} // namespace MaterialParts
