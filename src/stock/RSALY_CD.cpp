/*
 * Sets up a search window over the material amount analyses and says where a chosen row goes on
 * TFRM4036_F. Each caller slot pairs result columns with that form's input names, in the order
 * they are written. Slots 0 and 1 fill seven inputs including the analysis code, while slot 2
 * fills six and leaves that code out.
 */
#include "stock/RSALY_CD.h"
#include "common/cause/CauseLookup.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TRSALY_CD_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// The item code is written before the department, whose name it would otherwise replace.
const CallerSlots::Registrar callers(
    u"TRSALY_CD_F"_s,
    {{0, u"TFRM4036_F"_s, {}, {},
      {{u"RSU_MONTH"_s, u"ED_IOT_MONTH"_s}, {u"RSU_YEAR1"_s, u"ME_IOT_YEAR1"_s}, {u"RSU_YEAR2"_s, u"ME_IOT_YEAR2"_s},
       {u"ITEM_CD"_s, u"ED_ITEM_CD"_s}, {u"CUST_CD"_s, u"Ed_CUST_CD"_s}, {u"PART_NM"_s, u"Ed_PART_NM"_s},
       {u"RSALY_CD"_s, u"Ed_RSALY_CD"_s}}},
     {1, u"TFRM4036_F"_s, {}, {},
      {{u"RSALY_CD"_s, u"Ed_PRSALY_CD"_s}, {u"RSU_MONTH"_s, u"ED_RSU_PMONTH"_s}, {u"RSU_YEAR1"_s, u"ED_RSU_PYEAR1"_s},
       {u"RSU_YEAR2"_s, u"ED_RSU_PYEAR2"_s}, {u"ITEM_CD"_s, u"ED_PITEM_CD"_s}, {u"CUST_CD"_s, u"Ed_PCUST_CD"_s},
       {u"PART_NM"_s, u"Ed_PPART_NM"_s}}},
     {2, u"TFRM4036_F"_s, {}, {},
      {{u"RSU_MONTH"_s, u"ED_RSU_RMONTH"_s}, {u"RSU_YEAR1"_s, u"ED_RSU_RYEAR1"_s}, {u"RSU_YEAR2"_s, u"ED_RSU_RYEAR2"_s},
       {u"ITEM_CD"_s, u"ED_RITEM_CD"_s}, {u"CUST_CD"_s, u"ED_RCUST_CD"_s}, {u"PART_NM"_s, u"Ed_RPART_NM"_s}}}});

} // namespace

// The field names listed here are the ones the caller slots above refer to, so a renamed or
// dropped column has to change in both places.
TRSALY_CD_F::TRSALY_CD_F()
    : LookupDialog(CauseLookupDecl(CauseAnalysis::MaterialAmounts(), u"월별 쟈재 입/출고금액 원인분석 검색 프로그램"_s,
                                   u"입/출고월"_s,
                                   {{u"분석코드"_s, u"RSALY_CD"_s, 80},
                                    {u"시작년도"_s, u"RSU_YEAR1"_s, 55},
                                    {u"종료년도"_s, u"RSU_YEAR2"_s, 55},
                                    {u"입/출고월"_s, u"RSU_MONTH"_s, 60},
                                    {u"자재코드"_s, u"ITEM_CD"_s, 90},
                                    {u"업채코드"_s, u"CUST_CD"_s, 80},
                                    {u"부서명"_s, u"PART_NM"_s, 110}})) {
    // Changing a window flag hides a window that is already visible in Qt, so it is done here,
    // before the first show.
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
