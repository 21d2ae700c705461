// The movement screen's query and print tabs: the period's movements of the kind into the string
// grid, its Excel list, and the list report with its group totals.
#include "common/base/GridModel.h"
#include "common/base/ListModel.h"
#include "common/base/ShownList.h"
#include "common/output/PrinterSetup.h"
#include "common/base/MaskEdit.h"
#include "core/DM.h"
#include "core/SqlRoutines.h"
#include "materials/MovementScreen.h"
#include "platform/ExactSum.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "core/LikeFilter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Columns of the period list, in the query grid's order.
enum { LDate, LSeq, LItem, LItemName, LSpec, LCust, LCustName, LMemo, LUnit, LQty, LPrice, LAmt };

const char* const SortColumns[] = {"A.IOT_DATE, A.SEQ_NO", "A.CUST_CD", "A.ITEM_CD"};
// The report groups by the sort's first column.
const int GroupColumns[] = {LDate, LCust, LItem};

QString comboText(const QWidget* screen, const char* name) {
    return screen->findChild<QComboBox*>(QString::fromLatin1(name))->currentText().trimmed();
}

} // namespace

void MovementScreen::fillDepartments() {
    QSqlQuery q = DM->newQuery();
    if (!DM->OpenQuery(q, u"SELECT PART_NM FROM TF_PART"_s))
        return;
    const QList<QComboBox*> combos{w<QComboBox>("CB_QPart_Nm"), w<QComboBox>("CB_PPart_Nm")};
    for (QComboBox* c : combos)
        c->clear();
    while (q.next()) {
        const QString name = q.value(0).toString();
        for (QComboBox* c : combos)
            if (c->findText(name) < 0)
                c->addItem(name);
    }
    for (QComboBox* c : combos)
        c->setCurrentIndex(-1);
}

bool MovementScreen::listStatement(bool print, QString* sql, QVariantList* binds, QString* count) {
    const int tab = print ? 1 : 0;
    const char* const* dates = print ? m_d.printDates : m_d.queryDates;
    auto* from = w<MaskEdit>(dates[0]);
    const QDate start = from->date();
    const QDate end = w<MaskEdit>(dates[1])->date();
    if (!start.isValid() || !end.isValid()) {
        QApplication::beep();
        Dialogs::show(m_d.word + u" 일자가 잘못 되었습니다. 시작 ~ 종료 일자를 정확히 입력 하십시요."_s);
        from->setFocus();
        return false;
    }
    // Rows whose supplier or item is missing from its master are not listed.
    QString rows = u" FROM TF_INOUT A, TF_CUSTOM B, TF_RSU_ITEM C "
                   "WHERE A.CUST_CD = B.CUST_CD AND A.ITEM_CD = C.ITEM_CD AND A.IOT_DATE >= ? AND A.IOT_DATE <= ?"_s;
    *binds = {start, end};
    const QString cust = w(print ? "ED_PCUST_CD" : "Ed_QCust_cd")->text().trimmed();
    const QString item = w(print ? "ED_PITEM_CD" : "Ed_QItem_CD")->text().trimmed();
    if (!cust.isEmpty()) {
        rows += u" AND "_s + LikeCondition(u"A.CUST_CD"_s, u"%"_s + cust + u"%"_s, binds);
    }
    if (!item.isEmpty()) {
        rows += u" AND "_s + LikeCondition(u"A.ITEM_CD"_s, u"%"_s + item + u"%"_s, binds);
    }
    const QString kind = m_kindText->text().trimmed();
    if (!kind.isEmpty()) {
        rows += u" AND A.INOUT LIKE ?"_s;
        *binds << u"%"_s + kind + u"%"_s;
    }
    const QLatin1String amt(m_d.kind->amtColumn);
    // The count and the total of the same rows, in one pass of the engine over them.
    if (count)
        *count = u"SELECT COUNT(*), SUM(A.%1)"_s.arg(amt) + rows;
    *sql = u"SELECT A.IOT_DATE, A.SEQ_NO, A.ITEM_CD, C.ITEM_NM, C.STD_GUE, A.CUST_CD, B.CUST_NM, A.IOT_MEMO, "
           "C.UNIT, A.%1, A.%2, A.%3"_s.arg(QLatin1String(m_d.kind->qtyColumn), QLatin1String(m_d.kind->priceColumn),
                                           amt) +
           rows;
    // The direction applies to the last sort key: by date, the days stay ascending and the
    // numbers within a day follow the choice.
    *sql += u" ORDER BY "_s + QLatin1String(SortColumns[qBound(0, m_sortItem[tab]->checkedId(), 2)]) +
            (m_sortType[tab]->checkedId() == 1 ? u" DESC"_s : u" ASC"_s);
    return true;
}

void MovementScreen::btnOkClick() {
    QString sql, count;
    QVariantList binds;
    if (!listStatement(false, &sql, &binds, &count))
        return;
    m_querySum->clear();
    QStringList titles;
    for (const Reg::GridColumn& c : m_d.queryColumns)
        titles << c.title;
    ShownListModel* shown = m_stringGrid->list();
    if (shown->columns().isEmpty()) {
        QList<ShownColumn> columns;
        for (int c = LDate; c <= LAmt; ++c)
            columns << ShownColumn{c, c >= LQty ? u"#,##0"_s : QString(), {}};
        shown->setColumns(columns);
    }
    auto* list = qobject_cast<ListModel*>(m_queryRows);
    if (list)
        list->setCountStatement(count, 1);
    const bool open = OpenListModel(m_queryRows, sql, binds, titles);
    m_excel->setEnabled(open);
    if (!open)
        return;
    const int n = m_queryRows->rowCount();
    m_queryCount->setText(Look::CountText(n));
    if (n == 0)
        return; // the grid keeps its rows, emptied
    const auto showSum = [this](const ExactSum& sum) {
        m_querySum->setText(u"합계금액 : "_s + sum.format(u"#,##0"_s) + u" 원"_s);
    };
    shown->setAlignmentChoice(m_align->checkedId());
    // A long list is counted and totalled by the engine in the snapshot its rows are read in: the
    // total is there with the count, both the rows' own. Else the amounts are totalled as the
    // rows are read, the rest of a long list beside the window.
    if (list && list->totals().size() == 1) {
        showSum(ExactSum::of(list->totals().front()));
        return;
    }
    auto sum = std::make_shared<ExactSum>();
    shown->walkRows([this, sum](int r) { sum->addWhole(m_queryRows->index(r, LAmt).data()); },
                    [sum, showSum] { showSum(*sum); });
}

ListSpec MovementScreen::excelSpec() const {
    const QString caption = m_d.word + u"내역조회"_s;
    const QString custName = w<QLabel>("Lb_QCust_Nm")->text();
    const QString department = comboText(this, "CB_QPart_Nm");
    ListSpec spec;
    spec.title = (custName.isEmpty() || department.isEmpty() ? u"전체 "_s : QString()) + caption + u" LIST"_s;
    spec.grid = ListGrid::String;
    spec.mediumFrame = true;
    spec.landscape = true;
    // Fixed widths of columns A, B, D, E, G, H, I, J and L; the others fitted.
    const double widths[] = {10, 5, 0, 22, 22, 0, 18, 32, 6, 6, 0, 10};
    for (int c = 0; c < m_d.queryColumns.size(); ++c)
        spec.columns << ListColumn{m_d.queryColumns.at(c).title, c, m_d.queryColumns.at(c).width / 8,
                                   c >= LQty ? Qt::AlignRight : Qt::AlignLeft,
                                   c >= LQty ? u"#,##0"_s : QString(), widths[c]};
    const auto text = [this](const char* name) { return w<MaskEdit>(name)->maskText(); };
    spec.sheetTexts = {{2, 1, u"조회기간: "_s + text(m_d.queryDates[0]) + u" ~ "_s + text(m_d.queryDates[1]), 14},
                       {2, 5, u"조회건수 : "_s + m_queryCount->text(), 14},
                       {2, 8, u"조회일자: "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s), 14},
                       {3, 1, u"거래처명 : "_s + custName, 14},
                       {3, 5, u"부서/실별 : "_s + department, 14},
                       {3, 8, m_querySum->text(), 14}};
    return spec;
}

void MovementScreen::Btn_ExcelClick() {
    // Pressed while the list still reads: its last rows and its sum first, so that the sheet's
    // rows, count and 합계금액 are of one moment.
    if (!queryListSettled())
        return;
    // The list's own values, so that quantities and amounts stay numbers in the sheet.
    ExportListToExcel(excelSpec(), m_queryRows);
    m_excel->setEnabled(false); // until the next query
}

ListSpec MovementScreen::reportSpec() const {
    ListSpec spec;
    spec.title = u"자재 "_s + m_d.word + u" LIST"_s;
    spec.landscape = true;
    const auto date = [this](int i) { return w<MaskEdit>(m_d.printDates[i])->maskText(); };
    spec.conditions << m_d.word + u"일자: "_s + date(0) + u"부터 "_s + date(1) + u" 까지"_s;
    const QString cust = w<QLabel>("LB_PCUST_NM")->text();
    const QString item = w("ED_PITEM_CD")->text();
    const QString department = comboText(this, "CB_PPart_Nm");
    if (!cust.isEmpty())
        spec.conditions << u"거래처명: "_s + cust;
    if (!item.isEmpty())
        spec.conditions << u"자재코드: "_s + item;
    if (!department.isEmpty())
        spec.conditions << u"부서/실별: "_s + department;
    const auto column = [](const QString& title, int from, int chars, bool number = false) {
        return ListColumn{title, from, chars, number ? Qt::AlignRight : Qt::AlignLeft,
                          number ? u"#,##0"_s : QString(), 0};
    };
    spec.columns = {column(m_d.word + u"일자"_s, LDate, 10), column(u"순번"_s, LSeq, 4),
                    column(u"거래처명"_s, LCustName, 14),     column(u"자재코드"_s, LItem, 10),
                    column(u"품  명"_s, LItemName, 18),       column(u"규  격"_s, LSpec, 14),
                    column(u"수  량"_s, LQty, 7, true),       column(u"단  가"_s, LPrice, 9, true),
                    column(u"금  액"_s, LAmt, 11, true),      column(m_d.word + u"내역"_s, LMemo, 18),
                    column(u"단위"_s, LUnit, 5)};
    spec.columns.last().align = Qt::AlignHCenter;
    spec.groupColumn = GroupColumns[qBound(0, m_sortItem[1]->checkedId(), 2)];
    spec.groupFooter = m_group->isChecked();
    spec.totals = {m_d.word + u"건수:"_s, m_d.word + u"금액:"_s, LAmt};
    spec.summaryTitle = u"전체합계"_s;
    return spec;
}

bool MovementScreen::printList(ListOutputMode mode, const QString& pdfPath) {
    QString sql;
    QVariantList binds;
    if (!listStatement(true, &sql, &binds))
        return false;
    if (!OpenListToWalk(m_printRows, sql, binds))
        throw DbError(DM->lastError());
    if (m_printRows->rowCount() == 0)
        return false; // nothing to print, and no message
    return PrintListReport(reportSpec(), m_printRows, mode, pdfPath);
}

void MovementScreen::BtnSETUPClick() {
    PrinterSetup(m_printer);
}
