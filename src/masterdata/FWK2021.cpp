/*
 * Declares the reception department screen over TF_REPIPT through the shared departmentDecl
 * helper, builds that declaration once on first use, and leaves all the screen's behaviour to
 * RegistrationScreen.
 */
#include "masterdata/FWK2021.h"
#include "common/base/Screens.h"
#include "masterdata/DepartmentDecl.h"

using namespace Qt::StringLiterals;

namespace {

const RegistrationDecl& screenDecl() {
    static const RegistrationDecl d = departmentDecl(
        {u"작업 접수부서 정보 등록 프로그램"_s, u"TF_REPIPT"_s, u"접수부서정보"_s, u"RPI-"_s, 1, "RPI_CODE", "RPI_NM",
         "TEL_NO", Reg::Tall, u"접수부서 정보 등록 "_s, u"접수부서"_s, u"접수부서"_s, u"접수부서 정보 등록 LIST"_s,
         u"접수부서명"_s, u"TRPI_CODE_F"_s, u"QR_RPI"_s, {100, 180, 120, 160, 100, 200}, 20});
    return d;
}

const Screens::Registrar<TFWK2021_F> registrar;

} // namespace

TFWK2021_F::TFWK2021_F() : RegistrationScreen(screenDecl()) {}
