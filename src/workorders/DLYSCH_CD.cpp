/*
 * Describes the search for work orders whose PROC_NM is 미처리 and names the TFWK2032_F input meant
 * for the chosen ACCP_DATE. The declaration is built once, on the first construction, and handed
 * to PendingLookup.
 */
#include "workorders/DLYSCH_CD.h"
#include "common/base/Screens.h"
#include "workorders/WorkOrderParts.h"

using namespace Qt::StringLiterals;

namespace {

const PendingLookupDecl& lookupDecl() {
    static const PendingLookupDecl d = [] {
        const QList<WorkOrder::Shown> shown{{"ACCP_DATE"}, {"RPI_NM"}, {"CHK"}, {"ACCP_MEMO"}};
        PendingLookupDecl p;
        p.lookup.caption = u"작업 미처리검색 프로그램"_s;
        p.lookup.columns = {{u"접수일자"_s, "ACCP_DATE", 90},
                            {u"접수부서"_s, "RPI_NM", 120},
                            {u"주기"_s, "CHK", 60},
                            {u"접수내용"_s, "ACCP_MEMO", 260}};
        p.lookup.searchLabel = u"검색할 접수부서"_s;
        p.lookup.topNote = u"※. 검색할 접수부서를 입력하고 검색 버튼을 눌러주세요."_s;
        p.lookup.bottomNote = u"※. 검색된 접수일자를 선택한후 입력 버튼을 눌러주세요."_s;
        p.lookup.tableLabel = u"접수부서정보"_s;
        p.lookup.size = {600, 360};
        // Only the select part of the day list is taken, and it must already end inside a WHERE
        // clause for the added AND to hold. The aliases A and B used below have to exist in that
        // statement too.
        p.select = WorkOrder::dayList(shown, u"접수"_s).select + u" AND A.PROC_NM = '미처리'"_s;
        p.filterColumn = "B.RPI_NM";
        p.order = u"A.ACCP_DATE, A.ACCP_SEQ"_s;
        p.dateColumn = "ACCP_DATE";
        p.centred = {2};
        p.caller = u"TFWK2032_F"_s;
        p.callerDate = u"ME_ACCP_DATE"_s;
        return p;
    }();
    return d;
}

const Screens::Registrar<TDLYSCH_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

} // namespace

TDLYSCH_F::TDLYSCH_F() : PendingLookup(lookupDecl()) {}
