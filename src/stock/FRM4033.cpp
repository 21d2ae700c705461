/*
 * Lists single stock movements with their prices and amounts, adds them up, values the stock, and
 * exports or prints the result. btnOkClick loads m_list through openList, fillGrid copies it to
 * the grid and makes the four movement totals, and Sp_StockClick adds the two stock totals and
 * writes the total line. The query and the printout share m_list, so printing reloads it while the
 * grid keeps its rows. The export therefore reads the grid and not the list.
 */
#include "common/base/ListModel.h"
#include "stock/FRM4033.h"
#include "common/base/GridModel.h"
#include "common/base/InputText.h"
#include "common/base/Look.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "common/base/StockRules.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "stock/FRM40331.h"
#include "workstats/StatScreenParts.h"
#include "core/LikeFilter.h"

#include <QApplication>
#include <array>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

const Screens::Registrar<TFRM4033_F> registrar;

// The titles, the widths and the first fifteen columns of the statement share one order. The
// statement's last two columns, MODEL_NO and SEQ_NO, have no title and are not shown.
const QStringList Titles{u"입출고일지"_s, u"구분"_s,     u"자재코드"_s, u"품명"_s,     u"규격"_s,
                         u"거래처#"_s,    u"거래처명"_s, u"입출고내역"_s, u"단위"_s,   u"입고수량"_s,
                         u"입고단가"_s,   u"입고금액"_s, u"출고수량"_s, u"출고단가"_s, u"출고금액"_s};
const QList<int> Widths{100, 40, 100, 200, 150, 80, 150, 220, 40, 60, 70, 80, 60, 70, 80};
// Columns from 9 on are figures: quantity, price and amount of the receipt in 9 to 11, of the
// issue in 12 to 14. Inserting a column before them shifts these constants.
constexpr int FirstNumber = 9, InQty = 9, InAmt = 11, OutQty = 12, OutAmt = 14;

// Groups the thousands, so 1234567 becomes 1,234,567; it serves the quantities as well as the
// amounts.
QString money(qint64 n) {
    return NumberFormat::format(u"#,##0"_s, n);
}

// The movements in the grid's column order, with their supplier and item.
void listStatement(const QString& from, const QString& to, const QString& item, int sortItem, int sortType,
                   QString* sql, QVariantList* binds) {
    *sql = u"SELECT A.IOT_DATE, A.INOUT, A.ITEM_CD, C.ITEM_NM, C.STD_GUE, A.CUST_CD, B.CUST_NM, A.IOT_MEMO, C.UNIT, "
           "A.IN_QTY, A.IN_PRICE, A.IN_AMT, A.OUT_QTY, A.OUT_PRICE, A.OUT_AMT, C.MODEL_NO, A.SEQ_NO "
           "FROM TF_INOUT A, TF_CUSTOM B, TF_RSU_ITEM C WHERE A.CUST_CD = B.CUST_CD AND A.ITEM_CD = C.ITEM_CD"_s;
    // The binds must be appended in the order in which their question marks enter the statement,
    // so the list starts empty.
    binds->clear();
    // The period applies only when both dates have their ten characters; with one of them short,
    // the list is not limited by date.
    if (from.size() == 10 && to.size() == 10) {
        *sql += u" AND A.IOT_DATE >= ? AND A.IOT_DATE <= ?"_s;
        *binds << QDate::fromString(from, u"yyyy-MM-dd"_s) << QDate::fromString(to, u"yyyy-MM-dd"_s);
    }
    // The item matches anywhere in the code: B1 also finds AB12. The shared binds list puts its
    // value after the two dates.
    if (!item.isEmpty()) {
        *sql += u" AND "_s + LikeCondition(u"A.ITEM_CD"_s, u"%"_s + item + u"%"_s, binds);
    }
    // The direction applies to the last key alone: by date, the numbers of a day turn.
    *sql += sortItem == 1 ? u" ORDER BY A.ITEM_CD "_s : u" ORDER BY A.IOT_DATE , A.SEQ_NO "_s;
    *sql += sortType == 1 ? u" DESC "_s : u" ASC "_s;
}

} // namespace

QString AmountTotals::line(bool oneItem, const QString& gap) const {
    // Quantities of different items do not add up to a meaningful figure, so a mixed list shows
    // amounts alone. A total not yet computed is an empty text, but join still sets the gaps
    // around it.
    const QStringList parts = oneItem ? QStringList{inQty, inAmt, outQty, outAmt, stockQty, stockAmt}
                                      : QStringList{inAmt, outAmt, stockAmt};
    return parts.join(gap);
}

TFRM4033_F::TFRM4033_F() {
    QTabWidget* pages = screenPages(this, u"TFRM4033_F"_s, u"입고/출고 금액조회 프로그램"_s,
                                    {{buildQueryPage(), u"조회"_s}, {buildPrintPage(), u"인쇄"_s}});
    Look::applyInputHabits(this);
    // The print page's end date and department run the query page's handling too.
    connect(m_p.to, &QLineEdit::textChanged, this, [this] { ME_Date1Change(m_p.to); });
    connect(m_p.part, &QComboBox::currentTextChanged, this, [this] { ME_Date1Change(m_p.part); });
    connect(m_p.code, &QLineEdit::textChanged, this, [this] { ED_PITEM_CDChange(m_p.code); });
    startPages(pages, [this](QObject* sender) { ME_Date1Change(sender); });
    // Count and total are emptied after the start-up, so the screen opens without figures.
    m_count->clear();
    m_total->clear();
    m_excel->setEnabled(false);
    m_grid->setColumnCount(Titles.size());
    // Row 0 holds the titles, with one blank row below until a query runs. setCell takes the
    // column first and the row second.
    m_grid->setRowCount(2);
    for (int c = 0; c < Titles.size(); ++c)
        m_grid->setCell(c, 0, Titles.at(c));
    m_grid->setWidths(Widths);
    m_q.from->setFocus();
}

TFRM4033_F::~TFRM4033_F() = default;

QWidget* TFRM4033_F::buildQueryPage() {
    const QueryPage q = queryPage("Panel4");
    m_q = AddPeriodInputs(this, q.form, 0, QueryPageNames(), [this] { Sp_Item_CDClick(); }, [this] { SP_SHORT_CDClick(); });
    m_grid = statGrid(q.form, 3, 2);
    m_total = named(new QLabel, "ST_TOTAL");
    m_total->setStyleSheet(u"font-weight: bold"_s);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(u"합계"_s));
    totalRow->addWidget(m_total, 1);
    q.form->addLayout(totalRow, 4, 0, 1, 4);
    q.top->addWidget(titlePanel("Panel13", u"자재 입출고 재고 금액조회"_s), 1);
    m_excel = AddQueryButtons(q.top, {"btnOk", "btn_Excel", "btnClose", [this] { btnOkClick(); },
                                      [this] { btn_ExcelClick(); }, [this] { btnCloseClick(); }});
    // The button stays hidden, but its handler is still needed: btnOkClick calls it directly.
    QToolButton* stock = button("Sp_Stock", u"재고"_s, {}, this, &TFRM4033_F::Sp_StockClick);
    stock->hide();
    q.top->addWidget(stock);
    q.outer->addWidget(m_grid, 1);
    m_count = named(new QLabel, "Lb_JoKunSu");
    q.outer->addWidget(m_count);
    m_list = named(new ListModel(this), "QR_INOUT");
    return q.page;
}

QWidget* TFRM4033_F::buildPrintPage() {
    auto* page = named(new QWidget, "TabSheet2");
    auto* outer = new QVBoxLayout(page);
    outer->addStretch();
    outer->addWidget(titlePanel("Panel14", u"자재 입/출고 금액인쇄"_s), 0, Qt::AlignHCenter);
    auto* group = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox1");
    auto* form = new QGridLayout(group);
    m_p = AddPeriodInputs(this, form, 0,
                          {"ME_PDATE1", "ME_PDATE2", "ED_PITEM_CD", "sp_PITEM_CD", "SP_PSHORT_CD", "Lb_PITEM_NM",
                           "Lb_PSTD_GUE", "CB_PPART_NM", "SORT_PITEM", "SORT_PTYPE"},
                          [this] { sp_PITEM_CDClick(); }, [this] { SP_PSHORT_CDClick(); });
    // This page has no approval code row, so the buttons follow the period inputs at row 3.
    AddPrintButtons(form, 3, 4,
                    {[this] { BtnPRINTClick(); }, [this] { BtnPREVIEWClick(); }, [this] { BtnSETUPClick(); },
                     [this] { btnCloseClick(); }});
    outer->addWidget(group, 0, Qt::AlignHCenter);
    outer->addStretch();
    return page;
}

void TFRM4033_F::resizeEvent(QResizeEvent* e) {
    // A null event asks just for the corners, without the base class.
    if (e)
        QWidget::resizeEvent(e);
    RoundCorners(this, {u"Panel4"_s, u"GroupBox1"_s}, {});
    RoundCorners(this, {}, {u"Panel13"_s, u"Panel14"_s, u"ME_Date1"_s, u"ME_Date2"_s, u"Ed_Item_CD"_s, u"CB_PART_NM"_s,
                            u"ME_PDATE1"_s, u"ME_PDATE2"_s, u"ED_PITEM_CD"_s, u"CB_PPART_NM"_s});
}

void TFRM4033_F::ME_Date1Change(QObject* sender) {
    // The print page's end date and department arrive here too. They are not the query's code box,
    // so followCode gets false for them.
    followCode(m_q, sender == m_q.code);
}

void TFRM4033_F::ED_PITEM_CDChange(QObject* sender) {
    followCode(m_p, sender == m_p.code);
}

void TFRM4033_F::Sp_StockClick() {
    // The inner join leaves out stock without an item record. The last condition drops items
    // marked N and, as SQL compares, those where the mark is null.
    QString sql = u"SELECT A.ITEM_CD, B.ITEM_NM, B.STD_GUE, B.MODEL_NO, B.UNIT, B.IN_PRICE, B.PP_QTY, A.QTY, B.EPM_YES "
                  "FROM TF_STOCK A, TF_RSU_ITEM B WHERE A.ITEM_CD = B.ITEM_CD AND EPM_YES <> 'N'"_s;
    QVariantList binds;
    const QString item = m_q.code->text().trimmed();
    if (!item.isEmpty()) {
        sql += u" AND "_s + LikeCondition(u"A.ITEM_CD"_s, u"%"_s + item + u"%"_s, &binds);
    }
    QSqlQuery q = DM->newQuery();
    // next() already stands on the first row when this passes, which is why the loop below tests
    // at its end; a plain while loop would skip that row.
    if (!DM->OpenQuery(q, sql, binds) || !q.next())
        return; // no stock: the totals and the line stay
    qint64 qty = 0, amount = 0;
    do {
        // The positions follow the SELECT: 5 is IN_PRICE, 7 is QTY and 6 is PP_QTY. A column added
        // before them changes these numbers.
        const StockAmount a = StockAmountOf(q.value(5), q.value(7), q.value(6));
        qty += NumberFormat::toWhole(NumberFormat::plain(q.value(7)));
        amount += a.amount;
    } while (q.next());
    m_totals.stockQty = u"재고수량 : "_s + money(qty) + u" 개"_s;
    m_totals.stockAmt = u"재고금액 : "_s + money(amount) + u" 원"_s;
    // One item counts as known when its name is shown, not when a code is typed. A code fragment
    // without a name gets the short line of amounts.
    m_total->setText(m_totals.line(!m_q.name->text().trimmed().isEmpty()));
}

bool TFRM4033_F::validDates(const PeriodInputs& in) {
    // Each date is tested for itself and their order is not compared. The cursor goes to the start
    // date whichever of the two was wrong.
    if (in.from->date().isValid() && in.to->date().isValid())
        return true;
    QApplication::beep();
    Dialogs::message(u"입고 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s, u"알림"_s,
                     Dialogs::Icon::Information);
    in.from->setFocus();
    return false;
}

bool TFRM4033_F::openList(const PeriodInputs& in) {
    QString sql;
    QVariantList binds;
    listStatement(in.from->maskText().trimmed(), in.to->maskText().trimmed(), in.code->text().trimmed(),
                  qMax(0, in.sortItem->checkedId()), qMax(0, in.sortType->checkedId()), &sql, &binds);
    // This replaces the rows of m_list for the query and the print alike, so the count label below
    // shows whichever ran last. It is set before returning, also after a failure.
    const bool open = OpenListModel(m_list, sql, binds, Titles);
    m_count->setText(Look::CountText(m_list->rowCount()));
    return open;
}

void TFRM4033_F::btnOkClick() {
    // Called ahead of the date check, so the stock value is renewed even when the dates are
    // refused or no movement is found.
    Sp_StockClick();
    if (!validDates(m_q))
        return;
    // The old rows go before the query, so one that fails or finds nothing does not leave the
    // previous list standing.
    m_grid->clearCells(1, 0);
    if (!openList(m_q) || m_list->rowCount() == 0)
        return;
    fillGrid();
    // The query's conditions become the print's.
    InputText::set(m_p.code, m_q.code->text());
    InputText::set(m_p.part, m_q.part->currentText());
    // The masked text is cut to the ten characters of yyyy-MM-dd.
    m_p.from->setMaskText(m_q.from->maskText().left(10));
    m_p.to->setMaskText(m_q.to->maskText().left(10));
    // The second call is needed because fillGrid only stores the movement totals; this handler is
    // what writes them to the total line.
    Sp_StockClick();
    m_excel->setEnabled(true);
}

// One grid row per movement; the totals add each row's numbers rounded to whole ones.
void TFRM4033_F::fillGrid() {
    const int n = m_list->rowCount();
    // One row more than the movements, for the titles in row 0; movement r goes to row r + 1.
    m_grid->setRowCount(n + 1);
    m_grid->clearCells(1, 0);
    // One sum for each title, starting at zero. The index is not checked, so a sixteenth title
    // needs a larger array. The price columns are summed along, but those sums are not used.
    std::array<qint64, 15> sums{};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < Titles.size(); ++c) {
            const QVariant v = m_list->index(r, c).data();
            QString text;
            if (c >= FirstNumber) {
                // A null figure shows as 0 instead of an empty cell.
                text = v.isNull() ? u"0"_s : NumberFormat::format(u"#,##0"_s, v);
                // Each value is made whole before it is added: 2.4 and 2.4 give 4, though their
                // exact sum 4.8 would round to 5.
                sums[c] += NumberFormat::toWhole(NumberFormat::plain(v));
            } else {
                // A date is written as yyyy-MM-dd whatever the locale; other values use their own
                // text.
                text = v.typeId() == QMetaType::QDate ? v.toDate().toString(u"yyyy-MM-dd"_s) : v.toString();
            }
            // A figure is exported as stored, in the grid's format.
            m_grid->setCell(c, r + 1, text, c >= FirstNumber ? v : QVariant());
        }
    }
    m_totals.inQty = u"입고수량: "_s + money(sums[InQty]) + u" 개"_s;
    m_totals.inAmt = u"입고금액: "_s + money(sums[InAmt]) + u" 원"_s;
    m_totals.outQty = u"출고수량: "_s + money(sums[OutQty]) + u" 개"_s;
    m_totals.outAmt = u"출고금액: "_s + money(sums[OutAmt]) + u" 원"_s;
}

void TFRM4033_F::btn_ExcelClick() {
    const QString from = m_q.from->maskText();
    const QString part = m_q.part->currentText().trimmed();
    const bool oneItem = !m_q.name->text().trimmed().isEmpty();
    ListSpec spec;
    spec.title = from.left(4) + u"년도 "_s + from.mid(5, 2) +
                 (part.isEmpty() ? u"월 전체 자재 입/출고 재고금액"_s : u"월 자재 입/출고 재고 금액"_s);
    spec.grid = ListGrid::String;
    spec.mediumFrame = true;
    spec.landscape = true;
    // The texts placed below take rows 2 to 4, so the column headings begin in row 5.
    spec.headerRow = 5;
    spec.headerFontSize = 9;
    spec.headerHeight = 16;
    spec.sheetBodySize = 8;
    spec.sheetMargins = QMarginsF(39.2, 70, 11.2, 28);
    spec.sheetZoom = 72;
    // Keyed by column number; a column not listed here passes 0.
    const QMap<int, double> widths{{0, 9}, {1, 4}, {3, 20}, {4, 16}, {6, 20}, {7, 26}, {8, 4}};
    // The movement's day is a date, the figures numbers; the codes, names and the kind stay texts.
    for (int c = 0; c < Titles.size(); ++c) {
        // The grid width is divided by 8 as whole numbers: 100 becomes 12 and 220 becomes 27.
        ListColumn column{Titles.at(c), c, Widths.at(c) / 8, c >= FirstNumber ? Qt::AlignRight : Qt::AlignLeft,
                          c >= FirstNumber ? u"#,##0"_s : QString(), widths.value(c, 0)};
        // Column 0 is the date, 9 and up are numbers, and what lies between stays text, so codes
        // keep their leading zeros.
        column.kind = c == 0 ? CellKind::Date : c >= FirstNumber ? CellKind::Number : CellKind::Text;
        spec.columns << column;
    }
    // Each entry is row, column, text and font size. The item details join only when the item is
    // known.
    QList<ListSheetText> texts{{2, 1, spec.title, 20},
                               {3, 1, u"조회기간: "_s + from + u" ~ "_s + m_q.to->maskText(), 12},
                               {4, 12, u"조회일자: "_s + TodayText(), 12},
                               {3, 5, u"부서/실별 : "_s + m_q.part->currentText(), 12}};
    if (oneItem)
        texts << ListSheetText{3, 8,
                               u"자재정보 자재코드: "_s + m_q.code->text() + u"  품명: "_s + m_q.name->text() +
                                   u"  규격: "_s + m_q.spec->text(),
                               10};
    // The line with all six totals is longer, so it is set in size 10 instead of 12.
    texts << ListSheetText{4, 1, u"합계: "_s + m_totals.line(oneItem), oneItem ? 10.0 : 12.0};
    // The title stands in row 2 and nothing else in rows 1 and 2.
    spec.finishSheet = [texts](Excel::Sheet& sh) {
        // Both cells are emptied before the loop writes the title into row 2. In the other order
        // the title would be wiped.
        sh.cell(1, 1) = Excel::Cell{};
        sh.cell(2, 1) = Excel::Cell{};
        for (const ListSheetText& t : texts) {
            Excel::Cell& c = sh.cell(t.row, t.col);
            c.value = t.text;
            c.style.font = Excel::Font{u"굴림체"_s, t.size, Excel::fromExcelColor(16711680), true};
        }
    };
    // The pointer owns the exported rows and must live until the export returns.
    const auto rows = m_grid->body(true);
    ExportListToExcel(spec, rows.get());
    // The button stays off until the next query that finds rows.
    m_excel->setEnabled(false);
}

bool TFRM4033_F::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    // Dates are checked before openList, so a refused print leaves the list and count as they
    // were.
    if (!validDates(m_p))
        return false;
    // The list shows the printed rows' count; the grid keeps its rows.
    if (!openList(m_p) || m_list->rowCount() == 0)
        return false;
    const bool oneItem = !m_p.name->text().trimmed().isEmpty();
    const AmountTotals& t = m_totals;
    // Written out by hand because the gaps here are partly two and partly three spaces, while
    // line() sets the same gap throughout.
    const QString totals = oneItem ? u"합계: "_s + t.inQty + u"   "_s + t.inAmt + u"   "_s + t.outQty + u"  "_s + t.outAmt +
                                         u"  "_s + t.stockQty + u"   "_s + t.stockAmt
                                   : u"합계: "_s + t.inAmt + u"   "_s + t.outAmt + u"   "_s + t.stockAmt;
    const TFRM40331_F report({m_p.from->maskText().trimmed(), m_p.to->maskText().trimmed(), m_p.part->currentText(),
                              m_p.code->text(), m_p.name->text(), m_p.spec->text(), totals});
    return report.print(m_list, mode, pdfPath);
}

void TFRM4033_F::Sp_Item_CDClick() { LookupDialog::open(u"TITEM_CD_F"_s, 17); }
void TFRM4033_F::sp_PITEM_CDClick() { LookupDialog::open(u"TITEM_CD_F"_s, 28); }
void TFRM4033_F::SP_SHORT_CDClick() { LookupDialog::open(u"TSHORT_CD_F"_s, 4); }
void TFRM4033_F::SP_PSHORT_CDClick() { LookupDialog::open(u"TSHORT_CD_F"_s, 5); }
