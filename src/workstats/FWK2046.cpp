/*
 * Describes a MonthCauseScreen as data: the order table and its columns, the texts, and the object
 * names of the inputs on each tab. The constructor hands this declaration to the base class, which
 * builds the print tabs and fills both reports from it.
 */
#include "workstats/FWK2046.h"
#include "workstats/WorkYearGraph.h"
#include "common/cause/CauseAnalysis.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TFWK2046_F> registrar;

MonthCauseDecl declaration() {
    MonthCauseDecl d;
    d.className = u"TFWK2046_F"_s;
    d.caption = u"]"_s;
    d.table = u"TF_WK_INOUT"_s;
    d.yearColumn = u"A.ACCP_YEAR"_s;
    d.monthColumn = u"A.ACCP_MONTH"_s;
    d.presenceSource = WorkYearGraph::presenceSource();
    d.noteColumn = u"A.ACCP_MEMO"_s;
    d.drillHeading = u"DB정보[작업내역]"_s;
    d.category = {u"A.ACCP_NM"_s};
    d.categoryItems = u"SELECT DISTINCT ACCP_NM FROM TF_WK_INOUT"_s;
    d.state = {u"A.PROC_NM"_s};
    d.part = {u"A.PART_CD"_s};
    // The department of the query is not a condition of the notes.
    d.drillByPart = false;
    d.title = u"월별 작업건수 그래프 조회"_s;
    // The graph report cuts the last two characters off this word, leaving "작업", so a replacement
    // must end in two characters that can go.
    d.yearWord = u"작업년도"_s;
    d.monthWord = u"작업월"_s;
    d.categoryWord = u"접수구분"_s;
    d.missingMonth = u" 작업월 을 입력후 작업하시요..."_s;
    d.valueAxisTitle = u"[작업건수]"_s;
    // Follows the month directly in the chart title, hence the leading "월": month 5 gives "5월 작업건수
    // 그래프".
    d.chartNoun = u"월 작업건수 그래프"_s;
    d.excelStem = u"월별 작업건수 그래프"_s;
    d.excelNoun = u" 설비 작업건수 그레프"_s;
    d.excelCategoryPrefix = u"접수구분 : "_s;
    d.analysis = &CauseAnalysis::WorkCounts();
    d.codeEditName = u"Ed_WKALY_CD"_s;
    d.panelCaption = u"설비 작업건수  증감 원인분석"_s;
    d.causeLookup = u"TWKALY_CD_F"_s;
    // The index is the tab: tabInputs gets 1 for the cause print and 2 for the graph print.
    d.partSlots[0] = 37;
    d.partSlots[1] = 38;
    d.partSlots[2] = 47;
    d.query = {"Ed_ACCP_YEAR1", "Ed_ACCP_YEAR2", "ED_ACCP_MONTH", "CB_ACCP_NM", "ED_PART_CD", "LB_PART_NM",
               "SP_PART_CD", "SP_AS_MONTH"};
    // The names go by position into MonthTabNames. The null at the end means that this tab has no
    // lookup button for the month.
    d.cause = {"ED_WOK_PYEAR1", "ED_WOK_PYEAR2", "ED_WOK_PMONTH", "CB_PACCP_NM", "ED_PPART_CD", "LB_PPART_NM",
               "SP_PPART_CD", nullptr};
    d.graph = {"ED_ACCP_RYEAR1", "ED_ACCP_RYEAR2", "ED_ACCP_RMONTH", "CB_RACCP_NM", "ED_RPART_CD", "LB_RPART_NM",
               "SP_RPART_CD", "SP_ACCP_RMONTH"};
    d.causeCode = "Ed_PWKALY_CD";
    d.causeCodeLookup = "TS_PWKALY_CD";
    d.causeTabTitle = u"월별 작업내역 원인분석 인쇄"_s;
    d.causeNote = u"[주의]                   인쇄에서 증감건수와 증감율은 분석코드로 검색 할때만 정확히 표시됩니다."_s;
    d.causeJobTitle = u"월별 장비 AS내역 원인분석 인쇄 프로그램"_s;
    d.causeHeading = u"월별 설비 작업내역 원인분석"_s;
    d.causeTitles = {u"분석코드"_s, u"전년도"_s, u"당년도"_s, u"작업월"_s, u"전월건수"_s, u"당월건수"_s, u"증감원인"_s, u"대책"_s};
    d.prevLabel = u"전월건수: "_s;
    d.curLabel = u"당월건수: "_s;
    d.changeLabel = u"증감건수; "_s;
    d.unit = u"건"_s;
    d.graphTabTitle = u"월별 작업건수 그래프  인쇄"_s;
    d.graphJobTitle = u"설비 월별 작업건수 그래프 인쇄 프로그램"_s;
    d.graphHeading = u"월별 작업건수 그래프 인쇄"_s;
    d.graphValueAxis = u"작업건수"_s;
    d.graphNote = u"[주의]                   본 그래프 인쇄는 조회에서 검색 완료 후 미리보기 버튼만 누르면 인쇄 하실 수 "
                  u"있습니다."_s;
    return d;
}

} // namespace

TFWK2046_F::TFWK2046_F() : MonthCauseScreen(declaration()) {}
