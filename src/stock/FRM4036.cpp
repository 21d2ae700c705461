/*
 * Compares the issue and receipt amounts of a month over a range of years in a grid and a graph,
 * and ties the result to an analysis of its cause. declaration() supplies the texts, names and
 * columns from which the base screen builds its tabs, and the constructor joins them with the
 * cause panel. A query in btnOk4Click() fills the grid, lets the panel compare the figures in it
 * and passes the inputs on to the graph print tab. There are three sets of inputs, for the query,
 * the cause list and the graph print, and each title reads the set of its own tab.
 */
#include "stock/FRM4036.h"
#include "common/cause/CauseAnalysisPanel.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"
#include "workstats/StatScreenParts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TFRM4036_F> registrar;

QStringList monthLegends() {
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << QString::number(m) + u"월"_s;
    return out;
}

// Plain data for the base class, passed before any widget of this screen exists, so nothing here
// may depend on the screen's state.
AmountGraphDecl declaration() {
    AmountGraphDecl d;
    d.className = u"TFRM4036_F"_s;
    d.caption = u"월별 자재 입/출고 금액 그래프 프로그램"_s;
    d.title = u"월별 입/출고 금액 그래프 조회"_s;
    d.printTitle = u"월별 입/출고금액 그래프  인쇄"_s;
    d.yearCaption = u"입/출고년도"_s;
    d.excelTitle = u"월별 자재 입/출고금액 그레프"_s;
    d.sortItems = {u"입/출고년도"_s, u"입/출고월"_s};
    d.spec.columns = StatColumns::Months(u"A.IOT_MONTH"_s);
    d.spec.titleWidth = 100;
    d.spec.valueWidth = 85;
    d.spec.totalWidth = 100;
    d.spec.valueAxisTitle = u"[입/출고 금액]"_s;
    d.spec.bottomTitle = u"[월별]"_s;
    d.spec.pointLegends = monthLegends();
    // Three rows but two series: the difference is a row of the grid and has no legend in the
    // graph.
    d.spec.rowCaptions = {u" 출고금액"_s, u" 입고금액"_s, u" 금액대비"_s};
    d.spec.seriesLegends = {u"출고금액"_s, u"입고금액"_s};
    // Filled by position, here and in the print set below: a name left out or moved would give the
    // following widgets the wrong names.
    d.query = {"ME_IOT_YEAR1", "ME_IOT_YEAR2", "ED_IOT_MONTH", "SP_IOT_MONTH", "ED_ITEM_CD", "LB_ITEM_NM",
               "SP_ITEM_CD", "SP_SHORT_CD", "Ed_CUST_CD", "LB_CUST_NM", "SP_CUST_CD", "Ed_PART_NM", 23, 7, 28, 0};
    d.print = {"ED_RSU_RYEAR1", "ED_RSU_RYEAR2", "ED_RSU_RMONTH", "AdvToolButton3", "ED_RITEM_CD", "LB_RITEM_NM",
               "SP_RITEM_CD", "SP_RSHORT_CD", "ED_RCUST_CD", "LB_RCUST_NM", "AdvToolButton2", "Ed_RPART_NM", 25, 9, 30, 2};
    d.reportCaption = u"월별 자재 입/출고금액 그래프 인쇄 프로그램"_s;
    d.reportHeading = u"월별 입/출고금액 그래프 인쇄"_s;
    d.reportAxis = u"입/출고금액"_s;
    d.reportYearLabel = u"입/출고년도: "_s;
    d.reportMonthLabel = u"입/출고월: "_s;
    d.reportRows = {u"출고금액"_s, u"입고금액"_s, u"전년대비"_s};
    return d;
}

// The main window's tree panel, when the screens open in the main window.
QWidget* treePanel() {
    // Null without an MDI area or without a widget of that name in its window; the caller then has
    // nothing to hide.
    QMdiArea* area = Screens::mdiArea();
    return area ? area->window()->findChild<QWidget*>(u"pnl1"_s) : nullptr;
}

} // namespace

// The panel has to exist before the query tab, which takes it in along with its code edit. The
// input pointers are handed to the panel only after the tabs are built, since building them
// creates the edits.
TFRM4036_F::TFRM4036_F() : AmountGraphScreen(declaration()) {
    CausePanelDecl panel;
    panel.table = &CauseAnalysis::MaterialAmounts();
    panel.codeEditName = u"Ed_RSALY_CD"_s;
    panel.caption = u"입/출고금액 증감 원인분석"_s;
    m_panel = new CauseAnalysisPanel(panel);
    auto* code = new QHBoxLayout;
    code->addWidget(m_panel->codeEdit());
    code->addStretch();
    m_panel->codeEdit()->setMaximumWidth(110);

    QWidget* query = buildQueryTab(m_panel, code, u"분석코드"_s);
    QWidget* cause = buildCauseTab();
    QWidget* print = buildGraphPrintTab("TabSheet3");
    setPages({{query, u"그래프조회"_s}, {cause, u"원인인쇄"_s}, {print, u"그래프인쇄"_s}});
    // The button is found by name among the screen's children, so this must follow setPages(), and
    // the name must exist because the result is used without a test.
    findChild<QToolButton*>(u"PRNBtn"_s)->setText(u"화면인쇄"_s);

    // The code follows the years, the month and the supplier: a year typed after the month
    // makes a new code too, so that an analysis is never stored under another range's code.
    CausePanelInputs inputs;
    inputs.year1 = m_q.year1;
    inputs.year2 = m_q.year2;
    inputs.month = m_q.month;
    inputs.tail = {m_q.cust};
    inputs.desc = {m_q.item, m_q.cust, m_q.part};
    inputs.rebuildOn = {m_q.year1, m_q.year2, m_q.month, m_q.cust};
    inputs.clearInputs = [this] { clearScreen(); };
    m_panel->setInputs(inputs);
    m_p.clear();
}

// The pointer is set only by a query that found the tree panel. Being a QPointer, it turns null if
// the main window destroys the panel first, and then nothing is touched.
TFRM4036_F::~TFRM4036_F() {
    // However the screen closes, the tree panel comes back.
    if (m_treePanel)
        m_treePanel->show();
}

// Empties all three sets of inputs. The analysis code comes after them because changes to years,
// month and supplier make a new code, which would otherwise be left standing.
void TFRM4036_F::clearScreen() {
    StatParts::ClearInputs(this);
    for (const AmountInputs* in : {&m_q, &m_p, &m_r})
        in->clear();
    m_panel->codeEdit()->clear();
    m_panel->clearMemos();
}

// Before a query the title is general. With 2023, 2024 and 05 typed it becomes "2023 ~ 2024년도 05월
// 자재 입/출고 금액 그래프".
QString TFRM4036_F::chartTitle(bool queried) const {
    if (!queried)
        return u"월별 자재 입/출고 금액 그래프"_s;
    return m_q.typedYear1() + u" ~ "_s + m_q.typedYear2() + u"년도 "_s + m_q.monthText() + u"월 자재 입/출고 금액 그래프"_s;
}

QString TFRM4036_F::period() const {
    return m_q.typedYear1() + u" ~ "_s + m_q.typedYear2() + u"년도 "_s + m_q.monthText() + u"월"_s;
}

// Reads the graph print tab's own inputs, which may differ from those of the query once they are
// edited there.
QString TFRM4036_F::reportChartTitle() const {
    return m_r.firstYear() + u"~"_s + m_r.lastYear() + u"년도 "_s + m_r.monthText().trimmed() + u"월 입/출고금액 그래프"_s;
}

// Each stage can end the query: the check for movements, the required inputs, the statement, the
// comparison. The tree panel is hidden before all of them, so it is gone even after a refused
// query.
bool TFRM4036_F::btnOk4Click() {
    if (QWidget* tree = treePanel()) {
        m_treePanel = tree;
        tree->hide();
    }
    if (!YearCompareGraph::exists(MovementPresence()))
        return false;
    // Each entry holds the condition that refuses the input, the edit it concerns and the message.
    if (!passes({{m_q.firstYear().isEmpty(), m_q.year1, u" 입/출고 시작년도 를 입력후 작업하시요..."_s},
                 {m_q.lastYear().isEmpty(), m_q.year2, u"입/출고 종료년도 를 입력후 작업하시요..."_s},
                 {m_q.monthText().trimmed().isEmpty(), m_q.month, u" 입/출고월 을 입력후 작업하시요..."_s}}))
        return false;
    m_graph->clearValues();
    YearSums sums;
    if (!RangeAmountSums(m_q.firstYear(), m_q.lastYear(), m_q.filters(), &sums))
        return false; // the grid stays emptied, the chart as it was
    show(sums);
    // Has to follow show(), because the comparison reads the figures from the grid's model.
    const CauseAnalysis::CompareResult compared = m_panel->compare(m_q.monthText(), m_grid->model());
    if (compared == CauseAnalysis::CompareResult::BadMonth ||
        compared == CauseAnalysis::CompareResult::NoPrevious) {
        // During a print rerun the graph print inputs are kept; otherwise a comparison without a
        // result empties them, so the tab does not keep an earlier query's range.
        if (!m_printRerun)
            ClearAmountInputs(m_r);
        return compared == CauseAnalysis::CompareResult::NoPrevious;
    }
    CopyAmountInputs(m_q, m_r);
    return true;
}

// Adds the panel's cells to the headings that the base class has already put together, with
// amounts in won.
FillDescription TFRM4036_F::excelFill() const {
    FillDescription d = AmountGraphScreen::excelFill();
    d.headings << m_panel->excelCells(u"원"_s);
    return d;
}

// The base report plus the cause as it stands on the panel at this moment.
YearGraphReport TFRM4036_F::graphReport() const {
    YearGraphReport r = AmountGraphScreen::graphReport();
    r.cause = m_panel->printBlock();
    return r;
}
