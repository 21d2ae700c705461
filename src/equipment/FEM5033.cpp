/*
 * Describes to the shared two-year graph screen how to count A/S rows per work type, and checks
 * that the print tab has something to print. The constructor hands the declaration to
 * WorkYearGraph, which builds the table, graph and print from it. printHasRows is the one step
 * answered here: it reads the print tab's conditions when called and passes them to AsStats.
 */
#include "equipment/FEM5033.h"
#include "equipment/AsStats.h"
#include "common/base/Screens.h"

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TFEM5033_F> registrar;

// A free function, so it can run before the base class is constructed. The assignments below
// complete or replace what WorkYearGraphDecl::of sets, so that call has to come first.
WorkYearGraphDecl declaration() {
    WorkYearGraphDecl d = WorkYearGraphDecl::of(u"TFEM5033_F"_s, u"AS건수"_s, {}, 40);
    d.caption = u"공종별 장비 A/S건수 그래프조회 프로그램"_s;
    d.title = u"공종별 장비 AS건수 그래프 조회"_s;
    d.printTitle = u"공종별 장비 AS건수 그래프 인쇄"_s;
    d.valueAxis = u"[처리건수]"_s;
    d.reportValueAxis = u"[AS건수]"_s;
    d.chartSuffix = u"년도[장비 공종별 A/S건수 그래프]"_s;
    d.reportCaption = u"장비 월별 AS건수 그래프 인쇄 프로그램"_s;
    d.reportHeading = u"공종별 장비 AS건수 그래프 인쇄"_s;
    d.reportChartTitle = u"공종별 장비 A/S건수 그래프"_s;

    d.table = u"TF_EQM_CAD"_s;
    d.yearColumn = u"A.AS_YEAR"_s;
    d.columns = AsStats::WorkTypes();
    d.titleWidth = 88;
    d.valueWidth = 74;
    d.totalWidth = 85;
    d.presence = AsStats::WithEquipmentAndPart;
    // The name matches any registered name of the row's code.
    d.category = {u"S.FEQ_NM"_s, true, AsStats::NameLike};
    // The single placeholder takes the chosen state.
    d.state = {u"A.TRANS_DIV = ?"_s, false};
    d.part = {u"A.PART_CD"_s};
    d.categoryItems = u"SELECT FEQ_NM FROM TF_EQM_STD"_s;
    d.categoryUpperCase = false;
    // The memos of exactly the rows a count took, registered equipment or not.
    d.drillSource = u"TF_EQM_CAD A"_s;
    d.drillNote = AsStats::Memo;
    d.drillHeading = AsStats::DrillHeading;

    // The query and print names follow the same slot order, so each print field stands where its
    // query counterpart does; nullptr marks a slot for which this screen has no widget.
    d.query = {"Ed_AS_YEAR1", "Ed_AS_YEAR2", nullptr, "Ed_FEQ_NM", "ED_PART_CD", "LB_PART_NM", "SP_PART_CD", nullptr};
    d.print = {"ED_AS_PYEAR1", "ED_AS_PYEAR2", nullptr, "CB_PFEQ_NM", "ED_PPART_CD", "LB_PPART_NM", "SP_PPART_CD",
               nullptr};
    d.stateCombo = "CB_TRANS_DIV";
    d.yearLabel = u"AS년도"_s;
    d.categoryLabel = u"기기명"_s;
    d.printYearLabel = u"A/S년도"_s;
    d.printCategoryLabel = u"장비명"_s;
    d.printSortItems = {u"AS년도"_s, u"장비코드"_s, u"부서코드"_s};
    const char* const buttons[5] = {"Panel19", "BtnPRINT1", "BtnPREVIEW1", "BtnSetup2", "BtnCLOSE4"};
    // Copies by position, so the order of the five names matters, and the destination must hold at
    // least five. The pointers stay valid because string literals last as long as the program.
    std::copy(std::begin(buttons), std::end(buttons), std::begin(d.printButtonNames));
    d.conditionNoun = u"AS"_s;
    d.conditionCategory = u"장비명 : "_s;
    d.excelCategory = u"기기명 : "_s;
    d.excelPart = u"부서명 : "_s;
    d.excelAll = u"조회조건 : 전체"_s;
    d.excelDateColumn = 10;
    d.setupEachShow = true;
    return d;
}

} // namespace

TFEM5033_F::TFEM5033_F() : WorkYearGraph(declaration()) {}

// The years, category and part come from the print tab, not the query tab, so the answer fits what
// would be printed.
bool TFEM5033_F::printHasRows() const {
    const PrintConditions p = printConditions();
    return AsStats::PrintHasRows(p.year1, p.year2, {}, p.category, p.part);
}
