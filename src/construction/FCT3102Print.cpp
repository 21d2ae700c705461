// The two print tabs of the monthly construction graph: the list of stored cause analyses and the
// graph with its cause.
#include "common/cause/CauseAnalysisPanel.h"
#include "common/registration/LookupDialog.h"
#include "common/base/MaskEdit.h"
#include "common/statistics/StatGrid.h"
#include "construction/FCT3102.h"
#include "core/DM.h"
#include "workstats/StatScreenParts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

QString trimmed(const QLineEdit* e) {
    return e->text().trimmed();
}

} // namespace

QWidget* TFCT3102_F::buildCauseTab() {
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox1");
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel15", u"월별 공사건수 원인분석 인쇄"_s));
    auto* form = new QGridLayout;
    m_pcode = codeEdit("ED_PCNSALY_CD");
    form->addWidget(new QLabel(u"분석코드"_s), 0, 0);
    form->addLayout(withButton(m_pcode, button("TS_PCNSLY_CD", u"…"_s, {}, this,
                                               [] { LookupDialog::open(u"TCNSALY_CD_F"_s, 1); })),
                    0, 1);
    m_cause = conditionRows(form, 1,
                            {"ED_CONS_PYEAR1", "ED_CONS_PYEAR2", "ED_CONS_PMONTH", "ED_PCUST_CD",
                             "SP_PCUST_CD", "LB_PCUST_NM", "ED_PCST_CODE", "SP_PCST_CODE", "LB_PCST_NM"},
                            nullptr, 35, 10);
    // The groups are read back in the order the boxes are listed, so the indexes below must follow
    // when a box is added or moved. Within a group a choice's position serves as its id:
    // causeStatement tests for 1 and causeReport for 0.
    const QList<QButtonGroup*> radios =
        sortBoxes(this, form, 5,
                  {{"RG_SORTITEM", u"정렬항목"_s, {u"분석코드"_s, u"공사월"_s}},
                   {"RG_SORTTYPE", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}},
                   {"RG_ALLAMT", u"전체합계"_s, {u"보이기"_s, u"감추기"_s}}});
    m_sortItem = radios[0];
    m_sortType = radios[1];
    m_allAmount = radios[2];
    m_allAmount->button(1)->setChecked(true);
    v->addLayout(form);
    v->addWidget(StatParts::printButtons(
        {"Panel14", "BtnPRINT", "BtnPREVIEW", "BtnSetup1", "BtnCLOSE3"}, this,
        [this](ListOutputMode mode) { BtnPRINTClick(mode); }, [this] { BtnSetupClick(); },
        [this] { BtnCloseClick(); }));
    v->addWidget(note("StaticText12",
                      u"[주의]                   인쇄에서 증감건수와 금액, 증감율은 분석코드로 검색 할때만 "
                      u"정확히 표시됩니다."_s));
    return printPage("TabSheet2", "Panel10", box);
}

QWidget* TFCT3102_F::buildGraphPrintTab() {
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox2");
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel20", u"월별 공사건수 그래프 인쇄"_s));
    auto* form = new QGridLayout;
    m_print = conditionRows(
        form, 0,
        {"ED_CONS_RYEAR1", "ED_CONS_RYEAR2", "ED_CONS_RMONTH", "ED_RCUST_CD", "SP_RCUST_CD", "LB_RCUST_NM",
         "ED_RCST_CODE", "SP_RCST_CODE", "LB_RCST_NM"},
        button("SP_CONS_RMONTH", u"…"_s, {}, this, [] { LookupDialog::open(u"TCNSALY_CD_F"_s, 2); }), 36, 11);
    // The report lists no works, so its sort choices change nothing on paper.
    sortBoxes(this, form, 4,
              {{"RadioGroup1", u"정렬항목"_s, {u"공사년도"_s, u"공사월"_s}},
               {"RadioGroup2", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}}});
    v->addLayout(form);
    v->addWidget(StatParts::printButtons(
        {"Panel19", "BtnPRINT1", "BtnPREVIEW1", "BtnSetup2", "BtnCLOSE4"}, this,
        [this](ListOutputMode mode) { BtnPRINT1Click(mode); }, [this] { BtnSetupClick(); },
        [this] { BtnCloseClick(); }));
    v->addWidget(note("StaticText22",
                      u"[주의]                   본 그래프 인쇄는 조회에서 검색 완료 후 미리보기 버튼만 "
                      u"누르면 인쇄 하실 수 있습니다."_s));
    return printPage("TabSheet3", "Panel18", box);
}

// ---- cause list ----------------------------------------------------------------------------

CauseListStatement TFCT3102_F::causeStatement() const {
    CauseListFilter f;
    f.code = m_pcode->text();
    f.year1 = m_cause.year1->maskText();
    f.year2 = m_cause.year2->maskText();
    f.month = m_cause.month->text();
    f.columns = {{u"CUST_CD"_s, m_cause.cust->text()}, {u"CST_CODE"_s, m_cause.work->text()}};
    const CauseAnalysis::AnalysisTable& t = CauseAnalysis::Constructions();
    // Id 1 stands for 공사월 in the first group and 내림차순 in the second. With any other id, also the
    // -1 of a group with nothing checked, the list is sorted by the code column and the last
    // argument is false.
    return CauseListQuery(t, f, m_sortItem->checkedId() == 1 ? t.monthColumn : t.codeColumn,
                          m_sortType->checkedId() == 1);
}

CauseListReport TFCT3102_F::causeReport() const {
    const QString code = trimmed(m_pcode), month = trimmed(m_cause.month);
    const QString year1 = m_cause.year1->maskText().trimmed(), year2 = m_cause.year2->maskText().trimmed();
    const QString custName = m_cause.custName->text().trimmed(),
                  workName = m_cause.workName->text().trimmed();
    // Decides both the 전체 line and the summary. The contractor and work count by their codes, not
    // their names, so a code whose name label is empty is still a condition.
    const bool any = !code.isEmpty() || !year1.isEmpty() || !year2.isEmpty() || !month.isEmpty() ||
                     !trimmed(m_cause.cust).isEmpty() || !trimmed(m_cause.work).isEmpty();
    CauseListReport r;
    r.jobTitle = u"월별 공사건수 원인분석 프로그램"_s;
    r.heading = u"월별 공사건수 원인분석"_s;
    if (!code.isEmpty())
        r.conditions << u"분석코드: "_s + m_pcode->text();
    if (!year1.isEmpty())
        r.conditions << u"공사년도: "_s + year1 + u"년도 부터 "_s + year2 + u" 년도 까지"_s;
    if (!month.isEmpty())
        r.conditions << u"공사월: "_s + month + u"월"_s;
    // Work and contractor share one line, four spaces apart, and are named by their labels instead
    // of their codes. Without any condition the line reads 인쇄조건 : 전체; with only a month given and
    // both labels empty it stays empty and is not appended.
    QStringList line;
    if (!any)
        line << u"인쇄조건 : 전체"_s;
    if (!workName.isEmpty())
        line << u"공사명: "_s + workName;
    if (!custName.isEmpty())
        line << u"업체명: "_s + custName;
    if (!line.isEmpty())
        r.conditions << line.join(u"    "_s);
    r.titles = {u"분석코드"_s, u"전년도"_s,   u"당년도"_s, u"공사월"_s,       u"전년건수"_s,
                u"당년건수"_s, u"증감원인"_s, u"대책"_s,   u"전년공사금액"_s, u"당년공사금액"_s};
    // Either 보이기 or a single filled condition is enough. With 감추기, the choice the tab starts with,
    // and month 05 filled the summary is on; with 감추기 and nothing filled it is off.
    r.summary = m_allAmount->checkedId() == 0 || any;
    r.prevLabel = u"전년건수: "_s;
    r.curLabel = u"당년건수: "_s;
    r.changeLabel = u"증감건수; "_s;
    r.unit = u"건"_s;
    r.prevAmtLabel = u"전년준공금액: "_s;
    r.curAmtLabel = u"당년준공금액: "_s;
    r.changeAmtLabel = u"증감금액; "_s;
    r.amtUnit = u"원"_s;
    return r;
}

bool TFCT3102_F::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    // Headings and rows are both built from the cause tab's inputs at the moment of the call, so a
    // condition added to one of the two builders has to be added to the other.
    return PrintCauseList(CauseAnalysis::Constructions(), causeReport(), causeStatement(), mode, pdfPath);
}

// ---- graph with its cause ------------------------------------------------------------------

bool TFCT3102_F::worksExist() const {
    // The works of the conditions with their contractor; their order does not show on paper.
    QString sql = u"SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM TF_CST_MNGMT A JOIN TF_CUSTOM B "
                  u"ON A.CUST_CD = B.CUST_CD WHERE 1 = 1"_s;
    QVariantList binds;
    const QString year1 = m_print.year1->maskText().trimmed(), year2 = m_print.year2->maskText().trimmed();
    // The years limit only as a pair, both ends included: 2023 and 2024 take the works of both
    // years, while one year alone adds no condition. Text and binds are appended together because
    // the values are matched to the question marks by order.
    if (!year1.isEmpty() && !year2.isEmpty()) {
        sql += u" AND A.CST_YEAR >= ? AND A.CST_YEAR <= ?"_s;
        binds << year1 << year2;
    }
    for (const auto& [column, edit] :
         {std::pair{u"A.CST_MONTH"_s, m_print.month}, std::pair{u"A.CUST_CD"_s, m_print.cust},
          std::pair{u"A.CST_CODE"_s, m_print.work}})
        if (!trimmed(edit).isEmpty()) {
            // Column names come from the fixed list above; only the typed text is bound. Firebird
            // would otherwise give the parameter the column's own length, and a value that fills
            // the column grows by two with its percent signs.
            sql += u" AND "_s + column + u" LIKE CAST(? AS VARCHAR(50))"_s; // wider than the column
            binds << u"%"_s + trimmed(edit) + u"%"_s;
        }
    QSqlQuery q = DM->newQuery();
    // RDB$DATABASE has one row, so the outer SELECT gives one row when a work matches and none
    // otherwise. The bracket added here closes the EXISTS. A refused statement returns false as
    // well, and BtnPRINT1Click then prints nothing.
    return DM->OpenQuery(q, sql + u")"_s, binds) && q.next();
}

// Takes the labels, the graph's grid and the cause panel as they stand. It therefore has to run
// after btnOk4Click has filled them for the same conditions, as BtnPRINT1Click does.
YearGraphReport TFCT3102_F::graphReport() const {
    const QString year1 = m_print.year1->maskText().trimmed(), year2 = m_print.year2->maskText().trimmed();
    const QString month = trimmed(m_print.month);
    YearGraphReport r;
    r.jobTitle = u"월별 공사건수 그래프 인쇄 프로그램"_s;
    r.heading = u"월별 공사건수 그래프 인쇄"_s;
    r.chartTitle = m_print.year1->maskText() + u"~"_s + m_print.year2->maskText() + u"년도 "_s +
                   m_print.month->text() + u"월 공사건수 그래프"_s;
    r.valueAxisTitle = u"공사건수"_s;
    r.bottomAxisTitle = u"월별"_s;
    r.conditions = graphConditions(u"공사"_s, year1, year2, month,
                                   {{u"공사명 : "_s, m_print.workName->text().trimmed()},
                                    {u"업체명 : "_s, m_print.custName->text().trimmed()}},
                                   trimmed(m_print.cust).isEmpty() && trimmed(m_print.work).isEmpty());
    for (int m = 1; m <= 12; ++m)
        r.pointLabels << QString::number(m) + u"월"_s;
    // Row 1 of the graph's grid goes out as the previous year and row 2 as the current one;
    // swapping them would print each year's counts under the other.
    r.previous = m_graph->gridRow(1);
    r.current = m_graph->gridRow(2);
    r.valueTable = m_graph->valueTable();
    r.cause = m_panel->printBlock();
    return r;
}

// The copy overwrites the query tab's inputs and is not undone, so they stay changed even when
// nothing is printed. m_printRerun, in contrast, gets its earlier value back on every way out, and
// keeps the value true until the report call has returned.
bool TFCT3102_F::BtnPRINT1Click(ListOutputMode mode, const QString& pdfPath) {
    // The tab's conditions become the query's; the report shows what the query leaves on screen.
    copy(m_print, m_query);
    // A query that stops prints nothing, as the grids would not belong to the labels above them.
    const QScopedValueRollback<bool> rerun(m_printRerun, true);
    // The order counts: the query fills what graphReport reads, and worksExist is asked only after
    // it succeeded. The second question is needed because filled grids alone do not prove that a
    // work matches the conditions.
    if (!btnOk4Click() || !worksExist())
        return false;
    return PrintYearGraphReport(graphReport(), mode, pdfPath);
}
