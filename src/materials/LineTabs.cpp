/*
 * Builds the condition panel of a query or print tab and provides the helpers that work on it,
 * plus an item finder and the page frame. BuildPeriodTab returns its controls in a PeriodTab,
 * which CheckPeriod and AddCodeFilters then read. Codes, actions and filter columns are matched by
 * position alone, so their lists have to be kept in the same order.
 */
#include "materials/LineTabs.h"
#include "common/MaskEdit.h"
#include "masterdata/Finders.h"
#include "platform/Dialogs.h"
#include "workstats/StatScreenParts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PeriodTab BuildPeriodTab(QWidget* owner, const PeriodTabDecl& d, const QList<std::function<void()>>& actions) {
    using namespace StatParts;
    PeriodTab t;
    t.page = named(new QWidget, d.page);
    t.outer = new QVBoxLayout(t.page);
    auto* top = new QHBoxLayout;
    t.outer->addLayout(top);
    auto* inputs = panel("Panel_Cond");
    auto* form = new QGridLayout(inputs);
    t.from = dateEdit(d.dates[0]);
    t.to = dateEdit(d.dates[1]);
    form->addWidget(new QLabel(d.dateCaption), 0, 0);
    form->addLayout(rangeRow(t.from, t.to), 0, 1);
    // Runs on through the codes and then the buttons: with two codes and three buttons, actions 0
    // and 1 are the lookups and 2 to 4 the buttons. The list needs an entry for each, because
    // value() yields an empty function past the end.
    int index = 0;
    for (const PeriodCode& c : d.codes) {
        QLineEdit* code = codeEdit(c.edit, 20);
        auto* name = named(new QLabel, c.name);
        auto* lookup = button(c.lookup, u"…"_s, c.caption + u" 검색"_s);
        QObject::connect(lookup, &QToolButton::clicked, owner, actions.value(index));
        ++index;
        // The row comes from the number of codes added so far, which puts the first code in row 1
        // under the dates. The edit must therefore join t.codes only after both cells are placed.
        form->addWidget(new QLabel(c.caption), int(t.codes.size()) + 1, 0);
        form->addLayout(codeRow(code, lookup, name), int(t.codes.size()) + 1, 1);
        t.codes << code;
        t.names << name;
    }
    QGroupBox* box = nullptr;
    t.sortItem = radioBox(owner, d.sortItem, u"정렬항목"_s, d.sortItems, &box);
    // Spans rows 0 to 2, the date row and two code rows. The same pointer is then reused for the
    // second box.
    form->addWidget(box, 0, 2, 3, 1);
    t.sortType = radioBox(owner, d.sortType, u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &box);
    form->addWidget(box, 0, 3, 3, 1);
    top->addWidget(inputs);
    top->addWidget(titlePanel("Panel_Title", d.title), 1);
    auto* buttons = panel("Panel_Buttons");
    auto* v = new QVBoxLayout(buttons);
    for (const auto& [name, caption] : d.buttons) {
        QToolButton* b = button(name, caption);
        QObject::connect(b, &QToolButton::clicked, owner, actions.value(index));
        ++index;
        v->addWidget(b);
    }
    top->addWidget(buttons);
    return t;
}

bool CheckPeriod(const PeriodTab& tab, const QString& message) {
    if (tab.from->date().isValid() && tab.to->date().isValid())
        return true;
    QApplication::beep();
    Dialogs::show(message);
    tab.from->setFocus();
    return false;
}

// Condition and bind value are added together, so the placeholders keep the order of the values
// already in the list. The statement passed in needs its WHERE beforehand. Typing " AB1 " binds
// "%AB1%", and surplus columns or codes are ignored.
void AddCodeFilters(const PeriodTab& tab, const QStringList& columns, QString* sql, QVariantList* binds) {
    for (int i = 0; i < columns.size() && i < tab.codes.size(); ++i) {
        const QString text = tab.codes.at(i)->text().trimmed();
        if (text.isEmpty())
            continue;
        *sql += u" AND "_s + columns.at(i) + u" LIKE ?"_s;
        *binds << u"%"_s + text + u"%"_s;
    }
}

QList<QSqlRecord> PickItems(const QString& codeLabel, const QString& nameLabel, int topHeight) {
    TCALLUForm1 finder(QApplication::activeWindow());
    finder.FindCaption = u"자재 아이템 검색"_s;
    finder.Panel4->setText(nameLabel);
    finder.Panel3->setText(codeLabel);
    finder.Panel1->setFixedHeight(topHeight);
    finder.FindNameField = u"ITEM_NM"_s;
    finder.FindCodeField = u"ITEM_CD"_s;
    finder.setMultiSelect(true);
    // Cancelling and confirming without a selection give the same empty list, so a caller has one
    // case to test.
    if (finder.exec() != QDialog::Accepted || finder.selectedCount() == 0)
        return {};
    return finder.selectedRecords();
}

// metaObject() is virtual, so the class name is that of the concrete screen only once its own
// constructor has begun.
QTabWidget* LineScreenPages(QWidget* screen, const QString& caption, const QList<QPair<QWidget*, QString>>& pages) {
    return StatParts::screenPages(screen, QString::fromLatin1(screen->metaObject()->className()), caption, pages);
}
