/*
 * Describes the reception screen to WorkOrderEntry: its fields, fixed categories, list columns,
 * Excel cells and list report. The same declaration goes to the registrar and to each screen
 * built, so the two cannot differ.
 */
#include "workorders/FWK2031.h"
#include "workorders/FWK20311.h"

using namespace Qt::StringLiterals;

namespace {

using C = WorkOrderEntryDecl::Cell;

const WorkOrderEntryDecl& receptionDecl() {
    static const WorkOrderEntryDecl d{
        .title = u"작업 접수등록"_s,
        .word = u"접수"_s,
        .extra = {"FEQ_CODE", "CB_FEQ_CODE"},
        .equipment = true,
        .categories = {u"점검관리"_s, u"민원접수"_s, u"작업지시"_s, u"작업계획"_s, u"사전발굴"_s, u"기타작업"_s},
        .columns = {{"ACCP_DATE", 90}, {"ACCP_SEQ", 50}, {"FEQ_CODE", 150, true}, {"ACCP_DT", 80}, {"RPI_NM", 110},
                    {"ACCP_NM", 80}, {"TEL_NO", 100}, {"USER_ID", 60}, {"ACCP_MEMO", 270}, {"PROC_NM", 80},
                    {"CHN_DT", 160}, {"CHN_ID", 80}},
        .lookupSlots = {2, 3, 4},
        // The Excel list names the department and category as the inspection's, as it always has.
        .sheetCells = {{2, 1, u"조회기간: "_s, C::Period}, {2, 7, u"장비코드: ("_s, C::Equipment, u")"_s},
                       {2, 10, u"조회일자: "_s, C::Today}, {3, 1, u"점검부서: ("_s, C::Department, u")"_s},
                       {3, 4, u"점검구분: ("_s, C::Category, u")"_s}, {3, 7, u"조회건수: "_s, C::Count}},
        // Fixed widths of the number, equipment, note and change-time columns.
        .sheetPage = {{{1, 6}, {2, 18}, {8, 24}, {10, 15}}, QMarginsF(14, 70, 11.2, 28), 88},
        .report = &TFWK20311_F::report()};
    return d;
}

// Built during static initialisation, this calls receptionDecl, which calls TFWK20311_F::report in
// another source file. Both keep their data in function-local statics, so the order in which the
// files are initialised does not matter.
const WorkOrderEntry::Registrar<TFWK2031_F> registrar(receptionDecl());

} // namespace

TFWK2031_F::TFWK2031_F() : WorkOrderEntry(receptionDecl()) {}
