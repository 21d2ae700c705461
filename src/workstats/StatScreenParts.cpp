/*
 * Builds the widgets and layouts that statistics screens have in common and offers the small steps
 * they share, such as checking, clearing and wording inputs. Builders mostly return widgets
 * without a parent; the layout or tab they are put into takes ownership. The object names given on
 * creation are more than labels, because RoundCorners finds its widgets by them. A screen
 * typically starts from queryPage, adds its inputs to the form, and then puts chart, grid and side
 * panel into the outer column.
 */
#include "workstats/StatScreenParts.h"
#include "common/output/ListOutput.h"
#include "common/base/Look.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/StatGrid.h"
#include "platform/Chart.h"
#include "core/DM.h"
#include "platform/Dialogs.h"
#include "common/base/TypingLimit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace StatParts {

// The list order is the tab order, so a caller can select a page by its position in the list. The
// tab widget becomes the parent of the pages.
QTabWidget* screenPages(QWidget* screen, const QString& className, const QString& caption,
                        const QList<QPair<QWidget*, QString>>& pages) {
    screen->setObjectName(className);
    QTabWidget* tabs = Look::ScreenPages(screen, caption);
    for (const auto& [page, title] : pages)
        tabs->addTab(page, title);
    return tabs;
}

// Returns the page with its layouts still open: inputs go into form, a title or buttons into top
// to the right of them, and the body into outer below.
QueryPage queryPage(const char* inputPanel) {
    QueryPage q;
    q.page = named(new QWidget, "TabSheet1");
    q.outer = new QVBoxLayout(q.page);
    q.top = new QHBoxLayout;
    q.outer->addLayout(q.top);
    auto* inputs = panel(inputPanel);
    q.form = new QGridLayout(inputs);
    q.top->addWidget(inputs);
    return q;
}

// The size is only a minimum; lookup buttons are set smaller by whoever places them, as withButton
// does.
QToolButton* button(const char* name, const QString& text, const QString& hint) {
    auto* b = named(new QToolButton, name);
    b->setText(text);
    b->setToolTip(hint);
    b->setMinimumSize(80, 28);
    return b;
}

// Fills two columns row by row: button 3 lands in row 1, column 1. The array reference makes the
// compiler insist on exactly six.
void placeButtons(QHBoxLayout* top, QToolButton* const (&buttons)[6]) {
    auto* p = panel("Panel3");
    auto* grid = new QGridLayout(p);
    for (int i = 0; i < 6; ++i)
        grid->addWidget(buttons[i], i / 2, i % 2);
    top->addWidget(p);
}

// The stretches on all four sides keep the box in the middle at its own size when the page grows.
QWidget* printPage(const char* name, const char* area, QGroupBox* box) {
    auto* page = named(new QWidget, name);
    auto* outer = new QVBoxLayout(page);
    auto* centre = named(new QWidget, area);
    auto* around = new QHBoxLayout(centre);
    around->addStretch();
    around->addWidget(box);
    around->addStretch();
    outer->addStretch();
    outer->addWidget(centre);
    outer->addStretch();
    return page;
}

// The chart takes all spare height through its stretch factor, while the grid keeps a fixed strip
// below it.
void chartOverGrid(QBoxLayout* column, QWidget* chart, QWidget* grid) {
    auto* chartPanel = panel("Panel5");
    auto* c = new QVBoxLayout(chartPanel);
    c->setContentsMargins(2, 2, 2, 2);
    c->addWidget(chart);
    column->addWidget(chartPanel, 1);
    auto* gridPanel = panel("Panel6");
    auto* g = new QVBoxLayout(gridPanel);
    g->setContentsMargins(2, 2, 2, 2);
    g->addWidget(grid);
    gridPanel->setFixedHeight(103);
    column->addWidget(gridPanel);
}

// setEditable must come first, because a combo has no line edit before that. NoInsert keeps typed
// text from joining the items on Enter. Qt selects the first item added to an empty combo, so the
// index is reset after addItems to start without a choice.
QComboBox* combo(const char* name, const QStringList& items, bool upperCase) {
    auto* c = named(new QComboBox, name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    TypingLimit::set(c->lineEdit(), 20);
    if (upperCase)
        Look::typeUpperCase(c->lineEdit());
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setMinimumWidth(110);
    return c;
}

MaskEdit* dateEdit(const char* name) {
    auto* e = named(new MaskEdit(MaskEdit::Date), name);
    e->setMinimumWidth(95);
    return e;
}

MaskEdit* yearEdit(const char* name, const QString& hint) {
    auto* e = named(new MaskEdit(MaskEdit::Year), name);
    e->setToolTip(hint);
    e->setMaximumWidth(60);
    return e;
}

QLineEdit* codeEdit(const char* name, int maxLength) {
    auto* e = named(new QLineEdit, name);
    TypingLimit::set(e, maxLength);
    Look::typeUpperCase(e);
    e->setMaximumWidth(110);
    return e;
}

QLayout* rangeRow(QWidget* from, QWidget* to) {
    auto* row = new QHBoxLayout;
    row->addWidget(from);
    row->addWidget(new QLabel(u"~"_s));
    row->addWidget(to);
    row->addStretch();
    return row;
}

QLayout* codeRow(QWidget* code, QWidget* lookup, QLabel* name) {
    auto* row = new QHBoxLayout;
    row->addWidget(code);
    row->addWidget(lookup);
    row->addWidget(name, 1);
    return row;
}

// A button's id is its position in items, so the group's checkedId() can be used as an index. At
// least one item is required, as the first is checked without a test. The group belongs to owner;
// the box is handed back through the last parameter for the caller to place.
QButtonGroup* radioBox(QObject* owner, const char* name, const QString& title, const QStringList& items,
                       QGroupBox** box) {
    *box = named(new QGroupBox(title), name);
    auto* v = new QVBoxLayout(*box);
    v->setContentsMargins(6, 2, 6, 2);
    v->setSpacing(0);
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i]);
        v->addWidget(r);
        group->addButton(r, i);
    }
    group->button(0)->setChecked(true);
    return group;
}

// Returns the groups in the order of the boxes, which share a single form row spanning both
// columns.
QList<QButtonGroup*> sortBoxes(QObject* owner, QGridLayout* form, int row, const QList<SortBox>& boxes) {
    QList<QButtonGroup*> out;
    auto* line = new QHBoxLayout;
    for (const SortBox& b : boxes) {
        QGroupBox* group = nullptr;
        out << radioBox(owner, b.name, b.title, b.items, &group);
        line->addWidget(group);
    }
    form->addLayout(line, row, 0, 1, 2);
    return out;
}

QLabel* note(const char* name, const QString& text) {
    auto* l = named(new QLabel(text), name);
    l->setWordWrap(true);
    return l;
}

QFrame* panel(const char* name) {
    auto* p = named(new QFrame, name);
    // Without this a plain frame does not paint its own background, and the palette colour set
    // below would not show.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, Look::PanelBack);
    p->setPalette(pal);
    return p;
}

QLabel* titlePanel(const char* name, const QString& text) {
    auto* title = named(new QLabel(text), name);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setMinimumWidth(200);
    title->setStyleSheet(u"font-size: 24px; font-weight: bold; color: yellow; background: navy; padding: 4px"_s);
    return title;
}

// Only the alignment radios go into the form. The grid is returned unplaced, for the caller to put
// under its chart.
StatGrid* statGrid(QGridLayout* form, int row, int span) {
    auto* grid = named(new StatGrid, "StringGrid1");
    auto* align = new QWidget;
    StatGrid::alignmentRadios(align, {grid});
    form->addWidget(align, row, 0, 1, span);
    return grid;
}

// An input with its lookup button (if any) beside it.
QLayout* withButton(QWidget* input, QToolButton* lookup) {
    auto* row = new QHBoxLayout;
    row->addWidget(input);
    if (lookup) {
        // Replaces the minimum of 80 by 28 that button() sets, which would be too wide beside an
        // input.
        lookup->setMinimumSize(28, 24);
        row->addWidget(lookup);
    }
    row->addStretch();
    return row;
}



// The names stand for print, preview, setup and close, in that order. The lambdas copy run, since
// a captured reference would dangle once this function has returned and a button is clicked later.
QWidget* printButtons(QObject* owner, const char* panelName, const char* const (&names)[4],
                      const std::function<void(ListOutputMode)>& run, const std::function<void()>& setup,
                      const std::function<void()>& close) {
    auto* buttons = panel(panelName);
    auto* b = new QHBoxLayout(buttons);
    b->addWidget(button(names[0], u"인쇄"_s, {}, owner, [run] { run(ListOutputMode::Print); }));
    b->addWidget(button(names[1], u"미리보기"_s, {}, owner, [run] { run(ListOutputMode::Preview); }));
    b->addWidget(button(names[2], u"셋업"_s, {}, owner, setup));
    b->addWidget(button(names[3], u"종료"_s, {}, owner, close));
    return buttons;
}

// The chart is created here and returned so that the caller can fill it; the grid and the cause
// panel are brought by the caller.
Chart* chartBesidePanel(QVBoxLayout* outer, QWidget* grid, QWidget* causePanel) {
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* chart = named(new Chart, "Chartfx1");
    chartOverGrid(left, chart, grid);
    body->addLayout(left, 1);
    causePanel->setFixedWidth(300);
    body->addWidget(causePanel);
    outer->addLayout(body, 1);
    return chart;
}

// Built at the first call and kept for the whole run, so the returned reference stays valid. The
// same goes for States.
const QStringList& Categories() {
    static const QStringList items{u"점검관리"_s, u"민원접수"_s, u"작업지시"_s,
                                   u"작업계획"_s, u"사전발굴"_s, u"기타작업"_s};
    return items;
}

const QStringList& States() {
    static const QStringList items{u"완료"_s, u"미처리"_s};
    return items;
}

// One run of the statement serves all the combos; only its first column is read. Repeated values
// are added once, though values that differ in case stay separate. If the statement fails, the
// combos are left empty.
void fillCategories(const QList<QComboBox*>& combos, const QString& statement) {
    QSqlQuery q = DM->newQuery();
    for (QComboBox* c : combos)
        c->clear();
    if (DM->OpenQuery(q, statement))
        while (q.next())
            for (QComboBox* c : combos)
                if (c->findText(q.value(0).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
                    c->addItem(q.value(0).toString());
    // Adding to an empty combo selected its first item, which would act as a condition nobody
    // chose.
    for (QComboBox* c : combos)
        c->setCurrentIndex(-1);
}

// Counts as "전체" when neither category nor department is given, even though the lines for years
// and month still appear.
QStringList graphConditions(const QString& year1, const QString& year2, const QString& month,
                            const QString& category, const QString& partName) {
    return graphConditions(u"작업"_s, year1, year2, month, {{u"접수구분 : "_s, category}, {u"부서명 : "_s, partName}},
                           category.isEmpty() && partName.isEmpty());
}

// With "작업", 2023, 2024 and 5 the lines are "작업년도 : 2023년도 부터 2024년도 까지" and "  작업월 : 5월". The
// first year alone decides whether the year line appears. Named conditions without text are
// dropped, and the caller decides through all whether the closing line is added.
QStringList graphConditions(const QString& noun, const QString& year1, const QString& year2, const QString& month,
                            const QList<QPair<QString, QString>>& named, bool all) {
    QStringList out;
    if (!year1.isEmpty())
        out << noun + u"년도 : "_s + year1 + u"년도 부터 "_s + year2 + u"년도 까지"_s;
    if (!month.isEmpty())
        out << u"  "_s + noun + u"월 : "_s + month + u"월"_s;
    for (const auto& [title, text] : named)
        if (!text.isEmpty())
            out << title + text;
    if (all)
        out << u"인쇄조건 : 전체"_s;
    return out;
}

// Takes the panel's name and the four button names in one array, the panel first, and passes them
// on separately.
QWidget* printButtons(const char* const (&names)[5], QObject* context, std::function<void(ListOutputMode)> run,
                      std::function<void()> setup, std::function<void()> close) {
    const char* const buttons[4] = {names[1], names[2], names[3], names[4]};
    return printButtons(context, names[0], buttons, run, setup, close);
}

// Stops at the first failure, so the list order decides which message appears and which input gets
// the focus. The conditions were already evaluated when the list was made. An empty list passes.
bool passChecks(const QList<InputCheck>& checks) {
    for (const InputCheck& c : checks)
        if (c.failed) {
            Dialogs::message(c.message, u"오류"_s, Dialogs::Icon::Information);
            c.input->setFocus();
            return false;
        }
    return true;
}

// The search goes through all levels, so inputs on hidden tabs are emptied too. Handlers connected
// to their changes run meanwhile.
void ClearInputs(QWidget* root) {
    for (QComboBox* c : root->findChildren<QComboBox*>()) {
        c->setCurrentIndex(-1);
        // Needed besides the index: if the index was already -1, setting it again changes nothing
        // and typed text would remain.
        c->setEditText({});
    }
    for (QLineEdit* e : root->findChildren<QLineEdit*>())
        e->clear();
}

// Panels get a radius argument of 20 and inputs one of 10. A name without a widget is skipped.
void RoundCorners(QWidget* root, const QStringList& panels, const QStringList& inputs) {
    for (const QString& name : panels)
        if (auto* w = root->findChild<QWidget*>(name))
            Look::RoundControlCorners(w, 20);
    for (const QString& name : inputs)
        if (auto* w = root->findChild<QWidget*>(name))
            Look::RoundControlCorners(w, 10);
}

} // namespace StatParts
