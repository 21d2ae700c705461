// The controls of the movement screen's three tabs.
#include "common/base/ListModel.h"
#include "common/base/GridModel.h"
#include "common/base/MaskEdit.h"
#include "materials/LineFigures.h"
#include "materials/MaterialParts.h"
#include "materials/MovementScreen.h"
#include "common/base/TypingLimit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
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

// The handler is a member pointer without arguments, so the checked flag of clicked is dropped.
// With the screen as the connection's context, the connection ends when the screen is destroyed.
QToolButton* MovementScreen::pressButton(const char* name, const QString& text, void (MovementScreen::*handler)(),
                                         int width) {
    QToolButton* b = button(name, text, width);
    connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return b;
}

// A tab page under its title panel; the panel's row takes the tab's buttons.
QVBoxLayout* MovementScreen::tabPage(const QString& title, QWidget** page, QHBoxLayout** bar) {
    *page = new QWidget;
    auto* outer = new QVBoxLayout(*page);
    QWidget* panel = titleBar(title, bar);
    panel->setProperty("radius", 10);
    // Collected for roundCorners, which reads the "radius" property set above. filterForm and the
    // entry panel add to the same list.
    m_panels << panel;
    outer->addWidget(panel);
    return outer;
}

// Creates the three models before the tabs, because building the entry tab already hands m_rows to
// its grid. The tab widget likewise has to exist before pages are added.
void MovementScreen::build() {
    m_rows = named(new ListModel(this), m_d.dayModel);
    m_queryRows = named(new ListModel(this), m_d.queryModel);
    m_printRows = named(new ListModel(this), m_d.printModel);
    // The suffix keeps the print model's name apart from the query model's even if the declaration
    // gives both the same: "X" becomes "X_PRINT".
    m_printRows->setObjectName(m_printRows->objectName() + u"_PRINT"_s);
    m_pages = Look::ScreenPages(this, m_d.caption);
    m_pages->addTab(buildInputTab(), u"등록"_s);
    m_pages->addTab(buildQueryTab(), u"조회"_s);
    m_pages->addTab(buildPrintTab(), u"인쇄"_s);
    // Connected after the pages are in, since adding the first page already changes the current
    // tab and would start the rounding in the middle of building.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { roundCorners(); });

    m_timer = named(new QTimer(this), "Timer1");
    connect(m_timer, &QTimer::timeout, this, &MovementScreen::Timer1Timer);
    // The timer repeats, and its first tick comes one second after this, not at once.
    m_timer->start(1000);
}

QWidget* MovementScreen::buildInputTab() {
    QWidget* page = nullptr;
    QHBoxLayout* bar = nullptr;
    QVBoxLayout* outer = tabPage(m_d.word + u" 내역 등록"_s, &page, &bar);
    // The handlers are given in the member order of EntryHandlers: mode, save, init, close. save,
    // init and close share one type, so swapping two of them would still compile. The mode handler
    // receives 1, 2 or 3, and the returned save button starts disabled.
    m_save = entryButtons(this, bar, m_mode,
                          {[this](int mode) { spAPPENDClick(mode); }, [this] { BtnSAVEClick(); },
                           [this] { BtnINITClick(); }, [this] { BtnCLOSE1Click(); }});

    QFrame* panel = colouredPanel(Look::PanelBack);
    panel->setProperty("radius", 20);
    m_panels << panel;
    auto* form = new QFormLayout(panel);
    m_date = named(new MaskEdit(MaskEdit::Date), m_d.date);
    m_cust = codeEdit("Ed_Cust_cd", 20);
    m_custName = nameLabel("Lb_Cust_Nm");
    auto* custLookup = pressButton("sp_Cust_cd", u"…"_s, &MovementScreen::sp_Cust_cdClick, 30);
    m_item = codeEdit("ED_ITEM_Cd", 20);
    auto* itemLookup = pressButton("sp_Item", u"…"_s, &MovementScreen::sp_ItemClick, 30);
    auto* next = pressButton("BTN_NEXT", u"커셔이동"_s, &MovementScreen::BTN_NEXTClick);
    m_itemName = nameLabel("Lb_Item_Nm");
    m_itemSpec = nameLabel("Lb_Std_Gue");
    m_unit = nameLabel("LB_UNIT");
    // Narrower than the 90 pixels nameLabel sets, as a unit needs less room than a name.
    m_unit->setMinimumWidth(40);
    m_price = named(new QLineEdit, m_d.price);
    TypingLimit::set(m_price, 9);
    SetPriceKeys(m_price);
    m_qty = named(new QLineEdit, m_d.qty);
    TypingLimit::set(m_qty, 6);
    // Digits, a minus sign and backspace only: quantities are whole numbers, a negative one allowed.
    TypingLimit::addValidator(m_qty, new QRegularExpressionValidator(QRegularExpression(u"[-0-9]*"_s), m_qty));
    m_amt = named(new QLineEdit, m_d.amt);
    m_stock = named(new QLineEdit, "ED_STK_QTY");
    for (QLineEdit* e : {m_amt, m_stock})
        e->setReadOnly(true);
    for (QLineEdit* e : {m_price, m_qty, m_amt, m_stock}) {
        e->setAlignment(Qt::AlignRight);
        e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    m_memo = named(new QLineEdit, m_d.memo);
    TypingLimit::set(m_memo, 50);
    form->addRow(m_d.word + u"일자"_s, m_date);
    form->addRow(u"거래처코드"_s, codeRow(m_cust, custLookup, {m_custName}));
    auto* itemRow = codeRow(m_item, itemLookup, {});
    itemRow->addWidget(next);
    itemRow->addStretch();
    form->addRow(u"자재코드"_s, itemRow);
    auto* names = new QHBoxLayout;
    names->addWidget(m_itemName, 2);
    names->addWidget(m_itemSpec, 2);
    names->addWidget(m_unit, 1);
    form->addRow(QString(), names);
    form->addRow(u"단가"_s, m_price);
    form->addRow(m_d.word + u"수량"_s, m_qty);
    form->addRow(m_d.word + u"금액"_s, m_amt);
    form->addRow(u"현재고"_s, m_stock);
    form->addRow(m_d.word + u"내역"_s, m_memo);
    // The six edits the user fills, in the order of the form. The amount and the stock are
    // read-only and therefore left out.
    m_inputs = {m_date, m_cust, m_item, m_price, m_qty, m_memo};

    // What the screen keeps besides the visible inputs.
    m_seq = named(new QLabel(panel), "LB_SEQ_NO");
    m_prcCnt = named(new QLineEdit(panel), "ED_PRC_CNT");
    // More than a caption: listStatement reads this label and, unless it is blank, filters A.INOUT
    // by it. A word "X" becomes the pattern "%X%", so changing this text changes which movements
    // the query and print tabs list.
    m_kindText = named(new QLabel(m_d.word, panel), m_d.kindText);
    m_stDt = named(new QLabel(panel), "ST_CHN_DT");
    m_stId = named(new QLabel(panel), "ST_CHN_ID");
    // These widgets have the panel as parent but are in no layout, so without hide() they would
    // appear in its corner when it is shown. The list type is spelled out because labels and line
    // edits have no common type the compiler could deduce.
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_seq, m_prcCnt, m_kindText, m_stDt, m_stId})
        hidden->hide();

    m_grid = named(new QTableView, "DBGrid1");
    m_grid->setModel(m_rows);
    Look::setupGrid(m_grid, {MvQty, MvPrice, MvAmt});
    m_grid->setStyleSheet(u"QTableView { selection-background-color: red; }"_s);
    connect(m_grid, &QTableView::doubleClicked, this, &MovementScreen::DBGrid1DblClick);
    // Runs whenever the day list is reloaded. m_count is created only further down, so the model
    // must not be reset before this method is through. Columns from MvColumns on are hidden from
    // the user but stay in the model, where code can still read them.
    connect(m_rows, &QAbstractItemModel::modelReset, this, [this] {
        m_count->setText(Look::CountText(m_rows->rowCount()));
        for (int c = MvColumns; c < m_rows->columnCount(); ++c)
            m_grid->setColumnHidden(c, true);
    });
    m_count = named(new QLabel, "Lb_DnKunSu");
    auto* sumButton = pressButton(m_d.sumButton, u"합계금액"_s, &MovementScreen::SumClick);
    m_sum = named(new QLabel, m_d.sumLabel);
    auto* under = new QHBoxLayout;
    under->addWidget(m_count, 1);
    under->addWidget(sumButton);
    under->addWidget(m_sum, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_grid, 1);
    right->addLayout(under);
    auto* body = new QHBoxLayout;
    body->addWidget(panel, 2);
    body->addLayout(right, 3);
    outer->addLayout(body, 1);
    return page;
}

QWidget* MovementScreen::buildQueryTab() {
    QWidget* page = nullptr;
    QHBoxLayout* bar = nullptr;
    QVBoxLayout* outer = tabPage(m_d.word + u"내역조회"_s, &page, &bar);
    bar->addStretch();
    m_excel = pressButton("Btn_Excel", u"엑셀"_s, &MovementScreen::Btn_ExcelClick);
    // btnOkClick enables it when the list has opened, and Btn_ExcelClick disables it again after
    // an export, so each export needs a new query.
    m_excel->setEnabled(false);
    bar->addWidget(pressButton("btnOk", u"확인"_s, &MovementScreen::btnOkClick));
    bar->addWidget(m_excel);
    bar->addWidget(pressButton("btnClose2", u"종료"_s, &MovementScreen::BtnCLOSE1Click));

    QFrame* panel = colouredPanel(Look::PanelBack);
    QFormLayout* form = filterForm(panel, false);
    QStringList titles;
    QList<int> widths;
    // The order of queryColumns has to follow the columns listStatement selects, from date to
    // amount. excelSpec uses a column's position both as the model column and as the index into
    // its twelve sheet widths, so there may be no more than twelve.
    for (const Reg::GridColumn& c : m_d.queryColumns) {
        titles << c.title;
        widths << c.width;
    }
    addQueryList(outer, panel, form, titles, widths, m_d.querySum);
    return page;
}

QWidget* MovementScreen::buildPrintTab() {
    QWidget* page = nullptr;
    QHBoxLayout* bar = nullptr;
    QVBoxLayout* outer = tabPage(m_d.word + u" 내역 인쇄"_s, &page, &bar);
    bar->addStretch();

    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox1");
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, Look::PanelBack);
    box->setPalette(pal);
    // Has to come before the connection below, because filterForm is what fills m_sortItem[1].
    QFormLayout* form = filterForm(box, true);
    m_group = named(new QCheckBox(u"정렬항목 중간합계 삽입"_s), "CK_GROUP");
    m_group->setEnabled(false);
    form->addRow(m_group);
    // Choosing a sort offers its group totals.
    connect(m_sortItem[1], &QButtonGroup::idClicked, this, [this] {
        // idClicked comes only from a user's click. The sort checked from the start does not
        // trigger it, so a report printed without touching the sort has no group totals. Clicking
        // a sort again ticks the box anew, even if the user had cleared it.
        m_group->setEnabled(true);
        m_group->setChecked(true);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pressButton("BtnPRINT", u"인쇄"_s, &MovementScreen::BtnPRINTClick));
    buttons->addWidget(pressButton("BtnPREVIEW", u"미리보기"_s, &MovementScreen::BtnPREVIEWClick));
    buttons->addWidget(pressButton("BtnSETUP", u"셋업"_s, &MovementScreen::BtnSETUPClick));
    buttons->addWidget(pressButton("BtnCLOSE3", u"종료"_s, &MovementScreen::BtnCLOSE1Click));
    form->addRow(buttons);

    // The conditions box stays centred in its tab.
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(box);
    centre->addStretch();
    outer->addStretch();
    outer->addLayout(centre);
    outer->addStretch();
    return page;
}

// The conditions of the query or print tab: the period, supplier and item with their lookups
// and names, the department and the sort.
QFormLayout* MovementScreen::filterForm(QWidget* panel, bool print) {
    panel->setProperty("radius", 20);
    m_panels << panel;
    auto* form = new QFormLayout(panel);
    const char* const* dates = print ? m_d.printDates : m_d.queryDates;
    // The date edits are kept in no member; listStatement, excelSpec and reportSpec find them by
    // these object names, so both sides must take them from the same declaration arrays.
    form->addRow(m_d.word + u"일자"_s, dateRange(named(new MaskEdit, dates[0]), named(new MaskEdit, dates[1]),
                                                print ? u"부터"_s : u"~"_s, print ? u"까지"_s : QString()));
    addFilterRows(form, print);
    // fillDepartments loads the choices, and comboText finds the box by this name and uses it
    // without a null check, so a renamed box has to be renamed there too.
    form->addRow(print ? u"부서/실별"_s : u"부서명"_s, combo(print ? "CB_PPart_Nm" : "CB_QPart_Nm"));
    QGroupBox* box = nullptr;
    const int tab = print ? 1 : 0;
    // The checked id indexes SortColumns and, for the print tab, GroupColumns, so the three
    // choices must keep the order date, supplier, item. With id 2 the rows are ordered by
    // A.ITEM_CD and the report groups by LItem.
    m_sortItem[tab] = radioBox(this, print ? "SORT_PITEM" : "Rg_SortItem", u"정렬항목"_s,
                               {m_d.word + u"일자"_s, print ? u"거래처코드"_s : u"거래처#"_s, u"자재코드"_s}, &box,
                               print ? 3 : 1);
    form->addRow(box);
    // Id 1, the second choice, means descending in listStatement. The call overwrites box, which
    // is why the sort item's box was added to the form first.
    m_sortType[tab] = radioBox(this, print ? "SORT_PTYPE" : "Rg_SortType", u"정렬방법"_s,
                               {u"오름차순"_s, u"내림차순"_s}, &box, print ? 2 : 1);
    form->addRow(box);
    return form;
}

// The supplier and item filters of the query or print tab, each with its lookup and names.
void MovementScreen::addFilterRows(QFormLayout* form, bool print) {
    const auto cust = print ? &MovementScreen::sp_PCUST_CDClick : &MovementScreen::Sp_QCust_cdClick;
    const auto item = print ? &MovementScreen::sp_PITEMClick : &MovementScreen::Sp_QItem_CDClick;
    // listStatement reads this edit by name and puts "%" on both sides of its text, so part of a
    // code is enough; a blank edit sets no condition.
    form->addRow(u"거래처코드"_s, codeRow(codeEdit(print ? "ED_PCUST_CD" : "Ed_QCust_cd", 7),
                                          pressButton(print ? "sp_PCUST_CD" : "Sp_QCust_cd", u"…"_s, cust, 30),
                                          {nameLabel(print ? "LB_PCUST_NM" : "Lb_QCust_Nm")}));
    form->addRow(u"자재코드"_s, codeRow(codeEdit(print ? "ED_PITEM_CD" : "Ed_QItem_CD", 20),
                                        pressButton(print ? "sp_PITEM" : "Sp_QItem_CD", u"…"_s, item, 30),
                                        {nameLabel(print ? "LB_PItem_NM" : "Lb_QItem_Nm"),
                                         nameLabel(print ? "LB_PStd_Gue" : "Lb_QSTD_GUE")}));
}

// The namespace has to be written out: inside the class the plain name finds this method itself,
// not the free function.
void MovementScreen::roundCorners() { MaterialParts::roundCorners(this, m_panels); }

void MovementScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Only what is visible at this moment is treated; pages shown later get their turn through the
    // tab change connected in build().
    roundCorners();
}
