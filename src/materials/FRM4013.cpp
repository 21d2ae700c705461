/*
 * Lets an operator add, replace or delete an item's prices per supplier, and lists stored prices
 * on a query tab, in a spreadsheet and as a printed report. EditMode drives the entry side: while
 * it is 0 no prices are loaded or saved, and once a mode is picked a change of the item code
 * refills the price grid and the name labels. A save turns the grid's lines into PriceLine values
 * and hands them to SaveItemPrices for writing. Controls are found by object name, so build() has
 * to run first. Query and print share listStatement but read their own tab's controls.
 */
#include "materials/FRM4013.h"
#include "common/base/CodeInputs.h"
#include "common/output/PrinterSetup.h"
#include "common/base/GridModel.h"
#include "common/base/ShownFigure.h"
#include "common/lines/LineSave.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "common/base/Session.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "masterdata/Finders.h"
#include "platform/Dialogs.h"
#include "platform/StrictReading.h"
#include "platform/NumberFormat.h"
#include "core/LikeFilter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include "common/base/ShownList.h"
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// resetGrid returns to this count and LoadItemPrices does not go below it: an item with 3 prices
// still shows 11 lines, one with 15 gets 15.
constexpr int RestRows = 11; // data lines of the entry grid at rest

// Ends inside its WHERE clause so that callers can append to it: LoadItemPrices adds an AND for
// one item, a finished save adds just an ORDER BY. The inner joins leave out a price whose item or
// supplier has no row of its own.
const QString PriceSelect = u" SELECT A.*, B.ITEM_NM, C.CUST_NM FROM TF_PRICE A, TF_RSU_ITEM B, TF_CUSTOM C "
                            "WHERE A.ITEM_CD = B.ITEM_CD AND A.CUST_CD = C.CUST_CD"_s;

// Also left open for the conditions listStatement appends. Unlike PriceSelect it is limited to
// items in use, so the prices of other items stay out of the query and print lists.
const QString QuerySelect = u" SELECT A.*, B.ITEM_NM, B.STD_GUE, B.MODEL_NO, B.UNIT, B.PP_QTY, B.EPM_YES, C.CUST_NM "
                            "FROM TF_PRICE A, TF_RSU_ITEM B, TF_CUSTOM C WHERE A.ITEM_CD = B.ITEM_CD "
                            "AND A.CUST_CD = C.CUST_CD AND B.EPM_YES = 'Y'"_s;

// The query grid's columns: title, field, width.
struct Shown {
    // Titles hold Korean text and are read with fromUtf8; field names are plain ASCII and are read
    // with fromLatin1.
    const char* title;
    const char* field;
    int width;
};
// The positions matter, not just the names: btnOkClick and excelSpec treat columns 4, 8 and 9 as
// numbers (PP_QTY, IN_PRICE, OUT_PRICE), and buildQueryTab repeats the titles in this order.
// Moving an entry means changing those places too.
const Shown QueryColumns[11] = {{"자재코드", "ITEM_CD", 100}, {"품명", "ITEM_NM", 260},  {"규격", "STD_GUE", 220},
                                {"단위", "UNIT", 60},         {"적정재고", "PP_QTY", 80}, {"거래처#", "CUST_CD", 80},
                                {"거래처명", "CUST_NM", 200}, {"사용", "EPM_YES", 40},   {"입고단가", "IN_PRICE", 70},
                                {"출고단가", "OUT_PRICE", 70}, {"제한키", "PRC_CNT", 50}};

QString custName(const QString& code) {
    return LookupValue(u"TF_CUSTOM"_s, 1, {{SqlText, u"CUST_CD"_s, code.trimmed()}}, u"CUST_NM"_s);
}

} // namespace

// Deletes first and inserts after, so that mode 2 also removes suppliers that are no longer in the
// grid. Each early return comes before the commit and leaves ok false.
PriceSaveResult SaveItemPrices(int mode, const QString& item, const QList<PriceLine>& lines, const QString& flag,
                               const QString& chnDt, const QString& chnId) {
    PriceSaveResult res;
    Transaction tx;
    if (!tx.active()) {
        res.error = DM->lastError();
        return res;
    }
    // Mode 1 leaves the stored lines alone. Mode 2 with an empty list of lines ends like mode 3,
    // with no price left for the item.
    if (mode != 1 && !ExecSaveSql(u"DELETE FROM TF_PRICE WHERE ITEM_CD = ?"_s, {item}, &res.error))
        return res;
    if (mode != 3) {
        for (const PriceLine& l : lines) {
            if (!ExecSaveSql(u"INSERT INTO TF_PRICE (ITEM_CD, CUST_CD, IN_PRICE, OUT_PRICE, PRC_CNT, CHN_DT, CHN_ID) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                             {item, l.custCd, l.inPrice, l.outPrice, flag, chnDt, chnId}, &res.error)) {
                res.failedRow = l.gridRow;
                return res;
            }
        }
    }
    // A failed start or commit leaves failedRow at -1 as a failed delete does, so the caller then
    // names no grid line.
    if (!tx.commit()) {
        res.error = DM->lastError();
        return res;
    }
    res.ok = true;
    return res;
}

// Constructed together with the program's static objects, so the screen is registered without a
// call from its own code.
static const Screens::Registrar<TFRM4013_F> registrar;

TFRM4013_F::TFRM4013_F() {
    build();
    // Only the edits that exist after build() are connected. The editors the entry grid opens
    // later for its cells are not among them; their changes arrive through the grid's itemChanged
    // signal.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        // An editable combo box owns a line edit that is no code field, and the name search gets
        // its own handler below.
        if (e == m_search || qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        connect(e, &QLineEdit::textChanged, this, [this, e] { ED_ITEM_CDChange(e); });
    }
    connect(m_search, &QLineEdit::textChanged, this, &TFRM4013_F::ED_ITEM_NMChange);
    for (QWidget* input : std::initializer_list<QWidget*>{m_search, m_item, m_grid})
        input->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    Look::applyInputHabits(this);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setCurrentIndex(0);
    EditMode = 0;
    w<QLabel>("ST_CHN_ID")->setText(Session::operatorId());
    // BtnSAVEClick reads this text back and stores it as PRC_CNT with each line it writes.
    w<QLabel>("ST_PRC_CNT")->setText(u"Y"_s);
    // Fills the change time at once, since the timer's first tick comes only a second after its
    // start.
    Timer1Timer();
    ClearInputs();
    fillDepartments();
    // FormShow: the items in use, the prices following the item under the cursor.
    OpenListModel(m_items, u"SELECT * FROM TF_RSU_ITEM WHERE EPM_YES = 'Y' ORDER BY ITEM_CD"_s, {}, {});
    m_item->setFocus();
}

// Defined here because the header only forward-declares QPrinter, and destroying the unique_ptr
// needs the complete type.
TFRM4013_F::~TFRM4013_F() = default;

// The name has to belong to an existing QLabel: the pointer found is used without a check.
QString TFRM4013_F::label(const char* name) const { return w<QLabel>(name)->text(); }

void TFRM4013_F::fillDepartments() {
    QSqlQuery q = DM->newQuery();
    QStringList names;
    if (DM->OpenQuery(q, u"SELECT DISTINCT PART_NM FROM TF_PART"_s))
        while (q.next())
            names << q.value(0).toString();
    for (const char* name : {"CB_QPART_NM", "CB_PPART_NM"}) {
        auto* c = w<QComboBox>(name);
        c->clear();
        c->addItems(names);
        // Adding items to an empty combo box selects the first one. Index -1 undoes that, so no
        // department counts as chosen until the user picks one; excelSpec and reportSpec test for
        // that empty text.
        c->setCurrentIndex(-1);
    }
}

// Drops the lines beyond the resting count and empties the texts of the others. The cell items
// themselves are kept, and with them their alignment and the read-only name column.
void TFRM4013_F::resetGrid() {
    m_grid->setRowCount(RestRows);
    for (int r = 0; r < RestRows; ++r)
        for (int c = 0; c < m_grid->columnCount(); ++c)
            if (QTableWidgetItem* item = m_grid->item(r, c))
                item->setText({});
    m_grid->setCurrentCell(0, 0);
}

// Reaches the fields of all three tabs, because findChildren searches the whole screen: a
// successful save also empties the conditions on the query and print tabs.
void TFRM4013_F::ClearInputs() {
    // Keeps ED_ITEM_CDChange from running its lookups for each emptied edit, which is why the name
    // labels are cleared by hand below. ED_ITEM_NMChange does not look at this flag, so emptying a
    // filled name search still reloads the item list.
    m_clearing = true;
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            e->clear();
    for (QComboBox* c : findChildren<QComboBox*>())
        c->setCurrentIndex(-1);
    for (const char* name : {"LB_ITEM_NM", "LB_STD_GUE", "Lb_JoKunSu", "LB_QITEM_NM", "LB_QSTD_GUE", "LB_QCUST_NM",
                             "LB_PITEM_NM", "LB_PSTD_GUE", "LB_PCUST_NM"})
        w<QLabel>(name)->clear();
    resetGrid();
    m_clearing = false;
    updateSaveButton(false);
}

// In add mode any non-empty code enables the button. In update and delete mode the item table is
// asked, and only when the code has changed; after other calls the button keeps its state. An
// existing item that is not in use enables it too, but BtnSAVEClick then stops at the empty name
// label.
void TFRM4013_F::updateSaveButton(bool codeChanged) {
    const QString code = m_item->text().trimmed();
    if (EditMode == 0)
        m_save->setEnabled(false);
    else if (EditMode == 1)
        m_save->setEnabled(!code.isEmpty());
    else if (codeChanged)
        m_save->setEnabled(RecordExists(u"TF_RSU_ITEM"_s, 1, {{SqlText, u"ITEM_CD"_s, code}}, u"ITEM_CD"_s));
}

// The mode must be 1 to 3, as it indexes m_mode at mode - 1. EditMode is set before the clearing
// because the name search reloads the list only when a mode is active.
void TFRM4013_F::spAPPENDClick(int mode) {
    EditMode = static_cast<quint8>(mode);
    m_mode[mode - 1]->setChecked(true);
    ClearInputs(); // the emptied name search lists every item in use by name
    // Setting the code after the clearing lets its change signal through, so the first item's
    // prices and names load without a further call.
    if (m_items->rowCount() > 0)
        m_item->setText(m_items->record(0).value(u"ITEM_CD"_s).toString());
    m_item->setFocus();
}

// Matches from the start of the name: typing AB searches for AB%, and an empty search leaves the
// bare % that matches any name.
void TFRM4013_F::ED_ITEM_NMChange() {
    if (EditMode == 0)
        return;
    QVariantList binds;
    OpenListModel(m_items,
                  u"SELECT * FROM TF_RSU_ITEM WHERE "_s +
                      LikeCondition(u"ITEM_NM"_s, m_search->text().trimmed() + u"%"_s, &binds) +
                      u" AND EPM_YES = 'Y' ORDER BY ITEM_NM"_s,
                  binds, {});
}

void TFRM4013_F::ED_ITEM_CDChange(QObject* sender) {
    if (m_clearing)
        return;
    // The entry code is handled apart from the others because it also decides the save button and
    // refills the price grid.
    if (sender == m_item) {
        updateSaveButton(true);
        LoadItemPrices();
        // Only an item in use gets its name shown here. The save relies on this: it takes an empty
        // name label as a code it must not write.
        const QList<SqlCond> inUse{{SqlText, u"ITEM_CD"_s, m_item->text().trimmed()}, {SqlText, u"EPM_YES"_s, u"Y"_s}};
        w<QLabel>("LB_ITEM_NM")->setText(LookupValue(u"TF_RSU_ITEM"_s, 1, inUse, u"ITEM_NM"_s));
        w<QLabel>("LB_STD_GUE")->setText(LookupValue(u"TF_RSU_ITEM"_s, 1, inUse, u"STD_GUE"_s));
        return;
    }
    const QString name = sender->objectName();
    // Looks the item up by code alone, without the EPM_YES condition, so the query and print tabs
    // can name an item that is no longer in use.
    auto item = [this](const char* code, const char* nameLabel, const char* specLabel) {
        const QList<SqlCond> c{{SqlText, u"ITEM_CD"_s, w(code)->text().trimmed()}};
        w<QLabel>(nameLabel)->setText(LookupValue(u"TF_RSU_ITEM"_s, 1, c, u"ITEM_NM"_s));
        w<QLabel>(specLabel)->setText(LookupValue(u"TF_RSU_ITEM"_s, 1, c, u"STD_GUE"_s));
    };
    if (name == u"ED_QITEM_CD"_s)
        item("ED_QITEM_CD", "LB_QITEM_NM", "LB_QSTD_GUE");
    else if (name == u"ED_PITEM_CD"_s)
        item("ED_PITEM_CD", "LB_PITEM_NM", "LB_PSTD_GUE");
    else if (name == u"ED_QCUST_CD"_s)
        w<QLabel>("LB_QCUST_NM")->setText(custName(w("ED_QCUST_CD")->text()));
    else if (name == u"ED_PCUST_CD"_s)
        w<QLabel>("LB_PCUST_NM")->setText(custName(w("ED_PCUST_CD")->text()));
}

// The item's prices into the entry grid, one line each; the grid grows to hold them all.
void TFRM4013_F::LoadItemPrices() {
    // Without a mode the grid stays as it is, so a code typed or set before a mode is chosen
    // starts no query.
    if (EditMode == 0)
        return;
    resetGrid();
    showPriceList(PriceSelect + u" AND A.ITEM_CD = ? ORDER BY A.CUST_CD"_s, {m_item->text().trimmed()});
    const QSqlRecord rec = m_prices->record();
    // Growing the grid fires rowsInserted, which creates the cell items before this call returns.
    // The loop below depends on it, as it uses item(r, c) unchecked.
    m_grid->setRowCount(qMax(RestRows, m_prices->rowCount()));
    for (int r = 0; r < m_prices->rowCount(); ++r) {
        const QSqlRecord row = m_prices->record(r);
        // In add and update mode this write makes the itemChanged handler look up the supplier's
        // name; the next line then sets the name from the joined row.
        m_grid->item(r, 0)->setText(row.value(u"CUST_CD"_s).toString());
        m_grid->item(r, 1)->setText(row.value(u"CUST_NM"_s).toString());
        // Saved again as stored while the user leaves them alone.
        ShownFigure::show(m_grid->item(r, 2), row.value(u"IN_PRICE"_s));
        ShownFigure::show(m_grid->item(r, 3), row.value(u"OUT_PRICE"_s), u"#,##0"_s);
    }
}

// Arranges the columns after opening, because the field positions are known only from the opened
// query's record.
void TFRM4013_F::showPriceList(const QString& sql, const QVariantList& binds) {
    OpenListModel(m_prices, sql, binds, {});
    const QSqlRecord rec = m_prices->record();
    static const QList<std::pair<const char*, const char*>> shown{
        {"CUST_CD", "거래처코드"}, {"CUST_NM", "거래처명"}, {"IN_PRICE", "입고단가"}, {"OUT_PRICE", "출고단가"}, {"PRC_CNT", "제한키"}};
    // Hides everything first, so that only the five listed fields come back and a field the query
    // lacks is simply skipped.
    for (int c = 0; c < rec.count(); ++c)
        m_priceGrid->setColumnHidden(c, true);
    for (int i = 0; i < shown.size(); ++i) {
        const int c = rec.indexOf(QString::fromLatin1(shown[i].first));
        if (c < 0)
            continue;
        m_priceGrid->setColumnHidden(c, false);
        m_prices->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(shown[i].second));
        // The visual position is asked anew in each round, since every move shifts other sections.
        // If CUST_CD is field 1, the first round moves it to place 0 and pushes field 0 to place
        // 1.
        m_priceGrid->horizontalHeader()->moveSection(m_priceGrid->horizontalHeader()->visualIndex(c), i);
    }
}

// Enter skips the read-only name column and walks code, receipt price, issue price, next line:
// from (4,0) to (4,2), (4,3) and then (5,0).
void TFRM4013_F::gridEnter() {
    const int row = m_grid->currentRow(), col = m_grid->currentColumn();
    if (col < 3) {
        m_grid->setCurrentCell(row, col == 0 || col == 1 ? 2 : 3);
        return;
    }
    // On the last line the grid grows only in add and update mode. With 11 lines, Enter at (10,3)
    // makes a twelfth and goes to (11,0); in delete mode the cursor stays.
    if (row == m_grid->rowCount() - 1) {
        if (EditMode != 1 && EditMode != 2)
            return;
        m_grid->setRowCount(m_grid->rowCount() + 1);
    }
    m_grid->setCurrentCell(row + 1, 0);
}

void TFRM4013_F::fillSuppliers(int row, const QList<QPair<QString, QString>>& suppliers) {
    // With no current cell the row is -1, and filling then starts at the top. Four suppliers from
    // row 9 need 13 lines, so a grid of 11 grows by two. Prices already on those lines are left
    // alone.
    const int start = qMax(0, row);
    if (start + int(suppliers.size()) > m_grid->rowCount())
        m_grid->setRowCount(start + int(suppliers.size()));
    for (int i = 0; i < suppliers.size(); ++i) {
        m_grid->item(start + i, 0)->setText(suppliers.at(i).first);
        m_grid->item(start + i, 1)->setText(suppliers.at(i).second);
    }
}

void TFRM4013_F::Mn001Click() {
    TCALLUForm finder(QApplication::activeWindow());
    finder.FindCaption = u"거래처 검색"_s;
    finder.Panel4->setText(u"상  호"_s);
    finder.Panel3->setText(u"코  드"_s);
    finder.setMultiSelect(true);
    // The column order is fixed: the chosen records are read by position below, the code from
    // field 0 and the name from field 1.
    finder.FindSql = u"SELECT CUST_CD 거래처코드, CUST_NM 상호, CHIEF_NM 대표자 FROM TF_CUSTOM"_s;
    finder.FindNameField = u"CUST_NM"_s;
    finder.FindCodeField = u"CUST_CD"_s;
    if (finder.exec() != QDialog::Accepted || finder.selectedCount() == 0)
        return;
    QList<QPair<QString, QString>> suppliers;
    for (const QSqlRecord& r : finder.selectedRecords())
        suppliers << QPair<QString, QString>{r.value(0).toString(), r.value(1).toString()};
    fillSuppliers(m_grid->currentRow(), suppliers);
}

bool TFRM4013_F::BtnSAVEClick() {
    if (EditMode == 0)
        return false;
    SaveInProgress saving;
    // A delete writes none of the typed texts, so this check is left out for it.
    if (EditMode != 3 && CodeInputs::refuseInvisibleIn(this))
        return false;
    const QString item = m_item->text().trimmed();
    if (item.isEmpty() || label("LB_ITEM_NM").isEmpty()) {
        Dialogs::message(u"자재 코드를 확인하세요."_s, u"확인"_s);
        m_item->setFocus();
        return false;
    }
    if (!CheckGridRows(m_grid->model(), {0}, {1}))
        return false;
    // The lines to write, their prices checked before anything is asked or written.
    QList<PriceLine> lines;
    // The mode test in the loop condition leaves the list empty for a delete. In the other modes a
    // line without a code or without a found name is passed over.
    for (int r = 0; r < m_grid->rowCount() && EditMode != 3; ++r) {
        auto cell = [this, r](int c) { return m_grid->item(r, c) ? ShownFigure::text(m_grid->item(r, c)) : QString(); };
        if (cell(0).isEmpty() || cell(1).isEmpty())
            continue;
        // Each price as typed, as TF_PRICE holds it (grouping commas allowed, blank is 0).
        const auto price = [](const QString& typed) {
            // Blank is turned into 0 before reading, so an empty result can only mean that the
            // typed text was refused. The test below relies on that.
            return Strict::readNumber(typed.isEmpty() ? u"0"_s : typed, Strict::columnRule(10, 2)).text;
        };
        PriceLine l{r, cell(0), price(cell(2)), price(cell(3))};
        for (const auto& [text, title] : {std::pair{l.inPrice, u"입고단가"_s}, std::pair{l.outPrice, u"출고단가"_s}}) {
            if (text.isEmpty()) {
                Dialogs::message(u"%1번째 줄의 %2가 숫자가 아닙니다. 단가를 정확하게 입력하세요..."_s.arg(r + 1).arg(title),
                                 u"확인"_s);
                // Puts the cursor on the refused price, so the user lands in column 2 or 3 of the
                // line named in the message.
                m_grid->setCurrentCell(r, title == u"입고단가"_s ? 2 : 3);
                return false;
            }
        }
        lines << l;
    }
    if (EditMode == 3 && !Dialogs::askYesNo(u"정말 삭제 하사겠습니까?"_s, u"삭제확인"_s))
        return false;
    // Flag, change time and operator are taken from their labels once, so the lines of one save
    // carry the same values.
    const PriceSaveResult res = SaveItemPrices(EditMode, item, lines, label("ST_PRC_CNT"), label("ST_CHN_DT"),
                                               label("ST_CHN_ID"));
    if (!res.ok) {
        // Nothing was written; the grid keeps its lines for a correction.
        const QString where = res.failedRow >= 0 ? u"\n\n%1번째 줄 (거래처 %2)"_s.arg(res.failedRow + 1).arg(
                                                       m_grid->item(res.failedRow, 0)->text().trimmed())
                                                 : QString();
        Dialogs::message(u"자료 처리중 오류가 발생하였습니다."_s + where + u"\n\n"_s + res.error, u"오류"_s,
                         Dialogs::Icon::Error);
        return false;
    }
    // EditMode is not reset, so the next item can be entered in the same mode. The full price list
    // is then opened explicitly, because clearing the code does not reload it.
    ClearInputs();
    showPriceList(PriceSelect + u" ORDER BY A.ITEM_CD"_s, {});
    m_item->setFocus();
    return true;
}

void TFRM4013_F::BtnINITClick() {
    ClearInputs();
    m_item->setFocus();
}

void TFRM4013_F::BtnCLOSE1Click() { Screens::closeScreen(this); }

// The label is also the value saved as CHN_DT, not just a clock.
void TFRM4013_F::Timer1Timer() { w<QLabel>("ST_CHN_DT")->setText(Session::changeTime()); }

void TFRM4013_F::BtnSETUPClick() {
    PrinterSetup(m_printer);
}

// Adds one contains-match for each filled code, so 12 also finds A123, and an empty edit adds
// nothing. The binds are appended in the order of the conditions, which positional parameters
// require.
bool TFRM4013_F::listStatement(bool print, QString* sql, QVariantList* binds) const {
    *sql = QuerySelect;
    binds->clear();
    for (const auto& [edit, column] : {std::pair{print ? "ED_PITEM_CD" : "ED_QITEM_CD", "A.ITEM_CD"},
                                       std::pair{print ? "ED_PCUST_CD" : "ED_QCUST_CD", "A.CUST_CD"}}) {
        const QString value = w(edit)->text().trimmed();
        if (value.isEmpty())
            continue;
        *sql += u" AND "_s + LikeCondition(QLatin1String(column), u"%"_s + value + u"%"_s, binds);
    }
    // Index 0 belongs to the query tab and 1 to the print tab. Any checked id other than 1,
    // including -1 for no choice, gives item order and ascending.
    const int tab = print ? 1 : 0;
    *sql += m_sort[tab]->checkedId() == 1 ? u" ORDER BY A.CUST_CD "_s : u" ORDER BY A.ITEM_CD "_s;
    *sql += m_sortType[tab]->checkedId() == 1 ? u" DESC "_s : u" ASC "_s;
    return true;
}

void TFRM4013_F::btnOkClick() {
    QString sql;
    QVariantList binds;
    listStatement(false, &sql, &binds);
    // Emptied before the query, so that a failed one does not leave the previous count on the
    // screen.
    w<QLabel>("Lb_JoKunSu")->clear();
    const bool opened = OpenListModel(m_queryRows, sql, binds, {});
    m_excel->setEnabled(opened);
    if (!opened)
        return;
    const QSqlRecord rec = m_queryRows->record();
    QList<ShownColumn> columns;
    // Fields are located by name because A.* makes their positions depend on the table. Position c
    // in this list is the grid column, so it has to follow the titles given in buildQueryTab.
    for (int c = 0; c < 11; ++c)
        columns << ShownColumn{rec.indexOf(QString::fromLatin1(QueryColumns[c].field)),
                               c == 4 || c == 8 || c == 9 ? u"#,##0"_s : QString(), {}};
    ShownListModel* shown = m_queryGrid->list();
    shown->setColumns(columns);
    // checkedId() is -1 when no button is checked; that counts as the first choice.
    shown->setAlignmentChoice(qMax(0, m_align->checkedId()));
    w<QLabel>("Lb_JoKunSu")->setText(Look::CountText(m_queryRows->rowCount()));
}

ListSpec TFRM4013_F::excelSpec() const {
    ListSpec spec;
    const QString head = u"거래처 단가등록 조회"_s;
    // The title drops its prefix only when both a supplier name and a department are set; with
    // just one of them it still begins with 전체.
    const bool both = !label("LB_QCUST_NM").isEmpty() && !w<QComboBox>("CB_QPART_NM")->currentText().isEmpty();
    spec.title = (both ? QString() : u"전체 "_s) + head;
    spec.sheetTitle = spec.title + u" LIST"_s;
    spec.grid = ListGrid::String;
    spec.sheetTexts = {{2, 1, u"거래처명 : "_s + label("LB_QCUST_NM"), 12},
                       {3, 1, u"부서/실별 : "_s + w<QComboBox>("CB_QPART_NM")->currentText(), 12},
                       {3, 4, u"조회건수 : "_s + label("Lb_JoKunSu"), 12},
                       {3, 8, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 12}};
    static const double widths[11] = {8, 22, 20, 6, 0, 0, 20, 6, 0, 0, 0};
    for (int c = 0; c < 11; ++c) {
        // Column c is a position in the shown grid, not a query field, because the export reads
        // the grid's own model.
        const bool number = c == 4 || c == 8 || c == 9;
        spec.columns << ListColumn{QString::fromUtf8(QueryColumns[c].title), c, 10,
                                   number ? Qt::AlignRight : Qt::AlignLeft, number ? u"#,##0"_s : QString(), widths[c]};
    }
    return spec;
}

// After a successful export the button stays off until the next query opens, while a failed one
// can be tried again.
void TFRM4013_F::Btn_ExcelClick() {
    if (ExportListToExcel(excelSpec(), m_queryGrid->model()))
        m_excel->setEnabled(false);
}

// Needs m_printRows to be open already, since the field positions come from its record;
// BtnPRINTClick therefore opens the list first.
ListSpec TFRM4013_F::reportSpec() const {
    ListSpec spec;
    spec.title = u"거래처 단가 등록 LIST"_s;
    spec.landscape = true;
    spec.summaryCount = true;
    if (!w("ED_PITEM_CD")->text().trimmed().isEmpty())
        spec.conditions << u"자재코드 : "_s + w("ED_PITEM_CD")->text().trimmed();
    if (!w("ED_PCUST_CD")->text().trimmed().isEmpty())
        spec.conditions << u"거래처명 : "_s + label("LB_PCUST_NM");
    if (!w<QComboBox>("CB_PPART_NM")->currentText().isEmpty())
        spec.conditions << u"부서/실별 : "_s + w<QComboBox>("CB_PPART_NM")->currentText();
    const QSqlRecord rec = m_printRows->record();
    static const Shown report[11] = {{"자재코드", "ITEM_CD", 10}, {"품    명", "ITEM_NM", 22}, {"규    격", "STD_GUE", 18},
                                     {"단위", "UNIT", 5},         {"적정수량", "PP_QTY", 8},   {"사용", "EPM_YES", 4},
                                     {"거래처#", "CUST_CD", 8},   {"상  호", "CUST_NM", 16},   {"입고단가", "IN_PRICE", 9},
                                     {"출고단가", "OUT_PRICE", 9}, {"제한키", "PRC_CNT", 5}};
    for (int c = 0; c < 11; ++c) {
        const bool number = c == 4 || c == 8 || c == 9;
        // This table has its own order, with EPM_YES at 5 and the supplier code at 6, so its
        // positions cannot be shared with QueryColumns. Quantity is aligned right like the prices
        // but gets no number format.
        const bool centre = c == 3 || c == 5 || c == 10;
        spec.columns << ListColumn{QString::fromUtf8(report[c].title), rec.indexOf(QString::fromLatin1(report[c].field)),
                                   report[c].width,
                                   number ? Qt::AlignRight : centre ? Qt::AlignHCenter : Qt::AlignLeft,
                                   c >= 8 && c <= 9 ? u"#,##0"_s : QString()};
    }
    return spec;
}

// Returns false without building a report when the list cannot be opened; otherwise the result is
// that of the report call.
bool TFRM4013_F::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    QString sql;
    QVariantList binds;
    listStatement(true, &sql, &binds);
    if (!OpenListToWalk(m_printRows, sql, binds))
        return false;
    return PrintListReport(reportSpec(), m_printRows, mode, pdfPath);
}

bool TFRM4013_F::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Keys that produce text are refused until a mode is chosen, while arrows and other keys
        // without text pass, as does Tab. Returning true stops the key from reaching the field.
        if (EditMode == 0 && !k->text().isEmpty() && k->key() != Qt::Key_Tab) {
            Dialogs::message(u"먼저 추가,수정,삭제버튼중 하나를 선택하세요!"_s, u"알림"_s);
            m_item->setFocus();
            return true;
        }
        // Enter is consumed here so the table does not handle it as well. The mode test above
        // comes first, so gridEnter is not reached from here in mode 0.
        if (watched == m_grid && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            gridEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
