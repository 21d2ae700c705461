#include "workorders/FWK2011.h"
#include "common/LookupDialog.h"
#include "common/Screens.h"
#include "workorders/FWK20111.h"

using namespace Qt::StringLiterals;

namespace {

const Screens::Registrar<TFWK2011_F> registrar;

const CallerSlots::Registrar callers(u"TRPI_CODE_F"_s, {{5, u"TFWK2011_F"_s, u"ED_RPI_CODE"_s, u"BTN_NEXT"_s},
                                                      {6, u"TFWK2011_F"_s, u"ED_QRPI_CODE"_s, {}},
                                                      {7, u"TFWK2011_F"_s, u"ED_PRPI_CODE"_s, {}}});

const WorkOrderEntryDecl& inspectionDecl() {
    using Cell = WorkOrderEntryDecl::Cell;
    static const WorkOrderEntryDecl decl = [] {
        WorkOrderEntryDecl d;
        d.caption = u"작업 점검계획 등록 프로그램"_s;
        d.word = u"점검"_s;
        d.titles[0] = u"작업 점검계획 등록"_s;
        d.titles[1] = u"작업 점검계획 등록 조회"_s;
        d.titles[2] = u"작업 점검계획 등록 인쇄"_s;
        // The cycle is stored and shown only; a text not in the list is stored as typed.
        d.extra = {"CHK", "CB_CHK"};
        d.extraLabel = u"점검주기"_s;
        d.extraItems = {u"15일"_s, u"1주일"_s, u"2주일"_s, u"3주일"_s, u"4주일"_s, u"5주일"_s, u"1개월"_s, u"2개월"_s,
                        u"분기"_s, u"반기"_s,  u"1년"_s,  u"2년"_s,  u"3년"_s,  u"4년"_s,  u"5년"_s};
        d.extraHint = u" 장비점검 업데이트 주기를 표기하는 업무룰 수행합니다. "_s;
        d.korean = true;
        d.telEditable = false;
        d.dayColumns = {{"ACCP_DATE", u"점검일자"_s}, {"ACCP_SEQ", u"순번"_s},    {"ACCP_DT", u"점검시간"_s},
                        {"RPI_NM", u"점검부서"_s},    {"CHK", u"점검주기"_s, 0, true}, {"ACCP_NM", u"점검구분"_s},
                        {"TEL_NO", u"전화/내선"_s},   {"USER_ID", u"담당자"_s},   {"ACCP_MEMO", u"점검내용"_s},
                        {"PROC_NM", u"처리구분"_s},   {"CHN_DT", u"변경일시"_s},  {"CHN_ID", u"변경자ID"_s}};
        d.queryColumns = {{"ACCP_DATE", u"점검일자"_s, 90}, {"ACCP_SEQ", u"순번"_s, 50},    {"ACCP_DT", u"점검시간"_s, 80},
                          {"RPI_NM", u"점검부서"_s, 100},   {"CHK", u"점검주기"_s, 80},     {"ACCP_NM", u"점검구분"_s, 80},
                          {"TEL_NO", u"전화/내선"_s, 100},  {"USER_ID", u"담당자"_s, 60},   {"ACCP_MEMO", u"점검내용"_s, 270},
                          {"PROC_NM", u"처리구분"_s, 80},   {"CHN_DT", u"변경일시"_s, 160}, {"CHN_ID", u"변경자ID"_s, 80}};
        d.sort = {{u"점검일자"_s, u"A.ACCP_DATE, A.ACCP_SEQ"_s}, {u"점검코드"_s, u"A.RPI_CODE"_s}, {u"점검구분"_s, u"A.ACCP_NM"_s}};
        d.lookupSlots[0] = 5;
        d.lookupSlots[1] = 6;
        d.lookupSlots[2] = 7;
        d.refuseQueryCategory = true;
        d.sheetCells = {{2, 1, u"조회기간: "_s, Cell::Period, {}},    {2, 8, u"조회일자: "_s, Cell::Today, {}},
                        {3, 1, u"점검부서("_s, Cell::Department, u")"_s}, {3, 5, u"점검구분("_s, Cell::Category, u")"_s},
                        {3, 8, u"조회건수: "_s, Cell::Count, {}}};
        // The date, department, category, note and change-time columns; the rest fitted.
        d.sheetWidths = {{0, 11}, {3, 12}, {5, 9}, {8, 28}, {10, 16}};
        d.sheetMargins = QMarginsF(40, 70, 10, 28);
        d.sheetZoom = 85;
        d.printDateLabel = u"작업점검일자: "_s;
        d.report = &TFWK20111_F::report();
        return d;
    }();
    return decl;
}

} // namespace

TFWK2011_F::TFWK2011_F() : WorkOrderEntry(inspectionDecl()) {}
