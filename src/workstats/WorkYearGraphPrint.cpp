// The print tab of the work graphs: its conditions and the graph report.
#include "workstats/StatScreenParts.h"
#include "workstats/WorkYearGraph.h"
#include "common/MaskEdit.h"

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
    radioBox(this, "RadioGroup1", u"정렬항목"_s, {u"작업년도"_s, u"접수구분"_s, u"부서코드"_s}, &sortBox);
    form->addWidget(sortBox, 3, 0);
    radioBox(this, "RadioGroup2", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}, &sortBox);
    form->addWidget(sortBox, 3, 1);
    v->addLayout(form);

    auto* buttons = panel("Panel19");
    auto* b = new QHBoxLayout(buttons);
    auto* print = button("BtnPRINT", u"인쇄"_s, {}, this, [this] { BtnPRINTClick(false); });
    auto* preview = button("BtnPREVIEW", u"미리보기"_s, {}, this, [this] { BtnPRINTClick(true); });
    auto* setup = button("BtnSetup1", u"셋업"_s, {}, this, &WorkYearGraph::BtnSetupClick);
    auto* close = button("BtnCLOSE1", u"종료"_s, {}, this, &WorkYearGraph::BtnCloseClick);
    for (QToolButton* t : {print, preview, setup, close})
        b->addWidget(t);
    v->addWidget(buttons);
    auto* note = named(new QLabel(u"[주의]          본 그래프 인쇄는 조회에서 검색 완료 후 미리보기 버튼만 누르면 "
                                  u"인쇄 하실 수 있습니다."_s),
                       "StaticText22");
    note->setWordWrap(true);
    v->addWidget(note);
    return printPage("TabSheet2", "Panel8", box);
}

YearGraphReport WorkYearGraph::report() const {
    const QString previous = m_pyear1->maskText(), current = m_pyear2->maskText();
    const QString category = m_pcategory->currentText().trimmed();
    const QString department = m_ppartName->text();
    YearGraphReport r;
    r.jobTitle = m_decl.reportCaption;
    r.heading = m_decl.reportHeading;
    r.chartTitle = previous.trimmed() + u"~"_s + current.trimmed() + u" 년도 "_s + m_decl.reportChartTitle;
    r.valueAxisTitle = m_decl.valueAxis;
    r.bottomAxisTitle = u"[공종별]"_s;
    r.conditions = graphConditions(previous.trimmed(), current.trimmed(), {}, category, department);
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
    m_part->setText(m_ppart->text());
    // A query that stops (no work order, an empty year) prints nothing: the grid would not
    // belong to the conditions printed above it.
    if (!btnOk4Click())
        return false;
    return PrintYearGraphReport(report(), mode, pdfPath);
}

void WorkYearGraph::BtnPRINTClick(bool preview) {
    printReport(preview ? ListOutputMode::Preview : ListOutputMode::Print);
}
