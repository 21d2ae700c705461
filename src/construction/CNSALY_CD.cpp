/*
 * Declares a search dialog over stored cause analyses and says where a chosen row goes. The
 * constructor passes the headings and columns through CauseLookupDecl to LookupDialog, which does
 * the searching and listing. The two registrar objects make the dialog and its caller slots known
 * by class name. A slot number then picks which set of edits on TFCT3102_F receives the row's
 * columns, so the column names in the slots and in the constructor have to agree.
 */
#include "construction/CNSALY_CD.h"
#include "common/cause/CauseLookup.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

// Nothing refers to this object by name: constructing it at program start is what registers the
// dialog.
const Screens::Registrar<TCNSALY_CD_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// Slot 0 writes the parts of the code, which the graph tab rebuilds and loads again.
const CallerSlots::Registrar callers(u"TCNSALY_CD_F"_s, {{0,
                                                          u"TFCT3102_F"_s,
                                                          {},
                                                          {},
                                                          {{u"CONS_MONTH"_s, u"ED_CONS_MONTH"_s},
                                                           {u"CONS_YEAR1"_s, u"ED_CONS_YEAR1"_s},
                                                           {u"CONS_YEAR2"_s, u"ED_CONS_YEAR2"_s},
                                                           {u"CST_CODE"_s, u"ED_CST_CODE"_s},
                                                           {u"CUST_CD"_s, u"ED_CUST_CD"_s}}},
                                                         {1,
                                                          u"TFCT3102_F"_s,
                                                          {},
                                                          {},
                                                          {{u"CNSALY_CD"_s, u"ED_PCNSALY_CD"_s},
                                                           {u"CONS_YEAR1"_s, u"ED_CONS_PYEAR1"_s},
                                                           {u"CONS_YEAR2"_s, u"ED_CONS_PYEAR2"_s},
                                                           {u"CONS_MONTH"_s, u"ED_CONS_PMONTH"_s},
                                                           {u"CST_CODE"_s, u"ED_PCST_CODE"_s},
                                                           {u"CUST_CD"_s, u"ED_PCUST_CD"_s}}},
                                                         {2,
                                                          u"TFCT3102_F"_s,
                                                          {},
                                                          {},
                                                          {{u"CONS_MONTH"_s, u"ED_CONS_RMONTH"_s},
                                                           {u"CONS_YEAR1"_s, u"ED_CONS_RYEAR1"_s},
                                                           {u"CONS_YEAR2"_s, u"ED_CONS_RYEAR2"_s},
                                                           {u"CST_CODE"_s, u"ED_RCST_CODE"_s},
                                                           {u"CUST_CD"_s, u"ED_RCUST_CD"_s}}}});

} // namespace

// The last list holds columns that have no heading but are written by all three slots, so they
// must stay although the user sees only the contractor's and the work's names. Slot 1, for
// example, puts CST_CODE into ED_PCST_CODE.
TCNSALY_CD_F::TCNSALY_CD_F()
    : LookupDialog(CauseLookupDecl(CauseAnalysis::Constructions(),
                                   u"월별 외주 계약건수 원인분석 검색 프로그램"_s, u"계약월"_s,
                                   {{u"분석코드"_s, u"CNSALY_CD"_s, 90},
                                    {u"전년도"_s, u"CONS_YEAR1"_s, 50},
                                    {u"당년도"_s, u"CONS_YEAR2"_s, 50},
                                    {u"계약월"_s, u"CONS_MONTH"_s, 45},
                                    {u"업체명"_s, u"CUST_NM"_s, 110},
                                    {u"공사명"_s, u"CST_NM"_s, 130}},
                                   {u"CST_CODE"_s, u"CUST_CD"_s})) {
    // Qt hides a visible window when its flags change, so the flag is set here, before the dialog
    // is first shown.
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
