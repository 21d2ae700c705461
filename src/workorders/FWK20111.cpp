#include "workorders/FWK20111.h"

using namespace Qt::StringLiterals;

const WorkOrderReport& TFWK20111_F::report() {
    static const WorkOrderReport r{
        u"작업 점검계획  정보 LIST"_s,
        {{u"점검일자"_s, "ACCP_DATE", 10}, {u"점검시간"_s, "ACCP_DT", 7},  {u"점검부서"_s, "RPI_NM", 12},
         {u"점검주기"_s, "CHK", 8},        {u"전화/내선"_s, "TEL_NO", 9},  {u"점검구분"_s, "ACCP_NM", 9},
         {u"담당자"_s, "USER_ID", 8},      {u"점검내용"_s, "ACCP_MEMO", 34}, {u"변경일시"_s, "CHN_DT", 16},
         {u"변경자ID"_s, "CHN_ID", 8}}};
    return r;
}
