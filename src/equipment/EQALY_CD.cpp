/*
 * Makes the cause analysis lookup known as a window, ties its result columns to the edits of
 * TFEM5035_F, and declares its search list. The two registrars are static objects, so they run
 * before the dialog is first built. Each slot pairs a result column with the edit that receives
 * it.
 */
#include "equipment/EQALY_CD.h"
#include "common/cause/CauseLookup.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TEQALY_CD_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// Written in this order: with slot 0 the month rebuilds the code while the years are still the
// former ones, and the department, written last, rebuilds it from the new years.
const CallerSlots::Registrar callers(
    u"TEQALY_CD_F"_s,
    {{0, u"TFEM5035_F"_s, {}, {},
      {{u"EQM_MONTH"_s, u"ED_AS_MONTH"_s}, {u"EQM_YEAR1"_s, u"Ed_AS_YEAR1"_s}, {u"EQM_YEAR2"_s, u"Ed_AS_YEAR2"_s},
       {u"FEQ_NM"_s, u"Ed_FEQ_NM"_s}, {u"PART_CD"_s, u"ED_PART_CD"_s}}},
     {1, u"TFEM5035_F"_s, {}, {},
      {{u"EQALY_CD"_s, u"Ed_PEQALY_CD"_s}, {u"EQM_YEAR1"_s, u"ED_AS_PYEAR1"_s}, {u"EQM_YEAR2"_s, u"ED_AS_PYEAR2"_s},
       {u"EQM_MONTH"_s, u"ED_EQM_PMONTH"_s}, {u"FEQ_NM"_s, u"Ed_PFEQ_NM"_s}, {u"PART_CD"_s, u"ED_PPART_CD"_s}}},
     {2, u"TFEM5035_F"_s, {}, {},
      {{u"EQM_YEAR1"_s, u"ED_AS_RYEAR1"_s}, {u"EQM_YEAR2"_s, u"ED_AS_RYEAR2"_s}, {u"EQM_MONTH"_s, u"ED_AS_RMONTH"_s},
       {u"FEQ_NM"_s, u"CB_RFEQ_NM"_s}, {u"PART_CD"_s, u"ED_RPART_CD"_s}}}});

} // namespace

// PART_CD is given apart from the listed columns: the list shows PART_NM, but all three caller
// slots copy PART_CD, so dropping it here would leave them without their source.
TEQALY_CD_F::TEQALY_CD_F()
    : LookupDialog(CauseLookupDecl(CauseAnalysis::ServiceCounts(), u"장비 월별 AS원인분석 검색 프로그램"_s, u"AS월"_s,
                                   {{u"분석코드"_s, u"EQALY_CD"_s, 80},
                                    {u"전년도"_s, u"EQM_YEAR1"_s, 50},
                                    {u"당년도"_s, u"EQM_YEAR2"_s, 50},
                                    {u"AS월"_s, u"EQM_MONTH"_s, 45},
                                    {u"장비명"_s, u"FEQ_NM"_s, 90},
                                    {u"부서명"_s, u"PART_NM"_s, 110}},
                                   {u"PART_CD"_s})) {
    // Set while constructing, because Qt hides a visible window when its flags change.
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
