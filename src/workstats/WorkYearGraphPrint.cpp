// The print tab of the work graphs: its conditions and the graph report.
#include "workstats/StatScreenParts.h"
#include "workstats/WorkYearGraph.h"
#include "common/base/MaskEdit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

QWidget* WorkYearGraph::buildPrintTab() {
    auto* box = named(new QGroupBox, "GroupBox1");
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel20", m_decl.printTitle));

    auto* form = new QGridLayout;
    addConditions(form, true);
    // The report prints no rows, so its sort choices change nothing on paper.
    QGroupBox* sortBox = nullptr;
    radioBox(this, "RadioGroup1", u"정렬항목"_s, m_decl.printSortItems, &sortBox);
    form->addWidget(sortBox, 3, 0);
    radioBox(this, "RadioGroup2", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &sortBox);
    form->addWidget(sortBox, 3, 1);
    v->addLayout(form);
    v->addWidget(StatParts::printButtons(m_decl.printButtonNames, this,
                              [this](ListOutputMode mode) { BtnPRINTClick(mode == ListOutputMode::Preview); },
                              [this] { BtnSetupClick(); }, [this] { BtnCloseClick(); }));
    v->addWidget(note("StaticText22", u"[주의]          본 그래프 인쇄는 조회에서 검색 완료 후 미리보기 버튼만 누르면 "
                                      u"인쇄 하실 수 있습니다."_s));
    return printPage("TabSheet2", "Panel8", box);
}

WorkYearGraph::PrintConditions WorkYearGraph::printConditions() const {
    return {m_pyear1->maskText().trimmed(), m_pyear2->maskText().trimmed(), m_pcategory->currentText().trimmed(),
            m_ppart->text().trimmed()};
}

YearGraphReport WorkYearGraph::report() const {
    const QString previous = m_pyear1->maskText(), current = m_pyear2->maskText();
    const QString category = m_pcategory->currentText().trimmed();
    const QString department = m_ppartName->text();
    YearGraphReport r;
    r.jobTitle = m_decl.reportCaption;
    r.heading = m_decl.reportHeading;
    r.chartTitle = previous.trimmed() + u"~"_s + current.trimmed() + u" 년도 "_s + m_decl.reportChartTitle;
    r.valueAxisTitle = m_decl.reportValueAxis.isEmpty() ? m_decl.valueAxis : m_decl.reportValueAxis;
    r.bottomAxisTitle = u"[공종별]"_s;
    r.conditions = graphConditions(m_decl.conditionNoun, previous.trimmed(), current.trimmed(), {},
                                   {{m_decl.conditionCategory, category}, {u"부서명 : "_s, department}},
                                   category.isEmpty() && department.isEmpty());
    r.pointLabels = m_graph->titles();
    r.previous = m_graph->gridRow(1);
    r.current = m_graph->gridRow(2);
    return r;
}

bool WorkYearGraph::printReport(ListOutputMode mode, const QString& pdfPath) {
    // The print tab's conditions become the query's; the report shows the counts they give.
    m_year1->setMaskText(m_pyear1->maskText());
    m_year2->setMaskText(m_pyear2->maskText());
    m_category->setEditText(m_pcategory->currentText());
    copyPart(m_ppart, m_ppartName, m_part, m_partName);
    // A query that stops (no work order, an empty year) prints nothing: the grid would not
    // belong to the conditions printed above it.
    if (!btnOk4Click() || !printHasRows())
        return false;
    return PrintYearGraphReport(report(), mode, pdfPath);
}

void WorkYearGraph::BtnPRINTClick(bool preview) {
    printReport(preview ? ListOutputMode::Preview : ListOutputMode::Print);
}
