#include "masterdata/FWK2022.h"
#include "common/Screens.h"

#include <QLabel>
#include <QLayout>

using namespace Qt::StringLiterals;

namespace {

const RegistrationDecl& screenDecl() {
    static const RegistrationDecl built = [] {
        RegistrationDecl d;
        d.caption = u"작업 처리부서 정보 등록 프로그램"_s;
        d.table = u"TF_PART"_s;
        d.tableLabel = u"처리부서정보"_s;
        d.code = {u"PART-"_s, 0, 0};
        d.fields = {{"ED_PART_CD", "PART_CD", u"부서코드"_s, 7, Reg::Upper, u"처리부서코드"_s},
                    {"ED_PART_NM", "PART_NM", u"부서명"_s, 30, Reg::Korean, u"처리부서명"_s},
                    {"ED_TEL_NUM", "TEL_NUM", u"전화/내선"_s, 13, 0, {}},
                    {"ED_ETC_USE", "ETC_USE", u"비  고"_s, 13, Reg::Upper, {}}};
        d.titles[0] = u"부서 정보 등록 "_s;
        d.titles[1] = u"부서 정보 조회"_s;
        d.titles[2] = u"부서 정보 인쇄"_s;
        d.grid = {{u"부서코드"_s, "PART_CD", 80, 10},  {u"부서명"_s, "PART_NM", 150, 20},
                  {u"전화/내선"_s, "TEL_NUM", 150, 13}, {u"변경일시"_s, "CHN_DT", 180, 19},
                  {u"변경자ID"_s, "CHN_ID", 100, 10},   {u"비고"_s, "ETC_USE", 200, 18}};
        d.query = {"ED_QPART_CD", "Ed_QPART_NM", "Sp_QPART_CD", 0, {}, {}};
        d.print = {"ED_PPART_CD", "ED_PPART_NM", "Sp_PPART_CD", 1, u"부서코드 : "_s, u"부서명 : "_s};
        d.sort = {{u"부서코드"_s, "PART_CD"}, {u"부서명"_s, "PART_NM"}};
        d.lookupClass = u"TPART_CD_F"_s;
        d.report = {u"처리부서 정보 등록 LIST"_s,
                    {{u"부서코드"_s, "PART_CD", 10}, {u"부서명"_s, "PART_NM", 20}, {u"전화/내선"_s, "TEL_NUM", 13},
                     {u"변경일시"_s, "CHN_DT", 19}, {u"변경자ID"_s, "CHN_ID", 10}, {u"비  고"_s, "ETC_USE", 18}},
                    false, u"부서 정보 조회"_s, u"처리부서명"_s};
        d.listName = u"QR_PART"_s;
        d.queryName = u"QR_PART1"_s;
        return d;
    }();
    return built;
}

const Screens::Registrar<TFWK2022_F> registrar;

} // namespace

TFWK2022_F::TFWK2022_F() : RegistrationScreen(screenDecl()) {
    // The site's rule, shown as a note only: adding a department is not blocked.
    auto* note = new QLabel(u"※.\n부서코드는 11개 부서로 제한되어 있으며 수정은 허용하나 추가할 수  없음."_s, registerPanel());
    note->setObjectName(u"LbNote"_s);
    note->setWordWrap(true);
    note->setStyleSheet(u"color: blue;"_s);
    if (QLayout* l = registerPanel()->layout())
        l->addWidget(note);
}
