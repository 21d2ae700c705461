#include "metering/EOP1021.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

const EntrySide& HoursEntry() {
    static const EntrySide e{
        Metering::Hours(),
        "TEOP1021_F",
        u"작성 일자가 잘못입력 되었습니다."_s,
        true,
        {{"A.MT_DATE", u"가동일자"_s, 110},
         {"A.EOP_TIME", u"검치시간"_s, 80},
         {"A.EOP_CODE", u"장비코드"_s, 80},
         {"B.EOP_NM", u"장비명"_s, 80},
         {"B.MTR_LOC", u"설치장소"_s, 200},
         {"A.EPM_QTY", u"가동시간"_s, 100},
         {"A.CHN_DT", u"변경일자"_s, 180},
         {"A.CHN_ID", u"변경자ID"_s, 80},
         {"A.ETC_USE", u"비고"_s, 150}},
        {{"MT_DATE", u"가동일자"_s, 110},
         {"EOP_TIME", u"검침시간"_s, 80},
         {"EOP_CODE", u"장비코드"_s, 80},
         {"EOP_NM", u"장비명"_s, 80},
         {"MTR_LOC", u"설치장소"_s, 200},
         {"EPM_QTY", u"가동시간"_s, 100, true}},
        {{u"장비코드"_s, "A.MT_DATE,A.SEQ_NO", "A.MT_DATE,A.SEQ_NO"},
         {u"장비명"_s, "A.EOP_CODE", "A.EOP_CODE"}},
        {2, 3, 4},
        {false, 12, 5, 28, {{4, 14}, {5, 22}, {9, 9}}, QMarginsF(53.2, 70, 53.2, 28), 100},
        {{{u"가동일자"_s, "MT_DATE", 1.6, Qt::AlignRight},
          {u"검침시간"_s, "EOP_TIME", 24.3, Qt::AlignHCenter},
          {u"장비코드"_s, "EOP_CODE", 46.6},
          {u"장비명"_s, "EOP_NM", 70.9},
          {u"설치장소"_s, "MTR_LOC", 98.4},
          {u"가동시간"_s, "EPM_QTY", 153.2}},
         129.1,
         165.4},
        &TEOP10211_F::print};
    return e;
}

TEOP1021_F::TEOP1021_F() : ReadingEntry(HoursEntry()) {}

namespace {
const Screens::Registrar<TEOP1021_F> registrar;
const CallerSlots::Registrar callers(u"TEOP_CODE_F"_s, ReadingEntryCallers(HoursEntry()));
} // namespace
