/*
 * Describes a name search over TF_CSTMNG_TY and leaves the work to LookupDialog. The slots send
 * the chosen MNG_CODE to one of three edits on two screens, the slot number deciding which.
 */
#include "construction/CSTMNG_CD.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

// Built on the first call and kept until the program ends, so the reference handed to the base
// stays valid.
const LookupDecl& lookupDecl() {
    static const LookupDecl d{u"공사 공종명 검색 프로그램"_s,
                              u"TF_CSTMNG_TY"_s,
                              "MNG_NM",
                              "MNG_CODE",
                              "MNG_CODE",
                              {{u"공종코드"_s, "MNG_CODE", 100}, {u"공종명"_s, "MNG_NM", 180}, {u"비고"_s, "ETC_USE", 200}},
                              u"검색할 공종명"_s,
                              u"※. 검색할 공종명을 입력후 검색 버튼을 눌러주세요."_s,
                              u"※. 검색된 공종명을 선택한후 입력 버튼을 눌러주세요."_s,
                              u"공종정보"_s,
                              {520, 300}};
    return d;
}

// Constructing this object at program start is what registers the dialog.
const Screens::Registrar<TCSTMNG_CD_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// The work-type register's own filters and the works register's work type.
const CallerSlots::Registrar callers(u"TCSTMNG_CD_F"_s, {{0, u"TFCT3011_F"_s, u"Ed_QMNG_CODE"_s, {}},
                                                        {1, u"TFCT3011_F"_s, u"ED_PMNG_CODE"_s, {}},
                                                        {2, u"TFCT3012_F"_s, u"ED_MNG_CODE"_s, {}}});

} // namespace

TCSTMNG_CD_F::TCSTMNG_CD_F() : LookupDialog(lookupDecl()) {}
