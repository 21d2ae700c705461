/*
 * Sets up a department search dialog from data alone: a static declaration gives the table,
 * columns and texts to the LookupDialog base, and two static registrars announce the class and its
 * caller edits as the program starts.
 */
#include "masterdata/RPI_CODE.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const LookupDecl& lookupDecl() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const LookupDecl d{
        u"작업 접수부서명 검색 프로그램"_s,
        u"TF_REPIPT"_s,
        "RPI_NM",
        "RPI_CODE",
        "RPI_CODE",
        {{u"부서코드"_s, "RPI_CODE", 100}, {u"부서명"_s, "RPI_NM", 180}, {u"전화/내선"_s, "TEL_NO", 170}},
        u"검색할 부서명"_s,
        u"※. 검색할 부서명을 입력후 검색 버튼을 눌러주세요."_s,
        u"※. 검색된 부서명을 선택한후 입력 버튼을 눌러주세요."_s,
        u"접수부서정보"_s,
        {510, 290}};
    return d;
}

const Screens::Registrar<TRPI_CODE_F> registrar(Screens::WindowKind::OwnWindow, Screens::Closing::Hide);

// The register's own filter and print-condition codes; the work-order screens add theirs.
const CallerSlots::Registrar callers(u"TRPI_CODE_F"_s, {{0, u"TFWK2021_F"_s, u"ED_QRPI_CODE"_s, {}},
                                                      {1, u"TFWK2021_F"_s, u"ED_PRPI_CODE"_s, {}}});

} // namespace

TRPI_CODE_F::TRPI_CODE_F() : LookupDialog(lookupDecl()) {}
