#include "metering/FEG1011.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

const RegisterSide& EnergyRegister() {
    static const RegisterSide r{
        Metering::Energy(),
        "TFEG1011_F",
        u"에너지 검침 정보 등록 프로그램"_s,
        u"에너지 검침정보"_s,
        {u"에너지 검침정보 등록"_s, u"에너지 검침정보 등록 조회"_s, u"에너지 검침정보  등록 인쇄"_s},
        {u"※. 일련번호 : \"예\" GASA001(GAS=가스, A=부서,  001=일련번호) "_s, u"※. 코드분류 : 가스[GAS] "_s,
         u"전력[ELC] 수도[WAT]"_s, u"액산[OGL] 경유[OLE]"_s},
        true,
        true,
        u"에니지명"_s,
        150,
        u"에너지 검침 정보 등록 LIST"_s,
        u"코드"_s,
        {{2, 20}, {4, 20}, {5, 16}, {7, 15}},
        {0, 1, 2},
        true,
        &TFEG10111_F::spec};
    return r;
}

TFEG1011_F::TFEG1011_F() : MeterRegister(EnergyRegister()) {}

namespace {
const Screens::Registrar<TFEG1011_F> registrar;
const CallerSlots::Registrar callers(u"TENG_CODE_F"_s, MeterRegisterCallers(EnergyRegister()));
} // namespace
