// The controls of the unit-price screen's three tabs.
#include "common/base/ListModel.h"
#include "common/base/GridModel.h"
#include "common/registration/LookupDialog.h"
#include "core/SqlRoutines.h"
#include "materials/FRM4013.h"
#include "materials/MaterialParts.h"
#include "common/base/TypingLimit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include "common/base/ShownList.h"
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace MaterialParts;

namespace {

// Every cell of the entry grid holds an item; the name column is read-only and the prices
// stand on the right.
void makeCells(QTableWidget* grid) {
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            // Existing items are left untouched, so the function can run after each growth of the
            // grid without losing typed texts. The table owns the items it is given.
            if (grid->item(r, c))
                continue;
            auto* item = new QTableWidgetItem;
            if (c == 1)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
}

} // namespace

// Passing the screen as context ends the connection when the screen is destroyed, so the handler
// cannot run on a dead object.
QToolButton* TFRM4013_F::pressButton(const char* name, const QString& text, const std::function<void()>& handler,
                                     int width) {
    QToolButton* b = button(name, text, width);
    connect(b, &QToolButton::clicked, this, handler);
    return b;
}

void TFRM4013_F::build() {
    // The models come before the tabs, because the tab builders hand them to their views.
    // m_printRows is attached to no view; only the print run reads it.
    m_items = named(new ListModel(this), "QR_ITEM");
    m_prices = named(new ListModel(this), "QR_PRICE");
    m_queryRows = named(new ListModel(this), "QR_PRICE1");
    m_printRows = new ListModel(this);
    m_pages = Look::ScreenPages(this, u"단가 등록 프로그램"_s);
    m_pages->addTab(buildEntryTab(), u"등록"_s);
    m_pages->addTab(buildQueryTab(), u"조회"_s);
    m_pages->addTab(buildPrintTab(), u"인쇄"_s);
    // Connected after the tabs are added, so the signal from the first addTab does not trigger it.
    // A tab widget sizes only its current page, hence the repeat on each change of tab.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { roundCorners(); });
    m_timer = named(new QTimer(this), "Timer1");
    connect(m_timer, &QTimer::timeout, this, &TFRM4013_F::Timer1Timer);
    // One tick a second keeps the change time current, so a save stamps its lines with a time
    // about a second old at most.
    m_timer->start(1000);
}

QWidget* TFRM4013_F::buildEntryTab() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    QHBoxLayout* bar = nullptr;
    QWidget* title = titleBar(u"거래처 단가 등록"_s, &bar);
    title->setProperty("radius", 10);
    // Panels collected in m_panels are the ones roundCorners passes on; a panel left out of the
    // list is not handled there.
    m_panels << title;
    outer->addWidget(title);
    // m_mode is handed over to receive the three mode buttons. spAPPENDClick later checks them by
    // mode - 1, so their order has to be add, update, delete.
    m_save = entryButtons(this, bar, m_mode,
                          {[this](int mode) { spAPPENDClick(mode); }, [this] { BtnSAVEClick(); },
                           [this] { BtnINITClick(); }, [this] { BtnCLOSE1Click(); }});

    // Left: the items in use with the name search.
    auto* left = new QVBoxLayout;
    m_search = named(new QLineEdit, "ED_ITEM_NM");
    TypingLimit::set(m_search, 20);
    auto* search = new QFormLayout;
    search->addRow(u"품 명"_s, m_search);
    left->addLayout(search);
    m_itemGrid = named(new QTableView, "DBGrid1");
    m_itemGrid->setModel(m_items);
    Look::setupGrid(m_itemGrid);
    // Runs after each reload, since the columns are known only from the opened query. It looks for
    // Lb_DnKunSu when it fires, so that label may be created further down, as long as it exists
    // before the constructor's first query.
    connect(m_items, &QAbstractItemModel::modelReset, this, [this] {
        const QSqlRecord rec = m_items->record();
        const QStringList shown{u"ITEM_CD"_s, u"ITEM_NM"_s, u"STD_GUE"_s};
        const QStringList titles{u"자재코드"_s, u"품    명"_s, u"규    격"_s};
        for (int c = 0; c < rec.count(); ++c) {
            // A field outside the list gives -1 and is hidden; ITEM_NM gives 1 and takes the
            // second title.
            const int i = int(shown.indexOf(rec.fieldName(c)));
            m_itemGrid->setColumnHidden(c, i < 0);
            if (i >= 0)
                m_items->setHeaderData(c, Qt::Horizontal, titles.at(i));
        }
        w<QLabel>("Lb_DnKunSu")->setText(Look::CountText(m_items->rowCount()));
    });
    // A move of the item list in a mode puts its code into the code edit.
    connect(m_itemGrid, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // Setting the text starts the normal code change, which loads the prices. Clicking the
        // item already in the edit changes no text, so prices typed into the grid stay.
        if (EditMode != 0)
            m_item->setText(m_items->record(i.row()).value(u"ITEM_CD"_s).toString());
    });
    left->addWidget(m_itemGrid, 1);

    // Middle: the item and its prices per supplier.
    QFrame* middle = colouredPanel(Look::PanelBack);
    middle->setProperty("radius", 20);
    m_panels << middle;
    auto* form = new QFormLayout(middle);
    m_item = codeEdit("ED_ITEM_CD", 20);
    // The lookup is told a slot number instead of an edit. Item lookups use 2 here, 3 on the query
    // tab and 4 on the print tab, so each keeps its own number.
    form->addRow(u"자재코드"_s, codeRow(m_item, pressButton("sp_ITEM_CD", u"…"_s, [] {
                                         LookupDialog::open(u"TITEM_CD_F"_s, 2);
                                     }, 30),
                                     {nameLabel("LB_ITEM_NM"), nameLabel("LB_STD_GUE")}));
    form->addRow(u"아이템 건수:"_s, named(new QLabel, "Lb_DnKunSu"));
    // The 11 lines equal RestRows, which is local to the other source file; both have to change
    // together. The columns are code, name, receipt price and issue price, and the screen's code
    // addresses them as 0 to 3.
    m_grid = named(new QTableWidget(11, 4), "StringGrid1");
    m_grid->setHorizontalHeaderLabels({u"거래처코드"_s, u"거래처명"_s, u"입고단가"_s, u"출고단가"_s});
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnWidth(c, c == 1 ? 160 : 80);
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The handler runs inside setRowCount, so new lines already have their cells when that call
    // returns. LoadItemPrices and fillSuppliers use the cells without a null check and depend on
    // this.
    connect(m_grid->model(), &QAbstractItemModel::rowsInserted, this, [this] { makeCells(m_grid); });
    // Reacts to column 0 only, so writing the name into column 1, which fires the signal again,
    // does not loop. Emptying a code empties its name, and the save then passes over the line.
    // Values set by LoadItemPrices and fillSuppliers come through here as well.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // A typed supplier code shows its name at once.
        if (item->column() == 0 && (EditMode == 1 || EditMode == 2))
            if (QTableWidgetItem* name = m_grid->item(item->row(), 1))
                name->setText(item->text().trimmed().isEmpty()
                                  ? QString()
                                  : LookupValue(u"TF_CUSTOM"_s, 1, {{SqlText, u"CUST_CD"_s, item->text().trimmed()}},
                                                u"CUST_NM"_s));
    });
    // The first lines were made by the table's constructor, before the signal was connected, so
    // their cells are created by this direct call.
    makeCells(m_grid);
    m_menu = new QMenu(this);
    m_finder = m_menu->addAction(u"거래처 가저오기"_s, this, &TFRM4013_F::Mn001Click);
    m_finder->setObjectName(u"Mn001"_s);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_grid->viewport()->mapToGlobal(p)); });
    // The supplier finder fills lines from the current one down, so it is offered only on the code
    // column and only while adding or updating. The hand cursor marks the same condition. The new
    // menu text, once set, stays.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int, int column) {
        const bool pick = (EditMode == 1 || EditMode == 2) && column == 0;
        m_finder->setEnabled(pick);
        if (pick)
            m_finder->setText(u"거래처 선택하기"_s);
        m_grid->viewport()->setCursor(pick ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    m_grid->setMinimumWidth(420);
    form->addRow(m_grid);
    // These labels are storage rather than display: the flag, change time and operator that a save
    // passes on. Having middle as parent puts them inside the screen, where the lookup by name
    // finds them.
    for (const char* hidden : {"ST_PRC_CNT", "ST_CHN_DT", "ST_CHN_ID"})
        named(new QLabel(middle), hidden)->hide();

    // Right: the prices shown.
    m_priceGrid = named(new QTableView, "DBGrid2");
    // Its columns are hidden, titled and ordered by showPriceList after each query, so nothing
    // about them is set here.
    m_priceGrid->setModel(m_prices);
    Look::setupGrid(m_priceGrid);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addWidget(middle, 3);
    body->addWidget(m_priceGrid, 3);
    outer->addLayout(body, 1);
    return page;
}

namespace {

// The item, supplier and department conditions of the query or print tab, with the sort.
void addConditions(TFRM4013_F* screen, QFormLayout* form, bool print, QButtonGroup** sort, QButtonGroup** type,
                   const std::function<QToolButton*(const char*, const QString&, const std::function<void()>&, int)>& press) {
    // Slots are counted apart for the two dialogs: 3 and 4 for items, 0 and 1 for suppliers. The
    // object names chosen by print have to match those read in ED_ITEM_CDChange, listStatement,
    // excelSpec and reportSpec, since a name that differs is found only at run time.
    const int itemSlot = print ? 4 : 3, custSlot = print ? 1 : 0;
    form->addRow(u"자재코드"_s,
                 codeRow(codeEdit(print ? "ED_PITEM_CD" : "ED_QITEM_CD", 20),
                         press(print ? "sp_PITEM_CD" : "sp_QITEM_CD", u"…"_s,
                               [itemSlot] { LookupDialog::open(u"TITEM_CD_F"_s, itemSlot); }, 30),
                         {nameLabel(print ? "LB_PITEM_NM" : "LB_QITEM_NM"), nameLabel(print ? "LB_PSTD_GUE" : "LB_QSTD_GUE")}));
    form->addRow(u"거래처#"_s,
                 codeRow(codeEdit(print ? "ED_PCUST_CD" : "ED_QCUST_CD", 7),
                         press(print ? "SP_PCUST_CD" : "SP_QCUST_CD", u"…"_s,
                               [custSlot] { LookupDialog::open(u"TCUST_CD_F"_s, custSlot); }, 30),
                         {nameLabel(print ? "LB_PCUST_NM" : "LB_QCUST_NM")}));
    form->addRow(u"부서/실별"_s, combo(print ? "CB_PPART_NM" : "CB_QPART_NM"));
    if (!print)
        form->addRow(named(new QCheckBox(u"단품"_s), "CK_SINGLE"));
    // The groups go back to the caller, where listStatement takes id 1 as supplier order and as
    // descending. The order of the choices below therefore has a meaning beyond the screen.
    QGroupBox* box = nullptr;
    *sort = radioBox(screen, print ? "RG_SORTPRICE1" : "RG_SORTPRICE", u"정렬항목"_s,
                     print ? QStringList{u"자재코드"_s, u"거래처코드"_s} : QStringList{u"부품코드"_s, u"거래처#"_s}, &box, 2);
    // Has to come before the next radioBox call, which reuses the same pointer for the second box.
    form->addRow(box);
    *type = radioBox(screen, print ? "RG_SORTTYPE1" : "RG_SORTTYPE", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &box, 2);
    form->addRow(box);
}

} // namespace

QWidget* TFRM4013_F::buildQueryTab() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    QHBoxLayout* bar = nullptr;
    QWidget* title = titleBar(u"거래처 단가등록 조회"_s, &bar);
    title->setProperty("radius", 20);
    m_panels << title;
    outer->addWidget(title);
    bar->addStretch();
    m_excel = pressButton("Btn_Excel", u"엑셀"_s, [this] { Btn_ExcelClick(); });
    // Off until btnOkClick has opened a list, so there is nothing to export before the first
    // query.
    m_excel->setEnabled(false);
    bar->addWidget(pressButton("btnOk", u"확인"_s, [this] { btnOkClick(); }));
    bar->addWidget(m_excel);
    bar->addWidget(pressButton("btnClose2", u"종료"_s, [this] { BtnCLOSE1Click(); }));
    QFrame* panel = colouredPanel(Look::PanelBack);
    panel->setProperty("radius", 20);
    m_panels << panel;
    auto* form = new QFormLayout(panel);
    // addConditions is a free function and cannot call the private pressButton. This lambda, made
    // inside a member, passes the call on and spells out the width.
    auto press = [this](const char* n, const QString& t, const std::function<void()>& h, int wd) {
        return pressButton(n, t, h, wd);
    };
    addConditions(this, form, false, &m_sort[0], &m_sortType[0], press);
    QStringList titles;
    // Widths and titles stand in the order of QueryColumns. btnOkClick supplies the fields by
    // position, so a different order here would put values under the wrong heading.
    QList<int> widths{100, 260, 220, 60, 80, 80, 200, 40, 70, 70, 50};
    for (const char* t : {"자재코드", "품명", "규격", "단위", "적정재고", "거래처#", "거래처명", "사용", "입고단가",
                          "출고단가", "제한키"})
        titles << QString::fromUtf8(t);
    m_queryGrid = NewShownList(u"StringGrid2"_s, m_queryRows, titles, widths, QColor());
    // Also hands back the button group in m_align, whose checked id btnOkClick applies again after
    // each query.
    form->addRow(ShownAlignmentChoice(m_queryGrid, &m_align));
    form->addRow(u"조회건수:"_s, named(new QLabel, "Lb_JoKunSu"));
    auto* body = new QHBoxLayout;
    body->addWidget(panel, 1);
    body->addWidget(m_queryGrid, 3);
    outer->addLayout(body, 1);
    return page;
}

QWidget* TFRM4013_F::buildPrintTab() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    QHBoxLayout* bar = nullptr;
    QWidget* title = titleBar(u"거래처 단가 내역 인쇄"_s, &bar);
    title->setProperty("radius", 10);
    m_panels << title;
    outer->addWidget(title);
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox1");
    box->setProperty("radius", 20);
    m_panels << box;
    auto* form = new QFormLayout(box);
    auto press = [this](const char* n, const QString& t, const std::function<void()>& h, int wd) {
        return pressButton(n, t, h, wd);
    };
    // Index 1 is the print tab's place in both arrays, matching the index listStatement computes.
    addConditions(this, form, true, &m_sort[1], &m_sortType[1], press);
    auto* buttons = new QHBoxLayout;
    // Uses the default arguments, so it prints directly with an empty PDF path; the preview button
    // runs the same method with another mode.
    buttons->addWidget(pressButton("BtnPRINT", u"인쇄"_s, [this] { BtnPRINTClick(); }));
    buttons->addWidget(pressButton("BtnPREVIEW3", u"미리보기"_s, [this] { BtnPREVIEW3Click(); }));
    buttons->addWidget(pressButton("BtnSETUP", u"셋업"_s, [this] { BtnSETUPClick(); }));
    buttons->addWidget(pressButton("BtnCLOSE3", u"종료"_s, [this] { BtnCLOSE1Click(); }));
    form->addRow(buttons);
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(box);
    centre->addStretch();
    outer->addStretch();
    outer->addLayout(centre);
    outer->addStretch();
    return page;
}

void TFRM4013_F::roundCorners() { MaterialParts::roundCorners(this, m_panels); }

// The base class handles the event first; the corners are then redone because the panels' sizes
// follow the screen's.
void TFRM4013_F::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    roundCorners();
}
