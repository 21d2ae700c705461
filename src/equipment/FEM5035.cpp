/*
 * Describes the screen of monthly equipment A/S counts to MonthCauseScreen instead of coding its
 * behaviour here. A declaration of table, columns, widget names and texts is built for each screen
 * and handed to the base constructor. The pieces of SQL that tie a row to its equipment and
 * department come from AsStats, which also answers whether the graph print has rows to show.
 */
#include "equipment/FEM5035.h"
#include "equipment/AsStats.h"
#include "common/cause/CauseAnalysis.h"
#include "common/base/MaskEdit.h"
#include "common/base/Screens.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Nothing refers to this object by name; it is there for its constructor, which runs during static
// initialisation.
const Screens::Registrar<TFEM5035_F> registrar;

MonthCauseDecl declaration() {
    MonthCauseDecl d;
    d.className = u"TFEM5035_F"_s;
    d.caption = u"월별장비 AS건수 그래프조회 프로그램"_s;
    d.table = u"TF_EQM_CAD"_s;
    // The columns carry the alias A and the category the alias S, so they are valid only in a
    // statement that gives its tables these aliases.
    d.yearColumn = u"A.AS_YEAR"_s;
    d.monthColumn = u"A.AS_MONTH"_s;
    d.amountColumn = u"A.AS_AMT"_s;
    d.presenceSource = AsStats::WithEquipmentAndPart;
    d.noteColumn = AsStats::Memo;
    d.drillHeading = AsStats::DrillHeading;
    // The name matches any registered equipment of the row's code.
    d.category = {u"S.FEQ_NM"_s, true, AsStats::NameLike};
    // Written with a placeholder, so a value has to be bound whenever this condition is used.
    d.state = {u"A.TRANS_DIV = ?"_s, false};
    d.part = {u"A.PART_CD"_s};
    // The notes behind a count are those of exactly the rows it counts.
    d.drillByPart = true;
    d.stateCombo = "CB_TRANS_DIV";
    d.categoryItems = u"SELECT FEQ_NM FROM TF_EQM_STD"_s;
    d.categoryUpperCase = false;
    d.title = u"월별 장비 AS건수 그래프 조회"_s;
    d.yearWord = u"AS년도"_s;
    d.monthWord = u"AS월"_s;
    d.categoryWord = u"장비명"_s;
    d.missingMonth = u" A/S월 을 입력후 작업하시요..."_s;
    d.valueAxisTitle = u"[AS건수]"_s;
    d.chartNoun = u"월 장비 A/S건수 그래프"_s;
    d.excelStem = u"월별 장비 AS건수 그래프"_s;
    d.excelNoun = u" 장비 AS건수 그레프"_s;
    d.excelCategoryPrefix = u"정비명 : "_s;
    d.excelCategoryClearColumn = 1;
    // The address is stored, not a copy, so the object behind ServiceCounts() has to outlive the
    // declaration and whatever takes the pointer from it.
    d.analysis = &CauseAnalysis::ServiceCounts();
    d.codeEditName = u"Ed_EQALY_CD"_s;
    d.panelCaption = u"장비 AS건수  증감 원인분석"_s;
    // Only a month or a department rebuilds the code, on whichever tab it is typed.
    d.codeFollowsYears = false;
    d.causeLookup = u"TEQALY_CD_F"_s;
    d.partSlots[0] = 35;
    d.partSlots[1] = 36;
    d.partSlots[2] = 42;
    // Filled by position, in the same order for query, cause and graph: two years, month,
    // equipment name, department code, its label, then the two SP_ names. The cause tab has no
    // last one and passes nullptr.
    d.query = {"Ed_AS_YEAR1", "Ed_AS_YEAR2", "ED_AS_MONTH", "Ed_FEQ_NM", "ED_PART_CD", "LB_PART_NM",
               "SP_PART_CD", "SP_AS_MONTH"};
    d.cause = {"ED_AS_PYEAR1", "ED_AS_PYEAR2", "ED_EQM_PMONTH", "Ed_PFEQ_NM", "ED_PPART_CD", "LB_PPART_NM",
               "SP_PPART_CD", nullptr};
    d.graph = {"ED_AS_RYEAR1", "ED_AS_RYEAR2", "ED_AS_RMONTH", "CB_RFEQ_NM", "ED_RPART_CD", "LB_RPART_NM",
               "SP_RPART_CD", "SP_AS_RMONTH"};
    d.causeCode = "Ed_PEQALY_CD";
    d.causeCodeLookup = "TS_PEQALY_CD";
    d.causeTabTitle = u"월별 장비 AS내역 원인분석 인쇄"_s;
    d.causeNote = u"[주의]                   인쇄에서 증감건수, 증감금액과 증감율은 분석코드로 검색 할때만 정확히 "
                  u"표시됩니다."_s;
    d.causeJobTitle = u"월별 장비 AS내역 원인분석 인쇄 프로그램"_s;
    d.causeHeading = u"월별 장비 AS내역 원인분석"_s;
    d.causeTitles = {u"분석코드"_s, u"전년도"_s,   u"당년도"_s, u"AS월"_s,       u"전월건수"_s,
                     u"당월건수"_s, u"증감원인"_s, u"대책"_s,   u"전월AS금액"_s, u"당월AS금액"_s};
    d.prevLabel = u"전월건수: "_s;
    d.curLabel = u"당월건수: "_s;
    d.changeLabel = u"증감건수; "_s;
    d.unit = u"건"_s;
    d.prevAmtLabel = u"전월AS금액: "_s;
    d.curAmtLabel = u"당월AS금액: "_s;
    d.changeAmtLabel = u"증감금액; "_s;
    d.amtUnit = u"원"_s;
    d.wholeWhenNothingGiven = true;
    d.graphTabTitle = u"월별 장비 AS건수 그래프 인쇄"_s;
    d.graphJobTitle = u"장비 월별 AS건수 그래프 인쇄 프로그램"_s;
    d.graphHeading = u"월별 장비 AS건수 그래프 인쇄"_s;
    d.graphValueAxis = u"AS건수"_s;
    d.graphNote = u"[주의]                   본 그래프 인쇄는 조회에서 검색 완료 후 미리보기 버튼만 누르면 인쇄 하실 수 "
                  u"있습니다."_s;
    d.currentColor = QColor(0, 128, 0);
    return d;
}

} // namespace

// The argument is evaluated before the base exists, so declaration() is a free function and can
// use no member of the screen.
TFEM5035_F::TFEM5035_F() : MonthCauseScreen(declaration()) {}

// Reads the graph tab's inputs afresh at each call. A month, name or department of blanks alone is
// passed on as an empty text.
bool TFEM5035_F::graphPrintHasRows() const {
    const TabInputs& in = graphInputs();
    return AsStats::PrintHasRows(in.year1->maskText().trimmed(), in.year2->maskText().trimmed(),
                                 in.month->text().trimmed(), in.category->currentText().trimmed(),
                                 in.part->text().trimmed());
}
