#include "metering/EOP1011.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

const RegisterSide& HoursRegister() {
    static const RegisterSide r{
        Metering::Hours(),
        "TEOP1011_F",
        u"장비 제원정보등록 프로그램"_s,
        u"장비 제원정보"_s,
        {u"장비 제원정보 등록"_s, u"장비 제원정보 등록 조회"_s, u"장비 제원정보  등록 인쇄"_s},
        {u"※. 코드분류 : 장비번호AHU] "_s, u"※. 일련번호 : \"예\" AHU-1"_s},
        false,
        false,
        u"장비명"_s,
        250,
        u"장비 제원 정보 등록 LIST"_s,
        u"장비코드"_s,
        {{2, 15}, {3, 15}, {6, 8}},
        {-1, 0, 1},
        false,
        &TEOP10111_F::spec};
    return r;
}

TEOP1011_F::TEOP1011_F() : MeterRegister(HoursRegister()) {}

namespace {
const Screens::Registrar<TEOP1011_F> registrar;
const CallerSlots::Registrar callers(u"TEOP_CODE_F"_s, MeterRegisterCallers(HoursRegister()));
} // namespace
