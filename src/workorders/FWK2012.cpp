/*
 * Declares the register, query and print screen for the table TF_ACCP_NM almost entirely as data.
 * screenDecl gathers the fields, grid, conditions, sort keys and report, and the base class
 * RegistrationScreen is constructed from that declaration. In this file the class itself adds only
 * listSpec, which adjusts the base's result for the Excel list. The declaration is built once, on
 * first use, and then shared by each instance of the screen.
 */
#include "workorders/FWK2012.h"
#include "common/base/Screens.h"

using namespace Qt::StringLiterals;

namespace {

const RegistrationDecl& screenDecl() {
    static const RegistrationDecl built = [] {
        RegistrationDecl d;
        d.caption = u"접수구분 정보 등록 프로그램"_s;
        d.table = u"TF_ACCP_NM"_s;
        d.tableLabel = u"접수구분 정보"_s;
        d.code = {u"ACCP"_s, 1, 3};
        d.fields = {{"ED_ACPNM_CD", "ACPNM_CD", u"구분코드"_s, 7, Reg::Upper, u"접수구분코드"_s},
                    {"ED_ACCP_NM", "ACCP_NM", u"구분명"_s, 30, Reg::Korean, u"접수구분명"_s},
                    {"ED_NM_MEMO", "NM_MEMO", u"구분설명"_s, 13, 0, {}},
                    {"ED_ETC_USE", "ETC_USE", u"비고"_s, 13, 0, {}}};
        d.titles[0] = u"접수구분 정보 등록"_s;
        // This title is read again further down as part of d.report, so it has to be assigned
        // before the report is; otherwise the report would carry the value from before the
        // assignment.
        d.titles[1] = u"접수구분 정보 조회"_s;
        d.titles[2] = u"접수구분 정보 인쇄"_s;
        d.grid = {{u"구분코드"_s, "ACPNM_CD", 90, 10}, {u"구분명"_s, "ACCP_NM", 180, 20},
                  {u"구분설명"_s, "NM_MEMO", 180, 20}, {u"변경일시"_s, "CHN_DT", 160, 19},
                  {u"변경자ID"_s, "CHN_ID", 90, 10},   {u"비고"_s, "ETC_USE", 200, 18, false, 18}};
        d.query = {"ED_QACPNM_CD", "Ed_QACCP_NM", "Sp_QACPNM_CD", 0, {}, {}};
        d.print = {"ED_PACPNM_CD", "ED_PACCP_NM", "Sp_PACPNM_CD", 1, u"구분코드 : "_s, u"구분명 : "_s};
        d.sort = {{u"구분코드"_s, "ACPNM_CD"}, {u"구분명"_s, "ACCP_NM"}};
        d.lookupClass = u"TACPNM_CD_F"_s;
        // Widths in proportion to the printed form's column positions.
        d.report = {u"접수구분 정보 등록 LIST"_s,
                    {{u"구분코드"_s, "ACPNM_CD", 24, Qt::AlignHCenter},
                     {u"구분명"_s, "ACCP_NM", 38, Qt::AlignHCenter},
                     {u"구분설명"_s, "NM_MEMO", 27},
                     {u"변경일시"_s, "CHN_DT", 34, Qt::AlignHCenter},
                     {u"변경자ID"_s, "CHN_ID", 36, Qt::AlignHCenter},
                     {u"비  고"_s, "ETC_USE", 31}},
                    false,
                    d.titles[1],
                    u"접수구분명"_s};
        d.givenConditionsOnly = true;
        // The cap guards adds only: updates and deletes stay possible, so a full list can be pruned.
        d.rowCap = {TFWK2012_F::MaxCategories - 1, u"접수주분 코드수가 11개로 입력이제한되어 있습니다"_s,
                    u"입력 처리부서코드수 확인"_s};
        d.listName = u"QR_ACCP_NM"_s;
        d.queryName = u"QR_ACCP_NM1"_s;
        return d;
    }();
    return built;
}

const Screens::Registrar<TFWK2012_F> registrar;

} // namespace

TFWK2012_F::TFWK2012_F() : RegistrationScreen(screenDecl()) {}

ListSpec TFWK2012_F::listSpec(bool excel) const {
    // Starting from the base's list keeps its settings and changes one flag only. For a list that
    // is not Excel's the flag ends up false, whatever the base had set.
    ListSpec spec = RegistrationScreen::listSpec(excel);
    spec.plainRows = excel; // the Excel rows keep the sheet's own format
    return spec;
}
