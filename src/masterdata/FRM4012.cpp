/*
 * Describes the supplier master TF_CUSTOM in one declaration, from entry fields to report, and
 * lets RegistrationScreen run the screen from it. The class adds the address search buttons,
 * empties the inputs before a code is proposed, cuts the list down for Excel and turns the two
 * print boxes into LIKE conditions. Column order matters twice: Excel titles are matched by
 * position, and the print conditions take fields 0 and 1 as code and name.
 */
#include "masterdata/FRM4012.h"
#include "common/base/Screens.h"
#include "masterdata/MasterScreens.h"

using namespace Qt::StringLiterals;

namespace {

const RegistrationDecl& screenDecl() {
    static const RegistrationDecl built = [] {
        RegistrationDecl d;
        d.caption = u"거래처 등록 프로그램"_s;
        d.table = u"TF_CUSTOM"_s;
        d.tableLabel = u"거래처"_s;
        d.code = {u"CST"_s, 1, 4};
        // Code and name must stay first, because likeConditions, called by printFilter, takes the
        // columns to search from fields 0 and 1.
        d.fields = {{"ED_CUST_CD", "CUST_CD", u"코  드"_s, 20, Reg::Upper, u"거래처코드"_s},
                    {"ED_CUST_NM", "CUST_NM", u"상  호"_s, 0, Reg::Upper | Reg::Korean, u"상호"_s},
                    {"ED_WORK_NO", "WORK_NO", u"사업자#"_s, 15, Reg::Upper, {}},
                    {"ED_CHIEF_NM", "CHIEF_NM", u"대표자명"_s, 0, Reg::Upper | Reg::Korean, {}},
                    {"ED_WK_TYPE", "WK_TYPE", u"업  태"_s, 0, Reg::Upper | Reg::Korean, {}},
                    {"ED_WK_CLASS", "WK_CLASS", u"종  목"_s, 0, Reg::Korean, {}},
                    {"ED_TEL_NO", "TEL_NO", u"전화번호"_s, 14, Reg::Upper, {}},
                    {"ED_FAX_NO", "FAX_NO", u"팩스번호"_s, 14, Reg::Upper, {}},
                    {"ED_POST_NO", "POST_NO", u"우편번호"_s, 0, Reg::Upper, {}},
                    {"ED_LO_ADDR", "LO_ADDR", u"주  소"_s, 0, Reg::Upper | Reg::Korean, {}}};
        d.titles[0] = u"거래처 등록"_s;
        d.titles[1] = u"거래처 등록조회"_s;
        d.titles[2] = u"거래처 내역 인쇄"_s;
        d.grid = {{u"거래처#"_s, "CUST_CD", 80, 10},     {u"상    호"_s, "CUST_NM", 160, 20},
                  {u"사업자번호"_s, "WORK_NO", 110, 14}, {u"대표자명"_s, "CHIEF_NM", 90, 10},
                  {u"업    태"_s, "WK_TYPE", 90, 10},    {u"종    목"_s, "WK_CLASS", 110, 12},
                  {u"전화번호"_s, "TEL_NO", 110, 14},    {u"팩스번호"_s, "FAX_NO", 110, 14},
                  {u"우편번호"_s, "POST_NO", 70, 8},     {u"주    소"_s, "LO_ADDR", 260, 35},
                  {u"변경일시"_s, "CHN_DT", 150, 19},    {u"변경자ID"_s, "CHN_ID", 80, 10}};
        d.query = {"Ed_QCust_cd", "ED_QCUST_NM", "Sp_QCust_CD", 8, {}, {}};
        // printFilter reads the two edit names back from here through decl().
        d.print = {"ED_PCUST_CD", "ED_PCUST_NM", "Sp_PCust_Cd", 9, u"코    드: "_s, u"상    호: "_s};
        d.givenConditionsOnly = true;
        d.sort = {{u"코 드"_s, "CUST_CD"}, {u"상 호"_s, "CUST_NM"}};
        d.lookupClass = u"TCUST_CD_F"_s;
        d.report = {u"승인 거래처 LIST"_s,
                    {{u"거래처코드"_s, "CUST_CD", 9}, {u"상    호"_s, "CUST_NM", 18}, {u"사업자번호"_s, "WORK_NO", 12},
                     {u"대표자"_s, "CHIEF_NM", 8}, {u"업  태"_s, "WK_TYPE", 8}, {u"종    목"_s, "WK_CLASS", 10},
                     {u"전화번호"_s, "TEL_NO", 12}, {u"팩스번호"_s, "FAX_NO", 12}, {u"우편번호"_s, "POST_NO", 7},
                     {u"주    소"_s, "LO_ADDR", 30}},
                    true, u"거래처 등록조회"_s, {}};
        d.listName = u"QR_CUSTOM"_s;
        d.queryName = u"QR_CUSTOM1"_s;
        return d;
    }();
    return built;
}

const Screens::Registrar<TFRM4012_F> registrar;

} // namespace

TFRM4012_F::TFRM4012_F() : RegistrationScreen(screenDecl()) {
    // Slot 0 identifies this screen to both address lookups; the company screen uses 1.
    MasterScreens::addAddressButtons(this, "Sp_POST_NO", "Sp_DORO_NO", 0);
}

// The inputs are cleared first, since clearing them after the base call would wipe the code it has
// just proposed.
void TFRM4012_F::ProposeNextCode() {
    ClearInputs();
    RegistrationScreen::ProposeNextCode();
}

// The Excel list holds the query tab's ten columns under its own titles and no filter row.
ListSpec TFRM4012_F::listSpec(bool excel) const {
    ListSpec spec = RegistrationScreen::listSpec(excel);
    if (excel) {
        static const QStringList titles = {u"거래처#"_s,   u"상 호"_s,    u"사업자번호"_s, u"대표자"_s,  u"업 태"_s,
                                           u"종 목"_s,     u"전화번호"_s, u"팩스번호"_s,   u"우편번호"_s, u"주 소"_s};
        spec.conditions.clear();
        // mid returns at most ten columns, so titles.at(i) below stays in range, and a shorter
        // list simply uses fewer titles.
        spec.columns = spec.columns.mid(0, titles.size());
        for (int i = 0; i < spec.columns.size(); ++i)
            spec.columns[i].title = titles.at(i);
    }
    return spec;
}

// A blank box adds no condition, so with both blank nothing is narrowed here. Typing CST in the
// code box searches CUST_CD for %CST%.
void TFRM4012_F::printFilter(QStringList& where, QVariantList& binds) const {
    MasterScreens::likeConditions(*this, decl().print.codeEdit, decl().print.nameEdit, where, binds);
}
