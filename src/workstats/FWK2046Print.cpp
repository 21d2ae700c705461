// The two print tabs of the monthly work counts: the list of stored cause analyses and the graph
// with its cause.
#include "workstats/FWK2046.h"
#include "workstats/StatScreenParts.h"
#include "common/CauseAnalysisPanel.h"
#include "common/MaskEdit.h"
#include "common/StatGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace StatParts;

namespace {

// The widgets of one print tab, handed back together so that each tab can spread them over its own
// members. The struct only points to them and deletes nothing.
struct PrintInputs {
    MaskEdit* year1;
    MaskEdit* year2;
    QLineEdit* month;
    QComboBox* category;
    QLineEdit* part;
    QLabel* partName;
};

// The years, the month (with its lookup when given), the category and the department of a
// print tab, from `row` on; names in that order, the department's name label last.
PrintInputs printInputs(QGridLayout* form, int row, const char* const (&names)[6], QToolButton* monthLookup,
                        QToolButton* partLookup) {
    PrintInputs in{yearEdit(names[0], u" 전년도 를 입력 하세요."_s), yearEdit(names[1], u" 당년도 를 입력 하세요."_s),
                   codeEdit(names[2]), combo(names[3]), codeEdit(names[4]), named(new QLabel, names[5])};
    in.month->setMaximumWidth(50);
    partLookup->setMinimumSize(28, 24);
    // The null layout marks the category row, whose combo goes into the grid as a plain widget;
    // the other rows are layouts holding several widgets.
    const QList<std::pair<QString, QLayout*>> rows{
        {u"작업년도"_s, rangeRow(in.year1, in.year2)},
        {u"작업월"_s, withButton(in.month, monthLookup)},
        {u"접수구분"_s, nullptr},
        {u"부서코드"_s, codeRow(in.part, partLookup, in.partName)},
    };
    // Four grid rows are taken from `row` on, so the caller's next free row is `row` + 4.
    for (int i = 0; i < rows.size(); ++i) {
        form->addWidget(new QLabel(rows[i].first), row + i, 0);
        if (rows[i].second)
            form->addLayout(rows[i].second, row + i, 1);
        else
            form->addWidget(in.category, row + i, 1);
    }
    return in;
}

} // namespace

// Both print tabs share this panel. The flag `graph` decides which print the print and preview
// buttons start, and the button's mode is passed on to it; the bool the print returns is dropped
// here.
QWidget* TFWK2046_F::printButtons(const char* panelName, const char* print, const char* preview, const char* setup,
                                  const char* close, bool graph) {
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the function of StatParts in spite of the using directive.
    return StatParts::printButtons(
        {panelName, print, preview, setup, close}, this,
        [this, graph](ListOutputMode mode) { graph ? BtnPRINT1Click(mode) : BtnPRINTClick(mode); },
        [this] { BtnSetupClick(); }, [this] { BtnCloseClick(); });
}

// Builds the tab of the cause list and keeps its inputs in members. causeStatement and causeReport
// dereference those without a check, so the tab must have been built before anything is printed.
QWidget* TFWK2046_F::buildCauseTab() {
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "Groupbox1");
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel20", u"월별 작업내역 원인분석 인쇄"_s));
    auto* form = new QGridLayout;
    m_pcode = codeEdit("Ed_PWKALY_CD");
    form->addWidget(new QLabel(u"분석코드"_s), 0, 0);
    form->addLayout(withButton(m_pcode, button("TS_PWKALY_CD", u"…"_s, {}, this, &TFWK2046_F::TS_PWKALY_CDClick)), 0, 1);
    // Starts at row 1, below the code in row 0. The null leaves the month without a lookup button
    // on this tab.
    const PrintInputs in =
        printInputs(form, 1, {"ED_WOK_PYEAR1", "ED_WOK_PYEAR2", "ED_WOK_PMONTH", "CB_PACCP_NM", "ED_PPART_CD", "LB_PPART_NM"},
                    nullptr, button("SP_PPART_CD", u"…"_s, {}, this, &TFWK2046_F::SP_PPART_CDClick));
    // Assigns by position, so both lists must keep the same order. The two years share a type, as
    // do month and department, and a swapped pair would still compile.
    std::tie(m_pyear1, m_pyear2, m_pmonth, m_pcategory, m_ppart, m_ppartName) =
        std::tie(in.year1, in.year2, in.month, in.category, in.part, in.partName);
    // Row 5 is the first free one, after the code in row 0 and the inputs in rows 1 to 4. The
    // groups are taken below by index, in the order in which the boxes are listed here.
    const QList<QButtonGroup*> radios = sortBoxes(this, form, 5,
                                                  {{"RG_SORTITEM", u"정렬항목"_s, {u"분석코드"_s, u"AS월"_s}},
                                                   {"RG_SORTTYPE", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}},
                                                   {"RG_ALLAMT", u"전체합계"_s, {u"보이기"_s, u"감추기"_s}}});
    m_sortItem = radios[0];
    m_sortType = radios[1];
    m_allAmount = radios[2];
    // Id 1 is the second choice, "감추기", so the total starts hidden; causeReport tests for id 0,
    // "보이기".
    m_allAmount->button(1)->setChecked(true);
    v->addLayout(form);
    v->addWidget(printButtons("Panel14", "BtnPRINT", "BtnPREVIEW", "BtnSetup1", "BtnCLOSE3", false));
    v->addWidget(note("StaticText12", u"[주의]                   인쇄에서 증감건수와 증감율은 분석코드로 검색 할때만 "
                                      u"정확히 표시됩니다."_s));
    return printPage("TabSheet2", "Panel10", box);
}

// Builds the tab of the graph print. Its inputs feed the query's inputs in BtnPRINT1Click and
// supply the labels in graphReport; they select nothing by themselves.
QWidget* TFWK2046_F::buildGraphPrintTab() {
    auto* box = named(new QGroupBox(u"인쇄 조건 설정"_s), "GroupBox2");
    auto* v = new QVBoxLayout(box);
    v->addWidget(titlePanel("Panel15", u"월별 작업건수 그래프  인쇄"_s));
    auto* form = new QGridLayout;
    // From row 0 the inputs fill rows 0 to 3, which is why the sort boxes below begin at row 4.
    const PrintInputs in = printInputs(
        form, 0, {"ED_ACCP_RYEAR1", "ED_ACCP_RYEAR2", "ED_ACCP_RMONTH", "CB_RACCP_NM", "ED_RPART_CD", "LB_RPART_NM"},
        button("SP_ACCP_RMONTH", u"…"_s, {}, this, &TFWK2046_F::SP_ACCP_RMONTHClick),
        button("SP_RPART_CD", u"…"_s, {}, this, &TFWK2046_F::SP_RPART_CDClick));
    std::tie(m_ryear1, m_ryear2, m_rmonth, m_rcategory, m_rpart, m_rpartName) =
        std::tie(in.year1, in.year2, in.month, in.category, in.part, in.partName);
    // The report lists no orders, so its sort choices change nothing on paper.
    sortBoxes(this, form, 4,
              {{"RadioGroup1", u"정렬항목"_s, {u"작업년도"_s, u"작업월"_s}},
               {"RadioGroup2", u"정렬방법"_s, {u"오름차순"_s, u"내림차순"_s}}});
    v->addLayout(form);
    v->addWidget(printButtons("Panel19", "BtnPRINT1", "BtnPREVIEW1", "BtnSetup2", "BtnCLOSE4", true));
    v->addWidget(note("StaticText22", u"[주의]                   본 그래프 인쇄는 조회에서 검색 완료 후 미리보기 버튼만 "
                                      u"누르면 인쇄 하실 수 있습니다."_s));
    return printPage("TabSheet3", "Panel18", box);
}

// ---- cause list ----------------------------------------------------------------------------

CauseListStatement TFWK2046_F::causeStatement() const {
    // The filter takes the inputs as they stand, without the trimming that causeReport does for
    // the printed conditions. Empty inputs are passed on too, so it is left to CauseListQuery to
    // deal with them.
    CauseListFilter f;
    f.code = m_pcode->text();
    f.year1 = m_pyear1->maskText();
    f.year2 = m_pyear2->maskText();
    f.month = m_pmonth->text();
    f.columns = {{u"ACCP_NM"_s, m_pcategory->currentText()}, {u"PART_CD"_s, m_ppart->text()}};
    const CauseAnalysis::AnalysisTable& t = CauseAnalysis::WorkCounts();
    // Id 1 of the sort item, "AS월", orders by the month column; id 0, or no choice at all, orders
    // by the code. The last argument is true for "내림차순".
    return CauseListQuery(t, f, m_sortItem->checkedId() == 1 ? t.monthColumn : t.codeColumn,
                          m_sortType->checkedId() == 1);
}

// Describes in words what causeStatement selects. The department is printed by the name in its
// label, while the statement filters by the code in the input, so the two agree only as long as
// the label follows the code.
CauseListReport TFWK2046_F::causeReport() const {
    const QString code = m_pcode->text().trimmed(), month = m_pmonth->text().trimmed();
    const QString year1 = m_pyear1->maskText().trimmed(), year2 = m_pyear2->maskText().trimmed();
    const QString category = m_pcategory->currentText().trimmed(), partName = m_ppartName->text();
    CauseListReport r;
    r.jobTitle = u"월별 장비 AS내역 원인분석 인쇄 프로그램"_s;
    r.heading = u"월별 설비 작업내역 원인분석"_s;
    if (!code.isEmpty())
        r.conditions << u"분석코드: "_s + code;
    // The years select only as a pair, and are named only then.
    if (!year1.isEmpty() && !year2.isEmpty())
        r.conditions << u"작업년도: "_s + year1 + u"년도 부터 "_s + year2 + u" 년도 까지"_s;
    if (!month.isEmpty())
        r.conditions << u"작업월: "_s + month + u"월"_s;
    // Only category and department decide between "전체" and a named condition here. With code 12 as
    // the sole input the printed lines are "분석코드: 12" and "인쇄조건 : 전체".
    QStringList line;
    if (category.isEmpty() && partName.isEmpty())
        line << u"인쇄조건 : 전체"_s;
    if (!category.isEmpty())
        line << u"접수구분: "_s + category;
    if (!partName.isEmpty())
        line << u"부서명: "_s + partName;
    r.conditions << line.join(u"    "_s);
    r.titles = {u"분석코드"_s, u"전년도"_s, u"당년도"_s, u"작업월"_s, u"전월건수"_s, u"당월건수"_s, u"증감원인"_s, u"대책"_s};
    // A category or a department brings the summary even when "감추기" is chosen; otherwise the radio
    // box decides.
    r.summary = m_allAmount->checkedId() == 0 || !category.isEmpty() || !partName.isEmpty();
    r.prevLabel = u"전월건수: "_s;
    r.curLabel = u"당월건수: "_s;
    r.changeLabel = u"증감건수; "_s;
    r.unit = u"건"_s;
    return r;
}

// Report and statement are both made from the inputs at the moment of the click, so the printed
// conditions belong to the rows below them.
bool TFWK2046_F::BtnPRINTClick(ListOutputMode mode, const QString& pdfPath) {
    return PrintCauseList(CauseAnalysis::WorkCounts(), causeReport(), causeStatement(), mode, pdfPath);
}

// ---- graph with its cause ------------------------------------------------------------------

YearGraphReport TFWK2046_F::graphReport() const {
    const QString year1 = m_ryear1->maskText().trimmed(), year2 = m_ryear2->maskText().trimmed();
    const QString month = m_rmonth->text().trimmed(), category = m_rcategory->currentText().trimmed();
    const QString partName = m_rpartName->text();
    YearGraphReport r;
    r.jobTitle = u"설비 월별 작업건수 그래프 인쇄 프로그램"_s;
    r.heading = u"월별 작업건수 그래프 인쇄"_s;
    // Years 2001 and 2002 with month 5 give "2001~2002년도 5월 작업건수 그래프".
    r.chartTitle = year1 + u"~"_s + year2 + u"년도 "_s + month + u"월 작업건수 그래프"_s;
    r.valueAxisTitle = u"작업건수"_s;
    r.bottomAxisTitle = u"월별"_s;
    r.conditions = graphConditions(year1, year2, month, category, partName);
    for (int m = 1; m <= 12; ++m)
        r.pointLabels << QString::number(m) + u"월"_s;
    // The figures, the value table and the cause are read from the screen, not from the database.
    // They match the labels above only after a query with the same inputs, which BtnPRINT1Click
    // runs first.
    r.previous = m_graph->gridRow(1);
    r.current = m_graph->gridRow(2);
    r.valueTable = m_graph->reportTable();
    r.cause = m_panel->reportCause();
    return r;
}

bool TFWK2046_F::BtnPRINT1Click(ListOutputMode mode, const QString& pdfPath) {
    // The tab's conditions become the query's; the report shows what the query leaves on screen.
    m_year1->setMaskText(m_ryear1->maskText());
    m_year2->setMaskText(m_ryear2->maskText());
    m_month->setText(m_rmonth->text());
    // setEditText also takes a text that is not in the list, but it has an effect only on an
    // editable combo.
    m_category->setEditText(m_rcategory->currentText());
    m_part->setText(m_rpart->text());
    // The report is the screen after the query; a query that stops prints nothing, as the
    // screen would not belong to the labels above it.
    if (!btnOk4Click())
        return false;
    // graphReport must come after the query, because it copies the grid and the cause panel as
    // they then stand.
    return PrintYearGraphReport(graphReport(), mode, pdfPath);
}
