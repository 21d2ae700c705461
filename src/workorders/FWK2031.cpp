#include "workorders/FWK2031.h"
#include "common/LookupDialog.h"
#include "common/Screens.h"
#include "workorders/FWK20311.h"

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TFWK2031_F> registrar;

const CallerSlots::Registrar callers(u"TRPI_CODE_F"_s, {{2, u"TFWK2031_F"_s, u"ED_RPI_CODE"_s, u"BTN_NEXT"_s},
                                                      {3, u"TFWK2031_F"_s, u"ED_QRPI_CODE"_s, {}},
                                                      {4, u"TFWK2031_F"_s, u"ED_PRPI_CODE"_s, {}}});

const WorkOrderEntryDecl& receptionDecl() {
    using Cell = WorkOrderEntryDecl::Cell;
    static const WorkOrderEntryDecl decl = [] {
        WorkOrderEntryDecl d;
        d.caption = u"작업 접수등록 프로그램"_s;
        d.word = u"접수"_s;
        d.titles[0] = u"작업 접수등록"_s;
        d.titles[1] = u"작업 접수등록 조회"_s;
        d.titles[2] = u"작업 접수등록 인쇄"_s;
        d.extra = {"FEQ_CODE", "CB_FEQ_CODE"};
        d.extraLabel = u"장비코드"_s;
        d.equipment = true;
        d.categories = {u"점검관리"_s, u"민원접수"_s, u"작업지시"_s, u"작업계획"_s, u"사전발굴"_s, u"기타작업"_s};
        d.dayColumns = {{"ACCP_DATE", u"접수일자"_s}, {"ACCP_SEQ", u"순번"_s},    {"FEQ_CODE", u"장비코드"_s, 0, true},
                        {"ACCP_DT", u"접수시간"_s},   {"RPI_NM", u"접수부서"_s},  {"ACCP_NM", u"접수구분"_s},
                        {"TEL_NO", u"전화/내선"_s},   {"USER_ID", u"담당자"_s},   {"ACCP_MEMO", u"접수내용"_s},
                        {"PROC_NM", u"처리구분"_s},   {"CHN_DT", u"변경일시"_s},  {"CHN_ID", u"변경자ID"_s}};
        d.queryColumns = {{"ACCP_DATE", u"접수일자"_s, 90}, {"ACCP_SEQ", u"순번"_s, 50},    {"FEQ_CODE", u"장비코드"_s, 150},
                          {"ACCP_DT", u"접수시간"_s, 80},   {"RPI_NM", u"접수부서"_s, 110}, {"ACCP_NM", u"접수구분"_s, 80},
                          {"TEL_NO", u"전화/내선"_s, 100},  {"USER_ID", u"담당자"_s, 60},   {"ACCP_MEMO", u"접수내용"_s, 270},
                          {"PROC_NM", u"처리구분"_s, 80},   {"CHN_DT", u"변경일시"_s, 160}, {"CHN_ID", u"변경자ID"_s, 80}};
        d.sort = {{u"접수일자"_s, u"A.ACCP_DATE, A.ACCP_SEQ"_s},
                  {u"장비코드"_s, u"A.FEQ_CODE"_s},
                  {u"접수코드"_s, u"A.RPI_CODE"_s},
                  {u"접수구분"_s, u"A.ACCP_NM"_s}};
        d.lookupSlots[0] = 2;
        d.lookupSlots[1] = 3;
        d.lookupSlots[2] = 4;
        d.sheetCells = {{2, 1, u"조회기간: "_s, Cell::Period, {}},     {2, 7, u"장비코드: ("_s, Cell::Equipment, u")"_s},
                        {2, 10, u"조회일자: "_s, Cell::Today, {}},     {3, 1, u"점검부서: ("_s, Cell::Department, u")"_s},
                        {3, 4, u"점검구분: ("_s, Cell::Category, u")"_s}, {3, 7, u"조회건수: "_s, Cell::Count, {}}};
        // The sequence, equipment, note and change-time columns; the rest fitted.
        d.sheetWidths = {{1, 6}, {2, 18}, {8, 24}, {10, 15}};
        d.sheetMargins = QMarginsF(14, 70, 11.2, 28);
        d.sheetZoom = 88;
        d.printDateLabel = u"접수일자: "_s;
        d.report = &TFWK20311_F::report();
        return d;
    }();
    return decl;
}

} // namespace

TFWK2031_F::TFWK2031_F() : WorkOrderEntry(receptionDecl()) {}
