#include "metering/FEG1021.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

const EntrySide& EnergyEntry() {
    static const EntrySide e{
        Metering::Energy(),
        "TFEG1021_F",
        u"검침 일짜가 잘못 되었습니다.!!!"_s,
        false,
        {{"A.MT_DATE", u"검침일자"_s, 110},
         {"A.ENG_TIME", u"검침시간"_s, 70},
         {"A.ENG_CODE", u"코드"_s, 100},
         {"B.ENG_NM", u"에너지명"_s, 150},
         {"C.PART_NM", u"부서명"_s, 150},
         {"B.MTR_LOC", u"검침장소"_s, 200},
         {"A.PVSD_QTY", u"전일지침"_s, 110},
         {"A.TOD_QTY", u"금일지침"_s, 110},
         {"A.EPM_QTY", u"사용량"_s, 100},
         {"A.CHN_DT", u"변경일시"_s, 180},
         {"A.CHN_ID", u"변경자ID"_s, 73},
         {"A.ETC_USE", u"비고"_s, 150}},
        {{"MT_DATE", u"검침일자"_s, 110},
         {"ENG_TIME", u"검침시간"_s, 70},
         {"ENG_CODE", u"코드"_s, 100},
         {"ENG_NM", u"에너지명"_s, 150},
         {"PART_CD", u"부서코드"_s, 100},
         {"MTR_LOC", u"검침장소"_s, 200},
         {"PVSD_QTY", u"전일지침"_s, 110, true},
         {"TOD_QTY", u"금일지침"_s, 110, true},
         {"EPM_QTY", u"사용량"_s, 100, true}},
        {{u"에너지코드"_s, "A.MT_DATE,A.ENG_CODE", "A.MT_DATE,A.SEQ_NO"},
         {u"에너지명"_s, "A.ENG_CODE", "A.ENG_CODE"},
         {u"부서코드"_s, "ENG_NM", "ENG_NM"}},
        {3, 4, 5},
        {true, 14, 8, 20, {{4, 20}, {6, 20}, {10, 16}, {12, 10}}, QMarginsF(50, 70, 20, 28), 84},
        {{{u"검침일자"_s, "MT_DATE", 1.6},
          {u"검침시간"_s, "ENG_TIME", 24.3},
          {u"코드"_s, "ENG_CODE", 42.3},
          {u"에너지명"_s, "ENG_NM", 58.2},
          {u"검침장소"_s, "MTR_LOC", 79.4},
          {u"전일지침"_s, "PVSD_QTY", 115.4},
          {u"금일지침"_s, "TOD_QTY", 139.7},
          {u"사용량"_s, "EPM_QTY", 161.7}},
         137.6,
         171.7},
        &TFEG10211_F::print};
    return e;
}

TFEG1021_F::TFEG1021_F() : ReadingEntry(EnergyEntry()) {}

namespace {
const Screens::Registrar<TFEG1021_F> registrar;
const CallerSlots::Registrar callers(u"TENG_CODE_F"_s, ReadingEntryCallers(EnergyEntry()));
} // namespace
