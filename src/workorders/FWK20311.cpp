#include "workorders/FWK20311.h"

using namespace Qt::StringLiterals;

const WorkOrderReport& TFWK20311_F::report() {
    static const WorkOrderReport r{
        u"작업 접수관리  정보 LIST"_s,
        {{u"접수일자"_s, "ACCP_DATE", 10}, {u"장비코드"_s, "FEQ_CODE", 12}, {u"접수시간"_s, "ACCP_DT", 7},
         {u"접수부서"_s, "RPI_NM", 12},    {u"전화/내선"_s, "TEL_NO", 9},   {u"접수구분"_s, "ACCP_NM", 9},
         {u"담당자"_s, "USER_ID", 8},      {u"접수내용"_s, "ACCP_MEMO", 30}, {u"처리구분"_s, "PROC_NM", 7},
         {u"변경일시"_s, "CHN_DT", 16},    {u"변경자ID"_s, "CHN_ID", 8}}};
    return r;
}
