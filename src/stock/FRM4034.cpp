/*
 * Sums the issued quantities per item and month for a period, proposes a proper stock quantity for
 * each row, and writes a chosen row's quantity into the item register. btnOkClick() builds one
 * statement from the inputs, loads it into m_rows and copies it to the grid. The later steps work
 * from the grid alone: a click in the apply column takes code and quantity from the row's cells,
 * and the Excel export takes the grid's body. Row 0 holds the titles, row 1 the sums and the items
 * start at row 2, while ProperColumn fixes the column order that titles, widths, query and export
 * share.
 */
#include "common/base/ListModel.h"
#include "stock/FRM4034.h"
#include "common/base/GridModel.h"
#include "common/output/ListOutput.h"
#include "common/base/Look.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/lines/PostingDriver.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "common/base/StockRules.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "materials/FRM4011.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "shell/MainWindowLink.h"
#include "stock/StockPages.h"
#include "workstats/StatScreenParts.h"
#include "core/LikeFilter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

const Screens::Registrar<TFRM4034_F> registrar;

// Must stay free of digits: for a removal it replaces the proper quantity in the cell that
// applyRow() then reads as a number.
const QString Applied = u" [적용]"_s;

// Gives one title per ProperColumn value: 3 for the item, 12 months ("01월" to "12월") and 5 more
// make the 20 of PqColumns. setUpGrid() and Btn_ExcelClick() index the list up to PqColumns, so a
// column added to the enum needs its title here.
QStringList titles() {
    QStringList t{u"코드"_s, u"품명"_s, u"규격"_s};
    for (int m = 1; m <= 12; ++m)
        t << u"%1월"_s.arg(m, 2, 10, QLatin1Char('0'));
    return t << u"합계"_s << u"개월수"_s << u"적정수량"_s << u"적용"_s << u"결과"_s;
}

// In the order of ProperColumn. The 0 belongs to PqMonths: the divisor stays in the grid's cells
// but takes no room on the screen.
const QList<int> Widths{70, 180, 150, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 70, 0, 60, 40, 40};

// The apply column: a push button in every row below the titles while a mode is chosen.
class ApplyButtons : public QStyledItemDelegate {
public:
    // The grid is the delegate's parent and so its owner. The mode group is only borrowed and must
    // live as long as the grid paints.
    ApplyButtons(StatGrid* grid, const QButtonGroup* mode) : QStyledItemDelegate(grid), m_grid(grid), m_mode(mode) {}
    // Only draws a button; the press itself arrives through the grid's cellClicked signal. The
    // mode is read at each painting, so a change of mode shows only once the viewport is
    // repainted.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int mode = m_mode->checkedId();
        // The id is 0 for "적용취소" and -1 when no button of the group is checked; both mean that
        // there is nothing to apply.
        if (index.row() < 1 || mode <= 0) {
            // itemDelegate() without an index is the delegate of the whole view, not this one of
            // the column, so the call does not come back here.
            m_grid->itemDelegate()->paint(p, option, index); // the title, or the plain cell
            return;
        }
        // The button is drawn one pixel inside the cell, so the column's band colour has to be
        // laid under its edge first.
        p->fillRect(option.rect, Look::band(index.column() + m_grid->bandOffset()));
        QStyleOptionButton b;
        b.rect = option.rect.adjusted(1, 1, -1, -1);
        b.text = mode == 1 ? u" 저장"_s : u" 삭제"_s;
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        b.palette = option.palette;
        b.palette.setColor(QPalette::Button, QColor(0xA6, 0xCA, 0xF0));
        m_grid->style()->drawControl(QStyle::CE_PushButton, &b, p, m_grid);
    }

private:
    StatGrid* m_grid;
    const QButtonGroup* m_mode;
};

QString wholeText(qint64 n) {
    return QString::number(n);
}

} // namespace

// The last day is not counted: January 1 to January 30 is 29 days and gives 0, to January 31 is 30
// days and gives 1, and 89 days give 2. A period typed backwards has a negative count and gives 0
// too.
int ProperMonths(const QDate& from, const QDate& to) {
    const qint64 days = from.daysTo(to);
    return days < 30 ? 0 : int(days / 30);
}

// Builds the query page first, then connects the signals, and only then clears the inputs and sets
// the starting state. The steps at the end rely on the widgets made above them, as setUpGrid()
// does on m_grid.
TFRM4034_F::TFRM4034_F() {
    const QueryPage q = queryPage("Panel1");
    QGridLayout* form = q.form;
    m_from = dateEdit("ME_OUT_DATE1");
    m_to = dateEdit("ME_OUT_DATE2");
    form->addWidget(new QLabel(u"출고일자"_s), 0, 0);
    form->addLayout(rangeRow(m_from, m_to), 0, 1);
    m_item = codeEdit("ED_ITEM_CD", 20);
    m_itemName = named(new QLabel, "LB_ITEM_NM");
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(m_item);
    itemRow->addWidget(button("SP_ITEM_CD", u"…"_s, u"자재코드 검색"_s, this, &TFRM4034_F::SP_ITEM_CDClick));
    itemRow->addWidget(button("SP_SHORT_CD", u"단축"_s, u"부서 단축코드 검색"_s, this, &TFRM4034_F::SP_SHORT_CDClick));
    itemRow->addWidget(m_itemName, 1);
    form->addWidget(new QLabel(u"자재코드"_s), 1, 0);
    form->addLayout(itemRow, 1, 1);
    m_cust = codeEdit("ED_CUST_CD", 20);
    m_custName = named(new QLabel, "LB_CUST_NM");
    form->addWidget(new QLabel(u"업체코드"_s), 2, 0);
    form->addLayout(codeRow(m_cust, button("SP_CUST_CD", u"…"_s, u"업체코드 검색"_s, this, &TFRM4034_F::SP_CUST_CDClick),
                            m_custName),
                    2, 1);
    m_part = named(new QLineEdit, "Ed_PART_NM");
    m_part->setReadOnly(true);
    m_part->setMaximumWidth(160);
    // Hidden, but part of the query: its text becomes the condition on A.INOUT that limits the
    // sums to issues.
    m_inout = named(new QLineEdit(u"출고"_s), "ME_INOUT");
    m_inout->hide();
    auto* partRow = new QHBoxLayout;
    partRow->addWidget(m_part);
    partRow->addWidget(m_inout);
    partRow->addStretch();
    form->addWidget(new QLabel(u"부서명"_s), 3, 0);
    form->addLayout(partRow, 3, 1);
    QGroupBox* box = nullptr;
    m_sortItem = radioBox(this, "RG_SORTITEM", u"정렬항목"_s, {u"자재코드"_s, u"품명"_s}, &box);
    form->addWidget(box, 0, 2, 4, 1);
    m_sortType = radioBox(this, "RG_SORTTYPE", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &box);
    form->addWidget(box, 0, 3, 4, 1);
    m_apply = radioBox(this, "Del_Exst", u"적용버튼생성"_s, {u"적용취소"_s, u"등록저장"_s, u"등록삭제"_s}, &box);
    box->setToolTip(u" 자재 적정수량 적용 버튼을 생성해서 아애템 등록\n 프로그램에 등록 삭제하는 작업을 수행합나더. \n"
                    u" 적용취소 : 적용버튼 생성을 취소합니다. \n 등록저장 : 아애템을 선택하고 적용버튼을 누르면\n"
                    u"               아이탬등록 프로그렘에 등록됩니다. \n 등록삭제 : 기 적용된  적정수량을 아이템 등록 \n"
                    u"               프로그램에서 사제합니다. "_s);
    form->addWidget(box, 0, 4, 4, 1);
    m_grid = statGrid(form, 4, 5);
    q.top->addWidget(titlePanel("Panel2", u"아이템 적정수량 적용 조회"_s), 1);
    m_excel = AddQueryButtons(q.top, {"btnOk", "Btn_Excel", "BtnCLOSE", [this] { btnOkClick(); },
                                      [this] { Btn_ExcelClick(); }, [this] { BtnCLOSEClick(); }});
    q.outer->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    m_count = named(new QLabel, "Lb_JoKunSu");
    m_note = named(new QLabel, "LB_NOTE");
    m_note->setStyleSheet(u"color: red"_s);
    bottom->addWidget(m_count);
    bottom->addStretch();
    bottom->addWidget(m_note);
    q.outer->addLayout(bottom);
    m_rows = named(new ListModel(this), "QR_Input");

    QTabWidget* pages = screenPages(this, u"TFRM4034_F"_s, u"아이템 적정수량 적용 프로그램"_s,
                                    {{q.page, u"조회"_s}, {named(new QWidget, "TabSheet2"), u"인쇄"_s}});
    Look::applyInputHabits(this);
    // textChanged also fires when a program sets the text, so a code that was not typed by hand
    // brings its name as well.
    connect(m_item, &QLineEdit::textChanged, this, &TFRM4034_F::itemChanged);
    connect(m_cust, &QLineEdit::textChanged, this, [this] {
        m_custName->setText(LookupValue(u"TF_CUSTOM"_s, 1, {{SqlText, u"CUST_CD"_s, m_cust->text().trimmed()}},
                                        u"CUST_NM"_s));
    });
    // ApplyButtons asks for the mode only while painting; without this repaint the old buttons
    // would stay until something else redrew the grid.
    connect(m_apply, &QButtonGroup::idClicked, m_grid->viewport(), qOverload<>(&QWidget::update));
    connect(m_grid, &StatGrid::cellClicked, this, &TFRM4034_F::StringGrid1MouseUp);
    m_grid->setItemDelegateForColumn(PqApply, new ApplyButtons(m_grid, m_apply));
    m_grid->setRedRows({1});
    m_grid->setRedColumns({PqTotal});
    m_grid->setBlueColumns({PqProper});
    QPalette pal = m_grid->palette();
    pal.setColor(QPalette::Base, QColor(0xB3, 0xFF, 0xFF));
    m_grid->setPalette(pal);

    // FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    pages->setCurrentIndex(0);
    // Nothing to export yet; btnOkClick() enables the button once rows are in the grid.
    m_excel->setEnabled(false);
    setUpGrid();
    StatParts::ClearInputs(this);
    for (QLabel* l : {m_itemName, m_custName, m_count, m_note})
        l->clear();
    // Set again after ClearInputs() has gone over the screen. With an empty text btnOkClick()
    // would leave out the condition on A.INOUT, and movements of other kinds would be summed as
    // issues.
    m_inout->setText(u"출고"_s);
    m_from->setFocus();
}

TFRM4034_F::~TFRM4034_F() = default;

void TFRM4034_F::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_shown)
        return; // brought forward again after an apply: the period stays
    // The period is set to today once, at the first showing. From today to today is 0 days, so no
    // quantity is proposed until the period is widened.
    m_shown = true;
    m_from->setMaskText(TodayText());
    m_to->setMaskText(TodayText());
}

// However the screen closes, the main window's left panel comes back.
void TFRM4034_F::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (e->isAccepted())
        showPanel(true);
}

void TFRM4034_F::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    RoundCorners(this, {u"Panel2"_s, u"Panel3"_s}, {u"ME_OUT_DATE1"_s, u"ME_OUT_DATE2"_s, u"ED_ITEM_CD"_s, u"ED_CUST_CD"_s});
}

// Hiding is passed on each time, but showing only when this screen has hidden the panel before.
// Closing the screen without a query therefore leaves the main window's panel as it is.
void TFRM4034_F::showPanel(bool visible) {
    if (visible && !m_panelHidden)
        return;
    MainWindowLink::setItemsVisible({u"pnl1"_s}, visible);
    m_panelHidden = !visible;
}

// Brings the grid back to its two fixed rows, titles and sums, with no items. Note that setCell()
// and cell() take the column first and the row second, the reverse of StringGrid1MouseUp().
void TFRM4034_F::setUpGrid() {
    m_grid->setColumnCount(PqColumns);
    m_grid->setRowCount(2);
    m_grid->clearCells(1, 0);
    const QStringList t = titles();
    for (int c = 0; c < PqColumns; ++c)
        m_grid->setCell(c, 0, t.at(c));
    m_grid->setCell(PqItem, 1, u"합계"_s);
    m_grid->setWidths(Widths);
}

// The department whose short code begins the item code, and the item's name.
void TFRM4034_F::itemChanged() {
    const QString code = m_item->text();
    bool any = false;
    const QString part = PartNameOfItemPrefix(code, &any);
    // With no department found for the prefix the field keeps its text instead of being emptied.
    if (any)
        m_part->setText(part);
    m_itemName->setText(LookupValue(u"TF_RSU_ITEM"_s, 1, {{SqlText, u"ITEM_CD"_s, code.trimmed()}}, u"ITEM_NM"_s));
}

// Runs in a fixed order: check the dates, build the statement, empty the grid, load the rows, fill
// items and sums, then work out the proposals from the totals in the grid. The main window's panel
// is hidden first, so it goes even when the dates are refused.
void TFRM4034_F::btnOkClick() {
    showPanel(false);
    const QDate from = m_from->date(), to = m_to->date();
    m_note->clear();
    if (!from.isValid() || !to.isValid()) {
        QApplication::beep();
        Dialogs::message(u"출고 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s, u"알림"_s,
                         Dialogs::Icon::Information);
        m_from->setFocus();
        return;
    }
    QString sql = u"SELECT B.ITEM_CD, B.ITEM_NM, B.STD_GUE"_s;
    // The values answer the question marks by position: twelve months, the two dates, then those
    // of the LIKE conditions. A new placeholder must get its value at the same place in the order.
    QVariantList binds;
    for (int m = 1; m <= 12; ++m) {
        // Only the month is compared, not the year. In a period from January 2023 to January 2024
        // the issues of both Januaries are added up in the "01월" column.
        sql += u", SUM(CASE WHEN A.IOT_MONTH = ? THEN A.OUT_QTY ELSE 0 END) AS OUT%1"_s.arg(m);
        binds << u"%1"_s.arg(m, 2, 10, QLatin1Char('0'));
    }
    sql += u", SUM(A.OUT_QTY) AS OUTSUM FROM TF_RSU_ITEM B JOIN TF_INOUT A ON A.ITEM_CD = B.ITEM_CD "
           "WHERE A.IOT_DATE BETWEEN ? AND ?"_s;
    binds << from << to;
    // Each condition matches anywhere; the supplier is the movement's.
    const QList<QPair<QString, QLineEdit*>> likes{{u"A.ITEM_CD"_s, m_item}, {u"A.INOUT"_s, m_inout}, {u"A.CUST_CD"_s, m_cust}};
    for (const auto& [column, edit] : likes) {
        const QString text = edit->text().trimmed();
        // An empty input sets no condition, so it selects all items or suppliers, movements
        // without a value in that column included.
        if (text.isEmpty())
            continue;
        sql += u" AND "_s + LikeCondition(column, u"%"_s + text + u"%"_s, &binds);
    }
    sql += u" GROUP BY B.ITEM_CD, B.ITEM_NM, B.STD_GUE"_s;
    // Id 1 picks the name and the descending order; any other id, -1 for no choice included, falls
    // back to code and ascending.
    sql += m_sortItem->checkedId() == 1 ? u" ORDER BY B.ITEM_NM"_s : u" ORDER BY B.ITEM_CD"_s;
    sql += m_sortType->checkedId() == 1 ? u" Desc"_s : u" Asc"_s;

    // Emptied before the statement runs, so a failed or empty query cannot leave the figures of
    // the earlier one under the new conditions.
    setUpGrid();
    const bool open = OpenListModel(m_rows, sql, binds, {});
    const int n = m_rows->rowCount();
    m_count->setText(Look::CountText(n));
    if (!open || n == 0)
        return;
    // Two more than the items, for the title row and the sum row above them; item r of the model
    // therefore stands in grid row r + 2.
    m_grid->setRowCount(n + 2);
    m_grid->clearCells(2, 0);
    // Twelve months and, at index 12, the total of the period. The same index gives the model
    // column (3 + i) and the grid column (PqMonth1 + i), so index 12 lands on 15, which is
    // PqTotal.
    qint64 totals[13] = {};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < 3; ++c)
            m_grid->setCell(c, r + 2, m_rows->index(r, c).data().toString());
        for (int i = 0; i < 13; ++i) {
            const qint64 v = NumberFormat::toWhole(NumberFormat::plain(m_rows->index(r, 3 + i).data()));
            // Adds the whole numbers as they are shown, so the sum row agrees with the cells below
            // it.
            totals[i] += v;
            m_grid->setCell(PqMonth1 + i, r + 2, wholeText(v));
        }
    }
    for (int i = 0; i < 13; ++i)
        m_grid->setCell(PqMonth1 + i, 1, wholeText(totals[i]));
    // A period of fewer than 30 days has no whole month to divide by: no proposal.
    const int months = ProperMonths(from, to);
    // Starts at the sum row, which gets a proposal from its own total. A total of 1000 over 95
    // days is divided by 3 months and shows 333; with 0 months the cell stays empty and the
    // division is not reached.
    for (int r = 1; r < m_grid->rowCount(); ++r) {
        m_grid->setCell(PqMonths, r, QString::number(months));
        const double total = m_grid->cell(PqTotal, r).toDouble();
        m_grid->setCell(PqProper, r, months > 0 ? NumberFormat::format(u"#,##0"_s, total / months) : QString());
    }
    if (months == 0)
        m_note->setText(u"출고기간이 30일 미만이어서 적정수량을 제안하지 않습니다."_s);
    m_excel->setEnabled(true);
}

// An id without a button changes nothing. The repaint is needed here because setChecked() does not
// emit idClicked, the signal that refreshes the grid after a click.
void TFRM4034_F::setApplyMode(int mode) {
    if (QAbstractButton* b = m_apply->button(mode))
        b->setChecked(true);
    m_grid->viewport()->update();
}

int TFRM4034_F::applyMode() const {
    return m_apply->checkedId();
}

// Acts only on the apply column below the titles, and only in a storing or removing mode, the same
// limits within which ApplyButtons draws a button. The row is written to the register after the
// user has agreed.
void TFRM4034_F::StringGrid1MouseUp(int row, int col) {
    const int mode = applyMode();
    if (col != PqApply || row < 1 || row >= m_grid->rowCount() || mode <= 0)
        return;
    const bool remove = mode == 2;
    // Storing marks the result column and leaves the quantity alone. Removing marks the quantity
    // cell itself, and has to do so before applyRow() reads that cell.
    m_grid->setCell(remove ? PqProper : PqResult, row, Applied);
    QApplication::beep();
    const bool yes =
        remove ? Dialogs::askYesNo(u" 선택된 자재 적정수량을 적용 하시겠습니까?\n [삭제 예(Y)] [취소 아니오(N)] 버튼 선택"_s,
                                   u"적정수랑 삭제확인"_s)
               : Dialogs::askYesNo(u" 선택된 자재 적정수량을 저장 하시겠습니까?\n [저장 예(Y)[ [취소 아니오(N)] 버튼 선택"_s,
                                   u"적정수랑 저장확인"_s);
    if (yes)
        applyRow(row);
}

// The register's own update mode, item, proper quantity and save. The quantity goes as its
// digits, so the marker of a removal (no digit) stores 0.
bool TFRM4034_F::applyRow(int row) {
    // Code and quantity come from the grid's cells, not from the model, so what is stored is what
    // the row shows, including a marker just written.
    const QString code = m_grid->cell(PqItem, row);
    const QString qty = NumericText(m_grid->cell(PqProper, row));
    return DriveScreen(
        u"TFRM4011_F"_s,
        [&](QWidget* target) {
            // If the screen handed over is not the item register, the step reports failure and
            // nothing is entered or saved.
            auto* reg = qobject_cast<TFRM4011_F*>(target);
            if (!reg)
                return false;
            // The order matters: update mode first, then the item, then the quantity. The code
            // goes in a call of its own so that the register can react to the new item before the
            // quantity is entered.
            reg->spUPDATEClick();
            SetDrivenTexts(reg, {{u"ED_ITEM_CD"_s, code}});
            SetDrivenTexts(reg, {{u"ED_PP_QTY"_s, qty}});
            return reg->BtnSAVEClick();
        },
        [] {
            // The way back to this screen: the main window's own handler is tried first, and only
            // when it cannot be invoked is the screen shown by its class name.
            if (!MainWindowLink::invoke("Proper_QTYClick"))
                Screens::showOrCreate(u"TFRM4034_F"_s);
        });
}

// Describes the sheet, adds the period and the conditions as texts above the header row, and hands
// the grid's body to the exporter. Texts go to rows 2 and 3, which is why the header row is 4.
void TFRM4034_F::Btn_ExcelClick() {
    ListSpec spec;
    spec.title = u"아이템 적정수량 적용 조회"_s;
    spec.grid = ListGrid::String;
    spec.mediumFrame = true;
    spec.landscape = true;
    spec.headerRow = 4;
    spec.sheetMargins = QMarginsF(53.2, 70, 14, 28);
    spec.sheetZoom = 84;
    const QStringList t = titles();
    const double widths[PqColumns] = {8, 20, 15, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 8, 0, 8, 6, 0};
    // The columns from the first month to the proper quantity are right-aligned and formatted as
    // numbers. The apply and result columns hold no numbers and stay left-aligned text.
    for (int c = 0; c < PqColumns; ++c)
        spec.columns << ListColumn{t.at(c), c, 8, c >= PqMonth1 && c != PqApply && c != PqResult ? Qt::AlignRight : Qt::AlignLeft,
                                   c >= PqMonth1 && c <= PqProper ? u"#,##0"_s : QString(), widths[c]};
    QList<ListSheetText> texts{{2, 1, u"조회기간: "_s + m_from->maskText() + u" ~ "_s + m_to->maskText(), 14},
                               {2, 14, u"조회일자: "_s + TodayText(), 14}};
    // Sheet column, opening label and value. A given item code A100 is printed as "코드(A100)";
    // empty values are left out, and "전체" stands there when all four are empty.
    const QList<std::tuple<int, QString, QString>> conditions{{1, u"코드("_s, m_item->text().trimmed()},
                                                              {3, u"품명("_s, m_itemName->text().trimmed()},
                                                              {8, u"업체명("_s, m_custName->text().trimmed()},
                                                              {14, u"부서명("_s, m_part->text().trimmed()}};
    bool any = false;
    for (const auto& [col, head, value] : conditions)
        if (!value.isEmpty()) {
            texts << ListSheetText{3, col, head + value + u")"_s, 14};
            any = true;
        }
    if (!any)
        texts << ListSheetText{3, 1, u"검색조건 : 전체"_s, 14};
    // The texts are captured by value, so the function does not depend on this method's local
    // list.
    spec.finishSheet = [texts](Excel::Sheet& sh) {
        // Emptied first, so that the period text written next starts from a cell with no earlier
        // content or style.
        sh.cell(2, 1) = Excel::Cell{};
        for (const ListSheetText& x : texts) {
            Excel::Cell& c = sh.cell(x.row, x.col);
            c.value = x.text;
            c.style.font = Excel::Font{u"굴림체"_s, x.size, Excel::fromExcelColor(16711680), true};
        }
        // Sheet columns count from 1 and grid columns from 0, hence the + 1.
        sh.setColumnWidth(PqMonths + 1, 0);
        sh.setColumnWidth(PqResult + 1, 0);
    };
    // Kept in a local variable because the exporter gets only the bare pointer; the body must last
    // until the export returns.
    const auto rows = m_grid->body(true);
    ExportListToExcel(spec, rows.get());
    // One export per query: the button comes back with the next query that finds rows.
    m_excel->setEnabled(false);
}

void TFRM4034_F::BtnCLOSEClick() {
    Screens::closeScreen(this); // the panel comes back as it closes
}

void TFRM4034_F::SP_ITEM_CDClick() { LookupDialog::open(u"TITEM_CD_F"_s, 22); }
void TFRM4034_F::SP_CUST_CDClick() { LookupDialog::open(u"TCUST_CD_F"_s, 27); }
void TFRM4034_F::SP_SHORT_CDClick() { LookupDialog::open(u"TSHORT_CD_F"_s, 6); }
