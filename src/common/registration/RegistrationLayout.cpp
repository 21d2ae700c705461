// The controls of a registration screen, built from its declaration.
#include "common/base/ListModel.h"
#include "common/base/MaskEdit.h"
#include "common/registration/RegistrationScreen.h"
#include "common/base/TypingLimit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include "common/base/ShownList.h"
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QFont screenFont(int px, const char* family = "굴림") {
    QFont f(QString::fromUtf8(family));
    f.setPixelSize(px);
    f.setBold(true);
    return f;
}

// Hands the bar's layout back through row, with the title as its only item, so that each tab can
// place its buttons around it.
QWidget* titleBar(const QString& text, QHBoxLayout** row) {
    auto* bar = new QFrame;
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
    if (maxLength > 0)
        TypingLimit::set(e, maxLength);
    return e;
}

// The button ids are the item positions, so checkedId() can serve as an index into the list the
// items came from. The first item starts checked. The box has no parent until the caller puts it
// into a layout.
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
    if (!items.isEmpty())
        group->button(0)->setChecked(true);
    return group;
}

// Typed letters turned to one case as they are typed, the cursor kept where it was.
void foldCase(QLineEdit* e, bool upper) {
    // textEdited comes from the user's typing only, so the setText below does not call this
    // handler again. For the same reason a text set by code keeps its case.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, upper](const QString& t) {
        const QString folded = upper ? t.toUpper() : t.toLower();
        if (t != folded) {
            // setText moves the cursor to the end; without restoring it, a letter typed in the
            // middle of a word would send the next one to the end.
            const int pos = e->cursorPosition();
            e->setText(folded);
            e->setCursorPosition(pos);
        }
    });
}

struct ButtonDecl {
    const char* name;
    const char* text;
    std::function<void()> handler;
};

// Buttons in a row, each running its handler when clicked.
QList<QPushButton*> addButtons(QHBoxLayout* row, const QList<ButtonDecl>& buttons) {
    // The result keeps the order of the declarations, and callers rely on it: buildRegisterTab
    // takes index 0 as the save button, buildQueryTab index 1 as the Excel button.
    QList<QPushButton*> out;
    for (const ButtonDecl& d : buttons) {
        auto* b = button<QPushButton>(d.name, QString::fromUtf8(d.text));
        QObject::connect(b, &QPushButton::clicked, b, d.handler);
        row->addWidget(b);
        out << b;
    }
    return out;
}

// Holds the panel beside a grid: the column is at least as wide as the panel's inputs, buttons
// and hints, and a panel taller (or, in a very small window, wider) than its room scrolls.
class PanelScroll : public QScrollArea {
public:
    explicit PanelScroll(QWidget* panel) {
        setObjectName(panel->objectName() + QStringLiteral("Scroll"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        viewport()->setAutoFillBackground(false);
        setWidget(panel);
        // Rows a screen adds to the panel later widen it: the column follows.
        panel->installEventFilter(this);
    }
    // The scroll bar's width is counted even while the bar is hidden, so its appearance never
    // covers the inputs. A panel of 300 x 500 with a bar 16 wide asks for at least 316 x 120; a
    // panel only 80 high asks for 80.
    QSize minimumSizeHint() const override {
        const QSize s = widget()->minimumSizeHint();
        return {s.width() + verticalScrollBar()->sizeHint().width(), std::min(s.height(), 120)};
    }
    QSize sizeHint() const override {
        const QSize s = widget()->sizeHint();
        return {s.width() + verticalScrollBar()->sizeHint().width(), s.height()};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A LayoutRequest reaches the panel when its contents change size. updateGeometry then
        // makes the surrounding layout ask for the hints again. The event is still passed on,
        // since QScrollArea watches its widget through this same filter.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

// The input or filter panel on the left, the list grid taking the rest.
void panelBesideGrid(QVBoxLayout* outer, QWidget* left, QWidget* grid) {
    // The stretches share the width 1 to 3, so 1000 pixels give about 250 to the panel and 750 to
    // the grid, unless the panel's minimum hint is wider.
    auto* body = new QHBoxLayout;
    body->addWidget(new PanelScroll(left), 1);
    body->addWidget(grid, 3);
    outer->addLayout(body, 1);
}

} // namespace

// Builds the whole screen once from m_decl and m_widths, which must be filled before. The order
// matters: the models come first because the grids are attached to them, then the three tabs, and
// last the loops that look for the edits those tabs created.
void RegistrationScreen::build() {
    setFont(screenFont(15));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Look::ScreenBack);
    setPalette(pal);

    m_list = new ListModel(this);
    m_list->setObjectName(m_decl.listName);
    m_queryModel = new ListModel(this);
    m_queryModel->setObjectName(m_decl.queryName);
    m_printModel = new ListModel(this);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setTabPosition(QTabWidget::South);
    // The tabs must be built in the order 0, 1, 2: tabPage appends each bar to m_barRows, and
    // addBarButton finds a bar there by its tab number.
    m_pages->addTab(buildRegisterTab(), m_decl.tabCaptions[0]);
    m_pages->addTab(buildQueryTab(), m_decl.tabCaptions[1]);
    m_pages->addTab(buildPrintTab(), m_decl.tabCaptions[2]);
    // Connected only after the pages are in. The first addTab already changes the current page,
    // and roundCorners uses the print group, which is built last.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { roundCorners(); });
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_pages);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer, &QTimer::timeout, this, &RegistrationScreen::Timer1Timer);
    m_timer->start(1000);

    // Every edit of the three tabs runs the change handler, on typing and on text set by code.
    const QList<QLineEdit*> all = findChildren<QLineEdit*>();
    // findChildren also reaches the line edits inside editable combo boxes, so those report their
    // changes too. An edit added to the screen after build() is not covered and needs its own
    // connection.
    for (QLineEdit* e : all)
        connect(e, &QLineEdit::textChanged, this, [this, e] { EditChange(e); });
    // Only the register tab's input fields are watched by the screen's event filter, not the
    // conditions of the other two tabs.
    for (QLineEdit* e : std::as_const(m_edits))
        e->installEventFilter(this);
    Look::applyInputHabits(this);
}

// A tab page with its title bar at the top; the bar's row takes the tab's buttons.
QVBoxLayout* RegistrationScreen::tabPage(int tab, QWidget** page, QHBoxLayout** bar) {
    *page = new QWidget;
    // The page gets no parent here; the tab widget takes it over in build(). Callers go on filling
    // the returned layout below the title bar.
    auto* outer = new QVBoxLayout(*page);
    QWidget* title = titleBar(m_decl.titles[tab], bar);
    m_titleBars << title;
    m_barRows << *bar;
    outer->addWidget(title);
    return outer;
}

// A double click on either list puts a code into the register tab (DBGrid1DblClick,
// queryGridDblClick).
QTableView* RegistrationScreen::listGrid(const char* name, QSqlQueryModel* model) {
    auto* grid = new QTableView;
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    Look::setupGrid(grid, numberColumns(), m_decl.bands);
    // The header forgets its widths whenever the list is opened again.
    auto widths = [this, grid] {
        for (int i = 0; i < m_decl.grid.size(); ++i)
            grid->setColumnWidth(i, m_decl.grid.at(i).width);
    };
    widths();
    // Connected after setModel, so on a reset the view and its header have rebuilt their columns
    // before the widths are applied.
    connect(model, &QAbstractItemModel::modelReset, grid, widths);
    // The model decides the double click, so m_list must already exist when a grid is made: the
    // register list and the query list have different handlers.
    if (model == m_list)
        connect(grid, &QTableView::doubleClicked, this, &RegistrationScreen::DBGrid1DblClick);
    else
        connect(grid, &QTableView::doubleClicked, this, &RegistrationScreen::queryGridDblClick);
    return grid;
}

QWidget* RegistrationScreen::buildRegisterTab() {
    QWidget* page = nullptr;
    QHBoxLayout* bar = nullptr;
    QVBoxLayout* outer = tabPage(0, &page, &bar);
    static const char* const modeNames[3] = {"spAPPEND", "spUPDATE", "spDELETE"};
    static const char* const modeTexts[3] = {"추가", "수정", "삭제"};
    for (int i = 0; i < 3; ++i) {
        m_mode[i] = button<QToolButton>(modeNames[i], QString::fromUtf8(modeTexts[i]));
        m_mode[i]->setCheckable(true);
        // The three mode buttons share one handler and are told apart by number: 1 for 추가, 2 for
        // 수정, 3 for 삭제.
        connect(m_mode[i], &QToolButton::clicked, this, [this, i] { spAPPENDClick(i + 1); });
        // Inserting at 0, 1 and 2 pushes the title to the right, so the mode buttons stand before
        // it.
        bar->insertWidget(i, m_mode[i]);
    }
    bar->addStretch();
    const Reg::ButtonNames& names = m_decl.names;
    const QList<QPushButton*> right = addButtons(bar, {{names.save, "저장", [this] { BtnSAVEClick(); }},
                                                      {names.init, "초기화", [this] { BtnINITClick(); }},
                                                      {names.close, "종료", [this] { BtnCLOSE1Click(); }}});
    for (QPushButton* b : right)
        b->setFont(screenFont(16, "돋움"));
    m_save = right.at(0);
    // No mode button is checked yet, so there is nothing to save when the screen opens.
    m_save->setEnabled(false);

    m_inputPanel = panel();
    // A long list of inputs stands in columns above the grid, so the tab opens whole at its
    // smallest size.
    const int columnCount = std::max(1, m_decl.inputColumns);
    QList<QFormLayout*> forms;
    if (columnCount == 1) {
        forms << new QFormLayout(m_inputPanel);
    } else {
        auto* columns = new QHBoxLayout(m_inputPanel);
        for (int c = 0; c < columnCount; ++c) {
            forms << new QFormLayout;
            columns->addLayout(forms.last(), 1);
        }
    }
    // Rounded up, so the last column takes what remains: 10 fields in 3 columns give (10 + 2) / 3
    // = 4 per column, that is 4, 4 and 2.
    const qsizetype perColumn = (m_decl.fields.size() + columnCount - 1) / columnCount;
    for (const Reg::Field& f : std::as_const(m_decl.fields)) {
        QLineEdit* e = nullptr;
        QWidget* input = nullptr;
        if (f.flags & Reg::Combo) {
            auto* combo = new QComboBox;
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            // The combo's inner edit stands for the field in m_edits, so later code handles every
            // field as a line edit. The object name goes to the combo itself, not to this inner
            // edit.
            e = combo->lineEdit();
            input = combo;
        } else {
            // Date is tested before Time, so a field flagged with both becomes a date edit.
            e = (f.flags & Reg::Date)   ? new MaskEdit(MaskEdit::Date)
                : (f.flags & Reg::Time) ? new MaskEdit(MaskEdit::Time)
                                        : new QLineEdit;
            input = e;
        }
        input->setObjectName(QString::fromLatin1(f.objectName));
        // An edit never admits more than its column holds: its characters up to the limit, and no
        // more code points than the column's width.
        const int width = m_widths.value(QString::fromLatin1(f.column).toUpper(), 0);
        // The smaller of the two limits that are set. With a column width of 20, a maxLength of 0
        // or 30 gives 20 and a maxLength of 10 gives 10. A column without a known width reads as
        // 0, and then maxLength alone counts.
        const int limit = width > 0 && (f.maxLength <= 0 || f.maxLength > width) ? width : f.maxLength;
        // Date and time edits are left out of the typing limit. For the others the second number
        // stays the column's width: a maxLength of 10 on a column of 20 admits 10 characters made
        // of at most 20 code points.
        if (limit > 0 && !(f.flags & (Reg::Date | Reg::Time)))
            TypingLimit::set(e, {limit, WholeCharacters::Count::Characters, width > 0 ? width : limit});
        if (f.flags & (Reg::Upper | Reg::Lower))
            foldCase(e, f.flags & Reg::Upper);
        if (f.flags & (Reg::Password | Reg::Masked))
            e->setEchoMode(QLineEdit::Password);
        e->setInputMethodHints((f.flags & Reg::Korean) ? Qt::ImhNone : Qt::ImhPreferLatin);
        if (f.flags & Reg::Tall)
            e->setMinimumHeight(70);
        auto* label = new QLabel(f.label);
        if (&f == &m_decl.fields.front())
            label->setStyleSheet(QStringLiteral("color: blue"));
        // Each input gets a row layout of its own, kept in m_fieldRows at the same index as its
        // edit in m_edits, so something can be placed beside an input later.
        auto* row = new QHBoxLayout;
        row->addWidget(input);
        // m_edits.size() is the index of the current field here, because the edit is appended only
        // afterwards. With 4 per column, field 5 goes to form 5 / 4 = 1. Appending first would
        // shift the fields into the wrong columns.
        forms.at(int(m_edits.size() / std::max<qsizetype>(1, perColumn)))->addRow(label, row);
        m_edits << e;
        m_fieldRows << row;
    }
    // These two labels are in no layout because they stay hidden; if shown as they are, they would
    // lie over the panel's top left corner.
    m_stId = new QLabel(m_inputPanel);
    m_stId->setObjectName(QStringLiteral("ST_CHN_ID"));
    m_stDt = new QLabel(m_inputPanel);
    m_stDt->setObjectName(QStringLiteral("ST_CHN_DT"));
    for (QLabel* l : {m_stId, m_stDt}) {
        l->setEnabled(false);
        l->hide();
    }
    m_grid1 = listGrid("DBGrid1", m_list);
    // Only a single column of inputs can stand beside the grid. On this path m_band is not set, so
    // code that adds to the band has to check which arrangement the declaration asks for.
    if (!m_decl.bandAboveGrid && columnCount == 1) {
        panelBesideGrid(outer, m_inputPanel, m_grid1);
        return page;
    }
    m_band = new QHBoxLayout;
    m_band->addWidget(m_inputPanel);
    outer->addLayout(m_band);
    outer->addWidget(m_grid1, 1);
    return page;
}

QWidget* RegistrationScreen::buildQueryTab() {
    QWidget* page = nullptr;
    QHBoxLayout* bar = nullptr;
    QVBoxLayout* outer = tabPage(1, &page, &bar);
    bar->addStretch();
    m_excel = addButtons(bar, {{m_decl.names.ok, "확인", [this] { btnOk2Click(); }},
                               {m_decl.names.excel, "엑셀", [this] { BTN_ExcelClick(); }},
                               {m_decl.names.queryClose, "종료", [this] { BtnCLOSE1Click(); }}})
                  .at(1);

    m_queryPanel = panel();
    auto* form = new QFormLayout(m_queryPanel);
    m_filterForms[0] = form;
    addFilterRows(form, m_decl.query, 0, "Rg_SortItem", "Rg_SortType", &m_sortItem, &m_sortType);
    // An empty name means an ordinary grid. The name is dereferenced, so it must be an empty
    // string and never null. Only one of m_grid2 and m_stringGrid is set, depending on this test.
    if (!*m_decl.stringGrid.name) {
        m_grid2 = listGrid("DBGrid2", m_queryModel);
        if (!m_decl.queryTitles.isEmpty()) {
            // The titles decide how many columns are seen: with 3 titles and 5 grid columns,
            // columns 0 to 2 show and 3 and 4 are hidden. It runs at once and after each reset, as
            // the hidden state belongs to the header's columns, which a reset rebuilds.
            auto hideRest = [this] {
                for (int c = 0; c < m_decl.grid.size(); ++c)
                    m_grid2->setColumnHidden(c, c >= m_decl.queryTitles.size());
            };
            hideRest();
            connect(m_queryModel, &QAbstractItemModel::modelReset, this, hideRest);
        }
        panelBesideGrid(outer, m_queryPanel, m_grid2);
        return page;
    }
    // The string grid: its own titles and widths, the cell alignment ("중앙" first) and the count.
    const QList<Reg::GridColumn>& cols = m_decl.stringGrid.columns;
    QStringList titles;
    QList<ShownColumn> shown;
    for (const Reg::GridColumn& c : cols) {
        titles << c.title;
        // gridIndex turns the column's name into its position in the query's result, so the string
        // grid can show fewer columns than the query reads, in another order.
        shown << ShownColumn{gridIndex(c.column), c.number ? QStringLiteral("#,##0") : QString(), {}};
    }
    m_stringGrid = new ShownListView;
    m_stringGrid->setObjectName(QString::fromLatin1(m_decl.stringGrid.name));
    // The string grid reads through this model from m_queryModel, so the query fills the same
    // model whichever of the two grids is shown.
    auto* list = new ShownListModel(m_queryModel, titles, m_stringGrid);
    list->setLeastRows(0);
    list->setColumns(shown);
    m_stringGrid->setModel(list);
    Look::setupGrid(m_stringGrid, {}, m_decl.bands);
    list->boldFont = m_stringGrid->font();
    m_stringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (m_decl.stringGrid.background.isValid()) {
        QPalette pal = m_stringGrid->palette();
        pal.setColor(QPalette::Base, m_decl.stringGrid.background);
        m_stringGrid->setPalette(pal);
    }
    for (int i = 0; i < cols.size(); ++i)
        m_stringGrid->setColumnWidth(i, cols.at(i).width);
    QGroupBox* box = nullptr;
    m_align = radioGroup(this, "RG_ALIGN", QStringLiteral("셀정열 :"),
                         {QStringLiteral("오른쪽"), QStringLiteral("중앙"), QStringLiteral("왼쪽")}, &box);
    // radioGroup has checked id 0, the right alignment; this moves the choice to the centre.
    // idClicked follows clicks only, so setting it here does not run alignStringGrid.
    m_align->button(1)->setChecked(true);
    connect(m_align, &QButtonGroup::idClicked, this, [this] { alignStringGrid(); });
    form->addRow(box);
    m_count = new QLabel;
    m_count->setObjectName(QString::fromLatin1(m_decl.stringGrid.countLabel));
    form->addRow(QStringLiteral("조회건수:"), m_count);
    panelBesideGrid(outer, m_queryPanel, m_stringGrid);
    return page;
}

QWidget* RegistrationScreen::buildPrintTab() {
    QWidget* page = nullptr;
    QHBoxLayout* bar = nullptr;
    QVBoxLayout* outer = tabPage(2, &page, &bar);
    bar->addStretch();

    m_printGroup = new QGroupBox(QStringLiteral("인쇄 조건 설정"));
    m_printGroup->setAutoFillBackground(true);
    QPalette pal = m_printGroup->palette();
    pal.setColor(QPalette::Window, Look::PanelBack);
    m_printGroup->setPalette(pal);
    auto* form = new QFormLayout(m_printGroup);
    m_filterForms[1] = form;
    addFilterRows(form, m_decl.print, 1, "RG_SORTPITEM", "RG_SORTPTYPE", &m_printItem, &m_printType);
    auto* buttons = new QHBoxLayout;
    // Print and preview share one handler; its argument is true for the preview. These buttons
    // stand inside the condition group, so the tab's own bar holds only its title and a stretch.
    addButtons(buttons, {{m_decl.names.print, "인쇄", [this] { BtnPRINT3Click(false); }},
                         {m_decl.names.preview, "미리보기", [this] { BtnPRINT3Click(true); }},
                         {"BtnSETUP", "셋업", [this] { BtnSETUPClick(); }},
                         {"BtnCLOSE3", "종료", [this] { BtnCLOSE1Click(); }}});
    form->addRow(buttons);

    // The condition group stays centred in the tab.
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(m_printGroup);
    centre->addStretch();
    outer->addStretch();
    outer->addLayout(centre);
    outer->addStretch();
    return page;
}

// Gives positions, not names: when the second and fourth columns are marked as numbers the result
// is {1, 3}. The positions hold for both list grids, as both show m_decl.grid from its first
// column.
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
    // The width of a field's column, looked up in capitals. A result of 0, for a column with no
    // known width, leaves the condition without a limit.
    auto width = [this](int field) {
        return m_widths.value(QString::fromLatin1(m_decl.fields.value(field).column).toUpper(), 0);
    };
    // A condition's letters take the case its column's edit gives them, so "o'b" finds "O'BRIEN".
    auto sameCase = [this](QWidget* w, int field) {
        // Accepts a plain edit or a combo box, whose inner edit is the one folded, and returns the
        // widget unchanged so the call can wrap its creation.
        const int flags = m_decl.fields.value(field).flags;
        auto* combo = qobject_cast<QComboBox*>(w);
        QLineEdit* e = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(w);
        if (e && (flags & (Reg::Upper | Reg::Lower)))
            foldCase(e, flags & Reg::Upper);
        return w;
    };
    auto* codeRow = new QHBoxLayout;
    // The code condition always belongs to field 0 of the declaration, and takes its width, case
    // and, unless a title is given, its label from there.
    codeRow->addWidget(sameCase(lineEdit(p.codeEdit, width(0)), 0));
    if (*p.lookupButton) {
        auto* look = button<QToolButton>(p.lookupButton, QStringLiteral("…"));
        look->setMinimumSize(24, 24);
        // which is 0 for the query tab and 1 for the print tab, so the one lookup handler can tell
        // whose code condition to fill.
        connect(look, &QToolButton::clicked, this, [this, which] { LookupClick(which); });
        codeRow->addWidget(look);
    }
    form->addRow(m_decl.filterCodeTitle.isEmpty() ? m_decl.fields.value(0).label : m_decl.filterCodeTitle, codeRow);
    // The name and further filters: edits, or editable combo boxes whose items the screen fills.
    auto input = [this](const char* name, int maxLength) -> QWidget* {
        if (!m_decl.filterCombos)
            return lineEdit(name, maxLength);
        auto* combo = new QComboBox;
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->lineEdit()->setObjectName(QString::fromLatin1(name)); // reached as an edit too
        if (maxLength > 0)
            TypingLimit::set(combo->lineEdit(), maxLength);
        return combo;
    };
    if (*p.nameEdit)
        form->addRow(m_decl.filterNameTitle.isEmpty() ? m_decl.fields.value(p.nameField).label : m_decl.filterNameTitle,
                     sameCase(input(p.nameEdit, width(p.nameField)), p.nameField));
    for (const Reg::FilterInput& in : moreFilters(p))
        form->addRow(in.label, input(in.edit, m_widths.value(QString::fromLatin1(in.column).toUpper(), 0)));
    QStringList sortItems;
    // The print tab sorts by its own list when the declaration has one, otherwise by the query's.
    // Radio id i stands for entry i of the list chosen here, so code that turns the checked id
    // into a column must make the same choice.
    for (const Reg::SortField& s : which == 1 && !m_decl.printSort.isEmpty() ? m_decl.printSort : m_decl.sort)
        sortItems << s.caption;
    QGroupBox* box = nullptr;
    *item = radioGroup(this, itemName, QStringLiteral("정렬항목"), sortItems, &box);
    form->addRow(box);
    *type = radioGroup(this, typeName, QStringLiteral("정렬방법"), {QStringLiteral("오름차순"), QStringLiteral("내림차순")},
                       &box);
    form->addRow(box);
}

// Runs again at each change of tab, after the whole screen is built, and goes over the controls of
// all three tabs, including ones a screen has added since.
void RegistrationScreen::roundCorners() {
    for (QWidget* bar : std::as_const(m_titleBars))
        Look::RoundControlCorners(bar, 10);
    Look::RoundControlCorners(m_inputPanel, 20);
    Look::RoundControlCorners(m_printGroup, 20);
    const QList<QLineEdit*> all = findChildren<QLineEdit*>();
    // The edit inside a combo box is passed over, because the combo is rounded as a whole below.
    for (QLineEdit* e : all)
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            Look::RoundControlCorners(e, 10);
    const QList<QComboBox*> combos = findChildren<QComboBox*>();
    for (QComboBox* c : combos)
        Look::RoundControlCorners(c, 10);
}

// To be called after build(), with a tab from 0 to 2, since the bar is used without a check. The
// query bar starts with 5 items (title, stretch, three buttons), so a new button goes in at 4,
// before 종료; a second one lands between the first and 종료. The print bar starts with 2 items, and
// the button is appended.
QPushButton* RegistrationScreen::addBarButton(int tab, const char* name, const QString& text,
                                              std::function<void()> onClick) {
    QHBoxLayout* bar = m_barRows.value(tab);
    auto* b = button<QPushButton>(name, text);
    connect(b, &QPushButton::clicked, this, std::move(onClick));
    // The register and query bars end in their "종료"; the print tab's bar has none.
    bar->insertWidget(tab < 2 ? bar->count() - 1 : bar->count(), b);
    return b;
}

QWidget* RegistrationScreen::printPanel() const { return m_printGroup; }
