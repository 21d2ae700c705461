// The controls of the supply screens' entry and query pages, and the condition panels.
#include "common/base/ListModel.h"
#include "common/base/GridModel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "materials/LineFigures.h"
#include "materials/MaterialParts.h"
#include "materials/SupplyScreen.h"
#include "common/base/TypingLimit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace MaterialParts;

// The screen is the context object of the connection, so the handler is dropped together with the
// screen whose members it uses.
QToolButton* SupplyScreen::pressButton(const char* name, const QString& text, const std::function<void()>& handler,
                                       int width) {
    QToolButton* b = button(name, text, width);
    connect(b, &QToolButton::clicked, this, handler);
    return b;
}

// The two models come first because buildEntryTab hands m_rows to its grid. The page-change signal
// is connected after both tabs are in, since adding the first tab already makes it current and
// would set off roundCorners on a half-built screen.
void SupplyScreen::build() {
    m_rows = new ListModel(this);
    m_queryRows = new ListModel(this);
    m_pages = Look::ScreenPages(this, m_d.caption);
    m_pages->addTab(buildEntryTab(), u"등록"_s);
    m_pages->addTab(buildQueryTab(), u"조회"_s);
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { roundCorners(); });

    m_timer = named(new QTimer(this), "Timer1");
    connect(m_timer, &QTimer::timeout, this, &SupplyScreen::Timer1Timer);
    // The interval is in milliseconds: Timer1Timer first runs about a second after the build, then
    // once a second.
    m_timer->start(1000);
}

// A field of the head or of a condition panel, added to the form.
QWidget* SupplyScreen::fieldWidget(const SupplyField& f, QFormLayout* form) {
    // The kind decides which widget is made, and the one returned is the input itself, not the row
    // around it. Edit leaves the switch and is built by the lines below it.
    switch (f.kind) {
    case SupplyField::Date: {
        auto* e = named(new MaskEdit(MaskEdit::Date), f.name);
        form->addRow(f.caption, e);
        return e;
    }
    case SupplyField::Combo: {
        QComboBox* c = combo(f.name);
        // The limit belongs to the line edit inside the box, so combo() has to return an editable
        // one: lineEdit() is null otherwise.
        TypingLimit::set(c->lineEdit(), f.maxLength);
        form->addRow(f.caption, c);
        return c;
    }
    case SupplyField::Code: {
        QLineEdit* e = codeEdit(f.name, f.maxLength);
        const QString dialog = f.lookup;
        const int slot = f.slot;
        // The click handler holds its own copies of the dialog name and slot, so it does not
        // depend on the reference f. The slot tells the lookup which set of the screen's fields
        // receives the chosen row.
        auto* lookup = pressButton(f.button, u"…"_s, [dialog, slot] { LookupDialog::open(dialog, slot); }, 30);
        form->addRow(f.caption, codeRow(e, lookup, {nameLabel(f.label)}));
        return e;
    }
    case SupplyField::Edit:
        break;
    }
    auto* e = named(new QLineEdit, f.name);
    TypingLimit::set(e, f.maxLength);
    form->addRow(f.caption, e);
    return e;
}

// Builds the entry page from the names and words in m_d, so screens with different declarations
// share this code. The object names matter as much as the layout, because other methods find the
// fields by them. m_inputs is filled from top to bottom: date, head fields, supplier, material,
// price, quantity, memo, remark. Amount and stock stay out of it because the user cannot type
// there.
QWidget* SupplyScreen::buildEntryTab() {
    auto* page = named(new QWidget, "TABSHEET1");
    auto* outer = new QVBoxLayout(page);
    QHBoxLayout* bar = nullptr;
    QWidget* title = titleBar(u"자재"_s + m_d.word + u" 내역 등록"_s, &bar);
    title->setProperty("radius", 10);
    m_panels << title;
    outer->addWidget(title);
    // The four handlers are passed in a fixed order: change of entry mode, save, init, close. The
    // mode buttons report their number to spAPPENDClick.
    m_save = entryButtons(this, bar, m_mode,
                          {[this](int mode) { spAPPENDClick(mode); }, [this] { BtnSAVEClick(); },
                           [this] { BtnINITClick(); }, [this] { BtnCLOSE1Click(); }});

    QFrame* panel = colouredPanel(Look::PanelBack);
    panel->setProperty("radius", 20);
    m_panels << panel;
    auto* form = new QFormLayout(panel);
    auto* date = named(new MaskEdit(MaskEdit::Date), m_d.date);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(date);
    const QString dateLookup = m_d.dateLookup;
    dateRow->addWidget(pressButton(m_d.dateLookupButton, u"…"_s, [dateLookup] { LookupDialog::open(dateLookup, 0); }, 30));
    dateRow->addStretch();
    form->addRow(m_d.word + u"일자"_s, dateRow);
    m_inputs << date;
    for (const SupplyField& f : m_d.head) {
        QWidget* input = fieldWidget(f, form);
        // For a combo box the list gets the inner line edit, the widget that takes the typing;
        // other inputs go in as they are.
        m_inputs << (qobject_cast<QComboBox*>(input) ? static_cast<QWidget*>(qobject_cast<QComboBox*>(input)->lineEdit())
                                                      : input);
    }
    QLineEdit* cust = codeEdit("ED_CUST_CD", 20);
    // Copied into locals so that the click handlers capture plain numbers and not the screen.
    const int custSlot = m_d.supplierSlot, itemSlot = m_d.itemSlot;
    form->addRow(u"거래처#"_s, codeRow(cust, pressButton("SP_CUST_CD", u"…"_s, [custSlot] {
                                           LookupDialog::open(u"TCUST_CD_F"_s, custSlot);
                                       }, 30),
                                       {nameLabel("Lb_CUST_NM")}));
    QLineEdit* item = codeEdit("ED_ITEM_CD", 20);
    // The material's name, specification and unit have a row of their own below, hence the empty
    // label list here.
    auto* itemRow = codeRow(item, pressButton("SP_ITEM_CD", u"…"_s, [itemSlot] {
                                LookupDialog::open(u"TITEM_CD_F"_s, itemSlot);
                            }, 30),
                            {});
    itemRow->addWidget(pressButton("BTN_NEXT", u"커셔이동"_s, [this] { BTN_NEXTClick(); }));
    itemRow->addStretch();
    form->addRow(u"자재코드"_s, itemRow);
    auto* names = new QHBoxLayout;
    names->addWidget(nameLabel("LB_ITEM_NM"), 2);
    names->addWidget(nameLabel("Lb_STD_GUE"), 2);
    names->addWidget(nameLabel("Lb_Unit"), 1);
    form->addRow(QString(), names);
    auto* price = named(new QLineEdit, m_d.price);
    TypingLimit::set(price, 9);
    SetPriceKeys(price);
    auto* qty = named(new QLineEdit, m_d.qty);
    // The minus sign uses one of the six places, so the field can take values from -99999 to
    // 999999.
    TypingLimit::set(qty, 6);
    // Digits, a minus sign and backspace only: quantities are whole numbers, a negative one allowed.
    TypingLimit::addValidator(qty, new QRegularExpressionValidator(QRegularExpression(u"[-0-9]*"_s), qty));
    auto* amt = named(new QLineEdit, m_d.amt);
    // The current stock is for display: like the amount it is read-only, so its text can come from
    // code alone.
    auto* stock = named(new QLineEdit, "ED_STKQTY");
    for (QLineEdit* e : {amt, stock})
        e->setReadOnly(true);
    for (QLineEdit* e : {price, qty, amt, stock})
        e->setAlignment(Qt::AlignRight);
    auto* memo = named(new QLineEdit, m_d.memo);
    TypingLimit::set(memo, 100);
    auto* remark = named(new QLineEdit, "ED_ETC_USE");
    TypingLimit::set(remark, 50);
    form->addRow(u"단가"_s, price);
    form->addRow(m_d.word + u"수량"_s, qty);
    form->addRow(m_d.word + u"금액"_s, amt);
    form->addRow(u"현재고"_s, stock);
    form->addRow(m_d.word + u"내용"_s, memo);
    form->addRow(u"비  고"_s, remark);
    m_inputs << cust << item << price << qty << memo << remark;

    // What the screen keeps besides the visible inputs.
    for (const char* hidden : {"Lb_Seq_No", "ST_CHN_DT", "ST_CHN_ID"})
        named(new QLabel(panel), hidden)->hide();
    // Created with panel as parent but not added to the form: like the labels above, it is owned
    // by the page and can be found by name without taking up room. It is hidden explicitly because
    // a child without a layout would otherwise show at the panel's corner.
    named(new QLineEdit(panel), "ED_PRC_CNT")->hide();

    m_grid = named(new QTableView, "DBGrid1");
    // m_rows has to exist by now; build creates it before the tabs.
    m_grid->setModel(m_rows);
    Look::setupGrid(m_grid);
    // Several lines can be marked at once with Ctrl or Shift, so code that acts on the selection
    // must expect more than one row.
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setStyleSheet(u"QTableView { selection-background-color: red; }"_s);
    connect(m_grid, &QTableView::doubleClicked, this, &SupplyScreen::DBGrid1DblClick);
    auto* under = new QHBoxLayout;
    under->addWidget(new QLabel(m_d.word + u" 건수:"_s));
    under->addWidget(named(new QLabel, "Lb_DnKunSu"), 1);
    under->addWidget(pressButton(m_d.sumButton, u"합계금액"_s, [this] { SumClick(); }));
    under->addWidget(named(new QLabel, m_d.sumLabel), 1);

    m_side = new QVBoxLayout;
    m_side->addWidget(panel);
    m_side->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(m_grid, 1);
    right->addLayout(under);
    auto* body = new QHBoxLayout;
    // The stretch factors 2 and 3 give the input panel about two fifths of the width and the grid
    // three fifths.
    body->addLayout(m_side, 2);
    body->addLayout(right, 3);
    outer->addLayout(body, 1);
    return page;
}

// The conditions of the query page (print false) or of the print page: the fields, the user, the
// sort; the caller adds its buttons to the returned form.
QWidget* SupplyScreen::conditionsPanel(bool print, QFormLayout** formOut) {
    // The two panels get different object names, as do the fields inside, so both can live in one
    // screen and still be told apart by name.
    auto* box = named(new QGroupBox(print ? u"전자결재/인쇄 조건 설정"_s : QString()), print ? "GroupBox1" : "GroupBox2");
    // The palette colour set below is painted over the box's area only when the widget fills its
    // own background.
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, Look::PanelBack);
    box->setPalette(pal);
    box->setProperty("radius", 20);
    m_panels << box;
    auto* form = new QFormLayout(box);
    // The first field of either list has to be a Date one: listStatement reads it as the mask edit
    // holding the day to list.
    for (const SupplyField& f : print ? m_d.print : m_d.query)
        fieldWidget(f, form);
    auto* user = named(new QLineEdit, print ? m_d.printUser : m_d.queryUser);
    TypingLimit::set(user, 7);
    form->addRow(m_d.word + u"자"_s, user);
    // Index 0 is the query page and 1 the print page; listStatement picks the sort buttons by the
    // same numbers.
    const int tab = print ? 1 : 0;
    QGroupBox* radio = nullptr;
    m_sortItem[tab] = radioBox(this, print ? "SORT_PITEM" : "Rg_SortItem", u"정렬항목"_s, m_d.sortItems, &radio, 3);
    form->addRow(radio);
    // Descending must stay the second choice, because listStatement takes the checked id 1 for
    // DESC.
    m_sortType[tab] = radioBox(this, print ? "SORT_PTYPE" : "Rg_SortType", u"정렬방법"_s,
                               {u"오름차순"_s, u"내림차순"_s}, &radio, 2);
    form->addRow(radio);
    *formOut = form;
    return box;
}

QWidget* SupplyScreen::buildQueryTab() {
    auto* page = named(new QWidget, "TABSHEET2");
    auto* outer = new QVBoxLayout(page);
    QHBoxLayout* bar = nullptr;
    QWidget* title = titleBar(u"자재"_s + m_d.word + u" 내역 조회"_s, &bar);
    title->setProperty("radius", 20);
    m_panels << title;
    outer->addWidget(title);
    bar->addStretch();
    m_excel = pressButton("Btn_Excel", u"엑셀"_s, [this] { Btn_ExcelClick(); });
    // Off until openQueryList has opened a list; that method also switches it off again when a
    // query fails.
    m_excel->setEnabled(false);
    bar->addWidget(pressButton("btnOk1", u"확인"_s, [this] { btnOk1Click(); }));
    bar->addWidget(m_excel);
    bar->addWidget(pressButton("btnClose2", u"종료"_s, [this] { BtnCLOSE1Click(); }));

    QFormLayout* form = nullptr;
    QWidget* panel = conditionsPanel(false, &form);
    // The nine widths go with the nine titles of sheetTitles by position, so a column added there
    // needs a width here.
    addQueryList(outer, panel, form, sheetTitles(), {100, 240, 220, 180, 50, 70, 80, 220, 100}, m_d.querySum);
    return page;
}

// The page must already hold the fields of m_d.print, which conditionsPanel makes when print is
// true, because setToday is applied to those fields at the end. It is added to the tabs first,
// which makes it part of the screen.
void SupplyScreen::addPrintPage(QWidget* page, const QString& title) {
    m_pages->addTab(page, title);
    connectInputs(page);
    setToday(m_d.print);
}

// Both output buttons call the caller's function and differ only in the mode. Each handler keeps a
// copy of print, so the function object passed in may be gone by the time of the click, but
// whatever it captured must still exist.
QHBoxLayout* SupplyScreen::printButtons(const std::function<void(ListOutputMode)>& print) {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pressButton("BtnPRINT", u"인쇄"_s, [print] { print(ListOutputMode::Print); }));
    buttons->addWidget(pressButton("BtnPREVIEW", u"미리보기"_s, [print] { print(ListOutputMode::Preview); }));
    buttons->addWidget(pressButton("BtnSETUP", u"셋업"_s, [this] { BtnSETUPClick(); }));
    buttons->addWidget(pressButton("BtnCLOSE3", u"종료"_s, [this] { BtnCLOSE1Click(); }));
    return buttons;
}

// Works on the panels gathered in m_panels, which carry their corner size in the "radius"
// property. A page that is not in front gets its final layout only when it is shown, which is why
// build runs this on a page change as well as resizeEvent on a new size.
void SupplyScreen::roundCorners() { MaterialParts::roundCorners(this, m_panels); }

void SupplyScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    roundCorners();
}
