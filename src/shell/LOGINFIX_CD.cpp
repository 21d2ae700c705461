/*
 * Supplies an operator lookup window in which the LookupDialog base does the work from one
 * declaration, and registers at load time both the screen and the two ID fields of TLOGINFIX_F
 * that call it.
 */
#include "shell/LOGINFIX_CD.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const LookupDecl& lookupDecl() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // after the function ends.
    static const LookupDecl d{
        u"아이디 정보 검색 프로그램"_s,
        u"TF_LOGINFIX"_s,
        "USE_NM",
        "USE_ID",
        "USE_ID",
        {{u"아이디"_s, "USE_ID", 80},
         {u"등급"_s, "USE_NO", 40},
         {u"이름"_s, "USE_NM", 90},
         {u"우편번호"_s, "ZIP_NO", 70},
         {u"주소"_s, "ADDR", 230}},
        u"검색할 이름"_s,
        u"※. 검색할 이름을 입력후 검색 버튼을 눌러주세요."_s,
        u"※. 검색된 이름을 선택한후 입력 버튼을 눌러주세요."_s,
        u"로그인정보"_s,
        {560, 290},
        false,
        Look::Bands::FirstTwoSwapped}; // banded as the operator screen's own lists
    return d;
}

const Screens::Registrar<TLOGINFIX_CD_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// The operator screen's query and print filters.
const CallerSlots::Registrar callers(u"TLOGINFIX_CD_F"_s, {{0, u"TLOGINFIX_F"_s, u"Ed_QUSE_ID"_s, {}},
                                                         {1, u"TLOGINFIX_F"_s, u"ED_PUSE_ID"_s, {}}});

} // namespace

TLOGINFIX_CD_F::TLOGINFIX_CD_F() : LookupDialog(lookupDecl()) {}
