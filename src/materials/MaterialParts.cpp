/*
 * Makes the small controls and rows the materials screens are built from, and also works on
 * finished ones: it places a day list's cursor and rounds corners. Edits, buttons, labels and rows
 * come back without a parent, so the caller has to put them into a layout that takes them over. A
 * tab begins with titleBar, whose row can then go to entryButtons. roundCorners has an effect only
 * once the widgets are visible. Nothing is remembered here between calls.
 */
#include "materials/MaterialParts.h"
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "platform/Dialogs.h"
#include "platform/FetchAll.h"
#include "workorders/WorkOrderParts.h"
#include "common/base/TypingLimit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace MaterialParts {

QLineEdit* codeEdit(const char* name, int maxLength) {
    auto* e = named(new QLineEdit, name);
    TypingLimit::set(e, maxLength);
    Look::typeUpperCase(e);
    // Only a hint: the input method prefers Latin letters, but nothing is refused because of it.
    e->setInputMethodHints(Qt::ImhPreferLatin);
    return e;
}

QToolButton* button(const char* name, const QString& text, int width) {
    auto* b = named(new QToolButton, name);
    b->setText(text);
    b->setMinimumSize(width, 32);
    return b;
}

QLabel* nameLabel(const char* name) {
    auto* l = named(new QLabel, name);
    l->setMinimumWidth(90);
    return l;
}

QFrame* colouredPanel(const QColor& colour) {
    auto* p = new QFrame;
    // A child widget does not paint its palette's Window colour by itself; without this the colour
    // set below would stay unseen.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, colour);
    p->setPalette(pal);
    return p;
}

// The tab's title panel, its buttons following in the returned row.
QWidget* titleBar(const QString& text, QHBoxLayout** row) {
    QFrame* bar = colouredPanel(Look::hotLight());
    auto* h = new QHBoxLayout(bar);
    auto* title = new QLabel(text);
    QFont f = title->font();
    f.setPixelSize(24);
    f.setBold(true);
    title->setFont(f);
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, Look::TitleText);
    title->setPalette(pal);
    h->addWidget(title);
    *row = h;
    return bar;
}

QButtonGroup* radioBox(QObject* owner, const char* name, const QString& title, const QStringList& items,
                       QGroupBox** box, int columns) {
    return WorkOrder::radioBox(owner, name, title, items, columns, box);
}

QComboBox* combo(const char* name) {
    auto* c = named(new QComboBox, name);
    c->setEditable(true);
    // Text typed into the edit line is not added to the list, so the choices stay those the code
    // has loaded.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(140);
    return c;
}

// A code edit with its lookup button and the labels its lookup fills.
QHBoxLayout* codeRow(QLineEdit* code, QToolButton* lookup, std::initializer_list<QWidget*> after) {
    auto* row = new QHBoxLayout;
    row->addWidget(code);
    row->addWidget(lookup);
    for (QWidget* w : after)
        row->addWidget(w, 1);
    return row;
}

QHBoxLayout* dateRange(MaskEdit* from, MaskEdit* to, const QString& between, const QString& after) {
    auto* row = new QHBoxLayout;
    row->addWidget(from);
    row->addWidget(new QLabel(between));
    row->addWidget(to);
    if (!after.isEmpty())
        row->addWidget(new QLabel(after));
    row->addStretch();
    return row;
}


void moveCursorToItem(QTableView* grid, QSqlQueryModel* rows, int itemColumn, const QString& itemCode) {
    // The model may hold only the first batch of a long result, and rowCount() counts just the
    // fetched rows: with 256 of 400 read, an item on row 300 would be missed.
    FetchAllRows(rows);
    for (int r = 0; r < rows->rowCount(); ++r) {
        // The whole text is compared, case included. If several lines carry the item, the first
        // one wins.
        if (rows->index(r, itemColumn).data().toString() == itemCode) {
            grid->setCurrentIndex(rows->index(r, itemColumn));
            grid->selectRow(r);
            Dialogs::show(QStringLiteral("마우스 커셔가 있는 항목을 더블 클릭하면 데이터가 입력창으로 이동됩니다."));
            return;
        }
    }
    // Current index and selection are separate in a Qt view, so both are cleared; otherwise a row
    // marked earlier would look like the match.
    grid->setCurrentIndex(QModelIndex());
    grid->clearSelection();
}

QToolButton* entryButtons(QObject* owner, QHBoxLayout* bar, QToolButton* (&mode)[3], const EntryHandlers& press) {
    static const char* const modeNames[3] = {"spAPPEND", "spUPDATE", "spDELETE"};
    const QString modeTexts[3] = {u"추가"_s, u"수정"_s, u"삭제"_s};
    auto* modes = new QButtonGroup(owner);
    for (int i = 0; i < 3; ++i) {
        mode[i] = button(modeNames[i], modeTexts[i]);
        mode[i]->setCheckable(true);
        modes->addButton(mode[i], i + 1);
        // clicked comes from a press, also on the button already checked, but not from
        // setChecked() in code. The index is copied because the loop is over by then.
        QObject::connect(mode[i], &QToolButton::clicked, owner, [f = press.mode, i] { f(i + 1); });
        // Inserting at 0, 1 and 2 pushes back what the bar already holds: a title at position 0
        // ends at 3, behind the three mode buttons.
        bar->insertWidget(i, mode[i]);
    }
    bar->addStretch();
    const auto add = [&](const char* name, const QString& text, const std::function<void()>& f) {
        QToolButton* b = button(name, text);
        QObject::connect(b, &QToolButton::clicked, owner, f);
        bar->addWidget(b);
        return b;
    };
    QToolButton* save = add("BtnSAVE", u"저장"_s, press.save);
    save->setEnabled(false);
    add("BtnINIT", u"초기화"_s, press.init);
    add("BtnCLOSE1", u"종료"_s, press.close);
    return save;
}

void roundCorners(QWidget* screen, const QList<QWidget*>& panels) {
    // Widgets on a tab page that is not showing are not visible and get skipped, so a screen has
    // to call this again when its tab changes. A panel without the "radius" property counts as 0.
    for (QWidget* p : panels)
        if (p->isVisible())
            Look::RoundControlCorners(p, p->property("radius").toInt());
    for (QLineEdit* e : screen->findChildren<QLineEdit*>()) {
        QWidget* holder = e->parentWidget();
        // An editable combo box contains a line edit of its own, which findChildren also returns;
        // it is left as part of its combo.
        if (e->isVisible() && !qobject_cast<QComboBox*>(holder) && !qobject_cast<QTableWidget*>(holder))
            Look::RoundControlCorners(e, 10);
    }
}

} // namespace MaterialParts
