// The cause print tab of the monthly receipt and issue amounts: the list of stored analyses.
#include "stock/FRM4036.h"
#include "common/registration/LookupDialog.h"
#include "workstats/StatScreenParts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

// Builds the tab from the code row, the shared amount inputs and the choices added by
// finishCauseTab(). It fills m_p, m_pcode and the three button groups, which causeStatement() and
// causeReport() use without a test, so the tab must be built before either is called.
QWidget* TFRM4036_F::buildCauseTab() {
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox2");
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel18", u"월별 입/출고금액 원인분석 인쇄"_s));
    auto* form = new QGridLayout;
    m_pcode = codeEdit("Ed_PRSALY_CD");
    auto* lookup = button("TS_PRSALY_CD", u"…"_s, {}, this, [] { LookupDialog::open(u"TRSALY_CD_F"_s, 1); });
    lookup->setMinimumSize(28, 24);
    auto* code = new QHBoxLayout;
    code->addWidget(m_pcode);
    code->addWidget(lookup);
    code->addStretch();
    form->addWidget(new QLabel(u"분석코드"_s), 0, 0);
    form->addLayout(code, 0, 1);
    // Starts at row 1 because row 0 holds the analysis code. The fourth name, which the query and
    // graph print sets do give, is null in this one.
    m_p = AddAmountInputs(form, 1, u"입/출고년도"_s,
                          {"ED_RSU_PYEAR1", "ED_RSU_PYEAR2", "ED_RSU_PMONTH", nullptr, "ED_PITEM_CD", "LB_PITEM_NM",
                           "SP_PITEM_CD", "SP_PSHORT_CD", "Ed_PCUST_CD", "LB_PCUST_NM", "SP_PCUST_CD", "Ed_PPART_NM", 24,
                           8, 29});
    CauseListChoices choices{};
    // The print function reads the groups through this object when it is called, so it may be
    // passed before they are stored in the members below.
    QWidget* page = finishCauseTab(box, v, form, u"입/출고월"_s, "StaticText4",
                                   [this](ListOutputMode mode) { BtnPRINTClick(mode); }, &choices);
    m_sortItem = choices.sortItem;
    m_sortType = choices.sortType;
    m_allAmount = choices.allAmount;
    return page;
}

// Turns the tab's inputs into the statement for the stored analyses. Sorting goes by the month
// column for id 1 and by the code column otherwise; both names come from the table's description,
// the same one BtnPRINTClick() passes on.
CauseListStatement TFRM4036_F::causeStatement() const {
    CauseListFilter f;
    f.code = m_pcode->text();
    f.year1 = m_p.typedYear1();
    f.year2 = m_p.typedYear2();
    f.month = m_p.monthText();
    f.columns = {{u"ITEM_CD"_s, m_p.itemCode()}, {u"CUST_CD"_s, m_p.custCode()}, {u"PART_NM"_s, m_p.partName()}};
    const CauseAnalysis::AnalysisTable& t = CauseAnalysis::MaterialAmounts();
    return CauseListQuery(t, f, m_sortItem->checkedId() == 1 ? t.monthColumn : t.codeColumn,
                          m_sortType->checkedId() == 1);
}

// Describes the printout around the rows: headings, column titles, labels and the conditions in
// words. It reads the same inputs as causeStatement(), but names the supplier where the statement
// uses the code.
CauseListReport TFRM4036_F::causeReport() const {
    const QString code = m_pcode->text().trimmed(), month = m_p.monthText().trimmed();
    const QString custName = m_p.custName->text().trimmed();
    CauseListReport r;
    r.jobTitle = u"월별 자재 입/출고금액 원인분석 인쇄 프로그램"_s;
    r.heading = u"월별 입/출고금액 원인분석"_s;
    // Each text is paired with whether its condition was given; the loop below prints the given
    // ones in this order, for example "입출고월: 05월" for month 05.
    const QList<std::pair<bool, QString>> labels{
        {!code.isEmpty(), u"분석코드: "_s + code},
        // The years select only as a pair, and are named only then.
        {!m_p.firstYear().isEmpty() && !m_p.lastYear().isEmpty(),
         u"입/출고년도: "_s + m_p.firstYear() + u"년도 부터 "_s + m_p.lastYear() + u" 년도 까지"_s},
        {!month.isEmpty(), u"입출고월: "_s + month + u"월"_s},
        {!m_p.itemCode().isEmpty(), u"자재코드: "_s + m_p.itemCode()},
        {!custName.isEmpty(), u"업체명: "_s + custName},
        {!m_p.partName().isEmpty(), u"부서명: "_s + m_p.partName()},
    };
    for (const auto& [given, text] : labels)
        if (given)
            r.conditions << text;
    const bool none = code.isEmpty() && m_p.firstYear().isEmpty() && month.isEmpty() && m_p.itemCode().isEmpty() &&
                      custName.isEmpty() && m_p.partName().isEmpty();
    if (none)
        r.conditions << u"인쇄조건 : 전체"_s;
    r.titles = {u"분석코드"_s, u"입/출고 년도"_s, u"~"_s, u"입/출고월"_s, u"출고금액"_s, u"입고금액"_s, u"증감원인"_s, u"대책"_s};
    // The summary is left out in one case only: no condition is given and the choice is not the
    // first one (id 0). Any condition brings it back whatever is chosen.
    r.summary = m_allAmount->checkedId() == 0 || !none;
    r.prevLabel = u"출고금액: "_s;
    r.curLabel = u"입고금액: "_s;
    r.changeLabel = u"증감금액; "_s;
    r.unit = u"원"_s;
    return r;
}

// Report and statement are both made anew from the inputs at each call, so the conditions printed
// in the heading belong to the rows listed under it.
bool TFRM4036_F::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    return PrintCauseList(CauseAnalysis::MaterialAmounts(), causeReport(), causeStatement(), mode, pdfPath);
}
