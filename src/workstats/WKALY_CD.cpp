/*
 * Sets up a lookup dialog by declaration alone: the constructor hands LookupDialog its data
 * source, caption and columns, and the caller table says which input of TFWK2046_F takes which
 * column for each slot. The slot number the dialog is opened with picks the table entry.
 */
#include "workstats/WKALY_CD.h"
#include "common/cause/CauseLookup.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TWKALY_CD_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// Each pair is a result column and the input that receives it: WOK_MONTH goes to ED_ACCP_MONTH for
// slot 0 but to ED_ACCP_RMONTH for slot 2. Slot 1 alone also passes the analysis code WKALY_CD.
const CallerSlots::Registrar callers(
    u"TWKALY_CD_F"_s,
    {{0, u"TFWK2046_F"_s, {}, {},
      {{u"WOK_MONTH"_s, u"ED_ACCP_MONTH"_s}, {u"WOK_YEAR1"_s, u"Ed_ACCP_YEAR1"_s}, {u"WOK_YEAR2"_s, u"Ed_ACCP_YEAR2"_s},
       {u"ACCP_NM"_s, u"CB_ACCP_NM"_s}, {u"PART_CD"_s, u"ED_PART_CD"_s}}},
     {1, u"TFWK2046_F"_s, {}, {},
      {{u"WKALY_CD"_s, u"Ed_PWKALY_CD"_s}, {u"WOK_YEAR1"_s, u"ED_WOK_PYEAR1"_s}, {u"WOK_YEAR2"_s, u"ED_WOK_PYEAR2"_s},
       {u"WOK_MONTH"_s, u"ED_WOK_PMONTH"_s}, {u"ACCP_NM"_s, u"CB_PACCP_NM"_s}, {u"PART_CD"_s, u"ED_PPART_CD"_s}}},
     {2, u"TFWK2046_F"_s, {}, {},
      {{u"WOK_YEAR1"_s, u"ED_ACCP_RYEAR1"_s}, {u"WOK_YEAR2"_s, u"ED_ACCP_RYEAR2"_s},
       {u"WOK_MONTH"_s, u"ED_ACCP_RMONTH"_s}, {u"ACCP_NM"_s, u"CB_RACCP_NM"_s}, {u"PART_CD"_s, u"ED_RPART_CD"_s}}}});

} // namespace

TWKALY_CD_F::TWKALY_CD_F()
    : LookupDialog(CauseLookupDecl(CauseAnalysis::WorkCounts(), u"설비 월별 작업 원인분석 검색 프로그램"_s, u"작업월"_s,
                                   {{u"분석코드"_s, u"WKALY_CD"_s, 80},
                                    {u"전년도"_s, u"WOK_YEAR1"_s, 50},
                                    {u"당년도"_s, u"WOK_YEAR2"_s, 50},
                                    {u"작업월"_s, u"WOK_MONTH"_s, 45},
                                    {u"접수구분"_s, u"ACCP_NM"_s, 90},
                                    {u"부서명"_s, u"PART_NM"_s, 110}},
                                   {u"PART_CD"_s})) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
