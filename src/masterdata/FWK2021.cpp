#include "masterdata/FWK2021.h"
#include "common/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const RegistrationDecl& screenDecl() {
    static const RegistrationDecl d = [] {
        RegistrationDecl r;
        r.caption = u"작업 접수부서 정보 등록 프로그램"_s;
        r.table = u"TF_REPIPT"_s;
        r.tableLabel = u"접수부서정보"_s;
        r.code = {u"RPI-"_s, 1, 0};
        r.fields = {{"ED_RPI_CODE", "RPI_CODE", u"부서코드"_s, 7, Reg::Upper, u"접수부서코드"_s},
                    {"ED_RPI_NM", "RPI_NM", u"부서명"_s, 30, Reg::Korean, u"접수부서명"_s},
                    {"ED_TEL_NO", "TEL_NO", u"전화/내선"_s, 13, 0, {}},
                    {"ED_ETC_USE", "ETC_USE", u"비  고"_s, 13, Reg::Tall, {}}};
        r.titles[0] = u"접수부서 정보 등록 "_s;
        r.titles[1] = u"접수부서 정보 조회"_s;
        r.titles[2] = u"접수부서 정보 인쇄"_s;
        r.grid = {{u"부서코드"_s, "RPI_CODE", 100, 10}, {u"부서명"_s, "RPI_NM", 180, 20},
                  {u"전화/내선"_s, "TEL_NO", 120, 13},  {u"변경일시"_s, "CHN_DT", 160, 19},
                  {u"변경자ID"_s, "CHN_ID", 100, 10},   {u"비고"_s, "ETC_USE", 200, 20}};
        r.query = {"ED_QRPI_CODE", "Ed_QRPI_NM", "Sp_QRPI_CODE", 0, {}, {}};
        r.print = {"ED_PRPI_CODE", "ED_PRPI_NM", "Sp_PRPI_CODE", 1, u"접수부서코드 : "_s, u"접수부서명 : "_s};
        r.sort = {{u"부서코드"_s, "RPI_CODE"}, {u"부서명"_s, "RPI_NM"}};
        r.lookupClass = u"TRPI_CODE_F"_s;
        r.report = {u"접수부서 정보 등록 LIST"_s,
                    {{u"부서코드"_s, "RPI_CODE", 10}, {u"부서명"_s, "RPI_NM", 20}, {u"전화/내선"_s, "TEL_NO", 13},
                     {u"변경일시"_s, "CHN_DT", 19}, {u"변경자ID"_s, "CHN_ID", 10}, {u"비  고"_s, "ETC_USE", 20}},
                    false, u"접수부서 정보 조회"_s, u"접수부서명"_s};
        r.listName = u"QR_RPI"_s;
        r.queryName = u"QR_RPI1"_s;
        return r;
    }();
    return d;
}

const Screens::Registrar<TFWK2021_F> registrar;

} // namespace

TFWK2021_F::TFWK2021_F() : RegistrationScreen(screenDecl()) {}
