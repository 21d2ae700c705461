/*
 * Registers the two lookup dialogs for stored monthly cause analyses and declares which inputs of
 * the calling screen a chosen row is written into. The static objects do the registering at
 * start-up, and MonthGraph::openAnalysisLookup later opens a dialog by class name and slot number.
 * The two constructors supply the window texts and list columns, and the shared CauseLookupDecl
 * turns them into a dialog declaration.
 */
#include "metering/MonthCauseLookups.h"
#include "common/cause/CauseLookup.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TEng_Aly_F> r1(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);
const Screens::Registrar<TEop_Aly_F> r2(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// The written code comes after the month, so that it wins over the code the month rebuilds.
const CallerSlots::Registrar energy(
    u"TEng_Aly_F"_s,
    {{0, u"TFEG1032_F"_s, {}, {},
      {{u"ENG_MONTH"_s, u"ED_ENG_MONTH"_s}, {u"ENG_YEAR1"_s, u"ME_ENG_YEAR1"_s}, {u"ENG_YEAR2"_s, u"ME_ENG_YEAR2"_s},
       {u"ENG_NM"_s, u"CB_ENG_NM"_s}, {u"ALY_CODE"_s, u"Ed_ALY_CODE"_s}, {u"PART_CD"_s, u"ED_PART_CD"_s}}},
     {1, u"TFEG1032_F"_s, {}, {},
      {{u"ALY_CODE"_s, u"Ed_PALY_CODE"_s}, {u"ENG_MONTH"_s, u"ED_ENG_PMONTH"_s}, {u"ENG_YEAR1"_s, u"ME_ENG_PYEAR1"_s},
       {u"ENG_YEAR2"_s, u"ME_ENG_PYEAR2"_s}, {u"ENG_NM"_s, u"CB_PENG_NM"_s}, {u"PART_CD"_s, u"ED_PPART_CD"_s}}},
     {2, u"TFEG1032_F"_s, {}, {},
      {{u"ENG_MONTH"_s, u"ED_ENG_RMONTH"_s}, {u"ENG_YEAR1"_s, u"ME_ENG_RYEAR1"_s}, {u"ENG_YEAR2"_s, u"ME_ENG_RYEAR2"_s},
       {u"ENG_NM"_s, u"CB_RENG_NM"_s}, {u"PART_CD"_s, u"ED_RPART_CD"_s}}}});

// The targets are object names that MonthGraph::addInputs puts together from stem and tab letter,
// e.g. "ED_" + "EOP" + "_" + "P" + "MONTH" for slot 1, so a change of the pattern there has to be
// repeated here. This side has no PART_CD pair because its tabs have no department edit. Slot 1
// can write the code first: its target Ed_PALY_CODE is a different edit from the Ed_ALY_CODE that
// the month rebuilds.
const CallerSlots::Registrar hours(
    u"TEop_Aly_F"_s,
    {{0, u"TEOP1032_F"_s, {}, {},
      {{u"EOP_MONTH"_s, u"ED_EOP_MONTH"_s}, {u"EOP_YEAR1"_s, u"ME_EOP_YEAR1"_s}, {u"EOP_YEAR2"_s, u"ME_EOP_YEAR2"_s},
       {u"EOP_NM"_s, u"CB_EOP_NM"_s}, {u"ALY_CODE"_s, u"Ed_ALY_CODE"_s}}},
     {1, u"TEOP1032_F"_s, {}, {},
      {{u"ALY_CODE"_s, u"Ed_PALY_CODE"_s}, {u"EOP_MONTH"_s, u"ED_EOP_PMONTH"_s}, {u"EOP_YEAR1"_s, u"ME_EOP_PYEAR1"_s},
       {u"EOP_YEAR2"_s, u"ME_EOP_PYEAR2"_s}, {u"EOP_NM"_s, u"CB_PEOP_NM"_s}}},
     {2, u"TEOP1032_F"_s, {}, {},
      {{u"EOP_MONTH"_s, u"ED_EOP_RMONTH"_s}, {u"EOP_YEAR1"_s, u"ME_EOP_RYEAR1"_s}, {u"EOP_YEAR2"_s, u"ME_EOP_RYEAR2"_s},
       {u"EOP_NM"_s, u"CB_REOP_NM"_s}}}});

} // namespace

// The energy list joins the departments: an analysis without one is not listed.
TEng_Aly_F::TEng_Aly_F()
    : LookupDialog(CauseLookupDecl(CauseAnalysis::EnergyUsage(), u"월별 에너지 검침월 검색 프로그램"_s, u"검침월"_s,
                                   {{u"분석코드"_s, u"ALY_CODE"_s, 80},
                                    {u"시작년도"_s, u"ENG_YEAR1"_s, 60},
                                    {u"종료년도"_s, u"ENG_YEAR2"_s, 60},
                                    {u"검침월"_s, u"ENG_MONTH"_s, 50},
                                    {u"에너자명"_s, u"ENG_NM"_s, 110},
                                    {u"부서명"_s, u"PART_NM"_s, 110}},
                                   {u"PART_CD"_s}, {u"ENG_YEAR1"_s, true})) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

// No hidden PART_CD column is passed and no department is listed, in line with the caller slots of
// this side.
TEop_Aly_F::TEop_Aly_F()
    : LookupDialog(CauseLookupDecl(CauseAnalysis::OperatingHours(), u"월별 장비 가동시간 가동월 검색 프로그램"_s,
                                   u"가동월"_s,
                                   {{u"분석코드"_s, u"ALY_CODE"_s, 80},
                                    {u"시작년도"_s, u"EOP_YEAR1"_s, 60},
                                    {u"종료년도"_s, u"EOP_YEAR2"_s, 60},
                                    {u"가동월"_s, u"EOP_MONTH"_s, 50},
                                    {u"장비명"_s, u"EOP_NM"_s, 130}},
                                   {}, {u"EOP_YEAR1"_s, false})) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
