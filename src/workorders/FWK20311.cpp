/*
 * Hands out one constant description of the reception list's report; the reception's declaration
 * keeps its address, so the object must stay static.
 */
#include "workorders/FWK20311.h"

using namespace Qt::StringLiterals;

const WorkOrderReport& TFWK20311_F::report() {
    static const WorkOrderReport r{u"작업 접수관리  정보 LIST"_s, u"접수"_s, u"접수일자: "_s,
                                   {{"ACCP_DATE", 10}, {"FEQ_CODE", 12}, {"ACCP_DT", 7}, {"RPI_NM", 12}, {"TEL_NO", 9},
                                    {"ACCP_NM", 9}, {"USER_ID", 8}, {"ACCP_MEMO", 30}, {"PROC_NM", 7}, {"CHN_DT", 16},
                                    {"CHN_ID", 8}}};
    return r;
}
