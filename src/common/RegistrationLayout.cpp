// The controls of a registration screen, built from its declaration.
#include "common/MaskEdit.h"
#include "common/RegistrationScreen.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The size is in pixels, not points, so text keeps its proportion to the pixel sizes set on the
// controls.
QFont screenFont(int px, const char* family = "굴림") {
    QFont f(QString::fromUtf8(family));
    f.setPixelSize(px);
    f.setBold(true);
    return f;
}

// Hands the bar's layout back through `row` so that each tab can add its own buttons around the
// title. The bar has no parent yet; the tab's layout takes it over when it is added.
QWidget* titleBar(const QString& text, QHBoxLayout** row) {
    auto* bar = new QFrame;
    // Without this a plain frame would not paint the Window colour set below.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, Look::hotLight());
    bar->setPalette(pal);
    auto* h = new QHBoxLayout(bar);
    auto* title = new QLabel(text);
    title->setFont(screenFont(24));
    QPalette tp = title->palette();
    tp.setColor(QPalette::WindowText, Look::TitleText);
    title->setPalette(tp);
    h->addWidget(title);
    *row = h;
    return bar;
}

QWidget* panel() {
    auto* p = new QFrame;
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, Look::PanelBack);
    p->setPalette(pal);
    return p;
}

// B may be any widget with setText and a default constructor, here QPushButton and QToolButton.
// The object name is what lets other code find the control.
template <class B> B* button(const char* name, const QString& text) {
    auto* b = new B;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setMinimumSize(80, 34);
    return b;
}

QLineEdit* lineEdit(const char* name, int maxLength = 0) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    // 0 means no known limit and keeps Qt's own default; passing it on would make the edit refuse
    // all typing.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// Each button's id is its index in `items`, so the group's checked id can be used directly as an
// index into the list the captions came from. `owner` owns the group, while the box owns the
// buttons.
QButtonGroup* radioGroup(QWidget* owner, const char* name, const QString& title, const QStringList& items,
                         QGroupBox** box) {
    *box = new QGroupBox(title);
    (*box)->setObjectName(QString::fromLatin1(name));
    auto* v = new QVBoxLayout(*box);
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i));
        v->addWidget(r);
        group->addButton(r, i);
    }
    // The first item starts checked so that a choice exists from the beginning; an empty list has
    // no button 0 to check.
    if (!items.isEmpty())
        group->button(0)->setChecked(true);
    return group;
}

} // namespace

// The order matters: the models must exist before the tabs hand them to their grids, and the tabs
// must be in place before the edits are collected and connected.
void RegistrationScreen::build() {
    setFont(screenFont(15));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Look::ScreenBack);
    setPalette(pal);

    m_list = new QSqlQueryModel(this);
    m_list->setObjectName(m_decl.listName);
    m_queryModel = new QSqlQueryModel(this);
    m_queryModel->setObjectName(m_decl.queryName);
    m_printModel = new QSqlQueryModel(this);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->addTab(buildRegisterTab(), m_decl.tabCaptions[0]);
    m_pages->addTab(buildQueryTab(), m_decl.tabCaptions[1]);
    m_pages->addTab(buildPrintTab(), m_decl.tabCaptions[2]);
    // Connected only after the three tabs are in, because adding the first tab already emits
    // currentChanged, and roundCorners would then meet panels that are still null.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { roundCorners(); });
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_pages);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer, &QTimer::timeout, this, &RegistrationScreen::Timer1Timer);
    // Timer1Timer runs once a second for as long as the screen lives.
    m_timer->start(1000);

    // Every edit of the three tabs runs the change handler, on typing and on text set by code.
    const QList<QLineEdit*> all = findChildren<QLineEdit*>();
    // The search also finds the mask edits and the filter edits, since all of them now sit under
    // this screen. The connection uses textChanged, so EditChange must expect calls caused by its
    // own or other code's setText.
    for (QLineEdit* e : all)
        connect(e, &QLineEdit::textChanged, this, [this, e] { EditChange(e); });
    // Only the register tab's field edits go through eventFilter; the filter edits of the other
    // two tabs do not.
    for (QLineEdit* e : std::as_const(m_edits))
        e->installEventFilter(this);
    Look::applyInputHabits(this);
}

QWidget* RegistrationScreen::buildRegisterTab() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    QHBoxLayout* bar = nullptr;
    QWidget* title = titleBar(m_decl.titles[0], &bar);
    m_titleBars << title;
    static const char* const modeNames[3] = {"spAPPEND", "spUPDATE", "spDELETE"};
    static const char* const modeTexts[3] = {"추가", "수정", "삭제"};
    for (int i = 0; i < 3; ++i) {
        m_mode[i] = button<QToolButton>(modeNames[i], QString::fromUtf8(modeTexts[i]));
        m_mode[i]->setCheckable(true);
        // The handler counts modes from 1, as EditMode does: i = 0 is add, 1 is update, 2 is
        // delete, and 0 there stays free for no mode.
        connect(m_mode[i], &QToolButton::clicked, this, [this, i] { spAPPENDClick(i + 1); });
        // Inserting at 0 to 2 puts the buttons left of the title, which titleBar has already
        // placed in the row.
        bar->insertWidget(i, m_mode[i]);
    }
    bar->addStretch();
    m_save = button<QPushButton>("BtnSAVE", QStringLiteral("저장"));
    m_save->setEnabled(false);
    auto* init = button<QPushButton>("BtnINIT", QStringLiteral("초기화"));
    auto* close1 = button<QPushButton>("BtnCLOSE1", QStringLiteral("종료"));
    for (QPushButton* b : {m_save, init, close1}) {
        b->setFont(screenFont(16, "돋움"));
        bar->addWidget(b);
    }
    connect(m_save, &QPushButton::clicked, this, &RegistrationScreen::BtnSAVEClick);
    connect(init, &QPushButton::clicked, this, &RegistrationScreen::BtnINITClick);
    connect(close1, &QPushButton::clicked, this, &RegistrationScreen::BtnCLOSE1Click);
    outer->addWidget(title);

    auto* body = new QHBoxLayout;
    m_inputPanel = panel();
    auto* form = new QFormLayout(m_inputPanel);
    // m_edits grows in the order of the declaration, so a field's index is also its edit's index;
    // edit(0) and the key handling depend on that.
    for (const Reg::Field& f : std::as_const(m_decl.fields)) {
        QLineEdit* e = (f.flags & Reg::Date) ? new MaskEdit(MaskEdit::Date) : new QLineEdit;
        e->setObjectName(QString::fromLatin1(f.objectName));
        // An edit never admits more than its column holds.
        const int width = m_widths.value(QString::fromLatin1(f.column).toUpper(), 0);
        // Takes the smaller of the two known limits: width 7 with maxLength 30 gives 7, and width
        // 30 with maxLength 7 stays 7. An unknown width (0) leaves the declared limit alone.
        const int limit = width > 0 && (f.maxLength <= 0 || f.maxLength > width) ? width : f.maxLength;
        // A date edit is skipped because its mask fixes the length.
        if (limit > 0 && !(f.flags & Reg::Date))
            e->setMaxLength(limit);
        if (f.flags & Reg::Upper)
            connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                if (t != t.toUpper()) {
                    // setText moves the cursor to the end, so a letter typed in the middle would
                    // throw the user out of place without this.
                    const int pos = e->cursorPosition();
                    e->setText(t.toUpper());
                    e->setCursorPosition(pos);
                }
            });
        e->setInputMethodHints((f.flags & Reg::Korean) ? Qt::ImhNone : Qt::ImhPreferLatin);
        if (f.flags & Reg::Tall)
            e->setMinimumHeight(70);
        auto* label = new QLabel(f.label);
        if (&f == &m_decl.fields.front())
            label->setStyleSheet(QStringLiteral("color: blue"));
        form->addRow(label, e);
        m_edits << e;
    }
    // These two labels belong to the panel but not to its form layout. They have to stay hidden,
    // or they would be drawn over the panel's top left corner.
    m_stId = new QLabel(m_inputPanel);
    m_stId->setObjectName(QStringLiteral("ST_CHN_ID"));
    m_stDt = new QLabel(m_inputPanel);
    m_stDt->setObjectName(QStringLiteral("ST_CHN_DT"));
    for (QLabel* l : {m_stId, m_stDt}) {
        l->setEnabled(false);
        l->hide();
    }
    // The stretch factors 1 and 3 give the inputs about a quarter of the width and the grid the
    // rest.
    body->addWidget(m_inputPanel, 1);

    m_grid1 = new QTableView;
    m_grid1->setObjectName(QStringLiteral("DBGrid1"));
    m_grid1->setModel(m_list);
    Look::setupGrid(m_grid1, numberColumns());
    connect(m_grid1, &QTableView::doubleClicked, this, &RegistrationScreen::DBGrid1DblClick);
    body->addWidget(m_grid1, 3);
    outer->addLayout(body, 1);
    return page;
}

// Builds the query tab in the same pattern as the register tab: title bar, buttons at its right
// end, conditions beside a grid. Its grid shows m_queryModel, so a query does not disturb the rows
// of the register list.
QWidget* RegistrationScreen::buildQueryTab() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    QHBoxLayout* bar = nullptr;
    QWidget* title = titleBar(m_decl.titles[1], &bar);
    m_titleBars << title;
    bar->addStretch();
    auto* ok = button<QPushButton>("btnOk2", QStringLiteral("확인"));
    m_excel = button<QPushButton>("BTN_Excel", QStringLiteral("엑셀"));
    auto* close2 = button<QPushButton>("btnClose2", QStringLiteral("종료"));
    for (QPushButton* b : {ok, m_excel, close2})
        bar->addWidget(b);
    connect(ok, &QPushButton::clicked, this, &RegistrationScreen::btnOk2Click);
    connect(m_excel, &QPushButton::clicked, this, &RegistrationScreen::BTN_ExcelClick);
    connect(close2, &QPushButton::clicked, this, &RegistrationScreen::BtnCLOSE1Click);
    outer->addWidget(title);

    auto* body = new QHBoxLayout;
    QWidget* filters = panel();
    auto* form = new QFormLayout(filters);
    // The 0 is the number LookupClick gets from this tab's lookup button; the print tab passes 1.
    // The two groups are kept so that the chosen order can be read when the list is opened.
    addFilterRows(form, m_decl.query, 0, "Rg_SortItem", "Rg_SortType", &m_sortItem, &m_sortType);
    body->addWidget(filters, 1);

    m_grid2 = new QTableView;
    m_grid2->setObjectName(QStringLiteral("DBGrid2"));
    m_grid2->setModel(m_queryModel);
    Look::setupGrid(m_grid2, numberColumns());
    // Both grids share one handler that takes no argument, so it has to work out for itself which
    // list was double-clicked.
    connect(m_grid2, &QTableView::doubleClicked, this, &RegistrationScreen::DBGrid1DblClick);
    body->addWidget(m_grid2, 3);
    outer->addLayout(body, 1);
    return page;
}

// Builds the print tab, which has no grid: just a group of conditions with the output buttons as
// its last row.
QWidget* RegistrationScreen::buildPrintTab() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    QHBoxLayout* bar = nullptr;
    QWidget* title = titleBar(m_decl.titles[2], &bar);
    m_titleBars << title;
    bar->addStretch();
    outer->addWidget(title);

    m_printGroup = new QGroupBox(QStringLiteral("인쇄 조건 설정"));
    m_printGroup->setAutoFillBackground(true);
    QPalette pal = m_printGroup->palette();
    pal.setColor(QPalette::Window, Look::PanelBack);
    m_printGroup->setPalette(pal);
    auto* form = new QFormLayout(m_printGroup);
    addFilterRows(form, m_decl.print, 1, "RG_SORTPITEM", "RG_SORTPTYPE", &m_printItem, &m_printType);
    auto* buttons = new QHBoxLayout;
    auto* print = button<QPushButton>("BtnPRINT3", QStringLiteral("인쇄"));
    auto* preview = button<QPushButton>("BtnPREVIEW3", QStringLiteral("미리보기"));
    auto* setup = button<QPushButton>("BtnSETUP", QStringLiteral("셋업"));
    auto* close3 = button<QPushButton>("BtnCLOSE3", QStringLiteral("종료"));
    for (QPushButton* b : {print, preview, setup, close3})
        buttons->addWidget(b);
    // The lambdas fix the preview flag. A direct connection would pass the button's checked state
    // as that argument, which is false for both buttons.
    connect(print, &QPushButton::clicked, this, [this] { BtnPRINT3Click(false); });
    connect(preview, &QPushButton::clicked, this, [this] { BtnPRINT3Click(true); });
    connect(setup, &QPushButton::clicked, this, &RegistrationScreen::BtnSETUPClick);
    connect(close3, &QPushButton::clicked, this, &RegistrationScreen::BtnCLOSE1Click);
    form->addRow(buttons);

    // The condition group stays centred in the tab.
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(m_printGroup);
    centre->addStretch();
    // Equal stretches above and below centre the group vertically, as those beside it do
    // horizontally.
    outer->addStretch();
    outer->addLayout(centre);
    outer->addStretch();
    return page;
}

// Gives positions in the declaration's grid list, which setupGrid receives as column numbers of
// the view. They fit only while the models select their columns in that same order.
QList<int> RegistrationScreen::numberColumns() const {
    QList<int> numbers;
    for (int i = 0; i < m_decl.grid.size(); ++i)
        if (m_decl.grid.at(i).number)
            numbers << i;
    return numbers;
}

// The code condition with its lookup button, the name condition and the two sort groups.
void RegistrationScreen::addFilterRows(QFormLayout* form, const Reg::FilterPair& p, int which, const char* itemName,
                                       const char* typeName, QButtonGroup** item, QButtonGroup** type) {
    // value() returns a default field with an empty column name when the declaration has fewer
    // fields. The width is then 0 and the edit gets no limit.
    auto width = [this](int field) {
        return m_widths.value(QString::fromLatin1(m_decl.fields.value(field).column).toUpper(), 0);
    };
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(lineEdit(p.codeEdit, width(0)));
    // An undeclared lookup button is an empty string, whose first character ends it, so no button
    // is made. The pointer itself must not be null.
    if (*p.lookupButton) {
        auto* look = button<QToolButton>(p.lookupButton, QStringLiteral("…"));
        look->setMinimumSize(24, 24);
        connect(look, &QToolButton::clicked, this, [this, which] { LookupClick(which); });
        codeRow->addWidget(look);
    }
    form->addRow(m_decl.fields.value(0).label, codeRow);
    form->addRow(m_decl.fields.value(1).label, lineEdit(p.nameEdit, width(1)));
    QStringList sortItems;
    // The captions keep the order of m_decl.sort, so the id of the checked radio button is the
    // index of its sort column.
    for (const Reg::SortField& s : m_decl.sort)
        sortItems << s.caption;
    QGroupBox* box = nullptr;
    *item = radioGroup(this, itemName, QStringLiteral("정렬항목"), sortItems, &box);
    // The box must enter the form before the next call, which overwrites the pointer with the
    // second group's box.
    form->addRow(box);
    *type = radioGroup(this, typeName, QStringLiteral("정렬방법"), {QStringLiteral("오름차순"), QStringLiteral("내림차순")},
                       &box);
    form->addRow(box);
}

// Rounds the title bars and edits by 10 and the two panels by 20. It uses pointers set by the tab
// builders, so it may run only once all three tabs exist.
void RegistrationScreen::roundCorners() {
    for (QWidget* bar : std::as_const(m_titleBars))
        Look::RoundControlCorners(bar, 10);
    Look::RoundControlCorners(m_inputPanel, 20);
    Look::RoundControlCorners(m_printGroup, 20);
    // The edits are searched for anew on each call, so those a derived screen adds later are
    // rounded too.
    const QList<QLineEdit*> all = findChildren<QLineEdit*>();
    for (QLineEdit* e : all)
        Look::RoundControlCorners(e, 10);
}
