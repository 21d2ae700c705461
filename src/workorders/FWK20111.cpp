#include "workorders/FWK20111.h"

using namespace Qt::StringLiterals;

// The reception's report with the cycle for the equipment, and no state column.
const WorkOrderReport& TFWK20111_F::report() {
    static const WorkOrderReport r{
        u"작업 점검계획  정보 LIST"_s, u"점검"_s, u"작업점검일자: "_s,
        {{"ACCP_DATE", 10}, {"ACCP_DT", 7}, {"RPI_NM", 12}, {"CHK", 8}, {"TEL_NO", 9}, {"ACCP_NM", 9}, {"USER_ID", 8},
         {"ACCP_MEMO", 34}, {"CHN_DT", 16}, {"CHN_ID", 8}}};
    return r;
}
