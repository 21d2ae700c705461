#include "workorders/FWK2011.h"
#include "workorders/FWK20111.h"

using namespace Qt::StringLiterals;

namespace {

using C = WorkOrderEntryDecl::Cell;

// The reception's screen with the inspection cycle in place of the equipment code: no equipment
// lists or filter, no built-in categories, the telephone shown only.
const WorkOrderEntryDecl& inspectionDecl() {
    static const WorkOrderEntryDecl d{
        .title = u"작업 점검계획 등록"_s, .word = u"점검"_s, .extra = {"CHK", "CB_CHK"},
        .extraItems = {u"15일"_s, u"1주일"_s, u"2주일"_s, u"3주일"_s, u"4주일"_s, u"5주일"_s, u"1개월"_s, u"2개월"_s,
                       u"분기"_s, u"반기"_s, u"1년"_s, u"2년"_s, u"3년"_s, u"4년"_s, u"5년"_s},
        .extraHint = u" 장비점검 업데이트 주기를 표기하는 업무룰 수행합니다. "_s, .korean = true, .telEditable = false,
        .columns = {{"ACCP_DATE", 90}, {"ACCP_SEQ", 50}, {"ACCP_DT", 80}, {"RPI_NM", 100}, {"CHK", 80, true},
                    {"ACCP_NM", 80}, {"TEL_NO", 100}, {"USER_ID", 60}, {"ACCP_MEMO", 270}, {"PROC_NM", 80},
                    {"CHN_DT", 160}, {"CHN_ID", 80}},
        .lookupSlots = {5, 6, 7}, .refuseQueryCategory = true,
        .sheetCells = {{2, 1, u"조회기간: "_s, C::Period}, {2, 8, u"조회일자: "_s, C::Today},
                       {3, 1, u"점검부서("_s, C::Department, u")"_s}, {3, 5, u"점검구분("_s, C::Category, u")"_s},
                       {3, 8, u"조회건수: "_s, C::Count}},
        // Fixed widths of the date, department, category, note and change-time columns.
        .sheetPage = {{{0, 11}, {3, 12}, {5, 9}, {8, 28}, {10, 16}}, QMarginsF(40, 70, 10, 28), 85},
        .report = &TFWK20111_F::report()};
    return d;
}

const WorkOrderEntry::Registrar<TFWK2011_F> registrar(inspectionDecl());

} // namespace

TFWK2011_F::TFWK2011_F() : WorkOrderEntry(inspectionDecl()) {}
