/*
 * Declares a registration screen over TF_TITLE, where a row holds a code, a name, seven titles and
 * a remark, and adds a lookup button to it. The declaration is built once, at the first call, and
 * handed to the RegistrationScreen base, which works from it. Beyond that the class supplies the
 * button's action and the print conditions, both short calls into shared helpers.
 */
#include "masterdata/TITLE_MNU.h"
#include "common/registration/LookupDialog.h"
#include "common/base/Screens.h"
#include "masterdata/MasterScreens.h"

using namespace Qt::StringLiterals;

namespace {

const RegistrationDecl& screenDecl() {
    static const RegistrationDecl built = [] {
        RegistrationDecl d;
        d.caption = u"전자결재 직함 변경 프로그램"_s;
        d.table = u"TF_TITLE"_s;
        d.tableLabel = u"직함정보"_s;
        d.code = {u"TIT-"_s, 1, 0};
        d.fields = {{"ED_TITLE_CD", "TITLE_CD", u"직함코드"_s, 7, Reg::Upper, u"직함코드"_s},
                    {"ED_TITLE_NM", "TITLE_NM", u"직함명"_s, 30, Reg::Korean, u"직함명"_s}};
        static const char* const tits[7][2] = {{"ED_TIT1", "TIT1"}, {"ED_TIT2", "TIT2"}, {"ED_TIT3", "TIT3"},
                                               {"ED_TIT4", "TIT4"}, {"ED_TIT5", "TIT5"}, {"ED_TIT6", "TIT6"},
                                               {"ED_TIT7", "TIT7"}};
        d.grid = {{u"직함코드"_s, "TITLE_CD", 80, 10}, {u"직함명"_s, "TITLE_NM", 150, 20}};
        d.report.columns = {{u"직함코드"_s, "TITLE_CD", 9}, {u"직함명"_s, "TITLE_NM", 16}};
        // One pass feeds the input fields, the grid and the report, so the seven titles keep the
        // same order and label in all three: i = 0 gives label 직함1 on edit ED_TIT1 and column
        // TIT1.
        for (int i = 0; i < 7; ++i) {
            const QString label = u"직함"_s + QString::number(i + 1);
            d.fields.append({tits[i][0], tits[i][1], label, 30, Reg::Korean, {}});
            d.grid.append({label, tits[i][1], 70, 8});
            d.report.columns.append({label, tits[i][1], 7});
        }
        // Appended after the loop so that the remark comes behind the seven titles; the grid and
        // report additions below wait for the same reason.
        d.fields.append({"Ed_ETC_USE", "ETC_USE", u"비  고"_s, 40, 0, {}});
        d.grid += {{u"변경일시"_s, "CHN_DT", 160, 19}, {u"변경자ID"_s, "CHN_ID", 90, 10}, {u"비고"_s, "ETC_USE", 200, 15}};
        d.report.columns += {{u"변경일시"_s, "CHN_DT", 17}, {u"변경자ID"_s, "CHN_ID", 9}, {u"비  고"_s, "ETC_USE", 14}};
        d.titles[0] = u"직함 정보 등록 "_s;
        d.titles[1] = u"직함 정보조회"_s;
        d.titles[2] = u"직함정보 인쇄"_s;
        d.query = {"ED_QTITLE_CD", "ED_QTITLE_NM", "Sp_QTITLE_CD", 1, {}, {}};
        d.print = {"ED_PTITLE_CD", "ED_PTITLE_NM", "Sp_PTITLE_CD", 2, u"직함코드 : "_s, u"직함명 : "_s};
        d.sort = {{u"직함코드"_s, "TITLE_CD"}, {u"직함명"_s, "TITLE_NM"}};
        d.lookupClass = u"TTITLE_CD_F"_s;
        d.report.title = u"직함 정보 등록 LIST"_s;
        d.report.landscape = true;
        d.report.excelTitle = u"직함 정보조회"_s;
        d.report.excelNote = u"직함명"_s;
        d.listName = u"QR_TITLE"_s;
        d.queryName = u"QR_TITLE1"_s;
        return d;
    }();
    return built;
}

const Screens::Registrar<TTITLE_MNU_F> registrar;

} // namespace

TTITLE_MNU_F::TTITLE_MNU_F() : RegistrationScreen(screenDecl()) {
    MasterScreens::addPanelButton(this, "SP_TITLE_CD", u"직함 검색"_s, [this] { SP_TITLE_CDClick(); });
}

void TTITLE_MNU_F::SP_TITLE_CDClick() { LookupDialog::open(u"TTITLE_CD_F"_s, 0); }

// The print conditions are matched anywhere in the value, like the query's.
void TTITLE_MNU_F::printFilter(QStringList& where, QVariantList& binds) const {
    // Both edit names come from the declaration's print entry, so renaming them there is enough
    // for this filter.
    MasterScreens::likeConditions(*this, decl().print.codeEdit, decl().print.nameEdit, where, binds);
}
