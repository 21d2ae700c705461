/*
 * Shows the current stock in a grid, exports it to Excel and prints it, from a query tab and a
 * print tab with the same condition controls. filter() reads a tab into a StockFilter,
 * StockStatement turns that into SQL, and LoadStockRows runs it into an item model and sums the
 * amounts. The query fills m_rows, which the later Excel export reads; printing loads a model of
 * its own and hands it to TFRM40311_F. A change of the code looks up size, name and department,
 * with m_selecting holding back the changes that setting the department causes.
 */
#include "stock/FRM4031.h"
#include "common/output/PrinterSetup.h"
#include "common/base/Look.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "common/base/StockRules.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "stock/FRM40311.h"
#include "stock/StockPages.h"
#include "workstats/StatScreenParts.h"
#include "common/base/TypingLimit.h"
#include "core/LikeFilter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDate>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

// Nothing refers to this object; its constructor does the registering at program start, so it has
// to stay.
const Screens::Registrar<TFRM4031_F> registrar;

// One title per StockColumn value in the same order; grid, model headers and Excel columns all
// index this list by the enum.
const QStringList Titles{u"자재코드"_s, u"품명"_s,     u"규격"_s,     u"단위"_s, u"단가"_s,
                         u"안전재고"_s, u"재고수량"_s, u"재고금액"_s, u"사용"_s, u"비고"_s};
// Grid widths in StockColumn order; the Excel export divides them by 8 to get characters, so a
// change here alters both.
const QList<int> Widths{100, 250, 220, 60, 80, 80, 100, 120, 40, 100};

// The pattern also takes an empty text, which means no price condition. "150" and "12.5" fit it,
// "1.2.3" does not.
QLineEdit* priceEdit(const char* name) {
    auto* e = named(new QLineEdit, name);
    TypingLimit::set(e, 20);
    e->setMaximumWidth(110);
    // A price is matched as the text of the stored number: digits and one decimal point.
    TypingLimit::addValidator(e, new QRegularExpressionValidator(QRegularExpression(u"[0-9]*\\.?[0-9]*"_s), e));
    return e;
}

} // namespace

// The selected fields are read by position in LoadStockRows, so their order may only change
// together with that method. Sort values other than 1 fall back to code and ascending. For the
// code "AB" and the price "150", two conditions with the patterns %AB% and %150% follow the
// EPM_YES condition.
void StockStatement(const StockFilter& f, QString* sql, QVariantList* binds) {
    *sql = u"SELECT A.ITEM_CD, B.ITEM_NM, B.STD_GUE, B.UNIT, B.IN_PRICE, B.PP_QTY, A.QTY, B.EPM_YES "
           "FROM TF_STOCK A, TF_RSU_ITEM B WHERE A.ITEM_CD = B.ITEM_CD AND "_s;
    *sql += f.discontinued ? u"B.EPM_YES = 'N'"_s : u"B.EPM_YES <> 'N'"_s;
    // A list reused by the caller must not bring values of an earlier statement along.
    binds->clear();
    // An empty value adds neither a condition nor a bound value. Text and values grow together in
    // the order of the calls below, which keeps each value with its own condition.
    const auto like = [&](const QString& column, const QString& value) {
        if (value.isEmpty())
            return;
        *sql += u" AND "_s + LikeCondition(column, u"%"_s + value + u"%"_s, binds);
    };
    like(u"A.ITEM_CD"_s, f.code);
    like(u"B.ITEM_NM"_s, f.name);
    // The price as the database writes it as text, so that 150 finds 150, 1500 and 2150; an item
    // without a price never matches.
    like(u"CAST(B.IN_PRICE AS VARCHAR(20))"_s, f.price);
    *sql += f.sortItem == 1 ? u" ORDER BY B.ITEM_NM"_s : u" ORDER BY A.ITEM_CD"_s;
    *sql += f.sortType == 1 ? u" DESC"_s : u" ASC"_s;
}

// The list and the total are reset before the statement runs, so a refused one leaves no rows and
// a total of 0 rather than an earlier result. No match is a success with zero rows.
bool LoadStockRows(const StockFilter& f, QStandardItemModel* rows, qint64* total) {
    QString sql;
    QVariantList binds;
    StockStatement(f, &sql, &binds);
    rows->clear();
    // clear() has dropped the columns as well; setting them again lets the headers below be stored
    // even when no row arrives.
    rows->setColumnCount(StColumns);
    *total = 0;
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, sql, binds))
        return false;
    while (q.next()) {
        // The arguments are price, stock quantity and safety stock, hence field 6 before field 5.
        // They go in as read, before a null is turned into 0.
        const StockAmount a = StockAmountOf(q.value(4), q.value(6), q.value(5));
        // A null number becomes 0.0, so the numeric columns hold a number in every row.
        const auto number = [](const QVariant& v) { return QVariant(v.isNull() ? 0.0 : v.toDouble()); };
        // Must stand in StockColumn order. The calculated amount takes column 7, which moves field
        // 7, EPM_YES, to column 8.
        const QVariantList values{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString(), number(q.value(4)), number(q.value(5)),
                                  number(q.value(6)),    QVariant(a.amount), q.value(7).toString(),
                                  a.remark()};
        QList<QStandardItem*> row;
        for (const QVariant& v : values) {
            auto* item = new QStandardItem;
            // Setting the display data directly keeps a number a number; building the item from a
            // text would store a string.
            item->setData(v, Qt::DisplayRole);
            row << item;
        }
        // The model takes ownership of the items here, and its next clear() deletes them.
        rows->appendRow(row);
        *total += a.amount;
    }
    for (int c = 0; c < StColumns; ++c)
        rows->setHeaderData(c, Qt::Horizontal, Titles.at(c));
    return true;
}

// The order matters: the tabs are built first because the connections need their controls, and
// clearing and filling come last, with the change handling already connected.
TFRM4031_F::TFRM4031_F() : m_rows(std::make_unique<QStandardItemModel>()) {
    m_pages = screenPages(this, u"TFRM4031_F"_s, u"현재고 조회 프로그램"_s,
                          {{buildQueryTab(), u"조회"_s}, {buildPrintTab(), u"인쇄"_s}});
    Look::applyInputHabits(this);
    // Every condition of both tabs runs the change handling, typed or set by a lookup.
    for (QLineEdit* e : {m_q.code, m_q.name, m_q.price, m_p.name, m_p.price})
        connect(e, &QLineEdit::textChanged, this, [this, e] { ED_ITEM_CDChange(e); });
    for (QComboBox* c : {m_q.part, m_p.part})
        connect(c, &QComboBox::currentTextChanged, this, [this, c] { ED_ITEM_CDChange(c); });
    for (QCheckBox* c : {m_q.discontinued, m_p.discontinued})
        connect(c, &QCheckBox::clicked, this, [this, c] { ED_ITEM_CDChange(c); });
    // The print code has a slot of its own because it looks up the print tab's item; the shared
    // handler works on the query tab.
    connect(m_p.code, &QLineEdit::textChanged, this, &TFRM4031_F::ED_PITEM_CDChange);
    // A tab change brings no resize, so the corner rounding is started by hand, with no event to
    // pass on.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { resizeEvent(nullptr); });

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    // Emptying the inputs emits their change signals; with the flag set, ED_ITEM_CDChange returns
    // before any look-up.
    m_selecting = true;
    StatParts::ClearInputs(this);
    for (QLabel* l : {m_q.spec, m_p.spec, m_count, m_total})
        l->clear();
    m_selecting = false;
    m_grid->setColumnCount(StColumns);
    // Row 0 is for the titles, so an empty list shows the titles and one blank row.
    m_grid->setRowCount(2);
    m_grid->clearCells(1, 0);
    for (int c = 0; c < StColumns; ++c)
        m_grid->setCell(c, 0, Titles.at(c));
    m_grid->setWidths(Widths);
    m_excel->setEnabled(false);
    // Comes after the flag is released, since fillDepartments sets and releases it itself.
    fillDepartments();
    m_q.code->setFocus();
}

TFRM4031_F::~TFRM4031_F() = default;

// The conditions of one tab: code with its lookups and size, name, department, "단품",
// price, and the two sort choices.
StockTab TFRM4031_F::addConditions(QGridLayout* form, const StockTabNames& n, void (TFRM4031_F::*lookup)(),
                                   void (TFRM4031_F::*shortLookup)()) {
    StockTab t;
    t.code = codeEdit(n.code, 20);
    // Letters, digits, underscore and hyphen only; an empty code is accepted and means no
    // condition.
    TypingLimit::addValidator(t.code, new QRegularExpressionValidator(QRegularExpression(u"[A-Za-z0-9_\\-]*"_s), t.code));
    t.spec = named(new QLabel, n.spec);
    auto* row = new QHBoxLayout;
    row->addWidget(t.code);
    row->addWidget(button(n.lookup, u"…"_s, u"자재코드 검색"_s, this, lookup));
    row->addWidget(button(n.shortLookup, u"단축"_s, u"부서 단축코드 검색"_s, this, shortLookup));
    row->addWidget(t.spec, 1);
    form->addWidget(new QLabel(u"자재코드"_s), 0, 0);
    form->addLayout(row, 0, 1, 1, 3);
    t.name = codeEdit(n.name, 20);
    t.name->setMaximumWidth(220);
    form->addWidget(new QLabel(u"품명"_s), 1, 0);
    form->addWidget(t.name, 1, 1);
    t.part = combo(n.part);
    form->addWidget(new QLabel(n.partCaption), 1, 2);
    form->addWidget(t.part, 1, 3);
    t.discontinued = named(new QCheckBox(u"단품"_s), n.discontinued);
    t.price = priceEdit(n.price);
    auto* price = new QHBoxLayout;
    price->addWidget(t.discontinued);
    price->addWidget(new QLabel(u"단가검색"_s));
    price->addWidget(t.price);
    price->addWidget(new QLabel(u"원 이상"_s));
    price->addStretch();
    form->addLayout(price, 2, 0, 1, 4);
    QGroupBox* box = nullptr;
    // The captions stand in the order of StockFilter's values: code is 0 and name 1, ascending 0
    // and descending 1. radioBox hands its frame back through box, which is placed before the
    // second call reuses the pointer.
    t.sortItem = radioBox(this, n.sortItem, u"정렬항목"_s, {u"코드"_s, u"품명"_s}, &box);
    form->addWidget(box, 0, 4, 3, 1);
    t.sortType = radioBox(this, n.sortType, u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &box);
    form->addWidget(box, 0, 5, 3, 1);
    return t;
}

QWidget* TFRM4031_F::buildQueryTab() {
    const QueryPage q = queryPage("Panel6");
    QGridLayout* form = q.form;
    m_q = addConditions(form,
                        {"ED_ITEM_CD", "Sp_ITEM_CD", "SP_SHORT_CD", "Lb_STD_GUE", "Ed_ITEM_NM", "CB_PART_NM",
                         u"부서명"_s, "CK_EPM_YES", "ED_IN_PRICE", "Rg_SortItem", "Rg_SortType"},
                        &TFRM4031_F::Sp_ITEM_CDClick, &TFRM4031_F::SP_SHORT_CDClick);
    m_grid = statGrid(form, 3, 4);
    q.top->addWidget(titlePanel("Panel13", u"현재고 내역조회"_s), 1);
    // The Excel button is kept because btnOkClick enables it and Btn_ExcelClick disables it again.
    m_excel = AddQueryButtons(q.top, {"btnOk", "Btn_Excel", "btnClose", [this] { btnOkClick(); },
                                      [this] { Btn_ExcelClick(); }, [this] { btnCloseClick(); }});
    q.outer->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    m_count = named(new QLabel, "Lb_JoKunSu");
    m_total = named(new QLabel, "LB_SC_AMT");
    bottom->addWidget(m_count);
    bottom->addStretch();
    bottom->addWidget(m_total);
    q.outer->addLayout(bottom);
    return q.page;
}

QWidget* TFRM4031_F::buildPrintTab() {
    auto* page = named(new QWidget, "TabSheet2");
    auto* outer = new QVBoxLayout(page);
    auto* panel4 = panel("Panel4");
    auto* centre = new QVBoxLayout(panel4);
    centre->addStretch();
    auto* group = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox1");
    group->setMaximumWidth(760);
    auto* form = new QGridLayout(group);
    m_p = addConditions(form,
                        {"ED_PITEM_CD", "sp_PITEM_CD", "SP_PSHORT_CD", "Lb_PSTD_GUE", "ED_PITEM_NM", "CB_PPART_NM",
                         u"부서/실별"_s, "CK_PEPM_YES", "ED_PIN_PRICE", "SORT_HITEM", "SORT_HTYPE"},
                        &TFRM4031_F::sp_PITEM_CDClick, &TFRM4031_F::SP_PSHORT_CDClick);
    // idClicked comes only from a click on a button, so setting the sort choice in code does not
    // switch the subtotals on.
    connect(m_p.sortItem, &QButtonGroup::idClicked, this, &TFRM4031_F::SORT_HITEMClick);
    m_group = named(new QCheckBox(u"정렬항목 중간합계 삽입"_s), "CK_GROUP");
    // addConditions uses form rows 0 to 2, which leaves row 3 for this box.
    form->addWidget(m_group, 3, 0, 1, 4);
    centre->addWidget(group, 0, Qt::AlignHCenter);
    auto* bar = named(new QFrame, "PANEL5");
    auto* buttons = new QHBoxLayout(bar);
    buttons->addWidget(titlePanel("Panel14", u"현재고 내역 인쇄"_s), 1);
    buttons->addWidget(button("BtnPRINT", u"인쇄"_s, u" 인쇄 조건을 지정후 버튼을 누르면 인쇄됩니다."_s, this,
                              &TFRM4031_F::BtnPRINTClick));
    buttons->addWidget(button("BtnPREVIEW", u"미리보기"_s, u" 인쇄될 내용을 화면으로 미리 봅니다."_s, this,
                              &TFRM4031_F::BtnPREVIEWClick));
    buttons->addWidget(button("BtnSETUP", u"셋업"_s, u" 프린터를 설정합니다."_s, this, &TFRM4031_F::BtnSETUPClick));
    buttons->addWidget(button("BtnCLOSE1", u"종료"_s, u" 작업을 마치고 메인메뉴로 복귀합니다."_s, this,
                              &TFRM4031_F::btnCloseClick));
    centre->addWidget(bar, 0, Qt::AlignHCenter);
    centre->addStretch();
    outer->addWidget(panel4, 1);
    return page;
}

// Also called with null by the tab change; the base class may only see a real event.
void TFRM4031_F::resizeEvent(QResizeEvent* e) {
    if (e)
        QWidget::resizeEvent(e);
    // The controls are named by their object names, so a control renamed in the build methods has
    // to be renamed here too.
    RoundCorners(this, {u"Panel13"_s, u"Panel3"_s, u"Panel14"_s, u"GroupBox1"_s},
                 {u"ED_ITEM_CD"_s, u"Ed_ITEM_NM"_s, u"ED_IN_PRICE"_s, u"CB_PART_NM"_s, u"ED_PITEM_CD"_s,
                  u"ED_PITEM_NM"_s, u"ED_PIN_PRICE"_s, u"CB_PPART_NM"_s});
}

// Filling a box changes its current text and would start the change handling. The flag ends as
// false whatever it was before, so a call inside another guarded section would end that guard
// early.
void TFRM4031_F::fillDepartments() {
    m_selecting = true;
    FillDepartmentBoxes({m_q.part, m_p.part});
    m_selecting = false;
}

// The department box follows the code; what it sets runs the change handling again, which
// must not start another round.
void TFRM4031_F::selectPart(bool print) {
    if (m_selecting)
        return;
    m_selecting = true;
    SelectPartByItemPrefix(print ? m_p.part : m_q.part, (print ? m_p.code : m_q.code)->text());
    // Has to be released on the way out, or every later change would be ignored.
    m_selecting = false;
}

// Only a change of the code itself looks up size and name, so a name typed by hand is not
// overwritten. The name set by showItem comes back here as a change of its own and then only
// selects the department.
void TFRM4031_F::ED_ITEM_CDChange(QObject* sender) {
    if (m_selecting)
        return;
    if (sender == m_q.code)
        showItem(m_q);
    selectPart(false);
}

void TFRM4031_F::ED_PITEM_CDChange() {
    selectPart(true);
    showItem(m_p);
}

// The size and name of the item whose code is typed (empty for no exact code).
void TFRM4031_F::showItem(const StockTab& t) {
    const QList<SqlCond> where{{SqlText, u"ITEM_CD"_s, t.code->text().trimmed()}};
    t.spec->setText(LookupValue(u"TF_RSU_ITEM"_s, 1, where, u"STD_GUE"_s));
    t.name->setText(LookupValue(u"TF_RSU_ITEM"_s, 1, where, u"ITEM_NM"_s));
}

// The department is not among the conditions; it serves the titles and texts of the sheet and the
// report.
StockFilter TFRM4031_F::filter(bool print) const {
    StockFilter f;
    const StockTab& t = print ? m_p : m_q;
    f.discontinued = t.discontinued->isChecked();
    f.code = t.code->text().trimmed();
    f.name = t.name->text().trimmed();
    f.price = t.price->text().trimmed();
    // checkedId() is -1 when no button is checked; qMax makes that 0, which sorts by code,
    // ascending.
    f.sortItem = qMax(0, t.sortItem->checkedId());
    f.sortType = qMax(0, t.sortType->checkedId());
    return f;
}

// The labels and the grid are emptied before the query, so neither a refused statement nor an
// empty result leaves old figures on the screen.
void TFRM4031_F::btnOkClick() {
    m_total->clear();
    m_grid->clearCells(1, 0);
    m_count->clear();
    qint64 total = 0;
    const bool open = LoadStockRows(filter(false), m_rows.get(), &total);
    // Follows the statement's success and not the row count, so an empty list can be exported too.
    m_excel->setEnabled(open);
    if (!open)
        return; // the emptied grid, no total
    const int n = m_rows->rowCount();
    m_count->setText(Look::CountText(n));
    if (n == 0)
        return; // the grid keeps its rows, emptied
    // One row more than the data because of the titles: 3 items need 4 rows, and model row r goes
    // to grid row r + 1.
    m_grid->setRowCount(n + 1);
    m_grid->clearCells(1, 0);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < StColumns; ++c) {
            const QVariant v = m_rows->index(r, c).data();
            // Relies on StPrice, StProper, StQty and StAmount being neighbours in the enum; a text
            // column put between them would be formatted as a number.
            const bool number = c >= StPrice && c <= StAmount;
            m_grid->setCell(c, r + 1, number ? NumberFormat::format(u"#,##0"_s, v) : v.toString());
        }
    }
    m_total->setText(u"합계금액 : "_s + NumberFormat::format(u"#,##0"_s, QString::number(total)) + u" 원"_s);
}

// Runs no statement: the rows are those the last query left in m_rows, while the condition texts
// are read from the tab now.
void TFRM4031_F::Btn_ExcelClick() {
    ListSpec spec;
    const QString caption = u"현재고 내역조회"_s;
    const QString part = m_q.part->currentText().trimmed();
    // The discontinued check decides first, then a missing department gives the title for the
    // whole stock; with a department the plain caption stays.
    spec.sheetTitle = m_q.discontinued->isChecked() ? u"유휴자재 "_s + caption + u" LIST"_s
                      : part.isEmpty()           ? u"전체 "_s + caption + u" LIST"_s
                                                 : caption + u" LIST"_s;
    spec.title = spec.sheetTitle;
    spec.grid = ListGrid::String;
    spec.mediumFrame = true;
    spec.landscape = true;
    // One entry per StockColumn value, indexed by c below.
    const double sheetWidths[] = {0, 26, 24, 6, 0, 0, 0, 12, 6, 0};
    for (int c = 0; c < StColumns; ++c) {
        const bool number = c >= StPrice && c <= StAmount;
        // Whole-number division: a grid width of 250 gives 31 characters, 100 gives 12.
        spec.columns << ListColumn{Titles.at(c), c, Widths.at(c) / 8, number ? Qt::AlignRight : Qt::AlignLeft,
                                   number ? u"#,##0"_s : QString(), sheetWidths[c]};
    }
    if (!part.isEmpty())
        spec.sheetTexts << ListSheetText{2, 1, u"부서/실별 : "_s + part, 12};
    const QString price = m_q.price->text().trimmed();
    if (!price.isEmpty())
        spec.sheetTexts << ListSheetText{2, 3, u"단가검색 : "_s + NumberFormat::format(u"#,##0.00"_s, price) + u"원 이상"_s, 12};
    spec.sheetTexts << ListSheetText{3, 1, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 14}
                    << ListSheetText{3, 3, u"조회건수 : "_s + m_count->text(), 12}
                    << ListSheetText{3, 6, m_total->text(), 14};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExportListToExcel(spec, m_rows.get());
    QApplication::restoreOverrideCursor();
    // Another export needs a new query, which enables the button again.
    m_excel->setEnabled(false);
}

// False covers a refused statement, an empty list and a report that did not print, so a caller
// cannot tell them apart.
bool TFRM4031_F::print(ListOutputMode mode, const QString& pdfPath) {
    const StockFilter f = filter(true);
    qint64 total = 0;
    // A local model leaves the query tab's m_rows, and with it the Excel export, as they are. It
    // outlives the report's print call below.
    QStandardItemModel rows;
    if (!LoadStockRows(f, &rows, &total))
        return false;
    m_count->setText(Look::CountText(rows.rowCount()));
    if (rows.rowCount() == 0)
        return false; // nothing to print, and nothing said
    // The sort item goes along because the report has to group by the column the rows are sorted
    // by.
    const TFRM40311_F report({m_p.part->currentText().trimmed(), m_p.code->text().trimmed(), m_p.name->text().trimmed(),
                              f.price, f.discontinued, f.sortItem, m_group->isChecked()});
    return report.print(&rows, mode, pdfPath);
}

// Each click on a sort item checks the subtotals again, even if they were unchecked by hand
// before.
void TFRM4031_F::SORT_HITEMClick() {
    m_group->setEnabled(true);
    m_group->setChecked(true);
}

void TFRM4031_F::BtnSETUPClick() {
    PrinterSetup(m_printer);
}

void TFRM4031_F::btnCloseClick() { Screens::closeScreen(this); }
// Both tabs open the same dialogs and differ only in the number: 11 and 12 for the item codes, 0
// and 1 for the short codes, query tab first.
void TFRM4031_F::Sp_ITEM_CDClick() { LookupDialog::open(u"TITEM_CD_F"_s, 11); }
void TFRM4031_F::sp_PITEM_CDClick() { LookupDialog::open(u"TITEM_CD_F"_s, 12); }
void TFRM4031_F::SP_SHORT_CDClick() { LookupDialog::open(u"TSHORT_CD_F"_s, 0); }
void TFRM4031_F::SP_PSHORT_CDClick() { LookupDialog::open(u"TSHORT_CD_F"_s, 1); }
