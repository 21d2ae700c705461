/*
 * Expands a short declaration into the full set-up of a graph that compares the monthly sums of
 * one TF_INOUT amount column over two typed years. The two screen classes at the end hold no
 * logic; they pass their noun, column and slot numbers through YearAmountGraph to declaration(),
 * whose result the base is built with. A query checks its input, fills a YearSums through m_graph,
 * shows it and then carries the inputs over to the print tab.
 */
#include "stock/FRM4037.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"
#include "common/statistics/StatGrid.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TFRM4037_F> receipts;
const Screens::Registrar<TFRM4038_F> issues;

AmountGraphDecl declaration(const YearAmountDecl& y) {
    const QString& n = y.noun;
    AmountGraphDecl d;
    d.className = y.className;
    d.caption = u"월별 자재 "_s + n + u"금액 그래프조회 프로그램"_s;
    d.title = u"월별 자재 "_s + n + u"금액 그래프 조회"_s;
    d.printTitle = u"월별 "_s + n + u"금액 그래프  인쇄"_s;
    d.yearCaption = n + u"년도"_s;
    d.excelTitle = u"월별 자재 "_s + n + u"금액 그레프"_s;
    d.sortItems = {n + u"년도"_s, u"자재코드"_s, u"업체코드"_s};
    d.spec.table = u"TF_INOUT"_s;
    d.spec.yearColumn = u"A.IOT_YEAR"_s;
    // The declared column gets the alias of the movements here, so it is passed bare: IN_AMT
    // becomes A.IN_AMT.
    d.spec.columns = StatColumns::Months(u"A.IOT_MONTH"_s, u"A."_s + y.column);
    d.spec.yearPointIndex = true; // TF_INOUT_YEAR_MONTH
    d.spec.titleWidth = 100;
    d.spec.valueWidth = 85;
    d.spec.totalWidth = 100;
    d.spec.valueAxisTitle = u"["_s + n + u"금액]"_s;
    d.spec.bottomTitle = u"[월별]"_s;
    for (int m = 1; m <= 12; ++m)
        d.spec.pointLegends << QString::number(m) + u"월"_s;
    // Index 0 of each slot pair belongs to the graph tab and index 1, used below, to the print
    // tab: for TFRM4037_F the item slot is 26 here and 29 there.
    d.query = {"ME_IOT_YEAR1", "ME_IOT_YEAR2", nullptr, nullptr, "ED_ITEM_CD", "LB_ITEM_NM", "SP_ITEM_CD",
               "SP_SHORT_CD", "Ed_CUST_CD", "LB_CUST_NM", "SP_CUST_CD", "Ed_PART_NM", y.itemSlots[0], y.shortSlots[0],
               y.custSlots[0]};
    d.print = {"ED_IOT_PYEAR1", "ED_IOT_PYEAR2", nullptr, nullptr, "ED_PITEM_CD", "LB_PITEM_NM", "SP_PITEM_CD",
               "SP_PSHORT_CD", "ED_PCUST_CD", "LB_PCUST_NM", "SP_PCUST_CD", "Ed_PPART_NM", y.itemSlots[1],
               y.shortSlots[1], y.custSlots[1]};
    d.reportCaption = u"월별 자재 "_s + n + u"금액 그래프 인쇄 프로그램"_s;
    d.reportHeading = u"월별 "_s + n + u"금액 그래프 인쇄"_s;
    d.reportAxis = n + u"금액"_s;
    d.reportYearLabel = n + u"년도: "_s;
    d.reportRows = {u"전년도"_s, u"당년도"_s, u"전년대비"_s};
    return d;
}

} // namespace

YearAmountGraph::YearAmountGraph(const YearAmountDecl& decl) : AmountGraphScreen(declaration(decl)) {
    QWidget* query = buildQueryTab();
    QWidget* print = buildGraphPrintTab("TabSheet2");
    setPages({{query, u"그래프조회"_s}, {print, u"그래프인쇄"_s}});
}

QString YearAmountGraph::chartTitle(bool) const {
    return m_q.typedYear1() + u" ~ "_s + m_q.typedYear2() + u"년도["_s + m_title->text() + u"]"_s;
}

QString YearAmountGraph::period() const { return m_q.typedYear1() + u" ~ "_s + m_q.typedYear2() + u"년도"_s; }

QString YearAmountGraph::reportChartTitle() const { return m_r.typedYear1() + u"~"_s + m_r.typedYear2() + u"년도"_s; }

// Refused input returns before clearValues, so the figures on screen survive a missing year. The
// copy to the print tab comes last and is skipped when the query fails, which leaves that tab's
// inputs untouched.
bool YearAmountGraph::btnOk4Click() {
    if (!YearCompareGraph::exists(MovementPresence()))
        return false;
    if (!passes({{m_q.firstYear().isEmpty(), m_q.year1, u"전년도를 입력후 작업하시요..."_s},
                 {m_q.lastYear().isEmpty(), m_q.year2, u"당년도를 입력후 작업하시요..."_s}}))
        return false;
    m_graph->clearValues();
    YearSums sums;
    if (!m_graph->query({m_q.firstYear()}, m_q.lastYear(), m_q.filters(), &sums))
        return false; // the grid stays emptied, the chart as it was
    show(sums);
    CopyAmountInputs(m_q, m_r);
    return true;
}

TFRM4037_F::TFRM4037_F()
    : YearAmountGraph({u"TFRM4037_F"_s, u"입고"_s, u"IN_AMT"_s, {26, 29}, {31, 37}, {10, 12}}) {}

TFRM4038_F::TFRM4038_F()
    : YearAmountGraph({u"TFRM4038_F"_s, u"출고"_s, u"OUT_AMT"_s, {27, 31}, {32, 38}, {11, 13}}) {}
